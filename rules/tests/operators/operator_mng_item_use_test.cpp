// Using items: the wear requirements of a player, the client's use request, the potion
// switch, resurrection items and refilling arrows from the bags.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kUseEquip = 20001;
constexpr int kUsePotion = 410001;
constexpr int kUseRelive = 480001;
constexpr int kUseArrow = 440001;

class OperatorMngItemUseTest : public testing::Test
{
protected:
    OperatorMngItemUseTest()
    {
        CORE_Init();
        m_player->SetInt(3, 20);
        m_player->SetInt(157, 40);
        m_player->SetInt(60, 10);
        for (int attr : {160, 158, 159}) m_player->SetInt(attr, 30);
        m_player->SetInt(137, 1);
    }
    CKVItem* Equip()
    {
        CKVItem* item = m_world.ItemAt(m_player, kUseEquip, 1, 0, 0);
        item->SetInt(25, 50);
        item->SetInt(14, 20);
        item->SetInt(10, 50);
        return item;
    }
    bool Warned(const std::string& part)
    {
        for (const std::string& entry : kvtest::ReportEntries(m_log))
            if (entry.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::vector<int>> Notices() const
    {
        std::vector<std::vector<int>> out;
        for (const auto& pack : m_host.PacksOf(13372)) out.push_back({pack.p1, pack.p2, pack.p3});
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equipTable{g_EquipTable, kvtest::FreeItemRows({kUseEquip})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_medicTable{g_MedicTable, kvtest::FreeItemRows({kUsePotion})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_itemTable{g_ItemTable, kvtest::FreeItemRows({kUseRelive, kUseArrow})};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(OperatorMngItemUseTest, WearRequirementsComeFromThePlayerAndTheItem)
{
    CKVItem* item = Equip();
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 3), 1);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(nullptr, item, 3), -1);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, nullptr, 3), -1);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_world.Person(), item, 3), -1);

    // Level and strength: the person's adjustments are taken off its own values.
    item->SetInt(14, 21);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 3), -103);
    m_player->SetEffectNeedReduce(10, -1);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 3), 1);
    m_player->SetEffectNeedReduce(11, 1);  // 40 - 1 + 10 < 50
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 3), -104);
    m_player->SetEffectNeedReduce(11, 0);

    // Worn out: refused except on the mount slot.
    item->SetInt(25, 0);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 3), -113);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 9), 1);
    item->SetInt(25, -3);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 9), 1);
    item->SetInt(25, 50);

    // Only the first three inlays add their level requirements.
    item->SetInt(96, 1);
    CKVItem* gems[4];
    for (CKVItem*& gem : gems) gem = m_world.Item(431001, item);
    gems[3]->SetInt(14, 99);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 3), 1);
    gems[2]->SetInt(14, 99);
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 3), -103);
    item->SetInt(96, 0);  // inlays count only while the item says it has them
    EXPECT_EQ(m_mng->IsCanPlayerUseItem(m_player, item, 3), 1);
}

TEST_F(OperatorMngItemUseTest, TheUseRequestChecksTheCallerAndTheItem)
{
    CKVItem* potion = m_world.ItemAt(m_player, kUsePotion, 1, 2, 1);
    potion->SetInt(24, 1);
    potion->SetInt(97, 3);
    CKVPlayer* runner = m_world.Player(15, 1015, m_room);
    runner->SetInt(201, 1);
    const struct
    {
        CKVPerson* user;
        CKVPerson* target;
        int x, excelID;
        int result;
    } cases[] = {
        {nullptr, m_player, 2, kUsePotion, -1},  {m_player, nullptr, 2, -1, -1},
        {runner, m_player, 2, kUsePotion, -2},   {m_player, runner, 2, kUsePotion, -2},
        {m_player, m_player, 3, kUsePotion, -3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_mng->DoUseItem(c.user, c.target, 1, c.x, 1, c.excelID), c.result) << c.result;
    EXPECT_TRUE(m_host.PacksOf(13254).empty());

    // A request naming another Excel ID is answered with a resynchronisation.
    EXPECT_EQ(m_mng->DoUseItem(m_player, nullptr, 1, 2, 1, kUsePotion + 1), -3);
    ASSERT_EQ(m_host.PacksOf(13254).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13254)[0].netID, m_player->IDNet());
    EXPECT_TRUE(Warned("外挂使用者：角色GlobleID<1014>;道具数据表ID<410001>"));

    // The item manager's refusal comes back as it is and is reported.
    m_player->SetHaveKill(1);
    EXPECT_EQ(m_mng->DoUseItem(m_player, nullptr, 1, 2, 1, kUsePotion), -1001);
    EXPECT_TRUE(Warned("使用道具失败<2>：角色GlobleID<1014>;道具数据表ID<410001>,;错误号<-1001>"));
    m_player->SetHaveKill(0);

    // The potion switch keeps the potion and tells the player.
    m_player->SetEffectSwitchStatus(0, 1, 0);
    EXPECT_EQ(m_mng->DoUseItem(m_player, nullptr, 1, 2, 1, kUsePotion), 1);
    EXPECT_EQ(Notices(), (std::vector<std::vector<int>>{{14, 0, 0xFFFF}}));
    EXPECT_EQ(potion->GetInt(97), 3);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 1, 2, 1), potion);
    m_player->SetEffectSwitchStatus(0, 0, 0);
    EXPECT_EQ(m_mng->DoUseItem(m_player, nullptr, 1, 2, 1, kUsePotion), 1);
    EXPECT_EQ(m_mng->DoUseItem(m_player, m_player, static_cast<CKVItem*>(nullptr)), -3);
}

