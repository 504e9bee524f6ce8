#include "client/items/tooltips/ItemTooltipSections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/items/tooltips/EffectAttribText.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "system/config/SystemConfig.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
using itemtest::TextOf;

constexpr DWORD kSectNormal = 0xFF010101u;
constexpr DWORD kSectPlus = 0xFF020202u;
constexpr DWORD kSectBeset = 0xFF030303u;
constexpr DWORD kSectSuitEffect = 0xFF040404u;
constexpr DWORD kSectUsing = 0xFF050505u;
constexpr DWORD kSectHold = 0xFF060606u;
constexpr DWORD kSectLack = 0xFF070707u;
constexpr uint32_t kSectName = 9001;  // the effect's name text

struct SSectionLine
{
    std::u16string text;
    DWORD color;
};

// Effect 5001: value kind 0 (level x 0.1), a percentage of a multiplier in the text table;
// effect 5002: value kind 0 (level x 1), shown as a number.
std::string SectionEffectRows()
{
    const int cols = g_SubEffectTable.GetMaxCol();
    return kvtest::TableRow(cols, {{0, "5001"}, {1, "0"}, {3, "0.1"}, {4, "0"}, {5, "1"}}) +
           kvtest::TableRow(cols, {{0, "5002"}, {1, "0"}, {3, "1"}, {4, "0"}, {5, "1"}});
}
std::string SectionTextRows()
{
    const int cols = g_EffectTooltipsTable.GetMaxCol();
    const std::string name = std::to_string(kSectName);
    return kvtest::TableRow(cols, {{0, "5001"}, {1, "-1"}, {2, name}, {3, "1"}, {4, "0"}, {5, "1"}}) +
           kvtest::TableRow(cols, {{0, "5002"}, {1, "-1"}, {2, name}, {3, "0"}, {4, "0"}, {5, "1"}});
}

class TooltipSections : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_savedUI = g_CfgMirvane.m_UI;
        SConfigUI& ui = g_CfgMirvane.m_UI;
        ui.Normal = kSectNormal;
        ui.EffectPlus = kSectPlus;
        ui.EffectBeset = kSectBeset;
        ui.EffectSuit = kSectSuitEffect;
        ui.SuitUsing = kSectUsing;
        ui.SuitHold = kSectHold;
        ui.SuitLack = kSectLack;
        LoadTexts({kSectName, 34695, 34696, 34697, 34698, 701, 702, 703, 704, 705, 706, 707});
    }
    void TearDown() override
    {
        g_CfgMirvane.m_UI = m_savedUI;
        ItemsFixture::TearDown();
    }
    std::vector<SSectionLine> Lines() const
    {
        std::vector<SSectionLine> out;
        for (DWORD i = 0; i < m_desc.m_nLineNumb; ++i)
            if (!m_desc.m_Lines[i].bSeparator)
                out.push_back({m_desc.m_Lines[i].strText.GetString(), m_desc.m_Lines[i].dwColor});
        return out;
    }
    static std::u16string Line(const char16_t* value) { return TextOf(kSectName) + u" " + value + u" "; }

    SConfigUI m_savedUI;
    UI_ITEM_TOOTIPS_DESC m_desc;
    kvtest::ScopedTableLoad<CSubEffectTable> m_effects{g_SubEffectTable, SectionEffectRows()};
    kvtest::ScopedTableLoad<CEffectTooltipsTable> m_texts{g_EffectTooltipsTable, SectionTextRows()};
};

// An item of panel `panel` with the given id and kind.
SPDItem MakeSectionItem(DWORD id, int kind, int panel = 1, int x = 0)
{
    SPDItem item;
    item.m_dwExcelID = id;
    item.SetType(kind);
    item.m_nKVID = static_cast<int32_t>(id % 100000);
    item.GetCurPos().nPanel = panel;
    item.GetCurPos().byX = static_cast<uint8_t>(x);
    item.m_ServerPos = item.GetCurPos();
    item.m_nWear = 1;
    return item;
}
}  // namespace

