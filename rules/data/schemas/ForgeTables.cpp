#include "rules/data/schemas/ForgeTables.h"

#include "rules/data/schemas/ColumnRuns.h"

namespace
{
using namespace column_runs;

// clang-format off
constexpr auto kForgeMaterialTable = TableLayout(7, 0, {Cols(0, 0, U(-1)), Cols(1, 1, I(-1)), Cols(2, 2, I(0)),
    Cols(3, 5, I(1)), Cols(6, 6, F(-1))});
constexpr auto kForgeSmithingTable = TableLayout(4, 0, {Cols(0, 0, U(-1)), Cols(1, 1, I(-1)), Cols(2, 2, U(-1)),
    Cols(3, 3, I(0))});
constexpr auto kForgeSpecialTable = TableLayout(17, 0, {Cols(0, 16, U(-1))});
constexpr auto kStilettoTable = TableLayout(2, 0, {Cols(0, 1, I(-1))});
constexpr auto kCompoundBookTable = TableLayout(49, 0, {Cols(0, 48, I(-1))});
constexpr auto kStoneProOddsExc = TableLayout(4, 0, {Cols(0, 3, U(-1))});
constexpr auto kStoneConditionExc = TableLayout(14, 0, {Cols(0, 13, U(-1))});
constexpr auto kStoneLevelDamage = TableLayout(12, 0, {Cols(0, 11, U(-1))});
constexpr auto kGhostGemTable = TableLayout(6, 0, {Cols(0, 0, I(-1)), Cols(1, 5, I(0))});
constexpr auto kGhostPotTable = TableLayout(5, 0, {Cols(0, 0, I(-1)), Cols(1, 4, I(0))});
constexpr auto kScrollConsolidateTable = TableLayout(12, 0, {Cols(0, 4, I(-1)), Cols(5, 5, F(-1)), Cols(6, 11, I(-1))});
constexpr auto kScrollExperienceTable = TableLayout(2, 0, {Cols(0, 1, I(-1))});
constexpr auto kScrollCPTable = TableLayout(3, 0, {Cols(0, 2, I(-1))});
constexpr auto kStoreBoxGoodsExc = TableLayout(4, 0, {Cols(0, 3, U(-1))});
constexpr auto kStoreBoxExc = TableLayout(3, 0, {Cols(0, 2, U(-1))});
constexpr auto kStoreKeyBoxExc = TableLayout(3, 0, {Cols(0, 2, U(-1))});
constexpr auto kExceltexttableBoxdiaoluo = TableLayout(5, 0, {Cols(0, 4, I(-1))});
constexpr auto kGetAwardBagTable = TableLayout(21, 0, {Cols(0, 20, I(-1))});
constexpr auto kLetteryItemsTable = TableLayout(3, 0, {Cols(0, 2, U(-1))});
// clang-format on
}  // namespace

CForgeMaterialTable::CForgeMaterialTable() : CFSDExcelTable(kForgeMaterialTable.colCount, kForgeMaterialTable.idCol)
{
    DeclareColumns(*this, kForgeMaterialTable.runs);
}
CForgeMaterialTable::~CForgeMaterialTable() = default;

CForgeSmithingTable::CForgeSmithingTable() : CFSDExcelTable(kForgeSmithingTable.colCount, kForgeSmithingTable.idCol)
{
    DeclareColumns(*this, kForgeSmithingTable.runs);
}
CForgeSmithingTable::~CForgeSmithingTable() = default;

CForgeSpecialTable::CForgeSpecialTable() : CFSDExcelTable(kForgeSpecialTable.colCount, kForgeSpecialTable.idCol)
{
    DeclareColumns(*this, kForgeSpecialTable.runs);
}
CForgeSpecialTable::~CForgeSpecialTable() = default;

CStilettoTable::CStilettoTable() : CFSDExcelTable(kStilettoTable.colCount, kStilettoTable.idCol)
{
    DeclareColumns(*this, kStilettoTable.runs);
}
CStilettoTable::~CStilettoTable() = default;

CCompoundBookTable::CCompoundBookTable() : CFSDExcelTable(kCompoundBookTable.colCount, kCompoundBookTable.idCol)
{
    DeclareColumns(*this, kCompoundBookTable.runs);
}
CCompoundBookTable::~CCompoundBookTable() = default;

CStoneProOddsExc::CStoneProOddsExc() : CFSDExcelTable(kStoneProOddsExc.colCount, kStoneProOddsExc.idCol)
{
    DeclareColumns(*this, kStoneProOddsExc.runs);
}
CStoneProOddsExc::~CStoneProOddsExc() = default;

CStoneConditionExc::CStoneConditionExc() : CFSDExcelTable(kStoneConditionExc.colCount, kStoneConditionExc.idCol)
{
    DeclareColumns(*this, kStoneConditionExc.runs);
}
CStoneConditionExc::~CStoneConditionExc() = default;

