#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "chat_world.h"
#include "quillet/Convert.h"
#include "rules/front/KVPaths.h"
#include "testing/time_zone_guard.h"

namespace
{
class ChatLog : public kvtest::ChatWorld
{
protected:
    void SetUp() override
    {
        exec = capture.Dir().File("bin") + "/";
        savedExec = KV_GetExecPath() ? KV_GetExecPath() : "";
        KV_SetExecPath(exec.c_str());
        // The share maps to a folder under the working folder: work in the test's folder.
        char cwd[4096] = {};
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        saved = cwd;
        ASSERT_EQ(chdir(capture.Dir().Path().c_str()), 0);
        gFormulaParaSet.EnableChatLog = 1;
        gFormulaParaSet.PerChatLogTime = 10800;
        m_zoneGuard.Set("UTC");
        clock.SetTime(1700000000);
    }
    void TearDown() override
    {
        KV_SetExecPath(savedExec.c_str());
        EXPECT_EQ(chdir(saved.c_str()), 0);
    }
    std::string exec;
    std::string saved;
    std::string savedExec;
    kvtest::TimeZoneGuard m_zoneGuard;
};

TEST_F(ChatLog, OneEscapedLinePerRequestAndTheFinishedFileCopiedToTheShare)
{
    capture.Dir().WriteFile("bin/Data/gameserver.ini", "[default Server IP]\r\nIP0=10.0.0.5\r\n");
    capture.Dir().WriteFile("unc/10.0.0.5/ChatLog/keep", "");
    CKVPlayer* speaker = Speaker(1, 100, u"A\tnn");
    speaker->SetInt(3, 12);
    Request(3, u"line\none");
    chat.DealChatLog(speaker);
    const std::string first = chat.GetChatLogPath();
    EXPECT_NE(first.find("ChatLog-4294967295-2023-11-14-22-13.log"), std::string::npos);
    // Three hours and a second later a second file starts and the first is copied.
    clock.Advance((10800 + 1) * 1000ull);
    clock.SetTime(1700000000 + 10801);
    chat.DealChatLog(speaker);
    EXPECT_NE(chat.GetChatLogPath(), first);
    chat.FinishLastChatLog();

    const std::string local = capture.Dir().ReadFile("bin/log/ChatLog/ChatLog-4294967295-2023-11-14-22-13.log");
    EXPECT_NE(local.find(quillet::Utf16ToGbk(u"<100\tA\\tnn\t12>\t<4294967295\t所有人>\t[大喊]")), std::string::npos);
    EXPECT_NE(local.find("\"line\\none\""), std::string::npos);
    EXPECT_EQ(local.find("line\none"), std::string::npos);
    EXPECT_EQ(capture.Dir().ReadFile("unc/10.0.0.5/ChatLog/GS_ID(-1)/ChatLog-4294967295-2023-11-14-22-13.log"), local);
}

TEST_F(ChatLog, AShareHostThatIsNoHostNameGivesNoCopy)
{
    capture.Dir().WriteFile("bin/Data/gameserver.ini", "[default Server IP]\r\nIP0=../../etc\r\n");
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    Request(5, u"x");
    chat.DealChatLog(speaker);
    chat.FinishLastChatLog();
    EXPECT_FALSE(chat.GetChatLogPath().empty());
    EXPECT_FALSE(capture.Dir().Exists("unc"));
}
}  // namespace
