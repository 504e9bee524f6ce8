// The column layouts of the game's tables: each layout is written here a second time, in the
// compact notation of the table lists ("a-b t=d", "a-b (t=d ...)xN"), and every class must
// declare exactly it. Two lists: the NPC, character and skill tables (with whether each is
// flexible), and the item, forging and task tables; the column runs are checked as they
// compile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "rules/data/FSDExcelTableItem.h"
#include "rules/data/FlexiExcelTable.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ColumnRuns.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/rules/schema_layout.h"
#include "testing/temp_dir.h"

namespace
{
// The run lists are checked when they compile.
namespace runs
{
using namespace column_runs;
template <size_t N>
constexpr int Covered(const SColumnRun (&r)[N])
{
    return CoveredColumns(r, N);
}
constexpr SColumnRun kGood[] = {Cols(0, 0, U(-1)), Group(1, 4, 2), I(0), S("-1"), Cols(5, 6, F(1.0f))};
static_assert(Covered(kGood) == 7);
constexpr SColumnRun kGap[] = {Cols(0, 0, I(-1)), Cols(2, 2, I(-1))};
static_assert(Covered(kGap) == -1);
constexpr SColumnRun kOverlap[] = {Cols(0, 1, I(-1)), Cols(1, 1, I(0))};
static_assert(Covered(kOverlap) == -1);
constexpr SColumnRun kUnevenGroup[] = {Group(0, 4, 2), I(0), I(0)};
static_assert(Covered(kUnevenGroup) == -1);
constexpr SColumnRun kShortGroup[] = {Group(0, 3, 2), I(0)};
static_assert(Covered(kShortGroup) == -1);
constexpr SColumnRun kLooseValue[] = {Cols(0, 0, I(0)), I(0)};
static_assert(Covered(kLooseValue) == -1);
constexpr SColumnRun kNoText[] = {Cols(0, 0, S(nullptr))};
static_assert(Covered(kNoText) == -1);
constexpr SColumnRun kNoTextInGroup[] = {Group(0, 3, 2), I(0), S(nullptr)};
static_assert(Covered(kNoTextInGroup) == -1);
}  // namespace runs

// One table class: its column layout written as in the table lists ("a-b t=d" and
// "a-b (t=d t=d)xN" entries, "; " between them).
struct SchemaCase
{
    const char* name;
    std::function<std::unique_ptr<CFSDExcelTable>()> make;
    const CFSDExcelTable* global;
    bool isFlexi;
    bool wantFlexi;
    int colCount;
    int idCol;
    const char* layout;
};

template <class T>
SchemaCase Case(const char* name, const T& global, bool wantFlexi, int colCount, int idCol, const char* layout)
{
    return {name,      [] { return std::unique_ptr<CFSDExcelTable>(new T()); },
            &global,   std::is_base_of_v<CFlexiExcelTable, T>,
            wantFlexi, colCount,
            idCol,     layout};
}

constexpr bool kFlexi = true;
constexpr bool kFSD = false;

std::vector<SchemaCase> AllCases()
{
    return {
        Case("CNpcTable", g_NpcTable, kFlexi, 99, 0,
             R"(0 u=-1; 1 s="-1"; 2 u=0; 3-4 i=0; 5 i=-1; 6 u=-1; 7 f=5; 8 u=-1; 9 u=0; 10-11 f=0; 12-14 i=0; )"
             R"(15-19 f=0; 20 f=20; 21-33 f=0; 34 i=0; 35 f=0; 36-41 u=0; 42 i=0; 43 i=-1; 44-77 u=-1; 78 i=200; )"
             R"(79 u=0; 80 u=-1; 81 f=24; 82 f=1; 83-84 u=-1; 85 f=0; 86 f=-1; 87 f=0; 88 i=0; 89 f=-1; 90 f=20; )"
             R"(91-98 (i=0 i=-1)x4)"),
        Case("CNpcSellItemsTable", g_NpcSellItemsTable, kFSD, 26, -1,
             "0-1 i=-1; 2 u=-1; 3-18 i=0; 19 f=1; 20-21 i=0; 22 f=-1; 23-24 i=-1; 25 i=1"),
        Case("CPropSaleSysData", g_PropSaleSysData, kFSD, 14, 0, "0-12 u=-1; 13 i=0"),
        Case("CStallItemsTable", g_StallItemsTable, kFSD, 2, 0, "0-1 u=-1"),
        Case("CNpcTalkParaTable", g_NpcTalkParaTable, kFSD, 11, 0, "0 u=-1; 1-10 i=0"),
        Case("CNpcTalkInquiryTable", g_NpcTalkInquiryTable, kFSD, 43, 0, "0-42 u=-1"),
        Case("CNPCEffectTable", g_NPCEffectTable, kFlexi, 10, 0, R"(0-7 (i=-1 s="-1")x4; 8 i=-1; 9 i=0)"),
        Case("CExcelSoldExchanger", g_ExcelSoldExchanger, kFSD, 5, 0, "0-4 i=-1"),
        Case("CChatGfxIconTable", g_ChatGfxIconTable, kFlexi, 6, 0, "0 u=0; 1-2 u=-1; 3-5 s=empty"),
        Case("CChatActionWordsTable", g_ChatActionWordsTable, kFSD, 7, 0, "0-6 u=-1"),
        Case("CExpressionIconTable", g_ExpressionIconTable, kFlexi, 6, 0, "0-4 u=-1; 5 s=empty"),

        Case("CPlayerTable", g_PlayerTable, kFlexi, 79, -1,
             "0 s=empty; 1-2 u=-1; 3-6 i=0; 7 f=0; 8 i=0; 9 u=0; 10-13 i=0; 14-17 (f=0 i=0)x2; 18-21 f=0; 22 i=0; "
             "23 f=0; 24-28 i=0; 29-38 f=0; 39-63 u=0; 64-67 i=0; 68-69 f=0; 70-74 i=0; 75-78 f=1"),
        Case("CExpTable", g_ExpTable, kFlexi, 2, -1, "0 l=0; 1 i=0"),
        Case("CStateListTable", g_StateListTable, kFlexi, 19, 0,
             R"(0-1 i=-1; 2-13 (s="-1" i=-1)x6; 14-16 u=-1; 17 i=0; 18 u=-1)"),
        Case("CSummonIndexTable", g_SummonIndexTable, kFlexi, 2, 0, "0 u=-1; 1 s=empty"),
        Case("CSummonHeroTable", g_SummonHeroTable, kFlexi, 89, 0,
             "0 u=-1; 1 s=empty; 2 u=0; 3-5 i=0; 6-7 u=-1; 8-12 u=0; 13-17 f=0; 18-20 i=0; 21-35 f=0; 36-38 i=0; "
             "39 i=-1; 40-42 i=0; 43-64 u=-1; 65-68 i=0; 69 f=0; 70-76 u=0; 77 i=200; 78 f=1; 79 f=0; 80 f=24; "
             "81-82 i=0; 83 f=-1; 84 i=1000; 85 i=-1; 86 f=0; 87 f=20; 88 i=0"),
        Case("CHousecarlExp", g_HousecarlExp, kFlexi, 2, -1, "0 l=-1; 1 i=-1"),
        Case("CHousecarlSymbolSystem", g_HousecarlSymbolSystem, kFlexi, 20, 0, "0 u=-1; 1 s=empty; 2-19 u=-1"),
        Case("CHCCompound", g_HCCompound, kFlexi, 4, -1, "0-3 i=-1"),
        Case("CSoldierSoulSuitTable", g_SoldierSoulSuitTable, kFSD, 5, 0, "0-4 i=-1"),
        Case("CSoldierSoulMainEffectTable", g_SoldierSoulMainEffectTable, kFSD, 7, 0, "0-6 i=-1"),
        Case("CSoldierSoulEffectLevelUpTable", g_SoldierSoulEffectLevelUpTable, kFSD, 4, 0, "0-2 i=-1; 3 f=0"),
        Case("CSoldierSoulLevelupTable", g_SoldierSoulLevelupTable, kFSD, 5, 0, "0-4 i=-1"),

        Case("CSubEffectTable", g_SubEffectTable, kFSD, 6, 0, "0 i=-1; 1 i=0; 2 i=-1; 3-4 f=0; 5 i=0"),
        Case("CEffectTooltipsTable", g_EffectTooltipsTable, kFSD, 6, 0, "0-2 u=-1; 3-5 i=0"),
        Case("CEffectGroupTable", g_EffectGroupTable, kFSD, 17, 0, "0-1 i=-1; 2-15 (i=0 i=-1)x7; 16 i=0"),
        Case("CEffectGroupExTable", g_EffectGroupExTable, kFSD, 91, 0, "0-90 i=-1"),
        Case("CStaticSkillTable", g_StaticSkillTable, kFSD, 1, 0, "0 i=-1"),
        Case("CSkillAttackID2FigureAttackID", g_SkillAttackID2FigureAttackID, kFSD, 7, 0, "0-6 u=-1"),
        Case("CExcelSkillMaxLevel", g_ExcelSkillMaxLevel, kFSD, 3, 0, "0-2 i=-1"),
        Case("CSkillStudyTable", g_SkillStudyTable, kFlexi, 3, -1, "0-2 i=-1"),
        Case("CAttrExForSkillTable", g_AttrExForSkillTable, kFSD, 7, 0, "0-6 i=-1"),
    };
}

using schema_layout::ExpandLayout;
using schema_layout::TypeOf;

// A header and one row whose cells are all empty; a marker cell past the last column keeps
// the row from being a blank line.
std::string EmptyRowFile(int colCount)
{
    std::string text;
    for (int c = 0; c < colCount; ++c) text += "c" + std::to_string(c) + "\t";
    text += "mark\n";
    return text + std::string(static_cast<size_t>(colCount), '\t') + "x\n";
}

// The item, forging and task tables.
struct SSchemaCase
{
    const char* name;
    CFSDExcelTable* global;
    std::function<std::unique_ptr<CFSDExcelTable>()> make;
    int colCount;
    int idCol;
    const char* layout;
};

template <class T>
SSchemaCase Case(const char* name, T& global, int colCount, int idCol, const char* layout)
{
    return {name, &global, [] { return std::make_unique<T>(); }, colCount, idCol, layout};
}

const SSchemaCase kCases[] = {
    // Item and equipment tables.
    Case("ItemTable", g_ItemTable, 93, 1,
         "0-10 i=0; 11-17 u=-1; 18 i=1; 19 i=-1; 20-21 i=0; 22 f=0; 23-29 i=0; 30 f=0; 31 f=1; 32 i=1; 33-35 i=0; "
         "36 i=-1; 37 i=0; 38-41 i=-1; 42 i=0; 43-44 i=-1; 45 i=1; 46-47 i=0; 48-55 u=-1; 56-87 (i=-1 i=0)x16; "
         "88 i=0; 89-92 u=-1"),
    Case("EquipTable", g_EquipTable, 93, 1, nullptr),
    Case("MedicTable", g_MedicTable, 93, 1, nullptr),
    Case("StuffTable", g_StuffTable, 93, 1, nullptr),
    Case("GemTable", g_GemTable, 93, 1, nullptr),
    Case("GhostTable", g_GhostTable, 93, 1, nullptr),
    Case("DropItemGroupTable", g_DropItemGroupTable, 24, 1, "0-1 u=-1; 2 f=0; 3-23 u=0"),
    Case("EquipupdateTable", g_EquipupdateTable, 7, 0, "0-6 i=-1"),
    Case("EquipupdateExTable", g_EquipupdateExTable, 13, 0, "0-12 i=-1"),
    Case("RingSuitUpTable", g_RingSuitUpTable, 3, 0, "0-2 i=-1"),
    Case("HaveBesetLimitExTable", g_HaveBesetLimitExTable, 1, 0, "0 i=-1"),
    Case("TransferTable", g_TransferTable, 4, 0, "0-3 i=-1"),
    Case("SuitItemInfoTable", g_SuitItemInfoTable, 37, 0,
         "0-4 i=-1; 5-32 (i=0 i=-1 i=-1 i=-1)x7; 33 i=0; 34 i=-1; 35-36 i=0"),
    Case("JewelrySetsTable", g_JewelrySetsTable, 7, 0, "0-6 i=-1"),
    Case("JewelrySetsEffectTable", g_JewelrySetsEffectTable, 11, 0, "0-3 u=-1; 4-9 (f=0 u=-1)x3; 10 f=0"),
    Case("RideItemExtraAttribTable", g_RideItemExtraAttribTable, 27, 0,
         "0-20 u=-1; 21-23 i=2; 24 f=0; 25 i=0; 26 i=-1"),
    Case("ExcelChiBangEffect", g_ExcelChiBangEffect, 4, 0, "0-3 i=-1"),
    Case("ExcelChiBangUpGrade", g_ExcelChiBangUpGrade, 11, 0, "0-10 i=-1"),
    Case("XingHunUpdateTable", g_XingHunUpdateTable, 6, 0, "0-5 i=-1"),
    Case("XingPanDataTable", g_XingPanDataTable, 19, 0, "0-18 i=-1"),
    Case("JiangHunUpdateLevelDataTable", g_JiangHunUpdateLevelDataTable, 8, -1, "0 i=-1; 1-3 i=0; 4 i=-1; 5-7 f=-1"),
    Case("JingLianJingJieTable", g_JingLianJingJieTable, 14, 0, "0-13 i=-1"),
    Case("FaBaoExpTable", g_FaBaoExpTable, 4, 0, "0-3 i=-1"),
    Case("UniteItemDataTable", g_UniteItemDataTable, 2, -1, "0 i=-1; 1 i=0"),
    Case("CheckItemsTable", g_CheckItemsTable, 1, 0, "0 i=-1"),
    // Forging, stone, scroll, box and lottery tables.
    Case("ForgeMaterialTable", g_ForgeMaterialTable, 7, 0, "0 u=-1; 1 i=-1; 2 i=0; 3-5 i=1; 6 f=-1"),
    Case("ForgeSmithingTable", g_ForgeSmithingTable, 4, 0, "0 u=-1; 1 i=-1; 2 u=-1; 3 i=0"),
    Case("ForgeSpecialTable", g_ForgeSpecialTable, 17, 0, "0-16 u=-1"),
    Case("StilettoTable", g_StilettoTable, 2, 0, "0-1 i=-1"),
    Case("CompoundBookTable", g_CompoundBookTable, 49, 0, "0-48 i=-1"),
    Case("StoneProOddsExc", g_StoneProOddsExc, 4, 0, "0-3 u=-1"),
    Case("StoneConditionExc", g_StoneConditionExc, 14, 0, "0-13 u=-1"),
    Case("StoneLevelDamage", g_StoneLevelDamage, 12, 0, "0-11 u=-1"),
    Case("GhostGemTable", g_GhostGemTable, 6, 0, "0 i=-1; 1-5 i=0"),
    Case("GhostPotTable", g_GhostPotTable, 5, 0, "0 i=-1; 1-4 i=0"),
    Case("ScrollConsolidateTable", g_ScrollConsolidateTable, 12, 0, "0-4 i=-1; 5 f=-1; 6-11 i=-1"),
    Case("ScrollExperienceTable", g_ScrollExperienceTable, 2, 0, "0-1 i=-1"),
    Case("ScrollCPTable", g_ScrollCPTable, 3, 0, "0-2 i=-1"),
    Case("StoreBoxGoodsExc", g_StoreBoxGoodsExc, 4, 0, "0-3 u=-1"),
    Case("StoreBoxExc", g_StoreBoxExc, 3, 0, "0-2 u=-1"),
    Case("StoreKeyBoxExc", g_StoreKeyBoxExc, 3, 0, "0-2 u=-1"),
    Case("ExceltexttableBoxdiaoluo", g_ExceltexttableBoxdiaoluo, 5, 0, "0-4 i=-1"),
    Case("GetAwardBagTable", g_GetAwardBagTable, 21, 0, "0-20 i=-1"),
    Case("LetteryItemsTable", g_LetteryItemsTable, 3, 0, "0-2 u=-1"),
    // Task, prestige, activity and scene tables.
    Case("RewardTaskTable", g_RewardTaskTable, 35, 0,
         "0 i=-1; 1-2 i=0; 3-4 f=-1; 5-6 i=-1; 7 i=0; 8-10 i=-1; 11-19 (i=0 i=0 i=-1)x3; 20-21 i=0; "
         "22-27 (f=-1 i=-1 i=-1)x2; 28-34 i=-1"),
    Case("SortTaskTable", g_SortTaskTable, 16, 0, "0-3 i=-1; 4-7 i=0; 8 i=-1; 9-14 f=0; 15 i=0"),
    Case("SortTaskPrizeTable", g_SortTaskPrizeTable, 7, 0, "0 i=0; 1-6 f=0"),
    Case("PrestigeLevelTable", g_PrestigeLevelTable, 6, 0, "0-1 i=0; 2-5 i=-1"),
    Case("PrestigeEffectTable", g_PrestigeEffectTable, 25, 0,
         "0-11 (i=0 i=-1 i=-1 i=-1 i=-1 i=-1)x2; 12-16 i=-1; 17-23 i=0; 24 i=-1"),
    Case("ActivityContentTable", g_ActivityContentTable, 18, 0, "0-17 i=-1"),
    Case("ActivitySummaryTable", g_ActivitySummaryTable, 7, -1, "0 i=-1; 1 i=0; 2-3 s=-1; 4-6 i=-1"),
    Case("CompetitionSceneData", g_CompetitionSceneData, 50, 0, "0-49 u=-1"),
    Case("CopySceneDataTable", g_CopySceneDataTable, 8, -1, "0 i=-1; 1-3 i=0; 4 i=-1; 5-7 f=-1"),
    Case("TeamSystemTable", g_TeamSystemTable, 8, 0, "0-7 i=-1"),
    Case("PromotionGiftSysData", g_PromotionGiftSysData, 15, 0, "0-14 u=-1"),
    Case("MineInfoTable", g_MineInfoTable, 17, 0, "0-15 (i=-1 f=0 i=-1 i=-1)x4; 16 i=-1"),
    Case("MineTraitTable", g_MineTraitTable, 17, 0, "0-1 i=-1; 2-15 (i=0 i=-1)x7; 16 i=0"),
};

using schema_layout::ExpandLayout;
using schema_layout::SExpectedColumn;

struct TableSchemasTextMode
{
    TableSchemasTextMode() { CExcelTableMng::EnableReadBinFile(0); }
    ~TableSchemasTextMode() { CExcelTableMng::EnableReadBinFile(1); }
};

const char* LayoutOf(const SSchemaCase& c)
{
    return c.layout ? c.layout : kCases[0].layout;  // the six item tables share one layout
}
}  // namespace

