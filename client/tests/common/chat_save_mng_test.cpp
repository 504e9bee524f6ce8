#include "client/common/ChatSaveMng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/hud/shell/NUIShellDlg.h"
#include "quillet/Convert.h"
#include "system/config/SystemConfig.h"
#include "testing/temp_dir.h"

namespace
{
class ChatSaveTest : public ::testing::Test
{
protected:
    ChatSaveTest() { g_CfgMirvane.m_UI.ui_SaveChat = 1; }
    ~ChatSaveTest() override { g_CfgMirvane = m_saved; }
    std::string Root() const { return m_root.Path() + "/"; }
    std::string FileText(const std::string& rel) const { return m_root.ReadFile(rel); }

    SSystemConfig m_saved = g_CfgMirvane;
    kvtest::TempDir m_root;
    CChatSaveMng m_store;
};

int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}
}  // namespace

TEST_F(ChatSaveTest, FolderNamesAreCheckedAndMadeSafe)
{
    EXPECT_EQ(m_store.PrepareFolderFor(Root().c_str(), u"", u"hero"), 0);
    EXPECT_EQ(m_store.PrepareFolderFor(Root().c_str(), u"abcdefghijklmnopqrstu", u"hero"), 0);  // 21 bytes
    EXPECT_EQ(m_store.IsReady(), 0);
    // A plain account keeps its name; one that would climb out of the folder does not.
    ASSERT_EQ(m_store.PrepareFolderFor(Root().c_str(), u"..\\..\\x", u"英雄"), 1);
    const std::string gbkHero = quillet::Utf16ToGbk(u"英雄");
    EXPECT_EQ(m_store.GetFolder(), Root() + "Chat\\______x\\" + gbkHero + "\\");
    EXPECT_TRUE(std::filesystem::is_directory(m_root.File("Chat/______x/" + gbkHero)));

    CChatSaveMng plain;
    ASSERT_EQ(plain.PrepareFolderFor(Root().c_str(), u"player1", u"hero"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(m_root.File("Chat/player1/hero")));
}

TEST_F(ChatSaveTest, TalkLinesGoToThePartnerOfTheLocalPlayer)
{
    ASSERT_EQ(m_store.PrepareFolderFor(Root().c_str(), u"acc", u"me"), 1);
    m_store.AddTalkOfPlayer(7, u"me", 7, u"friend", 9, u"hello");
    m_store.AddTalkOfPlayer(7, u"friend", 9, u"me", 7, u"hi");
    m_store.AddTalkOfPlayer(7, u"a", 1, u"b", 2, u"not ours");
    ASSERT_EQ(m_store.GetNumPersons(), 1u);
    ASSERT_EQ(m_store.HasPerson(9), 1);
    const auto* lines = m_store.FindLines(9);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->size(), 2u);
    const std::u16string& first = (*lines)[0].text;
    EXPECT_NE(first.find(u": me"), std::u16string::npos);
    EXPECT_EQ(first.substr(first.size() - 7), u"hello\r\n");

    SYSTEMTIME t{};
    t.wYear = 2024, t.wMonth = 2, t.wDay = 3, t.wHour = 4, t.wMinute = 5, t.wSecond = 6;
    m_store.AddLine(u"friend", 9, u"offline", &t);
    EXPECT_EQ(lines->back().text, u"2024-2-3 4-5-6: offline\r\n");
    m_store.AddLine(u"x", 0xFFFFFFFFu, u"no id", &t);
    EXPECT_EQ(m_store.GetNumPersons(), 1u);

    m_store.SavePerson(9);
    m_store.SavePerson(9);  // nothing new: nothing written again
    const std::string file = FileText("Chat/acc/me/friend.txt");
    EXPECT_EQ(CountOf(file, "\r\n"), 3);
    EXPECT_EQ(file.substr(file.size() - 25), "2024-2-3 4-5-6: offline\r\n");
    EXPECT_EQ(m_store.RemovePerson(9), 1);
    EXPECT_EQ(m_store.RemovePerson(9), 0);
}

TEST_F(ChatSaveTest, FiftyLinesPerPartnerEachWrittenOnce)
{
    ASSERT_EQ(m_store.PrepareFolderFor(Root().c_str(), u"acc", u"me"), 1);
    SYSTEMTIME t{};
    for (int i = 0; i < 60; ++i)
        m_store.AddLine(u"pal", 3, (u"line" + std::u16string(1, char16_t(u'A' + i))).c_str(), &t);
    const auto* lines = m_store.FindLines(3);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->size(), 50u);
    // The 51st line wrote all 51; later ones wait for the next save.
    std::string file = FileText("Chat/acc/me/pal.txt");
    EXPECT_EQ(CountOf(file, "\r\n"), 51);
    m_store.Clear();
    EXPECT_EQ(m_store.IsReady(), 0);
    EXPECT_EQ(m_store.GetNumPersons(), 0u);
    file = FileText("Chat/acc/me/pal.txt");
    EXPECT_EQ(CountOf(file, "\r\n"), 60);
    EXPECT_EQ(CountOf(file, "lineA\r\n"), 1);
}

// A partner who says megabytes: the partner's file stays under its cap of 1 MiB, the lines
// before it in "<name>.txt.old" (a full file's worth; older ones are dropped).
TEST_F(ChatSaveTest, APartnersFileStaysUnderItsCap)
{
    ASSERT_EQ(m_store.PrepareFolderFor(Root().c_str(), u"acc", u"me"), 1);
    SYSTEMTIME t{};
    const std::u16string words(1000, u'w');
    for (int i = 0; i < 2500; ++i) m_store.AddLine(u"talker", 4, words.c_str(), &t);  // about 2.5 MB
    m_store.SavePerson(4);
    const std::filesystem::path file = m_root.File("Chat/acc/me/talker.txt");
    std::filesystem::path old = file;
    old += ".old";
    EXPECT_LE(std::filesystem::file_size(file), 1024u * 1024u);
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(old), 1024u * 1024u);
    const int lines = CountOf(FileText("Chat/acc/me/talker.txt"), "\r\n");
    const int older = CountOf(FileText("Chat/acc/me/talker.txt.old"), "\r\n");
    EXPECT_GT(lines, 0);
    EXPECT_GT(older, 900);
}

TEST_F(ChatSaveTest, PartnerNamesCannotLeaveTheFolderAndTheFlagGatesEverything)
{
    ASSERT_EQ(m_store.PrepareFolderFor(Root().c_str(), u"acc", u"me"), 1);
    m_store.AddTalkOfPlayer(1, u"me", 1, u"../../evil", 2, u"x");
    m_store.SavePerson(2);
    EXPECT_FALSE(std::filesystem::exists(m_root.File("evil.txt")));
    EXPECT_NE(FileText("Chat/acc/me/______evil.txt"), "");

    g_CfgMirvane.m_UI.ui_SaveChat = 0;
    m_store.AddLine(u"pal", 3, u"quiet", nullptr);
    EXPECT_EQ(m_store.HasPerson(3), 0);
}
