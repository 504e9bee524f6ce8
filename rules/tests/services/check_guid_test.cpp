#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/services/CheckGuid.h"

namespace
{
// What the hooks see: GUIDs by item, the operation log entries.
struct CheckGuidWorld
{
    std::map<const CKVItem*, GUID> guids;
    struct Log
    {
        int type;
        CKVPerson* person;
        CKVItem* item;
        int flag;
    };
    std::vector<Log> logs;
};
CheckGuidWorld* g_checkGuidWorld = nullptr;

GUID MakeGuid(uint32_t n)
{
    return GUID{n, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, static_cast<uint8_t>(n)}};
}

class CheckGuidTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_checkGuidWorld = &m_world;
        gpKVObjList = &m_list;
        SCheckGuidHooks hooks;
        hooks.pfnGetItemGUID = [](const CKVItem* item, GUID& guid)
        {
            auto found = g_checkGuidWorld->guids.find(item);
            if (found == g_checkGuidWorld->guids.end()) return false;
            guid = found->second;
            return true;
        };
        hooks.pfnOutputOperaLog = [](int type, CKVPerson* person, CKVItem* item, int flag)
        {
            g_checkGuidWorld->logs.push_back({type, person, item, flag});
            return 1;
        };
        CCheckGuid::SetHooks(hooks);
        m_savedKick = gFormulaParaSet.CopyItemKick;
    }
    void TearDown() override
    {
        gFormulaParaSet.CopyItemKick = m_savedKick;
        CCheckGuid::SetHooks(SCheckGuidHooks{});
        gpKVObjList = nullptr;
        g_checkGuidWorld = nullptr;
    }

    CKVItem* NewItem(uint32_t guid)
    {
        m_items.push_back(std::make_unique<CKVItem>());
        CKVItem* item = m_items.back().get();
        m_list.Add(item, -1);
        m_world.guids[item] = MakeGuid(guid);
        return item;
    }
    CKVPlayer* NewPlayer(int globalID)
    {
        m_players.push_back(std::make_unique<CKVPlayer>());
        m_players.back()->SetIDGlobal(globalID);
        return m_players.back().get();
    }

    CheckGuidWorld m_world;
    CKVObjList m_list{64};
    std::vector<std::unique_ptr<CKVItem>> m_items;
    std::vector<std::unique_ptr<CKVPlayer>> m_players;
    int32_t m_savedKick = 0;
};

TEST_F(CheckGuidTest, KeepsTheLastFiveOwnersAndLogsOnlyAChangeOfOwner)
{
    CCheckGuid check;
    CKVItem* item = NewItem(1);
    std::vector<CKVPlayer*> owners;
    for (int id = 101; id <= 106; ++id) owners.push_back(NewPlayer(id));

    ASSERT_TRUE(check.ChangeItemGlobalID(owners[0], item, 9));
    const CCheckGuid::SOwnerHistory* history = check.FindOwners(MakeGuid(1));
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->nPosition, 1);  // the first owner goes into slot 1
    EXPECT_EQ(history->dwOwner[1], 101u);
    EXPECT_EQ(history->nItemID[1], item->ID());
    EXPECT_TRUE(m_world.logs.empty());

    for (size_t i = 1; i < owners.size(); ++i) ASSERT_TRUE(check.ChangeItemGlobalID(owners[i], item, 9));
    ASSERT_EQ(m_world.logs.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(m_world.logs[i].type, 50008);
        EXPECT_EQ(m_world.logs[i].person, owners[i + 1]);
        EXPECT_EQ(m_world.logs[i].item, item);
        EXPECT_EQ(m_world.logs[i].flag, 9);
    }
    EXPECT_EQ(history->Latest(), 106u);
    std::multiset<DWORD> kept(std::begin(history->dwOwner), std::end(history->dwOwner));
    EXPECT_EQ(kept, (std::multiset<DWORD>{102, 103, 104, 105, 106}));

    // The same owner again: no log.
    EXPECT_TRUE(check.ChangeItemGlobalID(owners[5], item, 9));
    EXPECT_EQ(m_world.logs.size(), 5u);
    EXPECT_EQ(check.GetOwners().size(), 1u);
}

