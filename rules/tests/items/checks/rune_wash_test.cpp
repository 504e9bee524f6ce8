// Rune washing and the war-soul rolls: the first draw, the materials' chances and positions,
// the search that stays at or above position 0, the value taken back from special effect 0,
// and the war-soul answers under the delivered and under opened odds tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_RuneWash.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
using kvtest::TableRow;

constexpr int kRune = 431662;
constexpr int kPlaceholderEffect = 555;  // not in the table: a re-draw replaces it

// Group 600: entry 1 effect 102 at 5, entry 4 effect 101 at 8.
std::string RuneGroupRows()
{
    return TableRow(91, {{0, "600"}, {1, "102"}, {2, "5"}, {3, "5"}, {4, "101"}, {5, "8"}, {6, "8"}, {7, "-1"}});
}

class RuneWashTest : public testing::Test
{
protected:
    RuneWashTest() { CORE_Init(); }
    ~RuneWashTest() override
    {
        for (int i = 0; i < WAR_SOUL_LEVELS; ++i) g_WarSoulBaseOdds[i] = 0;
        for (int i = 0; i < WAR_SOUL_MATERIALS; ++i) g_WarSoulMaterialIDs[i] = g_WarSoulMaterialOdds[i] = 0;
    }

    // A rune whose listed positions hold a placeholder record in group 600.
    std::unique_ptr<CKVItem> Rune(std::initializer_list<int> positions, int excelID = kRune)
    {
        auto item = std::make_unique<CKVItem>();
        item->SetInt(3, excelID);
        item->SetInt(66, 0);
        for (int p = 0; p < 8; ++p) item->SetInt(80 + 2 * p, 600);
        SKVSubEffect e;
        e.nEffectID = kPlaceholderEffect;
        e.nEffectType = 95;
        for (int p : positions) item->SetItemEffect(16 + p, &e);
        // Base slots 14 and 15 hold effects too: the search must never reach them.
        item->SetItemEffect(14, &e);
        item->SetItemEffect(15, &e);
        return item;
    }
    static std::string Redrawn(const CKVItem& item)
    {
        std::string marks;
        for (int s = 14; s < 24; ++s)
        {
            const SKVSubEffect* e = item.GetItemEffect(s);
            marks += !e ? '-' : e->nEffectID == kPlaceholderEffect ? 'o' : 'R';
        }
        return marks;  // slots 14 and 15, then positions 0-7
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::ScopedSubEffectTable m_effects{"101\t-1\t\t0\t0\t95\n102\t-1\t\t0\t0\t95\n"};
    kvtest::ScopedTableLoad<CEffectGroupExTable> m_groupsEx{g_EffectGroupExTable, RuneGroupRows()};
};

TEST_F(RuneWashTest, MaterialsActByChanceAndPosition)
{
    struct SCase
    {
        DWORD material;
        int r;  // 0-99
        int p;  // the position draw of 443622, -1 for none
        std::initializer_list<int> positions;
        int result;
        const char* marks;
    };
    const SCase cases[] = {
        {443617, 69, -1, {0}, 0, "ooo-------"},      {443617, 70, -1, {0}, 1, "ooR-------"},
        {443618, 99, -1, {0}, 0, "ooo-------"},  // position 1 is empty
        {443619, 70, -1, {2, 3}, 1, "oo--Ro----"},   {443620, 0, -1, {}, 0, "oo--------"},
        {443621, 0, -1, {1, 4, 7}, 1, "oo-R--R--R"}, {443622, 49, -1, {0, 1, 2}, 0, "ooooo-----"},
        {443622, 50, 2, {0, 1, 2}, 1, "ooooR-----"}, {443622, 50, 2, {0}, 1, "ooR-------"},
        {443622, 50, 0, {2}, 0, "oo--o-----"},  // no search below position 0
        {443622, 99, 1, {2, 7}, 0, "oo--o----o"},    {443623, 99, -1, {0}, 0, "ooo-------"},
        {443616, 99, -1, {0}, 0, "ooo-------"},
    };
    for (const SCase& c : cases)
    {
        auto rune = Rune(c.positions);
        if (c.p >= 0)
        {
            ASSERT_TRUE(kvtest::SeedNextDraws(0, 99, c.r, 0, 2, c.p));
        }
        else
        {
            kvtest::SeedNextRand(kvtest::DrawFor(0, 99, c.r));
        }
        EXPECT_EQ(WashRuneEffects(rune.get(), c.material), c.result) << c.material << " r " << c.r;
        EXPECT_EQ(Redrawn(*rune), c.marks) << c.material << " r " << c.r;
    }
}

TEST_F(RuneWashTest, ReDrawTakesAnEntryOfTheGroupAndAnyOtherItemIsRefused)
{
    auto rune = Rune({0});
    kvtest::SeedNextRand(kvtest::DrawFor(0, 99, 80));
    ASSERT_EQ(WashRuneEffects(rune.get(), 443617), 1);
    const SKVSubEffect* e = rune->GetItemEffect(16);
    ASSERT_NE(e, nullptr);
    const int index = rune->GetAdEffectIndex(0);
    ASSERT_TRUE(index == 1 || index == 4) << index;
    EXPECT_EQ(e->nEffectID, index == 1 ? 102 : 101);
    EXPECT_TRUE(rune->IsHaveSubEffectFlags(16));

    // Null, a non-rune and a wrong material still consume the first draw.
    kvtest::SeedNextRand(77);
    msvc_rand();
    const int second = msvc_rand();
    auto plain = Rune({0}, 10001);
    for (CKVItem* item : {static_cast<CKVItem*>(nullptr), plain.get()})
    {
        kvtest::SeedNextRand(77);
        EXPECT_EQ(WashRuneEffects(item, 443620), 0);
        EXPECT_EQ(msvc_rand(), second);
    }
    EXPECT_EQ(Redrawn(*plain), "ooo-------");
}

TEST_F(RuneWashTest, TypeTwentyTwoGivesItsValueBackToSpecialEffectZero)
{
    auto rune = Rune({});
    SKVSubEffect e;
    e.nEffectID = kPlaceholderEffect;
    e.nEffectType = 22;
    e.fValue = 4.7f;
    rune->SetItemEffect(16, &e);
    rune->SetInt(49, 0);  // special slot 0 carries type 0
    rune->SetInt(50, 10);
    kvtest::SeedNextRand(kvtest::DrawFor(0, 99, 70));
    EXPECT_EQ(WashRuneEffects(rune.get(), 443617), 1);
    EXPECT_EQ(rune->GetInt(50), 6);  // 10 less 4, the value cut toward zero
    EXPECT_NE(rune->GetItemEffect(16)->nEffectID, kPlaceholderEffect);
}

TEST_F(RuneWashTest, WarSoulRollsFailUnderTheDeliveredTables)
{
    auto item = Rune({0}, 10001);
    for (int r : {1, 50, 100})
    {
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, r));
        EXPECT_EQ(RollCompoundSpecialEffect(item.get(), 443700), 2);
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, r));
        EXPECT_EQ(UpgradeWarSoulItem(item.get(), 443700), 2);
    }
    EXPECT_EQ(RollCompoundSpecialEffect(nullptr, 443700), 1);
    EXPECT_EQ(UpgradeWarSoulItem(nullptr, 443700), 1);
    EXPECT_EQ(item->GetInt(3), 10001);
}

