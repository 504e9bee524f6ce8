#include "rules/boards/Callboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "board_store.h"
#include "recording_host.h"
#include "testing/bytes.h"
#include "testing/local_date.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
std::vector<uint8_t> WideBytes(const std::u16string& text)
{
    kvtest::Bytes bytes;
    for (char16_t c : text) bytes.u16(c);
    return bytes.vec();
}

class Callboard : public ::testing::Test
{
protected:
    Callboard()
    {
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
        setenv("TZ", "CST-8", 1);
        tzset();
        clock.SetTime(kvtest::LocalDate(2026, 12, 14, 9, 5));
        player = world.Player(12, 700);
        board.SetID(1);
        EXPECT_EQ(board.Load("Cb\\b"), 0);
    }
    ~Callboard() override
    {
        if (savedZone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", savedZone.c_str(), 1);
        tzset();
    }
    // Begins, fills and ends a new bulletin of the player; its ID.
    DWORD Post(const std::u16string& info)
    {
        CBulletin* editing = board.BeginEditBulletin(player->ID());
        EXPECT_NE(editing, nullptr);
        if (!editing) return 0;
        editing->SetID(CCallboard::NO_ID);
        editing->SetAuthorName(u"Ann");
        editing->SetInfo(info.c_str());
        return board.EndEditBulletin(player->ID());
    }

    std::string savedZone;
    plat::TestClock clock;
    kvtest::BoardStore store;
    kvtest::RecordingHost host;
    kvtest::TestWorld world;
    CKVPlayer* player = nullptr;
    CCallboard board;
};
}  // namespace

TEST_F(Callboard, OneEditingSlotAtATime)
{
    EXPECT_EQ(board.BeginEditBulletin(-1), nullptr);
    CBulletin* editing = board.BeginEditBulletin(5);
    ASSERT_NE(editing, nullptr);
    EXPECT_EQ(board.BeginEditBulletin(6), nullptr) << "held by another editor";
    EXPECT_EQ(board.BeginEditBulletin(5), nullptr) << "held";
    EXPECT_EQ(board.GetEditingBulletin(6), nullptr);
    EXPECT_EQ(board.GetEditingBulletin(5), editing);
    EXPECT_EQ(board.EndEditBulletin(6), 0u);
    board.CancelEditBulletin(6);
    EXPECT_EQ(board.GetEditor(), 5);
    board.CancelEditBulletin(5);
    EXPECT_EQ(board.GetEditor(), -1);
    EXPECT_EQ(board.EndEditBulletin(5), 0u) << "slot free";
    EXPECT_NE(board.BeginEditBulletin(6), nullptr);
}

TEST_F(Callboard, ANewBulletinIsDatedAddedAndSentToItsEditor)
{
    EXPECT_EQ(Post(u"hello"), 0u);
    EXPECT_EQ(board.GetEditor(), -1);
    ASSERT_EQ(board.GetBulletinCount(), 1);
    const CBulletin* added = board.GetBulletinByIndex(0);
    EXPECT_EQ(std::u16string(added->GetDate()), u"2026-12-14 09:05");
    EXPECT_TRUE(store.Has("Cb/b/Bulletin_0"));
    EXPECT_TRUE(store.Has("Cb/b/Index.use"));
    const auto packs = host.PacksOf(13376);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].netID, 12);
    EXPECT_EQ(packs[0].p1, 21);
    EXPECT_EQ(packs[0].p2, 0);
    EXPECT_EQ(packs[1].p1, 22);
    EXPECT_EQ(kvtest::Hex(packs[1].body), kvtest::Hex(WideBytes(std::u16string(u"hello") + u'\0')));
}

TEST_F(Callboard, EndingAnEditCutsLongInfoTo599)
{
    const struct
    {
        size_t length, kept;
    } cases[] = {{600, 600}, {601, 599}, {1000, 599}};
    for (const auto& c : cases)
    {
        const DWORD id = Post(std::u16string(c.length, u'x'));
        EXPECT_EQ(std::u16string(board.GetBulletinByID(id)->GetInfo()).size(), c.kept) << c.length;
    }
}

TEST_F(Callboard, EditingAnExistingBulletinChangesMemoryOnly)
{
    const DWORD id = Post(u"first");
    const std::vector<uint8_t> file = store.Stored("Cb/b/Bulletin_0");
    CBulletin* editing = board.BeginEditBulletin(3);
    editing->SetID(id);
    editing->SetInfo(u"second");
    EXPECT_EQ(board.EndEditBulletin(3), id);
    EXPECT_EQ(std::u16string(board.GetBulletinByID(id)->GetInfo()), u"second");
    EXPECT_EQ(store.Stored("Cb/b/Bulletin_0"), file);
    EXPECT_EQ(board.GetBulletinCount(), 1);

    editing = board.BeginEditBulletin(3);
    editing->SetID(id);
    board.DeleteBulletin(id, 2);
    EXPECT_EQ(board.EndEditBulletin(3), 0xFFFFFFFFu) << "vanished while edited";
    EXPECT_EQ(board.GetEditor(), 3) << "the slot stays held";
    EXPECT_EQ(board.BeginEditBulletin(4), nullptr);
    board.CancelEditBulletin(3);
    EXPECT_NE(board.BeginEditBulletin(4), nullptr);
}