TEST_F(CheckGuidTest, RefusesWhatIsNotAPlayerAndAnItemAndForgetsClearedItems)
{
    CCheckGuid check;
    CKVItem* item = NewItem(2);
    CKVPlayer* player = NewPlayer(7);
    CKVPlayer* monster = NewPlayer(9);
    monster->SetType(KV_TYPE_PERSON);
    CKVItem unknown;                  // no GUID to give
    CKVItem* notAnItem = NewItem(2);  // shares the GUID: only its type keeps it out
    notAnItem->SetType(KV_TYPE_PERSON);

    EXPECT_FALSE(check.ChangeItemGlobalID(nullptr, item, 0));
    EXPECT_FALSE(check.ChangeItemGlobalID(monster, item, 0));
    EXPECT_FALSE(check.ChangeItemGlobalID(player, nullptr, 0));
    EXPECT_FALSE(check.ChangeItemGlobalID(player, notAnItem, 0));
    EXPECT_FALSE(check.ChangeItemGlobalID(player, &unknown, 0));
    EXPECT_TRUE(check.GetOwners().empty());

    ASSERT_TRUE(check.ChangeItemGlobalID(player, item, 0));
    EXPECT_TRUE(check.ClearItem(notAnItem));
    EXPECT_TRUE(check.ClearItem(nullptr));
    EXPECT_EQ(check.GetOwners().size(), 1u);
    EXPECT_TRUE(check.ClearItem(item));
    EXPECT_TRUE(check.GetOwners().empty());
    EXPECT_FALSE(check.CheckAndPushPlayerData(player, 1));
}

TEST_F(CheckGuidTest, LeavingTheGameForgetsPanelItemsAndGemsOnlyWithTheSwitchOn)
{
    CCheckGuid check;
    CKVPlayer* player = NewPlayer(8);
    CKVItem* sword = NewItem(10);
    CKVItem* gem = NewItem(11);
    sword->AddChild(gem->ID());
    CKVItem* ring = NewItem(12);
    CKVItem* stored = NewItem(13);  // in panel 39, which is not searched
    CKVItem* elsewhere = NewItem(14);
    player->GetItemPanel(0)->AddChild(sword->ID());
    player->GetItemPanel(0)->AddChild(9999);  // an ID that names no object
    player->GetItemPanel(51)->AddChild(ring->ID());
    player->GetItemPanel(39)->AddChild(stored->ID());
    for (CKVItem* item : {sword, gem, ring, stored, elsewhere}) ASSERT_TRUE(check.ChangeItemGlobalID(player, item, 0));

    gFormulaParaSet.CopyItemKick = 0;
    EXPECT_FALSE(check.LevelGameClearMap(player));
    EXPECT_EQ(check.GetOwners().size(), 5u);

    gFormulaParaSet.CopyItemKick = 1;
    EXPECT_FALSE(check.LevelGameClearMap(nullptr));
    EXPECT_EQ(check.GetOwners().size(), 5u);
    EXPECT_FALSE(check.LevelGameClearMap(player));
    EXPECT_EQ(check.GetOwners().size(), 2u);
    EXPECT_NE(check.FindOwners(MakeGuid(13)), nullptr);
    EXPECT_NE(check.FindOwners(MakeGuid(14)), nullptr);
    check.Clear();
    EXPECT_TRUE(check.GetOwners().empty());
}

TEST_F(CheckGuidTest, TheLibraryCheckerIsTheFirstOneAndTheAccessorNeverCreates)
{
    CCheckGuid* library = GetCheckGuid();
    ASSERT_NE(library, nullptr);
    {
        CCheckGuid second;
        EXPECT_EQ(GetCheckGuid(), library);
    }
    EXPECT_EQ(GetCheckGuid(), library);
    EXPECT_EQ(CCheckGuid::m_LeavePanels[29], 30);
    EXPECT_EQ(CCheckGuid::m_LeavePanels[35], 31);
    EXPECT_EQ(CCheckGuid::m_LeavePanels[49], 51);
}
}  // namespace
