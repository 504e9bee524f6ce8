// Effects of worn equipment: applying and removing once, the main hand's attack speed, which
// worn items count (paired weapons, inactive weapon set, riding), the recalculation's modes
// and re-entry, star plates, talismans and the weapon-set switch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kFistSword = 20001;              // kind 2, pair group 1
constexpr int kFistBlade = 50001;              // kind 5, pair group 1
constexpr int kFistClaw = 30001;               // kind 3, pair group 2
constexpr int kShield = 40001;                 // kind 4, pair group 2
constexpr int kSword = 10001;                  // kind 1, unpaired
constexpr int kSpareSword = 10002;             // kind 1, unpaired
constexpr int kEquipEffectHelmet = 290001;     // kind 29
constexpr int kEquipEffectTwoHanded = 210001;  // kind 21, two slots
constexpr int kMount = 450010;                 // worn at 9
constexpr int kSaddle = 460001;                // horse panel
constexpr int kAmulet = 300001;                // talismans
constexpr int kFreeAmulet = 300002;
constexpr int kEquipEffectID = 501;

struct SWornPiece
{
    int excelID;
    int panel;
    int position;
};

class OperatorMngEquipEffectTest : public testing::Test
{
protected:
    OperatorMngEquipEffectTest() { CORE_Init(); }
    CKVItem* Wear(CKVPlayer* player, int excelID, int panel, int position)
    {
        CKVItem* item = m_world.ItemAt(player, excelID, panel, position, 0);
        item->SetInt(25, 100);
        item->SetInt(26, 100);
        return item;
    }
    CKVItem* Wear(int excelID, int position) { return Wear(m_player, excelID, 3, position); }
    // One own effect in slot 0.
    static void GiveEffect(CKVItem* item)
    {
        SKVSubEffect effect;
        effect.nEffectID = kEquipEffectID;
        effect.nParam = 1;
        effect.nValueKind = 2;
        effect.nEffectType = 95;
        item->SetItemEffect(0, &effect);
        item->SetSubEffectFlags(0, 1);
    }
    static int LiveRecords(CKVPerson* person, const CKVItem* item)
    {
        int n = 0;
        for (const SKVPersonSubEffect& record : person->GetPersonSubEffectList())
            if (record.nMode != -1 && record.nCasterID == item->ID()) ++n;
        return n;
    }