TEST(TableSchemas, ShapesMatchTheTableLists)
{
    for (const SchemaCase& c : AllCases())
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.isFlexi, c.wantFlexi);
        std::unique_ptr<CFSDExcelTable> t = c.make();
        EXPECT_EQ(t->GetMaxCol(), c.colCount);
        EXPECT_EQ(t->GetIDCol(), c.idCol);
        const std::vector<schema_layout::SExpectedColumn> cols = ExpandLayout(c.layout);
        ASSERT_EQ(static_cast<int>(cols.size()), c.colCount);
        int size = 0;
        for (int col = 0; col < c.colCount; ++col)
        {
            EXPECT_EQ(t->GetColValueType(col), TypeOf(cols[col].type)) << "column " << col;
            size += cols[col].type == 'l' ? 8 : 4;
        }
        EXPECT_EQ(t->GetColValueType(c.colCount), TIVT_NONE);
        EXPECT_EQ(t->GetRowDataSize(), size);

        // The global object is one of the class, empty, with the same shape.
        EXPECT_EQ(typeid(*c.global), typeid(*t));
        EXPECT_EQ(c.global->GetMaxCol(), c.colCount);
        EXPECT_EQ(c.global->GetIDCol(), c.idCol);
        EXPECT_EQ(c.global->GetRowDataSize(), size);
    }
}

