// Item update messages: panel refreshes split into packs, single items, removed cells and
// stack counts, each read back from the recording host.
#include <gtest/gtest.h>

#include <vector>

#include "base/records/ItemWholeInfo.h"
#include "recording_host.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using kvtest::RecordingHost;

class OperatorMngUpdateMsgTest : public testing::Test
{
protected:
    std::vector<RecordingHost::ClientPack> Packs(WORD id)
    {
        auto packs = m_host.PacksOf(id);
        return packs;
    }
    static std::vector<WORD> Params(const RecordingHost::ClientPack& pack) { return {pack.p1, pack.p2, pack.p3}; }

    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVPlayer* m_player = m_world.Player(12, 1012);
};

TEST_F(OperatorMngUpdateMsgTest, FullDepotPageIsSplitIntoPacksOfAtMost8195Bytes)
{
    m_player->GetDepotState().dwFlags = CKVPlayer::DEPOT_FLAG_OPEN;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) m_world.ItemAt(m_player, 100001 + 12 * y + x, 9, x, y);

    ASSERT_EQ(m_mng->SendUpdateItemInfoMsg(m_player, 9, -1, -1, 1), 1);
    const auto packs = Packs(13324);
    ASSERT_GT(packs.size(), 1u);
    int records = 0;
    std::vector<DWORD> excelIDs;
    for (size_t i = 0; i < packs.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(packs[i].netID, 12);
        EXPECT_EQ(packs[i].p1, 9);
        EXPECT_EQ(packs[i].p3, i == 0 ? 1 : 0);
        EXPECT_LE(packs[i].body.size(), 8195u);
        // Each record is saved alone; they lie back to back.
        size_t at = 0;
        for (int r = 0; r < packs[i].p2; ++r)
        {
            SSTOCUpdateItemWholeInfo info;
            const int length =
                info.LoadFromBuffer(packs[i].body.data() + at, static_cast<unsigned>(packs[i].body.size() - at));
            ASSERT_GT(length, 0);
            EXPECT_EQ(info.sItemInfo.byPos[0], 9);
            excelIDs.push_back(info.sItemInfo.dwExcelID);
            at += static_cast<size_t>(length);
        }
        EXPECT_EQ(at, packs[i].body.size());
        // Flushed only when one more record might not fit.
        if (i + 1 < packs.size())
        {
            EXPECT_GT(packs[i].body.size() + 6265, 8195u);
        }
        records += packs[i].p2;
    }
    EXPECT_EQ(records, 144);
    ASSERT_EQ(excelIDs.size(), 144u);
    EXPECT_EQ(excelIDs.front(), 100001u);
    EXPECT_EQ(excelIDs.back(), 100144u);
}

TEST_F(OperatorMngUpdateMsgTest, EmptyPagesOneCellSkillsAndPanelsWithoutItems)
{
    // An empty page: one empty pack with the caller's flag.
    EXPECT_EQ(m_mng->SendUpdateItemInfoMsg(m_player, 1, -1, -1, 1), 1);
    auto packs = Packs(13324);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(Params(packs[0]), (std::vector<WORD>{1, 0, 1}));
    EXPECT_TRUE(packs[0].body.empty());
    m_host.clientPacks.clear();

    // Shortcut bars, panels that hold no items and pages the player does not own (a second
    // bag page, the closed depot) send nothing.
    for (int panel : {5, 6, 7, 8, 14, 24, 16, 9})
    {
        SCOPED_TRACE(panel);
        EXPECT_EQ(m_mng->SendUpdateItemInfoMsg(m_player, panel, -1, -1, 1), 1);
        EXPECT_TRUE(m_host.clientPacks.empty());
    }
    EXPECT_EQ(m_mng->SendUpdateItemInfoMsg(static_cast<CKVPerson*>(nullptr), 1, -1, -1, 1), -1);
    EXPECT_EQ(m_mng->SendUpdateItemInfoMsg(m_player, 52, -1, -1, 1), -1);
    EXPECT_EQ(m_mng->SendUpdateItemInfoMsg(99, 1, -1, -1, 1), -1);
    EXPECT_TRUE(m_host.clientPacks.empty());

    // One cell: only the item there.
    m_world.ItemAt(m_player, 200001, 1, 0, 0);
    m_world.ItemAt(m_player, 200002, 1, 3, 2);
    EXPECT_EQ(m_mng->SendUpdateItemInfoMsg(12, 1, 3, 2, 0), 1);
    packs = Packs(13324);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(Params(packs[0]), (std::vector<WORD>{1, 1, 0}));
    SSTOCUpdateItemWholeInfo info;
    ASSERT_GT(info.LoadFromBuffer(packs[0].body.data(), static_cast<unsigned>(packs[0].body.size())), 0);
    EXPECT_EQ(info.sItemInfo.dwExcelID, 200002u);
    m_host.clientPacks.clear();

    // The skill panel: 24 pairs, -1 past the learned slots.
    m_player->GetSkillData().SetSkillID(0, 301);
    m_player->GetSkillData().SetSkillLv(0, 3);
    m_player->GetSkillData().SetSkillID(2, 302);
    m_player->GetSkillData().SetSkillLv(2, 1);
    EXPECT_EQ(m_mng->SendUpdateItemInfoMsg(m_player, 4, -1, -1, 1), 1);
    packs = Packs(13360);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(Params(packs[0]), (std::vector<WORD>{24, 0, 0}));
    kvtest::Bytes expected;
    expected.i32(301).i32(3).i32(-1).i32(-1).i32(302).i32(1);
    for (int k = 3; k < 24; ++k) expected.i32(-1).i32(-1);
    EXPECT_EQ(packs[0].body, expected.vec());
}