// Two equal gems with a percentage effect of 1.10 each merge into one line of the first gem
// (+20%); a third gem of another effect has its own line.
TEST_F(TooltipSections, GemsMergeEqualEffects)
{
    const int cols = g_GemTable.GetMaxCol();
    const std::string gems = kvtest::TableRow(cols, {{1, "430001"}, {56, "5001"}, {57, "11"}}) +
                             kvtest::TableRow(cols, {{1, "430002"}, {56, "5002"}, {57, "7"}});
    kvtest::ScopedTableLoad<CItemAttribTable> gemTable(g_GemTable, gems);
    SPDItem equip = MakeSectionItem(210001, 12);  // kind class 21: the gems' slot 0 counts
    equip.m_nMaxStoneNum = 3;
    const DWORD ids[3] = {430001, 430001, 430002};
    for (int k = 0; k < 3; ++k)
    {
        SPDItem gem = MakeSectionItem(ids[k], 3);
        gem.m_dwEffectFlag = 1;
        equip.m_pInlaid[k] = new SPDItem(gem);
    }
    AddItemTipsGemAttribs(&equip, &m_desc);
    const std::vector<SSectionLine> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, Line(u"+20%"));
    EXPECT_EQ(lines[0].color, kSectBeset);
    EXPECT_EQ(lines[1].text, Line(u"+7"));

    // An item that is no equipment has no gem slot to check: nothing for single gems.
    SPDItem other = MakeSectionItem(440001, 0);
    other.m_nMaxStoneNum = 1;
    SPDItem gem = MakeSectionItem(430001, 3);
    gem.m_dwEffectFlag = 1;
    other.m_pInlaid[0] = new SPDItem(gem);
    UI_ITEM_TOOTIPS_DESC none;
    AddItemTipsGemAttribs(&other, &none);
    EXPECT_EQ(none.m_nLineNumb, 0u);
}

// The merge helper clears what it took and subtracts 1.0 per value in percentage mode.
TEST_F(TooltipSections, SumGemEffectConsumesBits)
{
    kvtest::ScopedTableLoad<CItemAttribTable> gemTable(
        g_GemTable, kvtest::TableRow(g_GemTable.GetMaxCol(), {{1, "430001"}, {56, "5001"}, {57, "11"}}));
    SPDItem gem = MakeSectionItem(430001, 3);
    DWORD mask = 0x3;
    EXPECT_NEAR(SumGemEffect(&gem, mask, 5001, 0, 1), 0.1f, 1e-5f);
    EXPECT_EQ(mask, 0x2u);
    EXPECT_EQ(SumGemEffect(&gem, mask, 5001, 0, 1), 0.0f);  // taken already
    mask = 0x1;
    EXPECT_NEAR(SumGemEffect(&gem, mask, 5001, -1, 0), 1.1f, 1e-5f);
    mask = 0x1;
    EXPECT_EQ(SumGemEffect(&gem, mask, 5002, -1, 0), 0.0f);  // another effect
    EXPECT_EQ(mask, 0x1u);
}

// Own attributes: flag 0x10 keeps only the slot asked for; each shown value goes into the
// item's value cache; values below -10000 are not shown; extra values of 1000000 or more
// are drawn in the normal colour, others as bonuses.
TEST_F(TooltipSections, OwnAttributesFilterAndCache)
{
    kvtest::ScopedTableLoad<CItemAttribTable> equipTable(
        g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{1, "210001"}, {36, "0"}}));
    SPDItem item = MakeSectionItem(210001, 12);
    item.m_dwEffectFlag = 0xF;
    const int levels[4] = {3, -20000, 5, 9};
    for (int i = 0; i < 4; ++i)
    {
        item.m_nEffectID[i] = 5002;
        item.m_nEffectLevel[i] = levels[i];
        item.m_nEffectRate[i] = i == 3 ? 1000000 : 0;
    }
    AddItemTipsAttribs(&item, &m_desc, 0, 0);
    std::vector<SSectionLine> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, Line(u"+3"));
    EXPECT_EQ(lines[0].color, kSectPlus);
    EXPECT_EQ(lines[2].text, Line(u"+9"));
    EXPECT_EQ(lines[2].color, kSectNormal);
    EXPECT_EQ(item.m_fEffectValue[2], 5.0f);
    EXPECT_EQ(item.m_fEffectValue[1], 0.0f);  // not shown, not stored

    UI_ITEM_TOOTIPS_DESC one;
    AddItemTipsAttribs(&item, &one, 0x10, 2);
    ASSERT_EQ(one.m_nLineNumb, 1u);
    EXPECT_EQ(std::u16string(one.m_Lines[0].strText.GetString()), Line(u"+5"));
}