    kvtest::FormulaParaGuard m_para;
    kvtest::TypeTablesGuard m_types;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equipRows{
        g_EquipTable,
        kvtest::FreeItemRows({kFistSword, kFistBlade, kFistClaw, kShield, kSword, kSpareSword, kEquipEffectHelmet,
                              kEquipEffectTwoHanded, kMount, kSaddle, kAmulet, kFreeAmulet})};
    kvtest::ScopedSubEffectTable m_effects{"501\t2\t\t1\t0\t95\n"};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

// A person that is no player: no recalculation runs after the change.
TEST_F(OperatorMngEquipEffectTest, ApplyingAndRemovingHappenOnce)
{
    CKVPerson* person = m_world.Person(m_room);
    CKVItem* helmet = m_world.Item(kEquipEffectHelmet, person);
    helmet->SetInt(108, 3);
    helmet->SetInt(39, 0);
    helmet->SetInt(40, 0);
    GiveEffect(helmet);
    int changed = 0;
    EXPECT_EQ(m_mng->DoEquipEffect(person, helmet, 0, 1, &changed, 3), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(helmet->GetInt(99), 1);
    ASSERT_EQ(LiveRecords(person, helmet), 1);
    const SKVPersonSubEffect& record = person->GetPersonSubEffectList().front();
    EXPECT_EQ(record.nSource, 5);
    EXPECT_EQ(record.cSlot, 0);
    EXPECT_EQ(float{record.fRemainTime}, -1.0f);
    EXPECT_EQ(record.byItemPlace[0], 3);
    EXPECT_EQ(record.byItemPlace[1], 0);
    EXPECT_EQ(record.sEffect.nEffectID, kEquipEffectID);

    changed = 0;
    EXPECT_EQ(m_mng->DoEquipEffect(person, helmet, 0, 1, &changed, 3), 1);  // already applied
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(LiveRecords(person, helmet), 1);

    EXPECT_EQ(m_mng->DoEquipEffect(person, helmet, 0, 0, &changed, 3), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(helmet->GetInt(99), 0);
    EXPECT_EQ(LiveRecords(person, helmet), 0);
    changed = 0;
    EXPECT_EQ(m_mng->DoEquipEffect(person, helmet, 0, 0, &changed, 3), 1);
    EXPECT_EQ(changed, 0);

    EXPECT_EQ(m_mng->DoEquipEffect(nullptr, helmet, 0, 1, nullptr, 3), -1);
    EXPECT_EQ(m_mng->DoEquipEffect(person, nullptr, 0, 1, nullptr, 3), -1);
}

TEST_F(OperatorMngEquipEffectTest, MainHandSetsAttackSpeedAndRemovalLowersItToTheBase)
{
    const SBaseAttr saved = CKVPerson::m_BaseAttr[1];
    CKVPerson::m_BaseAttr[1].nWord10 = 50;
    CKVPerson* person = m_world.Person(m_room);
    person->SetInt(137, 1);
    CKVItem* sword = m_world.Item(kSword, person);
    sword->SetInt(20, 80);
    struct Case
    {
        int before;
        bool apply;
        int after;
    };
    const Case cases[] = {{0, true, 80}, {80, false, 50}, {0, false, 0}, {30, false, 30}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        m_host.messages.clear();
        sword->SetInt(99, c.apply ? 0 : 1);
        person->SetInt(10, c.before);
        m_mng->DoEquipEffect(person, sword, 5, c.apply ? 1 : 0, nullptr, 3);
        EXPECT_EQ(person->GetInt(10), c.after);
        const auto notices = m_host.SentWords(1011);
        ASSERT_GE(notices.size(), 2u);
        EXPECT_EQ(notices[0], (std::vector<int>{44, person->ID()}));
        EXPECT_EQ(notices[1], (std::vector<int>{45, person->ID()}));
    }
    CKVPerson::m_BaseAttr[1] = saved;
}

TEST_F(OperatorMngEquipEffectTest, WhichWornItemsCount)
{
    struct Case
    {
        const char* name;
        int rideState;
        std::vector<SWornPiece> pieces;
        std::vector<int> applied;
    };
    const Case cases[] = {
        {"single paired weapon", 0, {{kFistSword, 3, 5}, {kEquipEffectHelmet, 3, 0}}, {0, 1}},
        {"one pair group", 0, {{kFistSword, 3, 5}, {kFistBlade, 3, 4}}, {1, 1}},
        {"other pair group", 0, {{kFistClaw, 3, 5}, {kShield, 3, 4}}, {1, 1}},
        {"two pair groups", 0, {{kFistSword, 3, 5}, {kShield, 3, 4}}, {0, 0}},
        {"inactive set", 0, {{kSword, 3, 12}, {kSpareSword, 3, 11}, {kSword, 3, 5}}, {0, 0, 1}},
        {"two slots", 0, {{kEquipEffectTwoHanded, 3, 5}, {kSword, 3, 4}}, {1, 0}},
        {"on foot", 0, {{kMount, 3, 9}, {kSaddle, 13, 8}, {kSword, 3, 5}}, {0, 0, 1}},
        {"riding", 1, {{kMount, 3, 9}, {kSaddle, 13, 8}, {kSaddle, 13, 3}, {kSword, 3, 5}}, {1, 1, 0, 0}},
        {"ride state 2", 2, {{kMount, 3, 9}, {kSaddle, 13, 8}}, {1, 0}},
    };
    int netID = 20;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVPlayer* player = m_world.Player(netID, 1000 + netID, m_room);
        ++netID;
        player->SetInt(200, c.rideState);
        std::vector<CKVItem*> items;
        for (const SWornPiece& piece : c.pieces)
            items.push_back(Wear(player, piece.excelID, piece.panel, piece.position));
        EXPECT_EQ(m_mng->CalcAllEquipCanUse(player, 0, nullptr, -1), 1);
        std::vector<int> applied;
        for (const CKVItem* item : items) applied.push_back(item->GetInt(99));
        EXPECT_EQ(applied, c.applied);
    }
}

TEST_F(OperatorMngEquipEffectTest, ModesRunTheirPassesAndReentryIsRefused)
{
    CKVItem* inactive = Wear(kSword, 12);
    CKVItem* helmet = Wear(kEquipEffectHelmet, 0);
    inactive->SetInt(99, 1);
    EXPECT_EQ(m_mng->CalcAllEquipCanUse(m_player, 1, nullptr, -1), 1);  // applying only
    EXPECT_EQ(inactive->GetInt(99), 1);
    EXPECT_EQ(helmet->GetInt(99), 1);
    helmet->SetInt(99, 0);
    EXPECT_EQ(m_mng->CalcAllEquipCanUse(m_player, -1, nullptr, -1), 1);  // removing only
    EXPECT_EQ(inactive->GetInt(99), 0);
    EXPECT_EQ(helmet->GetInt(99), 0);
    EXPECT_EQ(m_mng->CalcAllEquipCanUse(m_player, 7, nullptr, -1), 1);  // no pass
    EXPECT_EQ(helmet->GetInt(99), 0);

    // The given item is taken off first, whatever the mode.
    helmet->SetInt(99, 1);
    EXPECT_EQ(m_mng->CalcAllEquipCanUse(m_player, 7, helmet, -1), 1);
    EXPECT_EQ(helmet->GetInt(99), 0);

    // A call from inside (here: while a property notice goes out) answers -1000.
    std::vector<int> inner;
    m_host.answers[1011] = [&](const std::vector<int>&)
    { inner.push_back(m_mng->CalcAllEquipCanUse(m_player, 0, nullptr, -1)); };
    Wear(kSword, 5);
    EXPECT_EQ(m_mng->CalcAllEquipCanUse(m_player, 0, nullptr, -1), 1);
    ASSERT_FALSE(inner.empty());
    EXPECT_EQ(inner, std::vector<int>(inner.size(), -1000));

    inner.clear();
    m_host.answers[1011] = [&](const std::vector<int>&)
    { inner.push_back(m_mng->CalcAllFuWenCanUse(m_player, 0, nullptr, -1)); };
    CKVItem* rune = Wear(m_player, kSpareSword, 34, 0);
    EXPECT_EQ(m_mng->CalcAllFuWenCanUse(m_player, 0, nullptr, -1), 1);
    m_host.answers.clear();
    EXPECT_EQ(rune->GetInt(99), 1);
    ASSERT_FALSE(inner.empty());
    EXPECT_EQ(inner, std::vector<int>(inner.size(), -1000));

    EXPECT_EQ(m_mng->CalcAllEquipCanUse(m_world.Person(), 0, nullptr, -1), -1);
    EXPECT_EQ(m_mng->CalcAllFuWenCanUse(nullptr, 0, nullptr, -1), -1);
}

TEST_F(OperatorMngEquipEffectTest, StarPlateWithFiveTypesGetsItsBonus)
{
    kvtest::ScopedTableLoad<CXingHunUpdateTable> souls{g_XingHunUpdateTable,
                                                       "1200001\t3\n1200002\t7\n1220001\t2\n1240001\t5\n"
                                                       "1260001\t4\n1280001\t6\n"};
    // Plate 1: key 1 at level 1 (pairs 701/1, 702/2), key 2 at level 3; the smallest soul
    // level 2 finds key 1.
    kvtest::ScopedTableLoad<CXingPanDataTable> plates{g_XingPanDataTable,
                                                      "1\t1\t1\t701\t1\t702\t2\t-1\t5\t703\t1\t\t\t\t\t\t\t\t\n"
                                                      "2\t1\t3\t704\t1\t-1\t-1\t\t\t\t\t\t\t\t\t\t\t\t\n"};
    kvtest::ScopedSubEffectTable effects{
        "501\t2\t\t1\t0\t95\n701\t2\t\t1\t0\t95\n702\t2\t\t1\t0\t95\n"
        "703\t2\t\t1\t0\t95\n704\t2\t\t1\t0\t95\n"};
    auto bonusNotices = [this](CKVPlayer* player)
    {
        int n = 0;
        for (const auto& words : m_host.SentWords(1011))
            if (words == std::vector<int>{117, player->ID()}) ++n;
        return n;
    };
    const int souls5[] = {1200001, 1200002, 1220001, 1240001, 1260001, 1280001};
    std::vector<CKVItem*> worn;
    for (int i = 0; i < 6; ++i) worn.push_back(Wear(m_player, souls5[i], 40, i));
    EXPECT_EQ(m_mng->CalcAllEquipCanUse(m_player, 1, nullptr, -1), 1);
    std::vector<int> applied;
    for (const CKVItem* soul : worn) applied.push_back(soul->GetInt(99));
    EXPECT_EQ(applied, (std::vector<int>{1, 0, 1, 1, 1, 1}));  // the second soul of type 1 is not applied
    // Two pairs before the (-1, 5) pair, once for each of the two applying rounds.
    EXPECT_EQ(bonusNotices(m_player), 4);

    CKVPlayer* four = m_world.Player(21, 1021, m_room);
    for (int i = 0; i < 5; ++i) Wear(four, souls5[i], 41, i);  // types 1-4 only
    EXPECT_EQ(m_mng->CalcAllEquipCanUse(four, 1, nullptr, -1), 1);
    EXPECT_EQ(bonusNotices(four), 0);
}

TEST_F(OperatorMngEquipEffectTest, SwitchingWeaponSetsSwapsHandsAndTellsTheClient)
{
    m_player->SetInt(205, 1);
    m_player->SetEquipChangePos(2);
    CKVItem* shield = Wear(kShield, 4);
    CKVItem* sword = Wear(kSword, 5);
    CKVItem* spareOff = Wear(kSpareSword, 11);
    CKVItem* spareMain = Wear(kSword, 12);
    CKVItem* helmet = Wear(kEquipEffectHelmet, 0);
    EXPECT_EQ(m_mng->DoChangeEquip(static_cast<DWORD>(m_player->ID()), 1), 1);
    EXPECT_EQ(m_player->GetInt(205), 2);
    EXPECT_EQ(shield->GetInt(39), 11);
    EXPECT_EQ(sword->GetInt(39), 12);
    EXPECT_EQ(spareOff->GetInt(39), 4);
    EXPECT_EQ(spareMain->GetInt(39), 5);
    EXPECT_EQ(helmet->GetInt(39), 0);
    EXPECT_EQ(sword->GetInt(99), 0);
    EXPECT_EQ(spareMain->GetInt(99), 1);

    ASSERT_FALSE(m_host.clientPacks.empty());
    const auto requested = m_host.PacksOf(13365);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(m_host.clientPacks.front().bytes[2] | m_host.clientPacks.front().bytes[3] << 8, 13365);
    EXPECT_EQ(requested[0].p1, 2);
    EXPECT_EQ(requested[0].p2, 0xFFFF);
    EXPECT_TRUE(requested[0].body.empty());
    const auto cells = m_host.PacksOf(13327);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].p1, 4);
    EXPECT_EQ(cells[0].p3, 0xFFFF);
    kvtest::Bytes want;
    for (uint32_t position : {5u, 4u, 12u, 11u}) want.u32(3).u32(position).u32(0);
    EXPECT_EQ(kvtest::Hex(cells[0].body), kvtest::Hex(want));