TEST_F(OperatorMngItemUseTest, AResurrectionItemWaitsForTheHost)
{
    m_player->SetHaveKill(1);
    CKVItem* relive = m_world.ItemAt(m_player, kUseRelive, 1, 0, 0);
    relive->SetFloat(36, 0.5f);
    m_player->GetSceneZone().dwZoneFlags = 0x2;
    EXPECT_EQ(m_mng->DoUseItem(m_player, m_player, relive), -80);
    EXPECT_EQ(Notices(), (std::vector<std::vector<int>>{{24, 0, 0xFFFF}}));
    EXPECT_TRUE(Warned("使用复活道具失败：区域不能原地复活!"));
    EXPECT_EQ(m_player->GetInt(204), 0);
    EXPECT_TRUE(m_host.Sent(1018).empty());

    m_room->SetInt(1, 258);  // this scene allows it anywhere
    EXPECT_EQ(m_mng->DoUseItem(m_player, m_player, relive), 1);
    EXPECT_EQ(m_player->GetInt(204), relive->ID());
    const auto asked = m_host.SentWords(1018);
    ASSERT_EQ(asked.size(), 1u);
    float share = 0.0f;
    std::memcpy(&share, &asked[0][1], sizeof(share));
    EXPECT_EQ(asked[0][0], m_player->GetActorCRID());
    EXPECT_EQ(share, 0.5f);
    EXPECT_EQ(asked[0][2], 0);
    EXPECT_EQ(m_mng->DoUseItem(m_player, m_player, relive), -5);
    EXPECT_EQ(m_host.Sent(1018).size(), 1u);
}

TEST_F(OperatorMngItemUseTest, ArrowsAreRefilledFromTheSmallestStack)
{
    CKVItem* arrows = m_world.ItemAt(m_player, kUseArrow, 3, 6, 0);
    arrows->SetInt(97, 5);
    arrows->SetInt(38, 100);
    CKVItem* big = m_world.ItemAt(m_player, kUseArrow, 1, 0, 0);
    big->SetInt(97, 30);
    CKVItem* small = m_world.ItemAt(m_player, kUseArrow, 2, 4, 4);
    small->SetInt(97, 12);
    m_world.ItemAt(m_player, kUseArrow, 9, 0, 0)->SetInt(97, 1);  // the depot is not searched
    const int smallID = small->ID();

    EXPECT_EQ(m_mng->AutoSupplyArrow(m_player, arrows), 1);
    EXPECT_EQ(arrows->GetInt(97), 17);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(smallID), nullptr);
    EXPECT_EQ(m_mng->AutoSupplyArrow(m_player, arrows), 1);
    EXPECT_EQ(arrows->GetInt(97), 47);
    EXPECT_EQ(m_mng->AutoSupplyArrow(m_player, arrows), 0);
    EXPECT_EQ(arrows->GetInt(97), 47);

    EXPECT_EQ(m_mng->AutoSupplyArrow(m_player, nullptr), 0);
    EXPECT_EQ(m_mng->AutoSupplyArrow(m_world.Person(), arrows), 0);
    arrows->SetInt(3, -1);
    EXPECT_EQ(m_mng->AutoSupplyArrow(m_player, arrows), 0);
}
}  // namespace