TEST_F(Callboard, The21stBulletinRemovesTheOldest)
{
    for (int i = 0; i < 21; ++i)
    {
        CBulletin bulletin;
        bulletin.SetInfo(u"n");
        board.AddBulletin(bulletin, 2);
    }
    ASSERT_EQ(board.GetBulletinCount(), 20);
    EXPECT_EQ(board.GetBulletinByIndex(0)->GetID(), 1u);
    EXPECT_EQ(board.GetBulletinByIndex(19)->GetID(), 20u);
    EXPECT_FALSE(store.Has("Cb/b/Bulletin_0"));
    kvtest::Bytes index;
    index.u32(0).u32(1).u32(21).u32(21);
    for (uint32_t id = 0; id < 21; ++id) index.u32(id);
    EXPECT_EQ(kvtest::Hex(store.Stored("Cb/b/Index.use")), kvtest::Hex(index)) << "written before the drop";

    CCallboard reloaded;
    ASSERT_EQ(reloaded.Load("Cb\\b"), 1);
    EXPECT_EQ(reloaded.GetBulletinCount(), 20);
    EXPECT_EQ(reloaded.GetBulletinByIndex(0)->GetID(), 1u);
}

TEST_F(Callboard, InfoTravelsInPiecesOf234Characters)
{
    const struct
    {
        size_t length;
        std::vector<size_t> pieces;  // bytes
    } cases[] = {{0, {}}, {1, {4}}, {234, {470}}, {235, {470, 4}}, {469, {470, 470, 4}}};
    for (const auto& c : cases)
    {
        board.Clean();
        CBulletin bulletin;
        bulletin.SetID(300);
        bulletin.SetAuthorName(u"Al");
        bulletin.SetInfo(std::u16string(c.length, u'i').c_str());
        board.AddBulletin(bulletin, 0);
        host.clientPacks.clear();
        EXPECT_EQ(board.SendBulletinsToPlayer(player, 300), 1);
        const auto packs = host.PacksOf(13376);
        ASSERT_EQ(packs.size(), 1 + c.pieces.size()) << c.length;
        EXPECT_EQ(packs[0].p1, 21);
        EXPECT_EQ(packs[0].p3, 0xFFFF);
        for (size_t p = 0; p < c.pieces.size(); ++p)
        {
            EXPECT_EQ(packs[1 + p].p1, 22);
            EXPECT_EQ(packs[1 + p].p2, 300);
            EXPECT_EQ(packs[1 + p].body.size(), c.pieces[p]) << c.length << " piece " << p;
            EXPECT_EQ(packs[1 + p].body[c.pieces[p] - 2], 0);
            EXPECT_EQ(packs[1 + p].body[c.pieces[p] - 1], 0);
        }
    }
    kvtest::Bytes record;
    record.u32(300).u32(2).u16('A').u16('l').u32(0).u16(18);
    EXPECT_EQ(kvtest::Hex(host.PacksOf(13376).at(0).body), kvtest::Hex(record)) << "the network record";
}

TEST_F(Callboard, SendingAllOrOne)
{
    for (DWORD id : {7u, 8u})
    {
        CBulletin bulletin;
        bulletin.SetID(id);
        board.AddBulletin(bulletin, 0);
    }
    EXPECT_EQ(board.SendBulletinsToPlayer(player, 99), 0);
    EXPECT_EQ(board.SendBulletinsToPlayer(nullptr, CCallboard::NO_ID), 0);
    EXPECT_TRUE(host.clientPacks.empty());
    EXPECT_EQ(board.SendBulletinsToPlayer(player, CCallboard::NO_ID), 1);
    auto packs = host.PacksOf(13376);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].p2, 0);
    EXPECT_EQ(packs[1].p2, 1);
    host.clientPacks.clear();
    EXPECT_EQ(board.SendBulletinsToPlayer(player, 8), 1);
    packs = host.PacksOf(13376);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].p2, 1) << "the position";
    CCallboard empty;
    host.clientPacks.clear();
    EXPECT_EQ(empty.SendBulletinsToPlayer(player, CCallboard::NO_ID), 1);
    EXPECT_TRUE(host.clientPacks.empty());
}

TEST(CallboardCopy, CopiesOwnTheirRewardBoard)
{
    CCallboard board;
    ASSERT_NE(board.GetRewardBoard(), nullptr);
    board.GetRewardBoard()->SetChangeCount(4);
    CCallboard copy(board);
    EXPECT_NE(copy.GetRewardBoard(), board.GetRewardBoard());
    EXPECT_EQ(copy.GetRewardBoard()->GetChangeCount(), 4);
    CCallboard assigned;
    assigned = board;
    EXPECT_EQ(assigned.GetRewardBoard()->GetChangeCount(), 4);
}