TEST(TableSchemas, EmptyCellsReadTheDeclaredDefaults)
{
    TableSchemasTextMode mode;
    kvtest::TempDir dir;
    for (const SchemaCase& c : AllCases())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFSDExcelTable> t = c.make();
        const std::string path = dir.WriteFile(std::string(c.name) + ".txt", EmptyRowFile(c.colCount));
        ASSERT_TRUE(SUCCEEDED(t->ReadFromExcelTextFile(path.c_str(), c.idCol, 1, -1)));
        ASSERT_EQ(t->GetMaxLn(), 1u);
        EXPECT_EQ(t->GetRow(0)->GetDataSize(), 0);  // nothing stored: every cell is its default

        const std::vector<schema_layout::SExpectedColumn> cols = ExpandLayout(c.layout);
        ASSERT_EQ(static_cast<int>(cols.size()), c.colCount);
        for (int col = 0; col < c.colCount; ++col)
        {
            schema_layout::ExpectCellReadsDefault(*t, 0, col, cols[col]);
        }
    }
}

TEST(TableSchemas, CellsOffTheirDefaultsKeepTheirTypes)
{
    TableSchemasTextMode mode;
    kvtest::TempDir dir;

    // The experience curve keeps 64-bit values.
    CExpTable exp;
    ASSERT_EQ(exp.ReadFromExcelTextFile(dir.WriteFile("exp.txt", "Exp\tTime\n5000000000\t7\n").c_str(), -1, 1, -1),
              S_OK);
    int64_t big = 0;
    EXPECT_EQ(exp.GetInt64Value(0, 0, big, 0), 1);
    EXPECT_EQ(big, 5000000000);

    // A repeated text column pools its text; the column after it stays an int.
    CStateListTable states;
    std::string row = "1\t2\tstun\t9";
    for (int c = 4; c < 19; ++c) row += "\t";
    std::string header;
    for (int c = 0; c < 19; ++c) header += (c ? "\tc" : "c") + std::to_string(c);
    ASSERT_EQ(states.ReadFromExcelTextFile(dir.WriteFile("states.txt", header + "\n" + row + "\n").c_str(), 0, 1, -1),
              S_OK);
    EXPECT_STREQ(states.GetString(0, 2), "stun");
    EXPECT_STREQ(states.GetString(0, 4), "-1");
    int n = 0;
    EXPECT_EQ(states.GetIntValue(0, 3, n, 0), 1);
    EXPECT_EQ(n, 9);
    EXPECT_EQ(states.GetIntValue(0, 5, n, 0), 1);
    EXPECT_EQ(n, -1);
}