// A cumulative suit with three of five members worn shows two effects; an all-or-nothing
// suit with four of five shows none and its worn members as held.
TEST_F(TooltipSections, SuitEffectsCumulativeOrAllOrNothing)
{
    objtest::World world{4, CODE_WORKMODE_CLIENT};
    playertest::TestSoldier me;  // worn members count only when the player can use them
    systest::TestChecker checker;
    world.Place(&me, 5.5f, 5.5f);
    me.OnNewObjAttrib();
    me.SetLevel(30);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    const int suitCols = g_SuitItemInfoTable.GetMaxCol();
    const auto suitRow = [&](const char* id, const char* allOrNothing)
    {
        std::map<int, std::string> cells = {{0, id}, {1, "701"}, {34, "-1"}, {35, "0"}, {36, allOrNothing}};
        for (int k = 0; k < 5; ++k)
        {
            cells[2 + 4 * k] = std::to_string(210011 + k);
            cells[3 + 4 * k] = std::to_string(702 + k);
            cells[4 + 4 * k] = "5002";
            cells[5 + 4 * k] = std::to_string(k + 1);
        }
        cells[2 + 4 * 5] = "-1";
        return kvtest::TableRow(suitCols, cells);
    };
    kvtest::ScopedTableLoad<CSuitItemInfoTable> suits(g_SuitItemInfoTable, suitRow("7", "0") + suitRow("8", "1"));
    std::string equipRows;
    for (int k = 0; k < 5; ++k)
        equipRows +=
            kvtest::TableRow(g_EquipTable.GetMaxCol(), {{1, std::to_string(210011 + k)}, {10, "0"}, {12, "-1"}});
    kvtest::ScopedTableLoad<CItemAttribTable> equipTable(g_EquipTable, equipRows);
    // Members 1-3 worn, member 4 held in the bag, member 5 missing.
    for (int k = 0; k < 4; ++k)
    {
        SPDItem member = MakeSectionItem(210011u + static_cast<DWORD>(k), 9 + k, k < 3 ? 3 : 1, k);
        ASSERT_EQ(m_data->InsertItem(&member), S_OK);
    }
    SPDItem item = MakeSectionItem(210011, 9);
    item.m_nSuitID = 7;
    AddItemTipsSuit(&item, &m_desc);
    std::vector<SSectionLine> lines = Lines();
    ASSERT_EQ(lines.size(), 2u + 1u + 5u);
    EXPECT_EQ(lines[0].text, Line(u"+1"));
    EXPECT_EQ(lines[0].color, kSectSuitEffect);
    EXPECT_EQ(lines[1].text, Line(u"+2"));
    EXPECT_EQ(lines[2].text, TextOf(701));
    const DWORD cumulative[5] = {kSectUsing, kSectUsing, kSectUsing, kSectHold, kSectLack};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(lines[3 + k].color, cumulative[k]) << k;

    SPDItem fourth = MakeSectionItem(210014, 12, 3, 3);  // four of five worn
    fourth.m_nKVID = 99;
    ASSERT_EQ(m_data->InsertItem(&fourth), S_OK);
    item.m_nSuitID = 8;
    UI_ITEM_TOOTIPS_DESC all;
    AddItemTipsSuit(&item, &all);
    ASSERT_EQ(all.m_nLineNumb, 6u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(all.m_Lines[1 + k].dwColor, kSectHold) << k;
    EXPECT_EQ(all.m_Lines[5].dwColor, kSectLack);
}

// Set gems are found in the first four sockets of worn equipment: under cells 11 and 12 held,
// elsewhere worn when usable; a fifth socket and other gem ids are not searched.
TEST_F(TooltipSections, SuitGemsInWornEquipment)
{
    objtest::World world{4, CODE_WORKMODE_CLIENT};
    playertest::TestSoldier me;
    systest::TestChecker checker;
    world.Place(&me, 5.5f, 5.5f);
    me.OnNewObjAttrib();
    me.SetLevel(30);
    checker.SetCurrentPlayerCRID(me.GetCRID());
    const int cols = g_GemTable.GetMaxCol();
    kvtest::ScopedTableLoad<CItemAttribTable> gemTable(
        g_GemTable, kvtest::TableRow(cols, {{1, "431707"}}) + kvtest::TableRow(cols, {{1, "431708"}}) +
                        kvtest::TableRow(cols, {{1, "431709"}}) + kvtest::TableRow(cols, {{1, "430001"}}));
    const auto wear = [&](int x, const std::vector<std::pair<int, DWORD>>& gems)
    {
        SPDItem equip = MakeSectionItem(210001u + static_cast<DWORD>(x), 12, 3, x);
        equip.m_nKVID = 100 + x;
        equip.m_nMaxStoneNum = 6;
        for (const auto& [socket, id] : gems) equip.m_pInlaid[socket] = new SPDItem(MakeSectionItem(id, 3, 3, x));
        ASSERT_EQ(m_data->InsertItem(&equip), S_OK);
    };
    wear(2, {{1, 431707}, {4, 431709}, {0, 430001}});
    wear(11, {{3, 431708}});
    SPDItem found;
    EXPECT_EQ(GetSuitMemberState(431707, &found), 0);
    EXPECT_EQ(found.GetExcelID(), 431707u);
    EXPECT_EQ(GetSuitMemberState(431708, nullptr), 1);
    EXPECT_EQ(GetSuitMemberState(431709, nullptr), 2);  // fifth socket
    EXPECT_EQ(GetSuitMemberState(430001, nullptr), 2);  // no set gem
}

// Soldier-soul suits: four worn pieces of the suit light the 2- and 4-piece pairs, the
// 6-piece pair stays in the lasting colour.
TEST_F(TooltipSections, SoldierSoulSuitPairs)
{
    g_CfgMirvane.m_UI.Lasting = kSectLack;
    LoadTexts({54986, 54987, 54988, 711, 712, 713});
    kvtest::ScopedTableLoad<CSoldierSoulSuitTable> suits(
        g_SoldierSoulSuitTable,
        kvtest::TableRow(g_SoldierSoulSuitTable.GetMaxCol(), {{0, "1"}, {1, "3"}, {2, "61"}, {3, "62"}, {4, "63"}}));
    std::string levels;
    for (int e = 0; e < 3; ++e)
        levels += kvtest::TableRow(g_JingLianJingJieTable.GetMaxCol(),
                                   {{0, std::to_string(61 + e)}, {12, std::to_string(711 + e)}});
    kvtest::ScopedTableLoad<CJingLianJingJieTable> texts(g_JingLianJingJieTable, levels);
    for (int k = 0; k < 4; ++k)
    {
        SPDItem soul = MakeSectionItem(800003u + 10u * static_cast<DWORD>(k), 33, 37, 2 * k);
        ASSERT_EQ(m_data->InsertItem(&soul), S_OK);
    }
    SPDItem item = MakeSectionItem(800013, 33);
    AddItemTipsSoldierSoulSuit(&item, &m_desc);
    const std::vector<SSectionLine> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    const uint32_t expected[6] = {54986, 711, 54987, 712, 54988, 713};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(lines[i].text, TextOf(expected[i])) << i;
        EXPECT_EQ(lines[i].color, i < 4 ? kSectSuitEffect : kSectLack) << i;
    }
}

