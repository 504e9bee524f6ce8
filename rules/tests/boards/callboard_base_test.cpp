#include "rules/boards/CallboardBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_store.h"
#include "rules/boards/BulletinBase.h"
#include "testing/bytes.h"

namespace
{
kvtest::Bytes& BoardText(kvtest::Bytes& bytes, const std::u16string& text)
{
    bytes.u32(static_cast<uint32_t>(text.size()));
    for (char16_t c : text) bytes.u16(c);
    return bytes;
}

std::vector<uint8_t> BulletinFile(uint32_t id, const std::u16string& info, const std::u16string& author,
                                  const std::u16string& date)
{
    kvtest::Bytes bytes;
    bytes.u32(1000).u32(id);
    BoardText(bytes, info).u32(1000);
    BoardText(bytes, author);
    BoardText(bytes, date);
    return bytes.vec();
}

std::vector<uint8_t> IndexFile(uint32_t board, uint32_t next, const std::vector<uint32_t>& ids)
{
    kvtest::Bytes bytes;
    bytes.u32(0).u32(board).u32(next).u32(static_cast<uint32_t>(ids.size()));
    for (uint32_t id : ids) bytes.u32(id);
    return bytes.vec();
}

CBulletin MakeBulletin(const std::u16string& info, const std::u16string& author = u"Ann",
                       const std::u16string& date = u"D")
{
    CBulletin bulletin;
    bulletin.SetInfo(info.c_str());
    bulletin.SetAuthorName(author.c_str());
    bulletin.SetDate(date.c_str());
    return bulletin;
}

std::vector<DWORD> BoardIDs(const CCallboardBase<CBulletin>& board)
{
    std::vector<DWORD> ids;
    for (const CBulletin& b : board.Entries()) ids.push_back(b.GetID());
    return ids;
}

class BoardFiles : public ::testing::Test
{
protected:
    kvtest::BoardStore store;
    CCallboardBase<CBulletin> board;
};
}  // namespace

TEST_F(BoardFiles, PersistedAddsWriteTheEntryAndIndexFilesByteForByte)
{
    ASSERT_EQ(board.Load("Boards\\b1"), 0) << "no index yet";
    board.SetID(7);
    CBulletin first = MakeBulletin(u"hi", u"Ann", u"2026-12-14 10:00");
    EXPECT_EQ(board.AddBulletin(first, 2), 0u);
    EXPECT_EQ(first.GetID(), 0u) << "the caller's entry takes the ID";
    CBulletin second = MakeBulletin(u"", u"Bo", u"");
    EXPECT_EQ(board.AddBulletin(second, 2), 1u);

    EXPECT_EQ(kvtest::Hex(store.Stored("Boards/b1/Bulletin_0")),
              kvtest::Hex(BulletinFile(0, u"hi", u"Ann", u"2026-12-14 10:00")));
    EXPECT_EQ(kvtest::Hex(store.Stored("Boards/b1/Bulletin_1")), kvtest::Hex(BulletinFile(1, u"", u"Bo", u"")));
    EXPECT_EQ(kvtest::Hex(store.Stored("Boards/b1/Index.use")), kvtest::Hex(IndexFile(7, 2, {0, 1})));

    CBulletin local = MakeBulletin(u"x");
    local.SetID(40);
    EXPECT_EQ(board.AddBulletin(local, 0), 40u) << "an add in memory keeps the entry's ID";
    EXPECT_FALSE(store.Has("Boards/b1/Bulletin_40"));
    EXPECT_EQ(board.GetNextID(), 2u);
}

TEST_F(BoardFiles, NetworkFormIsIDAuthorAndDate)
{
    CBulletin bulletin = MakeBulletin(u"info is not sent", u"Al", u"d1");
    bulletin.SetID(5);
    uint8_t buffer[128];
    const int length = bulletin.SaveToBuffer(buffer, sizeof(buffer));
    kvtest::Bytes want;
    want.u32(5);
    BoardText(want, u"Al");
    BoardText(want, u"d1").u16(static_cast<uint16_t>(want.size() + 2));
    ASSERT_EQ(length, static_cast<int>(want.size()));
    EXPECT_EQ(kvtest::Hex(buffer, want.size()), kvtest::Hex(want));

    CBulletin copy;
    ASSERT_GT(copy.LoadFromBuffer(buffer, static_cast<unsigned>(length)), 0);
    EXPECT_EQ(copy.GetID(), 5u);
    EXPECT_EQ(std::u16string(copy.GetAuthorName()), u"Al");
    EXPECT_EQ(std::u16string(copy.GetDate()), u"d1");
    EXPECT_EQ(std::u16string(copy.GetInfo()), u"");
}

TEST_F(BoardFiles, IDsRunTo65534AndStartAgainAt0)
{
    store.Put("Boards/w/Index.use", IndexFile(3, 65534, {}));
    ASSERT_EQ(board.Load("Boards\\w"), 1);
    CBulletin a = MakeBulletin(u"a");
    CBulletin b = MakeBulletin(u"b");
    EXPECT_EQ(board.AddBulletin(a, 2), 65534u);
    EXPECT_EQ(board.AddBulletin(b, 2), 0u);
    EXPECT_EQ(board.GetNextID(), 1u);
    EXPECT_EQ(kvtest::Hex(store.Stored("Boards/w/Index.use")), kvtest::Hex(IndexFile(3, 1, {65534, 0})));
}

