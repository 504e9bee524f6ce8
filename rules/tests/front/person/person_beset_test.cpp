// Socketing gems into equipment, taking them out and the wear of socketed gems.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kEnchant = 431551;
constexpr int kGem = 430001;
constexpr int kBagPanel = 1;

// Exposes the gem wear pass.
class WearingPerson : public CKVPerson
{
public:
    using CKVPerson::DelChildItem;
    using CKVPerson::ReduceItemWearByTime;
};

class PersonBesetTest : public testing::Test
{
protected:
    PersonBesetTest()
    {
        CORE_Init();
        m_person = m_world.List(new WearingPerson);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
    }
    ~PersonBesetTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    // An equipment with the sockets and the gems (Excel IDs) in sockets 0, 1, ...
    CKVItem* Equip(int excelID, int sockets, std::initializer_list<int> gems)
    {
        CKVItem* equip = m_world.Item(excelID);
        equip->SetInt(23, sockets);
        equip->SetInt(96, gems.size() ? 1 : -1);
        int index = 0;
        for (int id : gems) Socket(equip, id, index++);
        return equip;
    }
    CKVItem* Socket(CKVItem* equip, int excelID, int index)
    {
        CKVItem* gem = m_world.Item(excelID);
        gem->SetInt(39, index);
        gem->SetInt(108, -1);
        gem->SetParent(equip->ID());
        equip->AddChild(gem->ID());
        equip->SetInt(96, 1);
        return gem;
    }
    // A gem lying in the person's bag.
    CKVItem* Loose(int excelID)
    {
        CKVItem* gem = m_world.Item(excelID);
        gem->SetInt(108, kBagPanel);
        m_person->GetItemPanel(kBagPanel)->AddChild(gem->ID());
        return gem;
    }
    bool InBag(const CKVItem* item) { return m_person->IsHaveItem(item->ID(), kBagPanel) != 0; }
    // Equipment whose one special-effect slot is the wear bonus, at `bonus`.
    CKVItem* WearBonusEquip(int excelID, int sockets, int bonus)
    {
        CKVItem* equip = Equip(excelID, sockets, {});
        for (int j = 0; j < CKVItemMng::SPECIAL_SLOTS; ++j) equip->SetInt(49 + 2 * j, -1);
        equip->SetInt(49, ITEM_SPECIAL_EFFECT_WEAR_MAX);
        equip->SetInt(50, bonus);
        equip->SetSpecialEffectFlags(0, 1);
        return equip;
    }
    static int WearBonus(const CKVItem* equip)
    {
        return CKVItemMng::GetSpectialeffectTypeValue(equip, ITEM_SPECIAL_EFFECT_WEAR_MAX);
    }
    // A gem in the bag whose effect slots 0 to 3 raise the wear bonus of their equipment by
    // 1, 10, 100 and 1000.
    CKVItem* WearGem(int excelID = kGem)
    {
        CKVItem* gem = Loose(excelID);
        int value = 1;
        for (int slot = 0; slot < 4; ++slot, value *= 10)
        {
            SKVSubEffect effect;
            effect.nEffectID = 7;
            effect.nEffectType = 22;
            effect.nValueKind = -1;
            effect.nParam = value;
            gem->SetItemEffect(slot, &effect);
            gem->SetSubEffectFlags(slot, 1);
        }
        return gem;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
    CKVOperatorMng m_mng;
    WearingPerson* m_person = nullptr;
};

TEST_F(PersonBesetTest, SocketingCodes)
{
    m_mng.AddExtraBesetEquip(100003);
    m_mng.AddExtraBesetEquip(100004);
    kvtest::ScopedTableLoad<CHaveBesetLimitExTable> limits(g_HaveBesetLimitExTable,
                                                           kvtest::TableRow(1, {{0, "100005"}}));
    CKVItem* gem = m_world.Item(kGem);
    CKVItem* enchant = m_world.Item(kEnchant);
    CKVItem* barred = m_world.Item(kGem);
    barred->SetInt(35, 1);
    CKVItem* limited = m_world.Item(431744);
    CKVItem* limited2 = m_world.Item(431763);

    CKVItem* twoFree = Equip(100001, 2, {});
    CKVItem* threeFull = Equip(100002, 3, {kGem, kGem, kGem});
    CKVItem* extraFull = Equip(100003, 3, {kGem, kGem, kGem});
    CKVItem* extraEnchanted = Equip(100003, 3, {kGem, kEnchant, kGem});
    CKVItem* extraTwo = Equip(100003, 2, {kGem, kGem});
    CKVItem* extraSixFull = Equip(100004, 6, {kGem, kGem, kGem, kGem, kGem, kGem});
    CKVItem* threeFree = Equip(100001, 3, {});
    CKVItem* listed = Equip(100005, 2, {});
    CKVItem* closed = Equip(100001, 3, {});
    closed->SetInt(96, 0);

    const struct
    {
        CKVItem* equip;
        CKVItem* gem;
        int checkExtra;
        int want;
    } cases[] = {
        {twoFree, gem, 0, 1},          {nullptr, gem, 0, -1},
        {twoFree, nullptr, 0, -1},     {closed, gem, 0, -2},
        {twoFree, enchant, 0, -4},                                 // an enchantment needs 3 sockets
        {twoFree, barred, 0, -4},      {twoFree, limited, 0, -5},  // not in the limit table
        {twoFree, limited2, 0, -5},    {listed, limited, 0, 1},
        {listed, limited2, 0, 1},      {threeFull, gem, 1, -3},  // not on the extra-socket list
        {extraFull, gem, 0, -3},       {extraFull, gem, 1, 1},
        {extraFull, enchant, 1, 1},    {extraEnchanted, enchant, 1, -3},
        {extraEnchanted, gem, 1, -3},  {extraTwo, gem, 1, -1},
        {extraSixFull, enchant, 1, 1}, {threeFree, enchant, 0, -3},  // an enchantment always takes the extra path
        {threeFree, enchant, 1, -3},
    };
    int i = 0;
    for (const auto& c : cases) EXPECT_EQ(m_person->IsCanBeset(c.equip, c.gem, c.checkExtra), c.want) << i++;

    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    EXPECT_EQ(m_person->IsCanBeset(extraFull, gem, 1), -3);  // no operator manager
}

TEST_F(PersonBesetTest, BesetTakesTheLowestFreeSocket)
{
    CKVItem* equip = m_world.Item(100001);
    equip->SetInt(23, 4);
    equip->SetInt(96, -1);
    equip->SetInt(98, 0);
    Socket(equip, kGem, 0);
    Socket(equip, kGem, 2);

    CKVItem* bound = Loose(kGem);
    bound->SetInt(98, 3);
    ASSERT_EQ(m_person->BesetItem(equip, bound, 1, 0), 1);
    EXPECT_EQ(bound->GetInt(39), 1);
    EXPECT_EQ(bound->GetInt(108), -1);
    EXPECT_EQ(bound->GetParent(), equip->ID());
    EXPECT_FALSE(InBag(bound));
    EXPECT_NE(equip->FindChildByID(bound->ID()), nullptr);
    EXPECT_EQ(equip->ChildCount(), 3);
    EXPECT_EQ(equip->GetInt(96), 1);
    EXPECT_EQ(equip->GetInt(98), 3);  // carried over from the bound gem

    CKVItem* plain = Loose(kGem);
    plain->SetInt(98, 6);
    equip->SetInt(98, 2);  // already bound: keeps its word
    ASSERT_EQ(m_person->BesetItem(equip, plain, 0, 0), 1);
    EXPECT_EQ(plain->GetInt(39), 3);
    EXPECT_EQ(equip->GetInt(98), 2);

    CKVItem* extra = Loose(kGem);
    EXPECT_EQ(m_person->BesetItem(equip, extra, 0, 0), -3);  // four of four taken
    EXPECT_TRUE(InBag(extra));
}

TEST_F(PersonBesetTest, BesetRefusalsChangeNothing)
{
    CKVItem* equip = Equip(100001, 2, {kGem});
    CKVItem* gem = Loose(kGem);
    EXPECT_EQ(m_person->BesetItem(nullptr, gem, 0, 0), -2);
    EXPECT_EQ(m_person->BesetItem(equip, nullptr, 0, 0), -2);
    EXPECT_EQ(m_person->BesetItem(equip, Loose(kEnchant), 0, 0), -4);

    CKVItem* unplaced = m_world.Item(kGem);
    unplaced->SetInt(108, -1);
    EXPECT_EQ(m_person->BesetItem(equip, unplaced, 0, 0), -3);

    CKVItem* odd = Equip(100001, 3, {});
    Socket(odd, kGem, 6);
    EXPECT_EQ(m_person->BesetItem(odd, gem, 0, 0), -8);
    EXPECT_TRUE(InBag(gem));
    EXPECT_EQ(gem->GetInt(108), kBagPanel);
    EXPECT_EQ(odd->ChildCount(), 1);
    EXPECT_EQ(equip->ChildCount(), 1);

    // Six sockets full and one more allowed by the extra-socket list: no index is left.
    m_mng.AddExtraBesetEquip(100009);
    CKVItem* six = Equip(100009, 6, {kGem, kGem, kGem, kGem, kGem, kGem});
    ASSERT_EQ(m_person->IsCanBeset(six, gem, 1), 1);
    EXPECT_EQ(m_person->BesetItem(six, gem, 0, 1), -3);
    EXPECT_TRUE(InBag(gem));
    EXPECT_EQ(six->ChildCount(), 6);
}

TEST_F(PersonBesetTest, DroppedGemsAreDestroyed)
{
    CKVItem* bare = Equip(100001, 0, {});
    CKVItem* gem = m_world.Item(kGem);
    EXPECT_EQ(m_person->DropBesetItem(nullptr, gem, 0, 0), -1);
    EXPECT_EQ(m_person->DropBesetItem(bare, nullptr, 0, 0), -1);
    EXPECT_EQ(m_person->DropBesetItem(bare, gem, 0, 0), -2);
    EXPECT_EQ(m_person->DropEquipAllBeset(nullptr, 0), -1);
    EXPECT_EQ(m_person->DropEquipAllBeset(bare, 0), -2);

    CKVItem* equip = Equip(100001, 3, {});
    CKVItem* first = Socket(equip, kGem, 0);
    const int firstID = first->ID();
    Socket(equip, kGem, 1);
    ASSERT_EQ(m_person->DropBesetItem(equip, first, 1, 1), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(firstID), nullptr);
    EXPECT_EQ(equip->ChildCount(), 1);
    EXPECT_EQ(equip->GetInt(96), 1);

    Socket(equip, kGem, 0);
    Socket(equip, kGem, 2);
    ASSERT_EQ(m_person->DropEquipAllBeset(equip, 0), 1);
    EXPECT_EQ(equip->ChildCount(), 0);
    EXPECT_EQ(equip->GetInt(96), -1);
}

TEST_F(PersonBesetTest, UnBesetAllNeedsRoomForEveryGem)
{
    CKVItem* equip = Equip(100001, 6, {kGem, kGem, kGem, kGem});
    CKVItem* gems[6] = {};
    int count = 2;
    EXPECT_EQ(m_person->UnBesetAllItem(equip, gems, count, 0), -1);
    count = 3;  // four gems are socketed
    EXPECT_EQ(m_person->UnBesetAllItem(equip, gems, count, 0), -1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(equip->ChildCount(), 4);
    EXPECT_EQ(gems[0], nullptr);
    EXPECT_EQ(m_person->UnBesetAllItem(nullptr, gems, count, 0), -1);
    EXPECT_EQ(m_person->UnBesetAllItem(equip, nullptr, count, 0), -1);

    count = 6;
    ASSERT_EQ(m_person->UnBesetAllItem(equip, gems, count, 0), 1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(equip->ChildCount(), 0);
    EXPECT_EQ(equip->GetInt(96), -1);
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(gems[i], nullptr);
        EXPECT_EQ(CKVOperatorMng::GetItemByID(gems[i]->ID()), gems[i]);  // handed over, not destroyed
        EXPECT_EQ(gems[i]->GetParent(), -1);
        EXPECT_EQ(gems[i]->GetInt(39), -1);
        EXPECT_EQ(gems[i]->GetInt(108), -1);
    }
    EXPECT_EQ(gems[4], nullptr);
}

TEST_F(PersonBesetTest, TheGemsEffectFollowsItOnAndOffTheEquipment)
{
    // Equipment by its gem check index: 0 to 3 select the gem's effect slot; a kind without
    // an index (590000) takes none.
    const struct
    {
        int excelID;
        int gained;
    } cases[] = {{100001, 1}, {280000, 10}, {290000, 100}, {310000, 1000}, {590000, 0}};
    for (const auto& c : cases)
    {
        CKVItem* equip = WearBonusEquip(c.excelID, 3, 5);
        CKVItem* first = WearGem();
        CKVItem* second = WearGem();
        // On the equipment whether or not the person takes the effect too.
        ASSERT_EQ(m_person->BesetItem(equip, first, 0, 0), 1) << c.excelID;
        EXPECT_EQ(WearBonus(equip), 5 + c.gained) << c.excelID;
        ASSERT_EQ(m_person->BesetItem(equip, second, 1, 0), 1) << c.excelID;
        EXPECT_EQ(WearBonus(equip), 5 + 2 * c.gained) << c.excelID;

        ASSERT_EQ(m_person->DropBesetItem(equip, first, 1, 0), 1) << c.excelID;
        EXPECT_EQ(WearBonus(equip), 5 + c.gained) << c.excelID;

        CKVItem* gems[6] = {};
        int count = 6;
        ASSERT_EQ(m_person->UnBesetAllItem(equip, gems, count, 0), 1) << c.excelID;
        EXPECT_EQ(count, 1);
        EXPECT_EQ(gems[0], second);
        EXPECT_EQ(WearBonus(equip), 5) << c.excelID;
    }

    // Without the sub-effect manager the equipment keeps its effects as they are.
    CKVItem* equip = WearBonusEquip(280000, 3, 5);
    CKVItem* gem = WearGem();
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    CKVSubEffectNewMng::m_pSubEffectNewMng = nullptr;
    EXPECT_EQ(m_person->BesetItem(equip, gem, 1, 0), 1);
    EXPECT_EQ(m_person->DropBesetItem(equip, gem, 1, 0), 1);
    CKVSubEffectNewMng::m_pSubEffectNewMng = effects;
    EXPECT_EQ(WearBonus(equip), 5);
}

// A stamp on a scroll (gem check index 0xFF0000) puts all its effect slots on the scroll and
// takes them all off again, whether it is dropped or the scroll is emptied.
TEST_F(PersonBesetTest, AScrollsStampComesOffTheWayItWentOn)
{
    constexpr int kScroll = 490000, kStamp = 495000;
    ASSERT_EQ(GetGemEffectCheckIndex(kScroll), 0xFF0000);
    for (const bool drop : {true, false})
    {
        CKVItem* scroll = WearBonusEquip(kScroll, 0, 5);
        scroll->SetSocketSteps(2);
        CKVItem* stamp = WearGem(kStamp);
        ASSERT_EQ(m_person->BesetItem(scroll, stamp, 1, 0), 1) << drop;
        EXPECT_EQ(WearBonus(scroll), 5 + 1111) << drop;
        if (drop)
            ASSERT_EQ(m_person->DropBesetItem(scroll, stamp, 1, 0), 1);
        else
        {
            CKVItem* gems[6] = {};
            int count = 6;
            ASSERT_EQ(m_person->UnBesetAllItem(scroll, gems, count, 0), 1);
            EXPECT_EQ(count, 1);
        }
        EXPECT_EQ(WearBonus(scroll), 5) << drop;
    }
}

TEST_F(PersonBesetTest, GemsWearTenPerPass)
{
    CKVItem* equip = Equip(100001, 6, {});
    equip->SetInt(108, 3);
    // wear, time-wearing (attribute 107), stays broken (attribute 33)
    const struct
    {
        int wear;
        int timeWear;
        int stays;
        int after;  // wear after one pass; 99999 when the gem is gone
    } cases[] = {
        {105, 1, 0, 95}, {95, 1, 0, 85},   {105, 0, 0, 105}, {15, 1, 0, 5},
        {5, 1, 1, -5},   {5, 1, 0, 99999}, {0, 1, 1, 0},     {0, 1, 0, 99999},
    };
    std::vector<std::pair<int, int>> ids;
    int index = 0;
    for (const auto& c : cases)
    {
        CKVItem* gem = Socket(equip, kGem, index++);
        gem->SetInt(25, c.wear);
        gem->SetInt(107, c.timeWear);
        gem->SetInt(33, c.stays);
        ids.emplace_back(gem->ID(), c.after);
    }
    m_person->DelChildItem(equip);
    int i = 0;
    for (const auto& [id, after] : ids)
    {
        const CKVItem* gem = CKVOperatorMng::GetItemByID(id);
        if (after == 99999)
        {
            EXPECT_EQ(gem, nullptr) << i;
        }
        else
        {
            ASSERT_NE(gem, nullptr) << i;
            EXPECT_EQ(gem->GetInt(25), after) << i;
        }
        ++i;
    }
    EXPECT_EQ(equip->ChildCount(), 6);

    CKVOperatorMng::m_pKVOperatorMng = nullptr;  // no operator manager: no wear
    const CKVItem* first = CKVOperatorMng::GetItemByID(ids[0].first);
    m_person->DelChildItem(equip);
    EXPECT_EQ(first->GetInt(25), 95);
}

TEST_F(PersonBesetTest, CarriedItemsWearWithTimeAndRunOutFiveAPass)
{
    constexpr int kGone = 99999;
    const struct
    {
        int excelID, wear, timeWear, stays;
        int after;
    } cases[] = {
        {444011, 0, 0, 0, kGone},  // its own rule
        {441701, 0, 0, 0, kGone},  // vanishes when worn out
        {20001, 105, 1, 0, 95},
        {20001, 105, 0, 0, 105},
        {20001, 10, 1, 1, 0},
        {20001, 10, 1, 0, kGone},
        {20001, 10, 1, 0, kGone},
        {20001, 10, 1, 0, kGone},
        {20001, 10, 1, 0, 1},  // the queue is full: back to 1 for
                               // the next pass
        {441701, 0, 0, 0, 0},  // the same
    };
    std::vector<int> ids;
    for (const auto& c : cases)
    {
        CKVItem* item = Loose(c.excelID);
        item->SetInt(25, c.wear);
        item->SetInt(107, c.timeWear);
        item->SetInt(33, c.stays);
        ids.push_back(item->ID());
    }
    m_person->ReduceItemWearByTime();
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const CKVItem* item = CKVOperatorMng::GetItemByID(ids[i]);
        if (cases[i].after == kGone)
        {
            EXPECT_EQ(item, nullptr) << i;
            continue;
        }
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->GetInt(25), cases[i].after) << i;
        EXPECT_TRUE(InBag(item)) << i;
    }

    // A killed person wears only its few listed items.
    auto* killed = m_world.List(new WearingPerson);
    killed->SetHaveKill(1);
    const int excelIDs[] = {20001, 444074};
    std::vector<CKVItem*> held;
    for (int id : excelIDs)
    {
        CKVItem* item = m_world.Item(id);
        item->SetInt(25, 105);
        item->SetInt(107, 1);
        item->SetInt(108, kBagPanel);
        killed->GetItemPanel(kBagPanel)->AddChild(item->ID());
        held.push_back(item);
    }
    killed->ReduceItemWearByTime();
    EXPECT_EQ(held[0]->GetInt(25), 105);
    EXPECT_EQ(held[1]->GetInt(25), 95);
}
}  // namespace