CStoneLevelDamage::CStoneLevelDamage() : CFSDExcelTable(kStoneLevelDamage.colCount, kStoneLevelDamage.idCol)
{
    DeclareColumns(*this, kStoneLevelDamage.runs);
}
CStoneLevelDamage::~CStoneLevelDamage() = default;

CGhostGemTable::CGhostGemTable() : CFSDExcelTable(kGhostGemTable.colCount, kGhostGemTable.idCol)
{
    DeclareColumns(*this, kGhostGemTable.runs);
}
CGhostGemTable::~CGhostGemTable() = default;

CGhostPotTable::CGhostPotTable() : CFSDExcelTable(kGhostPotTable.colCount, kGhostPotTable.idCol)
{
    DeclareColumns(*this, kGhostPotTable.runs);
}
CGhostPotTable::~CGhostPotTable() = default;

CScrollConsolidateTable::CScrollConsolidateTable()
    : CFSDExcelTable(kScrollConsolidateTable.colCount, kScrollConsolidateTable.idCol)
{
    DeclareColumns(*this, kScrollConsolidateTable.runs);
}
CScrollConsolidateTable::~CScrollConsolidateTable() = default;

CScrollExperienceTable::CScrollExperienceTable()
    : CFSDExcelTable(kScrollExperienceTable.colCount, kScrollExperienceTable.idCol)
{
    DeclareColumns(*this, kScrollExperienceTable.runs);
}
CScrollExperienceTable::~CScrollExperienceTable() = default;

CScrollCPTable::CScrollCPTable() : CFSDExcelTable(kScrollCPTable.colCount, kScrollCPTable.idCol)
{
    DeclareColumns(*this, kScrollCPTable.runs);
}
CScrollCPTable::~CScrollCPTable() = default;

CStoreBoxGoodsExc::CStoreBoxGoodsExc() : CFSDExcelTable(kStoreBoxGoodsExc.colCount, kStoreBoxGoodsExc.idCol)
{
    DeclareColumns(*this, kStoreBoxGoodsExc.runs);
}
CStoreBoxGoodsExc::~CStoreBoxGoodsExc() = default;

CStoreBoxExc::CStoreBoxExc() : CFSDExcelTable(kStoreBoxExc.colCount, kStoreBoxExc.idCol)
{
    DeclareColumns(*this, kStoreBoxExc.runs);
}
CStoreBoxExc::~CStoreBoxExc() = default;

CStoreKeyBoxExc::CStoreKeyBoxExc() : CFSDExcelTable(kStoreKeyBoxExc.colCount, kStoreKeyBoxExc.idCol)
{
    DeclareColumns(*this, kStoreKeyBoxExc.runs);
}
CStoreKeyBoxExc::~CStoreKeyBoxExc() = default;

CExceltexttableBoxdiaoluo::CExceltexttableBoxdiaoluo()
    : CFSDExcelTable(kExceltexttableBoxdiaoluo.colCount, kExceltexttableBoxdiaoluo.idCol)
{
    DeclareColumns(*this, kExceltexttableBoxdiaoluo.runs);
}
CExceltexttableBoxdiaoluo::~CExceltexttableBoxdiaoluo() = default;

CGetAwardBagTable::CGetAwardBagTable() : CFSDExcelTable(kGetAwardBagTable.colCount, kGetAwardBagTable.idCol)
{
    DeclareColumns(*this, kGetAwardBagTable.runs);
}
CGetAwardBagTable::~CGetAwardBagTable() = default;

CLetteryItemsTable::CLetteryItemsTable() : CFSDExcelTable(kLetteryItemsTable.colCount, kLetteryItemsTable.idCol)
{
    DeclareColumns(*this, kLetteryItemsTable.runs);
}
CLetteryItemsTable::~CLetteryItemsTable() = default;

// Built when the library is loaded.
CForgeMaterialTable g_ForgeMaterialTable;
CForgeSmithingTable g_ForgeSmithingTable;
CForgeSpecialTable g_ForgeSpecialTable;
CStilettoTable g_StilettoTable;
CCompoundBookTable g_CompoundBookTable;
CStoneProOddsExc g_StoneProOddsExc;
CStoneConditionExc g_StoneConditionExc;
CStoneLevelDamage g_StoneLevelDamage;
CGhostGemTable g_GhostGemTable;
CGhostPotTable g_GhostPotTable;
CScrollConsolidateTable g_ScrollConsolidateTable;
CScrollExperienceTable g_ScrollExperienceTable;
CScrollCPTable g_ScrollCPTable;
CStoreBoxGoodsExc g_StoreBoxGoodsExc;
CStoreBoxExc g_StoreBoxExc;
CStoreKeyBoxExc g_StoreKeyBoxExc;
CExceltexttableBoxdiaoluo g_ExceltexttableBoxdiaoluo;
CGetAwardBagTable g_GetAwardBagTable;
CLetteryItemsTable g_LetteryItemsTable;
