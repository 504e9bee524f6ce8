// The column layouts of the item, forging and task tables: each layout is written here a
// second time, in the compact notation of the table list ("a-b t=d", "a-b (t=d ...)xN"),
// and every class must declare exactly it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/data/FlexiExcelTable.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/rules/schema_layout.h"
#include "testing/temp_dir.h"

namespace
{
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

struct TextMode
{
    TextMode() { CExcelTableMng::EnableReadBinFile(0); }
    ~TextMode() { CExcelTableMng::EnableReadBinFile(1); }
};

const char* LayoutOf(const SSchemaCase& c)
{
    return c.layout ? c.layout : kCases[0].layout;  // the six item tables share one layout
}
}  // namespace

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
    TextMode mode;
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
    TextMode mode;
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
