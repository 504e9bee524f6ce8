#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "system/game/GameStory.h"
#include "system/game/GameStoryMng.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
std::string AsString(const kvtest::Bytes& b)
{
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

kvtest::Bytes StoryFileHead(int32_t count)
{
    kvtest::Bytes b;
    b.str("MIRVANESTORY").i32(1).i32(count);
    return b;
}

// One stored paragraph: version 2, text length, text, type, the 8 key bytes.
void PutParagraph(kvtest::Bytes& b, const std::string& text, int32_t type, const char (&key)[8])
{
    b.i32(2).i32(static_cast<int32_t>(text.size())).str(text).i32(type).raw(key, 8);
}

// A manager holding one story with two paragraphs (and a 0x0A byte in its integers).
void FillOneStory(CGameStoryMng& mng)
{
    ASSERT_EQ(mng.AddNewStory(), 0);
    mng.SetStory(0, 0x0A0D0A0Au, static_cast<ENUM_STORY_TYPE>(7), -2);
    CGameStory& s = mng.Storys()[0];
    std::strcpy(s.m_szName, "not stored");
    ASSERT_EQ(s.AddStoryParagraph(), 0u);
    ASSERT_EQ(s.AddStoryParagraph(), 1u);
    s.SetStoryParagraph(0, static_cast<ENUM_STORYPARAGRAPH_TYPE>(3), static_cast<ENUM_DIFFICULTY_LEVEL>(2), "k1",
                        "line\r\none", 5, 0x0A0D0A0Au);
    s.SetStoryParagraph(1, static_cast<ENUM_STORYPARAGRAPH_TYPE>(0x0A), static_cast<ENUM_DIFFICULTY_LEVEL>(1), nullptr,
                        "", 0, 0x0A0D0A0Au);
}

TEST(GameStory, FileBytesAreTheTableAndReadBackWithoutNameDifficultyOrStatus)
{
    kvtest::TempDir dir;
    const std::string path = dir.File("story.dat");
    CGameStoryMng mng;
    FillOneStory(mng);
    ASSERT_EQ(mng.Save(path.c_str()), 1);

    kvtest::Bytes want = StoryFileHead(1);
    want.i32(3).u32(0x0A0D0A0Au).i32(7).i32(2).i32(-2);
    PutParagraph(want, "line\r\none", 3, {'k', '1', 0, '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'});
    PutParagraph(want, "", 0x0A, {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'});
    EXPECT_EQ(dir.ReadFile("story.dat"), AsString(want));

    CGameStoryMng back;
    ASSERT_EQ(back.Load(path.c_str()), 1);
    ASSERT_EQ(back.StoryCount(), 1);
    const CGameStory& s = back.Storys()[0];
    EXPECT_STREQ(s.m_szName, "");
    EXPECT_EQ(s.m_dwStoryData, 0x0A0D0A0Au);
    EXPECT_EQ(s.m_eStoryType, 7);
    EXPECT_EQ(s.m_nStoryData2, -2);
    ASSERT_EQ(s.GetParagraphCount(), 2u);
    const CGameStoryParagraph* p = s.GetParagraph(0);
    EXPECT_EQ(p->m_eType, 3);
    EXPECT_STREQ(p->m_szText, "line\r\none");
    EXPECT_STREQ(p->m_szKey, "k1");
    EXPECT_EQ(p->m_eDifficulty, 0);
    EXPECT_EQ(p->m_nStatus, 1);
    EXPECT_EQ(s.GetParagraph(1)->m_eType, 0x0A);
    EXPECT_EQ(std::memcmp(s.GetParagraph(1)->m_szKey, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), 0);
}

TEST(GameStory, OlderStoryVersionsRead)
{
    kvtest::TempDir dir;
    kvtest::Bytes b = StoryFileHead(3);
    b.i32(1).i32(5).str("Title").i32(4).i32(1);  // version 1: name, type, count
    PutParagraph(b, std::string(519, 'x'), 9, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0});
    b.i32(2).u32(77).i32(5).i32(0);  // version 2: data value, type, count
    b.i32(3).u32(78).i32(6).i32(0).i32(99);
    const std::string path = dir.WriteFile("old.dat", AsString(b));

    CGameStoryMng mng;
    ASSERT_EQ(mng.Load(path.c_str()), 1);
    ASSERT_EQ(mng.StoryCount(), 3);
    EXPECT_STREQ(mng.Storys()[0].m_szName, "Title");
    EXPECT_EQ(mng.Storys()[0].m_eStoryType, 4);
    ASSERT_EQ(mng.Storys()[0].GetParagraphCount(), 1u);
    EXPECT_EQ(std::strlen(mng.Storys()[0].GetParagraph(0)->m_szText), 519u);
    EXPECT_STREQ(mng.Storys()[0].GetParagraph(0)->m_szKey, "abcdefg");
    EXPECT_EQ(mng.Storys()[1].m_dwStoryData, 77u);
    EXPECT_EQ(mng.Storys()[1].m_nStoryData2, 0);
    EXPECT_EQ(mng.Storys()[2].m_nStoryData2, 99);
}

TEST(GameStory, BadFilesLeaveTheStoriesUnchanged)
{
    const char key[8] = {};
    auto withOneParagraph = [&](const std::string& text)
    {
        kvtest::Bytes b = StoryFileHead(1);
        b.i32(3).u32(0).i32(0).i32(1).i32(0);
        PutParagraph(b, text, 0, key);
        return AsString(b);
    };
    kvtest::Bytes longName = StoryFileHead(1);
    longName.i32(1).i32(128).str(std::string(128, 'n')).i32(0).i32(0);
    kvtest::Bytes longText = StoryFileHead(1);
    longText.i32(3).u32(0).i32(0).i32(1).i32(0).i32(2).i32(520).str(std::string(520, 't')).i32(0).raw(key, 8);
    kvtest::Bytes manyStories = StoryFileHead(0x7FFFFFFF);
    manyStories.i32(3).u32(0).i32(0).i32(0).i32(0);
    kvtest::Bytes manyParagraphs = StoryFileHead(1);
    manyParagraphs.i32(3).u32(0).i32(0).i32(0x10000000).i32(0).fill(0, 40);
    kvtest::Bytes negative = StoryFileHead(-1);
    const std::string good = withOneParagraph("ok");

    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wrong tag", "MIRVANESTORx" + good.substr(12)},
        {"empty", ""},
        {"name over 127 bytes", AsString(longName)},
        {"text over 519 bytes", AsString(longText)},
        {"story count past the data", AsString(manyStories)},
        {"paragraph count past the data", AsString(manyParagraphs)},
        {"negative story count", AsString(negative)},
        {"ends inside a paragraph", good.substr(0, good.size() - 3)},
    };
    kvtest::TempDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGameStoryMng mng;
        FillOneStory(mng);
        const std::string path = dir.WriteFile("bad.dat", c.bytes);
        EXPECT_EQ(mng.Load(path.c_str()), 0);
        ASSERT_EQ(mng.StoryCount(), 1);
        EXPECT_EQ(mng.Storys()[0].GetParagraphCount(), 2u);
        EXPECT_STREQ(mng.Storys()[0].GetParagraph(0)->m_szText, "line\r\none");
    }
    CGameStoryMng mng;
    EXPECT_EQ(mng.Load(dir.File("missing.dat").c_str()), 0);
    EXPECT_EQ(mng.Save(dir.File("no/such/folder/x.dat").c_str()), 0);
    EXPECT_EQ(mng.Load(dir.WriteFile("good.dat", good).c_str()), 1);
    EXPECT_STREQ(mng.Storys()[0].GetParagraph(0)->m_szText, "ok");
}