TEST_F(BoardFiles, LoadDropsEntriesWhoseFilesAreGoneAndKeepsTheOrder)
{
    ASSERT_EQ(board.Load("Boards\\r"), 0);
    board.SetID(9);
    for (const char16_t* text : {u"a", u"b", u"c", u"d"})
    {
        CBulletin bulletin = MakeBulletin(text);
        board.AddBulletin(bulletin, 2);
    }
    EXPECT_EQ(board.DeleteBulletin(DWORD{1}, 2), 1);
    EXPECT_FALSE(store.Has("Boards/r/Bulletin_1")) << "the entry's file goes";
    EXPECT_EQ(kvtest::Hex(store.Stored("Boards/r/Index.use")), kvtest::Hex(IndexFile(9, 4, {0, 1, 2, 3})))
        << "the index stays";
    // An unreadable entry file: its text length is larger than its bytes.
    kvtest::Bytes broken;
    broken.u32(1000).u32(3).u32(0x7FFFFFFF).u16('x');
    store.Put("Boards/r/Bulletin_3", broken.vec());

    CCallboardBase<CBulletin> loaded;
    ASSERT_EQ(loaded.Load("Boards\\r"), 1);
    EXPECT_EQ(loaded.GetID(), 9u);
    EXPECT_EQ(loaded.GetNextID(), 4u);
    EXPECT_EQ(BoardIDs(loaded), (std::vector<DWORD>{0, 2}));
    EXPECT_EQ(std::u16string(loaded.GetBulletinByID(2)->GetInfo()), u"c");
    EXPECT_EQ(std::u16string(loaded.GetBulletinByID(0)->GetAuthorName()), u"Ann");
    EXPECT_EQ(loaded.GetCallboardFileName(), "Boards\\r");
    EXPECT_TRUE(store.Logged("CBulletinBase::Load():Serialize：加载公告（Boards\\r\\Bulletin_3）时失败: 异常"));
}

TEST_F(BoardFiles, RefusedIndexClearsTheBoardAndChangesNothingElse)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count beyond the bytes", kvtest::Bytes().u32(0).u32(5).u32(6).u32(0xFFFFFFF0u).u32(1).vec()},
        {"one ID short", kvtest::Bytes().u32(0).u32(5).u32(6).u32(2).u32(1).vec()},
        {"cut head", kvtest::Bytes().u32(0).u32(5).vec()},
    };
    for (const auto& c : cases)
    {
        CCallboardBase<CBulletin> hostile;
        hostile.SetID(44);
        hostile.SetBulletinCount(2);
        store.Put("Boards/h/Index.use", c.bytes);
        EXPECT_EQ(hostile.Load("Boards\\h"), 0) << c.name;
        EXPECT_EQ(hostile.GetBulletinCount(), 0) << c.name;
        EXPECT_EQ(hostile.GetNextID(), 0u) << c.name;
        EXPECT_EQ(hostile.GetID(), 44u) << c.name;
    }
    EXPECT_TRUE(store.Logged("加载公告板(Boards\\h)时失败"));
    EXPECT_EQ(board.Load(""), 0);
    EXPECT_EQ(board.Load(nullptr), 0);
    EXPECT_EQ(board.GetCallboardFileName(), "");
}

TEST(CallboardBase, PositionsCountsAndLookups)
{
    CCallboardBase<CBulletin> board;
    EXPECT_EQ(board.GetID(), 0xFFFFFFFFu);
    board.SetBulletinCount(3);
    ASSERT_EQ(board.GetBulletinCount(), 3);
    EXPECT_EQ(board.GetBulletinByIndex(2)->GetID(), 0xFFFFFFFFu);
    EXPECT_EQ(board.GetBulletinIndex(0xFFFFFFFF), 0);
    for (int i = 0; i < 3; ++i) board.GetBulletinByIndex(i)->SetID(static_cast<DWORD>(10 + i));
    EXPECT_EQ(board.GetBulletinIndex(12), 2);
    EXPECT_EQ(board.GetBulletinIndex(13), -1);
    EXPECT_EQ(board.GetBulletinByIndex(-1), nullptr);
    EXPECT_EQ(board.GetBulletinByIndex(3), nullptr);
    EXPECT_EQ(board.GetBulletinByID(99), nullptr);
    EXPECT_EQ(board.DeleteBulletin(3, 0), 0) << "a position equal to the count";
    EXPECT_EQ(board.DeleteBulletin(-1, 0), 0);
    EXPECT_EQ(board.DeleteBulletin(DWORD{99}, 0), 0);
    EXPECT_EQ(board.DeleteBulletin(1, 0), 1);
    EXPECT_EQ(BoardIDs(board), (std::vector<DWORD>{10, 12}));
    EXPECT_EQ(board.UpdateBulletinInfo(99, u"x"), 0);
    board.SetBulletinCount(1);
    EXPECT_EQ(BoardIDs(board), (std::vector<DWORD>{10}));
    CBulletin added;
    board.AddBulletin(added, 2);
    EXPECT_EQ(board.GetNextID(), 1u);
    board.Clean();
    EXPECT_EQ(board.GetBulletinCount(), 0);
    EXPECT_EQ(board.GetNextID(), 0u);
}

TEST_F(BoardFiles, UpdateBulletinInfoSavesTheEntryNotTheIndex)
{
    ASSERT_EQ(board.Load("Boards\\u"), 0);
    CBulletin bulletin = MakeBulletin(u"old", u"A", u"");
    board.AddBulletin(bulletin, 2);
    const std::vector<uint8_t> index = store.Stored("Boards/u/Index.use");
    EXPECT_EQ(board.UpdateBulletinInfo(0, u"new"), 1);
    EXPECT_EQ(kvtest::Hex(store.Stored("Boards/u/Bulletin_0")), kvtest::Hex(BulletinFile(0, u"new", u"A", u"")));
    EXPECT_EQ(store.Stored("Boards/u/Index.use"), index);
}
