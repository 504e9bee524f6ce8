#include "rules/data/schemas/CharacterTables.h"

#include "rules/data/schemas/ColumnRuns.h"

using namespace kvschema;

namespace
{
constexpr SColumnRun kPlayerTable[] = {S(0, ""),     U(1, 2, -1),  I(3, 6, 0),     F(7, 0),      I(8, 0),
                                       U(9, 0),      I(10, 13, 0), Rep(14, 17, 2), F(14, 0),     I(15, 0),
                                       F(18, 21, 0), I(22, 0),     F(23, 0),       I(24, 28, 0), F(29, 38, 0),
                                       U(39, 63, 0), I(64, 67, 0), F(68, 69, 0),   I(70, 74, 0), F(75, 78, 1.0f)};
static_assert(ColumnRunsValid(kPlayerTable, 79));

constexpr SColumnRun kExpTable[] = {L(0, 0), I(1, 0)};
static_assert(ColumnRunsValid(kExpTable, 2));

constexpr SColumnRun kStateListTable[] = {I(0, 1, -1),   Rep(2, 13, 2), S(2, "-1"), I(3, -1),
                                          U(14, 16, -1), I(17, 0),      U(18, -1)};
static_assert(ColumnRunsValid(kStateListTable, 19));

constexpr SColumnRun kSummonIndexTable[] = {U(0, -1), S(1, "")};
static_assert(ColumnRunsValid(kSummonIndexTable, 2));

constexpr SColumnRun kSummonHeroTable[] = {
    U(0, -1),     S(1, ""),     U(2, 0),      I(3, 5, 0),  U(6, 7, -1),  U(8, 12, 0),   F(13, 17, 0),
    I(18, 20, 0), F(21, 35, 0), I(36, 38, 0), I(39, -1),   I(40, 42, 0), U(43, 64, -1), I(65, 68, 0),
    F(69, 0),     U(70, 76, 0), I(77, 200),   F(78, 1.0f), F(79, 0),     F(80, 24.0f),  I(81, 82, 0),
    F(83, -1),    I(84, 1000),  I(85, -1),    F(86, 0),    F(87, 20.0f), I(88, 0)};
static_assert(ColumnRunsValid(kSummonHeroTable, 89));

constexpr SColumnRun kHousecarlExp[] = {L(0, -1), I(1, -1)};
static_assert(ColumnRunsValid(kHousecarlExp, 2));

constexpr SColumnRun kHousecarlSymbolSystem[] = {U(0, -1), S(1, ""), U(2, 19, -1)};
static_assert(ColumnRunsValid(kHousecarlSymbolSystem, 20));

constexpr SColumnRun kHCCompound[] = {I(0, 3, -1)};
static_assert(ColumnRunsValid(kHCCompound, 4));

constexpr SColumnRun kSoldierSoulSuitTable[] = {I(0, 4, -1)};
static_assert(ColumnRunsValid(kSoldierSoulSuitTable, 5));

constexpr SColumnRun kSoldierSoulMainEffectTable[] = {I(0, 6, -1)};
static_assert(ColumnRunsValid(kSoldierSoulMainEffectTable, 7));

constexpr SColumnRun kSoldierSoulEffectLevelUpTable[] = {I(0, 2, -1), F(3, 0)};
static_assert(ColumnRunsValid(kSoldierSoulEffectLevelUpTable, 4));

constexpr SColumnRun kSoldierSoulLevelupTable[] = {I(0, 4, -1)};
static_assert(ColumnRunsValid(kSoldierSoulLevelupTable, 5));
}  // namespace

CPlayerTable::CPlayerTable() : CFlexiExcelTable(79, -1)
{
    DeclareColumns(*this, kPlayerTable);
}
CPlayerTable::~CPlayerTable() = default;

CExpTable::CExpTable() : CFlexiExcelTable(2, -1)
{
    DeclareColumns(*this, kExpTable);
}
CExpTable::~CExpTable() = default;

CStateListTable::CStateListTable() : CFlexiExcelTable(19, 0)
{
    DeclareColumns(*this, kStateListTable);
}
CStateListTable::~CStateListTable() = default;

CSummonIndexTable::CSummonIndexTable() : CFlexiExcelTable(2, 0)
{
    DeclareColumns(*this, kSummonIndexTable);
}
CSummonIndexTable::~CSummonIndexTable() = default;

CSummonHeroTable::CSummonHeroTable() : CFlexiExcelTable(89, 0)
{
    DeclareColumns(*this, kSummonHeroTable);
}
CSummonHeroTable::~CSummonHeroTable() = default;

CHousecarlExp::CHousecarlExp() : CFlexiExcelTable(2, -1)
{
    DeclareColumns(*this, kHousecarlExp);
}
CHousecarlExp::~CHousecarlExp() = default;

CHousecarlSymbolSystem::CHousecarlSymbolSystem() : CFlexiExcelTable(20, 0)
{
    DeclareColumns(*this, kHousecarlSymbolSystem);
}
CHousecarlSymbolSystem::~CHousecarlSymbolSystem() = default;

CHCCompound::CHCCompound() : CFlexiExcelTable(4, -1)
{
    DeclareColumns(*this, kHCCompound);
}
CHCCompound::~CHCCompound() = default;

CSoldierSoulSuitTable::CSoldierSoulSuitTable() : CFSDExcelTable(5, 0)
{
    DeclareColumns(*this, kSoldierSoulSuitTable);
}
CSoldierSoulSuitTable::~CSoldierSoulSuitTable() = default;

CSoldierSoulMainEffectTable::CSoldierSoulMainEffectTable() : CFSDExcelTable(7, 0)
{
    DeclareColumns(*this, kSoldierSoulMainEffectTable);
}
CSoldierSoulMainEffectTable::~CSoldierSoulMainEffectTable() = default;

CSoldierSoulEffectLevelUpTable::CSoldierSoulEffectLevelUpTable() : CFSDExcelTable(4, 0)
{
    DeclareColumns(*this, kSoldierSoulEffectLevelUpTable);
}
CSoldierSoulEffectLevelUpTable::~CSoldierSoulEffectLevelUpTable() = default;

CSoldierSoulLevelupTable::CSoldierSoulLevelupTable() : CFSDExcelTable(5, 0)
{
    DeclareColumns(*this, kSoldierSoulLevelupTable);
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