    // The set already active: 13365 again, nothing else.
    m_host.clientPacks.clear();
    EXPECT_EQ(m_mng->DoChangeEquip(static_cast<DWORD>(m_player->ID()), 1), 0);
    EXPECT_EQ(m_host.PacksOf(13365).size(), 1u);
    EXPECT_TRUE(m_host.PacksOf(13327).empty());
    EXPECT_EQ(shield->GetInt(39), 11);

    m_host.clientPacks.clear();
    EXPECT_EQ(m_mng->DoChangeEquip(static_cast<DWORD>(m_player->ID()), 0), 0);
    CKVPlayer* unset = m_world.Player(15, 1015, m_room);  // no set requested yet
    EXPECT_EQ(m_mng->DoChangeEquip(static_cast<DWORD>(unset->ID()), 1), 0);
    EXPECT_EQ(m_mng->DoChangeEquip(static_cast<DWORD>(m_room->ID()), 1), 0);
    EXPECT_TRUE(m_host.clientPacks.empty());
    EXPECT_EQ(CKVOperatorMng::IsWearPos(4), 1);
    EXPECT_EQ(CKVOperatorMng::IsWearPos(9), 0);
}

TEST_F(OperatorMngEquipEffectTest, TalismansStartWithinTheLimitUnlessFree)
{
    CKVItemMng* savedItems = CKVItemMng::m_pKVItemMng;
    CKVItemMng::m_pKVItemMng = nullptr;  // switching on never uses the talisman up
    gFormulaParaSet.MaxWorkingAmuletNumber = 2;
    m_player->GetExtension()->nActiveTalismanCount = 2;
    CKVItem* full = Wear(m_player, kAmulet, 1, 0);
    full->SetInt(42, 1);
    full->SetTalismanItemActive(1);
    CKVItem* free = Wear(m_player, kFreeAmulet, 1, 1);
    free->SetInt(42, -1);
    free->SetTalismanItemActive(1);

    EXPECT_EQ(m_mng->ModifyTalismanEffect(m_player, full, 1), -5);  // beyond the limit
    EXPECT_EQ(full->IsActiveTalismanItem(), 0);
    EXPECT_EQ(m_mng->ModifyTalismanEffect(m_player, free, 1), 0);  // type -1 starts anyway
    EXPECT_EQ(free->IsActiveTalismanItem(), 1);
    EXPECT_EQ(m_mng->ModifyTalismanEffect(m_player, free, -1), 0);

    EXPECT_EQ(m_mng->ModifyTalismanEffect(m_player, nullptr, 0), 0);
    EXPECT_EQ(m_mng->ModifyTalismanEffect(m_world.Person(), free, 1), -1);
    EXPECT_EQ(m_mng->ModifyTalismanEffect(m_player, nullptr, 1), -2);
    EXPECT_EQ(m_mng->ModifyTalismanEffect(m_player, Wear(kEquipEffectHelmet, 0), -1), -3);
    EXPECT_EQ(m_mng->ModifyTalismanEffect(m_player, free, 5), -4);
    CKVItemMng::m_pKVItemMng = savedItems;
}

TEST_F(OperatorMngEquipEffectTest, RefreshPutsTheEffectsOnAgain)
{
    CKVItem* helmet = Wear(kEquipEffectHelmet, 0);
    GiveEffect(helmet);
    EXPECT_EQ(m_mng->CalcAllEquipCanUse(m_player, 0, nullptr, -1), 1);
    ASSERT_EQ(LiveRecords(m_player, helmet), 1);
    EXPECT_EQ(m_mng->RefreshAllEquipEffect(m_player), 1);
    EXPECT_EQ(helmet->GetInt(99), 1);
    EXPECT_EQ(LiveRecords(m_player, helmet), 1);
    EXPECT_EQ(m_mng->RefreshAllEquipEffect(nullptr), -2);
}
}  // namespace