TEST(GameStory, EditingStoriesAndParagraphs)
{
    CGameStoryMng mng;
    FillOneStory(mng);
    CGameStory& s = mng.Storys()[0];
    // Keys keep 7 bytes and a terminator over the reset bytes; texts keep 519.
    const std::string longText(600, 'z');
    s.SetStoryParagraph(1, static_cast<ENUM_STORYPARAGRAPH_TYPE>(1), static_cast<ENUM_DIFFICULTY_LEVEL>(1),
                        "abcdefghij", longText.c_str(), 4, 12);
    EXPECT_EQ(std::memcmp(s.GetParagraph(1)->m_szKey, "abcdefg", 8), 0);
    EXPECT_EQ(std::strlen(s.GetParagraph(1)->m_szText), 519u);
    EXPECT_EQ(s.m_dwStoryData, 12u);
    s.SetStoryParagraph(2, static_cast<ENUM_STORYPARAGRAPH_TYPE>(1), static_cast<ENUM_DIFFICULTY_LEVEL>(1), "x", "y", 4,
                        13);
    EXPECT_EQ(s.m_dwStoryData, 12u);

    // A new story copies the others with their own paragraphs.
    ASSERT_EQ(mng.AddNewStory(), 1);
    CGameStory& first = mng.Storys()[0];
    EXPECT_EQ(first.GetParagraphCount(), 2u);
    EXPECT_EQ(mng.Storys()[1].GetParagraphCount(), 0u);
    first.AddStoryParagraph();
    first.AddStoryParagraph();
    mng.ResetAllStorys();
    const int statuses[] = {0, 1, 1, 1};
    for (DWORD i = 0; i < 4; ++i) EXPECT_EQ(first.GetParagraph(i)->m_nStatus, statuses[i]) << i;

    EXPECT_EQ(first.DeleteStoryParagraph(4), 0);
    EXPECT_EQ(first.DeleteStoryParagraph(0), 1);
    EXPECT_EQ(first.GetParagraphCount(), 3u);
    EXPECT_EQ(std::strlen(first.GetParagraph(0)->m_szText), 519u);

    mng.SetStory(1, 5, static_cast<ENUM_STORY_TYPE>(6), 7);
    mng.SetStory(2, 9, static_cast<ENUM_STORY_TYPE>(9), 9);
    EXPECT_EQ(mng.DeleteStory(2), 0);
    EXPECT_EQ(mng.DeleteStory(-1), 0);
    EXPECT_EQ(mng.DeleteStory(0), 1);
    ASSERT_EQ(mng.StoryCount(), 1);
    EXPECT_EQ(mng.Storys()[0].m_dwStoryData, 5u);
    EXPECT_EQ(mng.Storys()[0].m_nStoryData2, 7);
}