TEST_F(OperatorMngUpdateMsgTest, SingleItemsRemovedCellsAndStackCounts)
{
    CKVItem* item = m_world.ItemAt(m_player, 300001, 2, 4, 5);
    item->SetUpdatePending(1);

    EXPECT_EQ(m_mng->SendUpdateOneItemInfoMsg(m_player, 53, item), -1);
    EXPECT_EQ(m_mng->SendUpdateOneItemInfoMsg(m_player, -1, item), -1);
    EXPECT_EQ(m_mng->SendUpdateOneItemInfoMsg(m_player, 4, item), -2);
    EXPECT_EQ(m_mng->SendUpdateOneItemInfoMsg(nullptr, 2, item), -1);
    EXPECT_EQ(m_mng->SendUpdateOneItemInfoMsg(m_player, 2, nullptr), -1);
    EXPECT_TRUE(m_host.clientPacks.empty());
    EXPECT_EQ(item->GetUpdatePending(), 1);

    EXPECT_EQ(m_mng->SendUpdateOneItemInfoMsg(m_player, 3, item), 1);
    ASSERT_EQ(m_host.clientPacks.size(), 2u);
    auto removed = Packs(13327);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(Params(removed[0]), (std::vector<WORD>{1, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(removed[0].body, kvtest::Bytes().i32(3).i32(4).i32(5).vec());
    auto whole = Packs(13324);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(Params(whole[0]), (std::vector<WORD>{3, 1, 0}));
    SSTOCUpdateItemWholeInfo info;
    ASSERT_GT(info.LoadFromBuffer(whole[0].body.data(), static_cast<unsigned>(whole[0].body.size())), 0);
    EXPECT_EQ(info.sItemInfo.byPos[0], 3);
    EXPECT_EQ(item->GetUpdatePending(), 0);
    m_host.clientPacks.clear();

    EXPECT_EQ(m_mng->SendUpdateOneItemInfoMsgOnlyItem(m_player, item), 1);
    EXPECT_EQ(Params(Packs(13324).at(0)), (std::vector<WORD>{2, 1, 0}));
    m_host.clientPacks.clear();

    EXPECT_EQ(CKVOperatorMng::SendRemoveItemInfoMsg(m_player, 53, 0, 0), -1);
    EXPECT_EQ(CKVOperatorMng::SendRemoveItemInfoMsg(nullptr, 1, 0, 0), -1);
    EXPECT_TRUE(m_host.clientPacks.empty());
    CKVOperatorMng::SendRemoveOneItemInfoMsgOnlyItem(m_player, item);
    removed = Packs(13327);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].body, kvtest::Bytes().i32(2).i32(4).i32(5).vec());
    m_host.clientPacks.clear();

    item->SetInt(97, 7);
    EXPECT_EQ(CKVOperatorMng::SendUpdateItemContainMsg(m_player, item, -1), 1);
    EXPECT_EQ(CKVOperatorMng::SendUpdateItemContainMsg(m_player, nullptr, -1), 0);
    EXPECT_EQ(CKVOperatorMng::SendUpdateItemContainMsg(m_world.Person(), item, -1), 0);
    const auto counts = Packs(13329);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(Params(counts[0]), (std::vector<WORD>{2, 4, 5}));
    EXPECT_EQ(counts[0].body,
              kvtest::Bytes().i32(-1).i32(m_player->GetActorCRID()).i32(300001).i32(item->GetContain()).vec());
}
}  // namespace