TEST(TableSchemas, ColumnCountsIdColumnsAndRowSizes)
{
    for (const SSchemaCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<SExpectedColumn> cols = ExpandLayout(LayoutOf(c));
        ASSERT_EQ(static_cast<int>(cols.size()), c.colCount);
        EXPECT_EQ(c.global->GetMaxCol(), c.colCount);
        EXPECT_EQ(c.global->GetIDCol(), c.idCol);
        EXPECT_EQ(c.global->GetRowDataSize(), 4 * c.colCount);  // every column here is 4 bytes
        for (int col = 0; col < c.colCount; ++col)
            EXPECT_EQ(c.global->GetColValueType(col), schema_layout::TypeOf(cols[static_cast<size_t>(col)].type))
                << "col " << col;
        EXPECT_EQ(c.global->GetColValueType(c.colCount), TIVT_NONE);
    }
}

TEST(TableSchemas, FlexibleTablesAreTheOnesListedSo)
{
    const char* flexible[] = {"JiangHunUpdateLevelDataTable", "UniteItemDataTable", "ActivitySummaryTable",
                              "CopySceneDataTable"};
    for (const SSchemaCase& c : kCases)
    {
        bool listed = false;
        for (const char* f : flexible) listed = listed || std::strcmp(f, c.name) == 0;
        EXPECT_EQ(dynamic_cast<CFlexiExcelTable*>(c.global) != nullptr, listed) << c.name;
    }
}