TEST(GameStory, StatusArchiveStaysInStepWithMoreStoredEntries)
{
    kvtest::TempDir dir;
    const std::string path = dir.File("status.arc");
    CGameStoryMng big;
    FillOneStory(big);
    ASSERT_EQ(big.AddNewStory(), 1);
    big.Storys()[1].AddStoryParagraph();
    big.Storys()[0].GetParagraph(0)->m_nStatus = 40;
    big.Storys()[0].GetParagraph(1)->m_nStatus = 41;
    big.Storys()[1].GetParagraph(0)->m_nStatus = 42;
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        big.SerializeStatus(ar);
        ar << int32_t{0x5A5A};
        ar.Close();
    }
    kvtest::Bytes want;
    want.i32(1).i32(2).i32(1).i32(2).i32(1).i32(40).i32(1).i32(41).i32(1).i32(1).i32(1).i32(42).i32(0x5A5A);
    EXPECT_EQ(dir.ReadFile("status.arc"), AsString(want));

    // The small manager has one story of one paragraph.
    CGameStoryMng small;
    ASSERT_EQ(small.AddNewStory(), 0);
    small.Storys()[0].AddStoryParagraph();
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    small.SerializeStatus(ar);
    int32_t tail = 0;
    ar >> tail;
    EXPECT_EQ(tail, 0x5A5A);
    EXPECT_EQ(small.Storys()[0].GetParagraph(0)->m_nStatus, 40);
}
}  // namespace