// The star-soul value line, left out for the experience stars.
TEST_F(TooltipSections, StarSoulValue)
{
    kvtest::ScopedTableLoad<CXingHunUpdateTable> stars(
        g_XingHunUpdateTable, kvtest::TableRow(g_XingHunUpdateTable.GetMaxCol(), {{0, "1200001"}, {2, "500"}}));
    SPDItem star = MakeSectionItem(1200001, 8);
    SKVXingHunInfo info;
    info.dwValue[0] = 120;
    star.SetXingHunInfo(info);
    const int32_t saved = gFormulaParaSet.ExpStarExecelId[0];
    gFormulaParaSet.ExpStarExecelId[0] = 1200001;
    AddItemTipsStarSoulValue(&star, &m_desc);
    EXPECT_EQ(m_desc.m_nLineNumb, 0u);
    gFormulaParaSet.ExpStarExecelId[0] = saved == 1200001 ? -1 : saved;
    AddItemTipsStarSoulValue(&star, &m_desc);
    const std::vector<SSectionLine> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, u"  星魂值: 120/500");
    EXPECT_EQ(lines[0].color, kSectNormal);
    gFormulaParaSet.ExpStarExecelId[0] = saved;
}

// Three equal stones on a scroll count 3 each: the first stone's own value and the merged
// values of the later ones are each scaled by 0.8, in one line.
TEST_F(TooltipSections, ScrollStonesScaleByCount)
{
    kvtest::ScopedTableLoad<CItemAttribTable> gems(
        g_GemTable, kvtest::TableRow(g_GemTable.GetMaxCol(), {{1, "430010"}, {72, "77"}}));
    kvtest::ScopedTableLoad<CEffectGroupExTable> groups(
        g_EffectGroupExTable, kvtest::TableRow(g_EffectGroupExTable.GetMaxCol(), {{0, "77"}, {2, "5002"}}));
    SPDItem scroll = MakeSectionItem(490001, 12);
    scroll.m_nMaxStoneNum = 3;
    for (int k = 0; k < 3; ++k)
    {
        SPDItem stone = MakeSectionItem(430010, 3);
        stone.m_dwEffectFlag = 1u << 16;
        stone.m_nEffectLevel[16] = 10;
        stone.m_byAffixGroupSlot[0] = 2;
        scroll.m_pInlaid[k] = new SPDItem(stone);
    }
    AddItemTipsScrollGemAttribs(&scroll, &m_desc);
    const std::vector<SSectionLine> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, Line(u"+24"));
    EXPECT_EQ(lines[0].color, kSectBeset);
}