// A row whose declared cells are all empty reads every column's default. A cell past the
// declared columns keeps the line from being a blank line.
TEST(TableSchemas, EmptyCellsReadTheColumnDefaults)
{
    TableSchemasTextMode mode;
    kvtest::TempDir dir;
    for (const SSchemaCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<SExpectedColumn> cols = ExpandLayout(LayoutOf(c));
        ASSERT_EQ(static_cast<int>(cols.size()), c.colCount);
        const std::string text = "header\n" + std::string(static_cast<size_t>(c.colCount), '\t') + "x\n";
        const std::string path = dir.WriteFile(std::string(c.name) + ".txt", text);

        std::unique_ptr<CFSDExcelTable> t = c.make();
        ASSERT_TRUE(SUCCEEDED(t->ReadFromExcelTextFile(path.c_str(), c.idCol, 1, -1)));
        ASSERT_EQ(t->GetMaxLn(), 1u);
        for (int col = 0; col < c.colCount; ++col)
        {
            schema_layout::ExpectCellReadsDefault(*t, 0, col, cols[static_cast<size_t>(col)]);
        }
    }
}

// The cells the edge cases name, with values written next to empty cells.
TEST(TableSchemas, EmptyCellsBesideFilledOnes)
{
    TableSchemasTextMode mode;
    kvtest::TempDir dir;

    CItemAttribTable item;
    std::string row(93, '\t');
    row.insert(0, "0\t440001\t5");  // columns 0 to 2 filled, 18 left empty
    ASSERT_EQ(item.ReadFromExcelTextFile(dir.WriteFile("item.txt", "h\n" + row + "\n").c_str(), 1, 1, -1), S_OK);
    int v = 0;
    EXPECT_EQ(item.GetIntValue(0, 2, v, 0), 1);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(item.GetIntValue(0, 18, v, 0), 1);
    EXPECT_EQ(v, 1);

    CForgeMaterialTable material;
    ASSERT_EQ(material.ReadFromExcelTextFile(dir.WriteFile("m.txt", "h\n7\t1\t\t\t\t\t\n").c_str(), 0, 1, -1), S_OK);
    EXPECT_EQ(material.GetIntValue(0, 3, v, 0), 1);
    EXPECT_EQ(v, 1);
    float f = 0;
    EXPECT_EQ(material.GetFloatValue(0, 6, f, 0), 1);
    EXPECT_EQ(f, -1.0f);

    CPrestigeLevelTable prestige;
    ASSERT_EQ(prestige.ReadFromExcelTextFile(dir.WriteFile("p.txt", "h\n3\t100\t\t\t\t\n").c_str(), 0, 1, -1), S_OK);
    for (int col = 2; col <= 5; ++col)
    {
        EXPECT_EQ(prestige.GetIntValue(0, col, v, 0), 1);
        EXPECT_EQ(v, -1) << col;
    }
    EXPECT_EQ(prestige.GetIntValue(0, 1, v, 0), 1);
    EXPECT_EQ(v, 100);
}
