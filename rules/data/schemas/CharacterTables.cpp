#include "rules/data/schemas/CharacterTables.h"

#include "rules/data/schemas/ColumnRuns.h"

namespace
{
using namespace column_runs;

// clang-format off
constexpr auto kPlayerTable = TableLayout(79, -1, {Cols(0, 0, S("")), Cols(1, 2, U(-1)), Cols(3, 6, I(0)),
    Cols(7, 7, F(0)), Cols(8, 8, I(0)), Cols(9, 9, U(0)), Cols(10, 13, I(0)), Group(14, 17, 2), F(0), I(0),
    Cols(18, 21, F(0)), Cols(22, 22, I(0)), Cols(23, 23, F(0)), Cols(24, 28, I(0)), Cols(29, 38, F(0)),
    Cols(39, 63, U(0)), Cols(64, 67, I(0)), Cols(68, 69, F(0)), Cols(70, 74, I(0)), Cols(75, 78, F(1.0f))});
constexpr auto kExpTable = TableLayout(2, -1, {Cols(0, 0, L(0)), Cols(1, 1, I(0))});
constexpr auto kStateListTable = TableLayout(19, 0, {Cols(0, 1, I(-1)), Group(2, 13, 6), S("-1"), I(-1),
    Cols(14, 16, U(-1)), Cols(17, 17, I(0)), Cols(18, 18, U(-1))});
constexpr auto kSummonIndexTable = TableLayout(2, 0, {Cols(0, 0, U(-1)), Cols(1, 1, S(""))});
constexpr auto kSummonHeroTable = TableLayout(89, 0, {Cols(0, 0, U(-1)), Cols(1, 1, S("")), Cols(2, 2, U(0)),
    Cols(3, 5, I(0)), Cols(6, 7, U(-1)), Cols(8, 12, U(0)), Cols(13, 17, F(0)), Cols(18, 20, I(0)), Cols(21, 35, F(0)),
    Cols(36, 38, I(0)), Cols(39, 39, I(-1)), Cols(40, 42, I(0)), Cols(43, 64, U(-1)), Cols(65, 68, I(0)),
    Cols(69, 69, F(0)), Cols(70, 76, U(0)), Cols(77, 77, I(200)), Cols(78, 78, F(1.0f)), Cols(79, 79, F(0)),
    Cols(80, 80, F(24.0f)), Cols(81, 82, I(0)), Cols(83, 83, F(-1)), Cols(84, 84, I(1000)), Cols(85, 85, I(-1)),
    Cols(86, 86, F(0)), Cols(87, 87, F(20.0f)), Cols(88, 88, I(0))});
constexpr auto kHousecarlExp = TableLayout(2, -1, {Cols(0, 0, L(-1)), Cols(1, 1, I(-1))});
constexpr auto kHousecarlSymbolSystem = TableLayout(20, 0, {Cols(0, 0, U(-1)), Cols(1, 1, S("")), Cols(2, 19, U(-1))});
constexpr auto kHCCompound = TableLayout(4, -1, {Cols(0, 3, I(-1))});
constexpr auto kSoldierSoulSuitTable = TableLayout(5, 0, {Cols(0, 4, I(-1))});
constexpr auto kSoldierSoulMainEffectTable = TableLayout(7, 0, {Cols(0, 6, I(-1))});
constexpr auto kSoldierSoulEffectLevelUpTable = TableLayout(4, 0, {Cols(0, 2, I(-1)), Cols(3, 3, F(0))});
constexpr auto kSoldierSoulLevelupTable = TableLayout(5, 0, {Cols(0, 4, I(-1))});
// clang-format on
}  // namespace

CPlayerTable::CPlayerTable() : CFlexiExcelTable(kPlayerTable.colCount, kPlayerTable.idCol)
{
    DeclareColumns(*this, kPlayerTable.runs);
}
CPlayerTable::~CPlayerTable() = default;

CExpTable::CExpTable() : CFlexiExcelTable(kExpTable.colCount, kExpTable.idCol)
{
    DeclareColumns(*this, kExpTable.runs);
}
CExpTable::~CExpTable() = default;