// Flag 0x10 with slot 2 on a multi-attribute gem shows slots 2 and 16; on a single one only 2.
TEST_F(TooltipSections, SingleSlotOfMultiAttributeGems)
{
    const int cols = g_GemTable.GetMaxCol();
    kvtest::ScopedTableLoad<CItemAttribTable> gems(g_GemTable, kvtest::TableRow(cols, {{1, "431642"}, {36, "0"}}) +
                                                                   kvtest::TableRow(cols, {{1, "430020"}, {36, "0"}}));
    for (const DWORD id : {431642u, 430020u})
    {
        SPDItem gem = MakeSectionItem(id, 3);
        gem.m_dwEffectFlag = (1u << 1) | (1u << 2) | (1u << 16) | (1u << 17);
        for (int i : {1, 2, 16, 17})
        {
            gem.m_nEffectID[i] = 5002;
            gem.m_nEffectLevel[i] = i;
        }
        UI_ITEM_TOOTIPS_DESC desc;
        AddItemTipsAttribs(&gem, &desc, 0x10, 2);
        std::vector<std::u16string> texts;
        for (DWORD l = 0; l < desc.m_nLineNumb; ++l) texts.push_back(desc.m_Lines[l].strText.GetString());
        if (id == 431642u)
            EXPECT_EQ(texts, (std::vector<std::u16string>{Line(u"+2"), Line(u"+16")}));
        else
            EXPECT_EQ(texts, std::vector<std::u16string>{Line(u"+2")});
    }
}

