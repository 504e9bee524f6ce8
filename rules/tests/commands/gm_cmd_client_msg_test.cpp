// The client's way into the GM command table: rights gate, argument buffer, host reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/commands/GMCmdList.h"
#include "rules/commands/PackSequence.h"

namespace
{
std::vector<std::string> g_clientArgs;
CKVPlayer* g_clientSeen = nullptr;

int ClientRecord(const char* args)
{
    g_clientArgs.push_back(args);
    g_clientSeen = ThisPlayer();
    return 1;
}

class GMCmdClientMsgTest : public kvtest::GMCmdWorld
{
protected:
    GMCmdClientMsgTest()
    {
        g_clientArgs.clear();
        EXPECT_EQ(g_GMCmdList.setFunctionEntry(11250, 5, ClientRecord), 1);
    }
    ~GMCmdClientMsgTest() override
    {
        g_GMCmdList.delFunctionEntry(11250);
        g_bHPackSequence = 0;
    }
    // A pack with that length word, its data and `held` bytes really given (-1: all).
    int Send(int lengthWord, const std::string& data, int held = -1)
    {
        std::vector<uint8_t> pack = {
            static_cast<uint8_t>(lengthWord), static_cast<uint8_t>(lengthWord >> 8), 0xDA, 0x2B, 0, 0, 0, 0, 0, 0};
        pack[2] = static_cast<uint8_t>(11250 & 0xFF);
        pack[3] = static_cast<uint8_t>(11250 >> 8);
        pack.insert(pack.end(), data.begin(), data.end());
        const int length = held < 0 ? static_cast<int>(pack.size()) : held;
        return KVCmd_ExplainClientGMMsg(m_gm, pack.data(), length);
    }
};

TEST_F(GMCmdClientMsgTest, TheTextIsCutWhereThePackEnds)
{
    const std::string big(600, 'x');
    struct Case
    {
        int sequence;
        int lengthWord;
        std::string data;
        int held;
        std::string text;
    };
    const Case cases[] = {
        {0, 10, "", -1, ""},
        {0, 15, "abcde", -1, "abcde"},
        {1, 15, "abcde", -1, "a"},
        {1, 12, "abcde", -1, ""},    // less than the sequence number
        {0, 600, "abc", -1, "abc"},  // a length word that lies
        {0, 15, "abcde", 12, "ab"},  // fewer bytes really given
        {0, 610, big, -1, big.substr(0, 511)},
        {0, 0xFFFF, big, -1, big.substr(0, 511)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lengthWord);
        g_bHPackSequence = c.sequence;
        g_clientArgs.clear();
        g_clientSeen = nullptr;
        EXPECT_EQ(Send(c.lengthWord, c.data, c.held), 1);
        EXPECT_EQ(g_clientArgs, std::vector<std::string>{c.text});
        EXPECT_EQ(g_clientSeen, m_gm);
    }
    EXPECT_EQ(ThisPlayer(), nullptr);
    EXPECT_EQ(m_host.replies, std::vector<int>(std::size(cases), kGMNet));
    EXPECT_EQ(KVCmd_ExplainClientGMMsg(nullptr, "0123456789", 10), -1);
    EXPECT_EQ(KVCmd_ExplainClientGMMsg(m_gm, "012345678", 9), -1);
}

TEST_F(GMCmdClientMsgTest, RightsBelowTheTableRightOnlyGetTheRefusal)
{
    m_gm->SetRights(4, 0);
    EXPECT_EQ(Send(13, "abc"), 1);
    EXPECT_TRUE(g_clientArgs.empty());
    EXPECT_EQ(Replies(), std::vector<std::string>{"您没有权限执行此命令！请先激活GM权限！"});
    EXPECT_TRUE(m_host.replies.empty());
    EXPECT_TRUE(Logs().empty());
    EXPECT_EQ(ThisPlayer(), nullptr);
}

TEST(GMCmdTable, RegisteredCommandsKeepTheirRights)
{
    struct Row
    {
        DWORD id;
        int right;
    };
    for (const Row& r : {Row{11091, 4}, Row{11042, 0}, Row{11030, 3}, Row{11043, 3}, Row{11073, 4}, Row{11100, 4},
                         Row{11034, 4}, Row{11072, 4}, Row{11052, 4}, Row{11049, 4}, Row{11041, 4}, Row{11099, 9},
                         Row{11074, 9}, Row{11048, 9}, Row{11075, 9}, Row{11076, 9}, Row{11077, 7}})
    {
        EXPECT_EQ(g_GMCmdList.getCmdRight(r.id), r.right) << r.id;
        // A second registration is refused and changes nothing.
        EXPECT_EQ(g_GMCmdList.setFunctionEntry(r.id, 0, ClientRecord), 0) << r.id;
        EXPECT_EQ(g_GMCmdList.getCmdRight(r.id), r.right) << r.id;
    }
}

TEST(GMCmdFieldReaders, ReadFieldsFromOneWithDefaults)
{
    const char* text = "add  boss 12 2.5";
    EXPECT_EQ(KVCmd_GetIntField(text, 3, 4, -1), 12);
    EXPECT_EQ(KVCmd_GetIntField(text, 2, 4, -1), 0);
    EXPECT_EQ(KVCmd_GetIntField(text, 5, 4, -1), -1);
    EXPECT_EQ(KVCmd_GetIntField(text, 0, 4, 7), 7);
    EXPECT_FLOAT_EQ(KVCmd_GetFloatField(text, 4, 4, 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(KVCmd_GetFloatField(text, 9, 4, 1.5f), 1.5f);
    std::string s = "old";
    KVCmd_GetStringField(text, 2, 4, s);
    EXPECT_EQ(s, "boss");
    KVCmd_GetStringField(text, 5, 4, s);
    EXPECT_EQ(s, "");
    const std::string huge(3000, '7');
    KVCmd_GetStringField(huge.c_str(), 1, 1, s);
    EXPECT_EQ(s.size(), 1023u);
}
}  // namespace