CStateListTable::CStateListTable() : CFlexiExcelTable(kStateListTable.colCount, kStateListTable.idCol)
{
    DeclareColumns(*this, kStateListTable.runs);
}
CStateListTable::~CStateListTable() = default;

CSummonIndexTable::CSummonIndexTable() : CFlexiExcelTable(kSummonIndexTable.colCount, kSummonIndexTable.idCol)
{
    DeclareColumns(*this, kSummonIndexTable.runs);
}
CSummonIndexTable::~CSummonIndexTable() = default;

CSummonHeroTable::CSummonHeroTable() : CFlexiExcelTable(kSummonHeroTable.colCount, kSummonHeroTable.idCol)
{
    DeclareColumns(*this, kSummonHeroTable.runs);
}
CSummonHeroTable::~CSummonHeroTable() = default;

CHousecarlExp::CHousecarlExp() : CFlexiExcelTable(kHousecarlExp.colCount, kHousecarlExp.idCol)
{
    DeclareColumns(*this, kHousecarlExp.runs);
}
CHousecarlExp::~CHousecarlExp() = default;

CHousecarlSymbolSystem::CHousecarlSymbolSystem()
    : CFlexiExcelTable(kHousecarlSymbolSystem.colCount, kHousecarlSymbolSystem.idCol)
{
    DeclareColumns(*this, kHousecarlSymbolSystem.runs);
}
CHousecarlSymbolSystem::~CHousecarlSymbolSystem() = default;

CHCCompound::CHCCompound() : CFlexiExcelTable(kHCCompound.colCount, kHCCompound.idCol)
{
    DeclareColumns(*this, kHCCompound.runs);
}
CHCCompound::~CHCCompound() = default;

CSoldierSoulSuitTable::CSoldierSoulSuitTable()
    : CFSDExcelTable(kSoldierSoulSuitTable.colCount, kSoldierSoulSuitTable.idCol)
{
    DeclareColumns(*this, kSoldierSoulSuitTable.runs);
}
CSoldierSoulSuitTable::~CSoldierSoulSuitTable() = default;

CSoldierSoulMainEffectTable::CSoldierSoulMainEffectTable()
    : CFSDExcelTable(kSoldierSoulMainEffectTable.colCount, kSoldierSoulMainEffectTable.idCol)
{
    DeclareColumns(*this, kSoldierSoulMainEffectTable.runs);
}
CSoldierSoulMainEffectTable::~CSoldierSoulMainEffectTable() = default;

CSoldierSoulEffectLevelUpTable::CSoldierSoulEffectLevelUpTable()
    : CFSDExcelTable(kSoldierSoulEffectLevelUpTable.colCount, kSoldierSoulEffectLevelUpTable.idCol)
{
    DeclareColumns(*this, kSoldierSoulEffectLevelUpTable.runs);
}
CSoldierSoulEffectLevelUpTable::~CSoldierSoulEffectLevelUpTable() = default;

CSoldierSoulLevelupTable::CSoldierSoulLevelupTable()
    : CFSDExcelTable(kSoldierSoulLevelupTable.colCount, kSoldierSoulLevelupTable.idCol)
{
    DeclareColumns(*this, kSoldierSoulLevelupTable.runs);
}
CSoldierSoulLevelupTable::~CSoldierSoulLevelupTable() = default;

CPlayerTable g_PlayerTable;
CExpTable g_ExpTable;
CStateListTable g_StateListTable;
CSummonIndexTable g_SummonIndexTable;
CSummonHeroTable g_SummonHeroTable;
CHousecarlExp g_HousecarlExp;
CHousecarlSymbolSystem g_HousecarlSymbolSystem;
CHCCompound g_HCCompound;
CSoldierSoulSuitTable g_SoldierSoulSuitTable;
CSoldierSoulMainEffectTable g_SoldierSoulMainEffectTable;
CSoldierSoulEffectLevelUpTable g_SoldierSoulEffectLevelUpTable;
CSoldierSoulLevelupTable g_SoldierSoulLevelupTable;