// Magic treasures: the refine counts first and before slot 15, levels from the second array,
// colour-mask slots in the XuanTian colours, slot 24 drawn twice (first in EffectXTian).
TEST_F(TooltipSections, TreasureRefineCountsAndColours)
{
    constexpr DWORD kSectXTian = 0xFF0A0A0Au, kSectXTianB = 0xFF0B0B0Bu, kSectXTianE = 0xFF0C0C0Cu;
    g_CfgMirvane.m_UI.EffectXTian = kSectXTian;
    g_CfgMirvane.m_UI.EffectXTian_b = kSectXTianB;
    g_CfgMirvane.m_UI.EffectXTian_E = kSectXTianE;
    kvtest::ScopedTableLoad<CItemAttribTable> equipTable(
        g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{1, "590071"}, {36, "0"}}));
    SPDItem treasure = MakeSectionItem(590071, 20);
    treasure.m_nTreasurePair[0] = 2;
    treasure.m_nTreasurePair[1] = 3;
    treasure.m_nTreasure[0] = -1;
    treasure.m_nTreasure[3] = static_cast<int32_t>((1u << 0) | (1u << 16));
    treasure.m_dwEffectFlag = (1u << 0) | (1u << 1) | (1u << 16) | (1u << 24);
    for (int i : {0, 1, 16, 24})
    {
        treasure.m_nEffectID[i] = 5002;
        treasure.m_nEffectLevel[i] = 99;  // not read: treasures take the second array
        treasure.m_nScrollValue[i] = i + 1;
    }
    AddItemTipsAttribs(&treasure, &m_desc, 0, 0);
    const std::vector<SSectionLine> expected = {
        {u"精炼次数：2", kSectXTian}, {Line(u"+1"), kSectXTianB},  {Line(u"+2"), kSectPlus},
        {u"精炼次数：3", kSectXTian}, {Line(u"+17"), kSectXTianE}, {Line(u"+25"), kSectXTian},
        {Line(u"+25"), kSectPlus},
    };
    const std::vector<SSectionLine> lines = Lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
        EXPECT_EQ(lines[i].color, expected[i].color) << i;
    }
}

// Soldier-soul jewelry sets: nothing without the record's second word; with it the heading
// and the six piece effects, in the lasting colour while not all six pieces are worn.
TEST_F(TooltipSections, JewelrySetsHeadingAndPieces)
{
    g_CfgMirvane.m_UI.Lasting = kSectLack;
    const SFormulaParameter saved = gFormulaParaSet;
    int32_t* ranges[6] = {gFormulaParaSet.JewelrySetsIDRange1, gFormulaParaSet.JewelrySetsIDRange2,
                          gFormulaParaSet.JewelrySetsIDRange3, gFormulaParaSet.JewelrySetsIDRange4,
                          gFormulaParaSet.JewelrySetsIDRange5, gFormulaParaSet.JewelrySetsIDRange6};
    int32_t* props[6] = {gFormulaParaSet.JewelrySetsSuiteProp1, gFormulaParaSet.JewelrySetsSuiteProp2,
                         gFormulaParaSet.JewelrySetsSuiteProp3, gFormulaParaSet.JewelrySetsSuiteProp4,
                         gFormulaParaSet.JewelrySetsSuiteProp5, gFormulaParaSet.JewelrySetsSuiteProp6};
    for (int p = 0; p < 6; ++p)
    {
        ranges[p][0] = ranges[p][1] = 7199960 + p;
        props[p][0] = 5002;
        props[p][1] = p + 1;
    }
    SPDItem item = MakeSectionItem(7199950, 12);
    AddItemTipsJewelrySets(&item, &m_desc);
    EXPECT_EQ(m_desc.m_nLineNumb, 0u);
    SJewelrySets_Appends record;
    record.nValue[1] = 1;
    item.SetJewelrySetsAppends(record);
    AddItemTipsJewelrySets(&item, &m_desc);
    const std::vector<SSectionLine> lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1].text, u"兵魂套套装属性:");
    for (int p = 0; p < 6; ++p)
    {
        const char16_t value[3] = {u'+', static_cast<char16_t>(u'1' + p), 0};
        EXPECT_EQ(lines[2 + p].text, Line(value)) << p;
        EXPECT_EQ(lines[2 + p].color, kSectLack) << p;
    }
    gFormulaParaSet = saved;
}