TEST_F(RuneWashTest, OpenedTablesDecideByBaseAndMaterialOdds)
{
    g_WarSoulMaterialIDs[3] = 443700;
    g_WarSoulMaterialOdds[3] = 30;
    g_WarSoulBaseOdds[5] = 20;
    auto item = Rune({0}, 10001);
    item->SetInt(18, 5);
    struct SCase
    {
        bool upgrade;
        DWORD material;
        int r;
        int result;
    };
    for (const SCase& c : {SCase{false, 443700, 30, 0}, SCase{false, 443700, 31, 2}, SCase{false, 443701, 1, 2},
                           SCase{true, 443701, 20, 0}, SCase{true, 443701, 21, 2}, SCase{true, 443700, 50, 0},
                           SCase{true, 443700, 51, 2}})
    {
        kvtest::SeedNextRand(kvtest::DrawFor(1, 100, c.r));
        const int result =
            c.upgrade ? UpgradeWarSoulItem(item.get(), c.material) : RollCompoundSpecialEffect(item.get(), c.material);
        EXPECT_EQ(result, c.result) << c.upgrade << " " << c.material << " " << c.r;
    }
}

TEST_F(RuneWashTest, UpgradeMovesToTheNextExcelIDAndRereadsItsRow)
{
    kvtest::ScopedTableLoad<CItemAttribTable> equip(
        g_EquipTable,
        TableRow(93, {{1, "8000001"}, {4, "6"}, {56, "101"}, {57, "7"}, {72, "600"}, {73, "250"}, {87, "42"}}));
    g_WarSoulBaseOdds[5] = 100;
    auto item = Rune({}, 8000000);
    item->SetInt(18, 5);
    kvtest::SeedNextRand(kvtest::DrawFor(1, 100, 100));
    EXPECT_EQ(UpgradeWarSoulItem(item.get(), 0), 0);
    EXPECT_EQ(item->GetInt(3), 8000001);
    EXPECT_STREQ(item->GetAlias(), "8000001");
    EXPECT_EQ(item->GetInt(18), 6);
    ASSERT_NE(item->GetItemEffect(0), nullptr);
    EXPECT_EQ(item->GetItemEffect(0)->nEffectID, 101);
    EXPECT_EQ(item->GetItemEffect(0)->nParam, 7);
    EXPECT_EQ(item->GetInt(80), 600);
    EXPECT_EQ(item->GetInt(81), 250);
    EXPECT_EQ(item->GetInt(95), 42);
}
}  // namespace
