// Soldier-soul jewelry sets: rolled appends, strengthening with its chances, and the result
// record that carries the position the client named.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

constexpr int kPiece = 7199950;

// Effect 501: weight 1, initial 10, then per level the next value and the chance.
std::string JewelryRows(const char* chance)
{
    return TableRow(11, {{0, "501"},
                         {1, "1"},
                         {2, "10"},
                         {3, "20"},
                         {4, chance},
                         {5, "30"},
                         {6, chance},
                         {7, "40"},
                         {8, chance},
                         {9, "50"},
                         {10, chance}});
}

class JewelrySetsTest : public testing::Test
{
protected:
    JewelrySetsTest()
    {
        CORE_Init();
        m_piece = m_world.ItemAt(m_player, kPiece, 1, 2, 2);
        SJewelrySets_Appends sets;
        sets.byValue[0] = 1;
        sets.byValue[1] = 0;
        sets.dwValue[0] = 501;
        sets.dwValue[1] = 10;
        m_piece->SetJewelrySets(sets);
        for (int i = 0; i < 4; ++i)
        {
            gFormulaParaSet.UpdateFailureVanishProbability_common[i] = 0.0f;
            gFormulaParaSet.UpdateFailureZeroProbability_common[i] = 0.0f;
            gFormulaParaSet.UpdateFailureZeroProbability[i] = 0.0f;
        }
    }
    CKVItem* Material(int excelID)
    {
        CKVItem* material = m_world.ItemAt(m_player, excelID, 1, 0, 0);
        material->SetInt(97, 1);
        return material;
    }
    int Use(int materialID, int x = 3, int y = 3)
    {
        return m_mng->doItemUpdate_JewelrySets(m_player, 1, kPiece, x, y, 1, static_cast<DWORD>(materialID), 0, 0);
    }
    SJewelrySets_Appends Sets() const
    {
        SJewelrySets_Appends sets;
        m_piece->GetJewelrySets(sets);
        return sets;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_params;
    kvtest::ScopedTableLoad<CJewelrySetsEffectTable> m_effects{g_JewelrySetsEffectTable, JewelryRows("1")};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
    CKVItem* m_piece = nullptr;
};

TEST_F(JewelrySetsTest, StrengtheningPassesAndTheRecordCarriesTheClientsPosition)
{
    CKVItem* material = Material(443678);
    EXPECT_EQ(Use(443678), 0);
    EXPECT_EQ(WORD{Sets().wLevel[0]}, 1);
    EXPECT_EQ(DWORD{Sets().dwValue[1]}, 20u);
    EXPECT_FALSE(m_world.Holds(material));
    const auto packs = m_host.PacksOf(13257);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].p1, 2);
    EXPECT_EQ(packs[0].p2, 1);
    ASSERT_EQ(packs[0].body.size(), 73u);
    uint32_t head[4];
    std::memcpy(head, packs[0].body.data(), sizeof(head));
    EXPECT_EQ(head[0], 1u);
    EXPECT_EQ(head[1], static_cast<uint32_t>(kPiece));
    EXPECT_EQ(head[2], 3u);
    EXPECT_EQ(head[3], 3u);
}

TEST_F(JewelrySetsTest, AtLevelFourTheMaterialStays)
{
    SJewelrySets_Appends sets = Sets();
    sets.wLevel[0] = 4;
    m_piece->SetJewelrySets(sets);
    CKVItem* material = Material(443678);
    EXPECT_EQ(Use(443678), -1);
    EXPECT_TRUE(m_world.Holds(material));
    const auto packs = m_host.PacksOf(13257);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].p1, 1);
    EXPECT_EQ(packs[0].p2, 0);
    EXPECT_TRUE(packs[0].body.empty());
}

TEST_F(JewelrySetsTest, AChanceEqualToTheDrawFails)
{
    kvtest::ScopedTableLoad<CJewelrySetsEffectTable> effects{g_JewelrySetsEffectTable, JewelryRows("0")};
    Material(443678);
    kvtest::SeedNextRand(0);  // r = 0.0, not below 0.0
    EXPECT_EQ(Use(443678), 0);
    EXPECT_EQ(WORD{Sets().wLevel[0]}, 0);
    EXPECT_EQ(m_host.PacksOf(13257).back().p2, 4);
}

TEST_F(JewelrySetsTest, OnlyTheCommonMaterialDestroys)
{
    kvtest::ScopedTableLoad<CJewelrySetsEffectTable> effects{g_JewelrySetsEffectTable, JewelryRows("0")};
    gFormulaParaSet.UpdateFailureVanishProbability_common[0] = 1.0f;
    gFormulaParaSet.UpdateFailureZeroProbability[0] = 1.0f;
    Material(443679);
    EXPECT_EQ(Use(443679), 0);
    EXPECT_TRUE(m_world.Holds(m_piece));
    EXPECT_EQ(m_host.PacksOf(13257).back().p2, 2);  // fell back to the initial value

    Material(443678);
    EXPECT_EQ(Use(443678), 0);
    EXPECT_FALSE(m_world.Holds(m_piece));
    const auto packs = m_host.PacksOf(13257);
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[1].p2, 3);
    EXPECT_EQ(packs[2].p2, 3);
}

TEST_F(JewelrySetsTest, RollingNeedsAnOpenAppendButUsesTheMaterialAnyway)
{
    SJewelrySets_Appends sets = Sets();
    sets.byValue[0] = 0;
    sets.dwValue[0] = 0;
    m_piece->SetJewelrySets(sets);
    CKVItem* material = Material(443676);
    EXPECT_EQ(Use(443676, 2, 2), 0);
    EXPECT_EQ(DWORD{Sets().dwValue[0]}, 0u);
    EXPECT_FALSE(m_world.Holds(material));
    EXPECT_EQ(m_host.PacksOf(13257).back().p2, 1);

    sets.byValue[0] = 1;
    m_piece->SetJewelrySets(sets);
    Material(443676);
    EXPECT_EQ(Use(443676, 2, 2), 0);
    EXPECT_EQ(DWORD{Sets().dwValue[0]}, 501u);
    EXPECT_EQ(DWORD{Sets().dwValue[1]}, 10u);
    EXPECT_EQ(Use(443676, 5, 5), -1);  // no piece there
}
}  // namespace
