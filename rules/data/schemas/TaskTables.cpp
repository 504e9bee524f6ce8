#include "rules/data/schemas/TaskTables.h"

#include "rules/data/schemas/ColumnRuns.h"

namespace
{
using namespace column_runs;

// clang-format off
constexpr auto kRewardTaskTable = TableLayout(35, 0, {Cols(0, 0, I(-1)), Cols(1, 2, I(0)), Cols(3, 4, F(-1)),
    Cols(5, 6, I(-1)), Cols(7, 7, I(0)), Cols(8, 10, I(-1)), Group(11, 19, 3), I(0), I(0), I(-1), Cols(20, 21, I(0)),
    Group(22, 27, 2), F(-1), I(-1), I(-1), Cols(28, 34, I(-1))});
constexpr auto kSortTaskTable = TableLayout(16, 0, {Cols(0, 3, I(-1)), Cols(4, 7, I(0)), Cols(8, 8, I(-1)),
    Cols(9, 14, F(0)), Cols(15, 15, I(0))});
constexpr auto kSortTaskPrizeTable = TableLayout(7, 0, {Cols(0, 0, I(0)), Cols(1, 6, F(0))});
constexpr auto kPrestigeLevelTable = TableLayout(6, 0, {Cols(0, 1, I(0)), Cols(2, 5, I(-1))});
constexpr auto kPrestigeEffectTable = TableLayout(25, 0, {Group(0, 11, 2), I(0), I(-1), I(-1), I(-1), I(-1), I(-1),
    Cols(12, 16, I(-1)), Cols(17, 23, I(0)), Cols(24, 24, I(-1))});
constexpr auto kActivityContentTable = TableLayout(18, 0, {Cols(0, 17, I(-1))});
constexpr auto kActivitySummaryTable = TableLayout(7, -1, {Cols(0, 0, I(-1)), Cols(1, 1, I(0)), Cols(2, 3, S("-1")),
    Cols(4, 6, I(-1))});
constexpr auto kCompetitionSceneData = TableLayout(50, 0, {Cols(0, 49, U(-1))});
constexpr auto kCopySceneDataTable = TableLayout(8, -1, {Cols(0, 0, I(-1)), Cols(1, 3, I(0)), Cols(4, 4, I(-1)),
    Cols(5, 7, F(-1))});
constexpr auto kTeamSystemTable = TableLayout(8, 0, {Cols(0, 7, I(-1))});
constexpr auto kPromotionGiftSysData = TableLayout(15, 0, {Cols(0, 14, U(-1))});
constexpr auto kMineInfoTable = TableLayout(17, 0, {Group(0, 15, 4), I(-1), F(0), I(-1), I(-1), Cols(16, 16, I(-1))});
constexpr auto kMineTraitTable = TableLayout(17, 0, {Cols(0, 1, I(-1)), Group(2, 15, 7), I(0), I(-1),
    Cols(16, 16, I(0))});
// clang-format on
}  // namespace

CRewardTaskTable::CRewardTaskTable() : CFSDExcelTable(kRewardTaskTable.colCount, kRewardTaskTable.idCol)
{
    DeclareColumns(*this, kRewardTaskTable.runs);
}
CRewardTaskTable::~CRewardTaskTable() = default;

CSortTaskTable::CSortTaskTable() : CFSDExcelTable(kSortTaskTable.colCount, kSortTaskTable.idCol)
{
    DeclareColumns(*this, kSortTaskTable.runs);
}
CSortTaskTable::~CSortTaskTable() = default;

CSortTaskPrizeTable::CSortTaskPrizeTable() : CFSDExcelTable(kSortTaskPrizeTable.colCount, kSortTaskPrizeTable.idCol)
{
    DeclareColumns(*this, kSortTaskPrizeTable.runs);
}
CSortTaskPrizeTable::~CSortTaskPrizeTable() = default;

CPrestigeLevelTable::CPrestigeLevelTable() : CFSDExcelTable(kPrestigeLevelTable.colCount, kPrestigeLevelTable.idCol)
{
    DeclareColumns(*this, kPrestigeLevelTable.runs);
}
CPrestigeLevelTable::~CPrestigeLevelTable() = default;

CPrestigeEffectTable::CPrestigeEffectTable() : CFSDExcelTable(kPrestigeEffectTable.colCount, kPrestigeEffectTable.idCol)
{
    DeclareColumns(*this, kPrestigeEffectTable.runs);
}
CPrestigeEffectTable::~CPrestigeEffectTable() = default;

CActivityContentTable::CActivityContentTable()
    : CFSDExcelTable(kActivityContentTable.colCount, kActivityContentTable.idCol)
{
    DeclareColumns(*this, kActivityContentTable.runs);
}
CActivityContentTable::~CActivityContentTable() = default;

CActivitySummaryTable::CActivitySummaryTable()
    : CFlexiExcelTable(kActivitySummaryTable.colCount, kActivitySummaryTable.idCol)
{
    DeclareColumns(*this, kActivitySummaryTable.runs);
}
CActivitySummaryTable::~CActivitySummaryTable() = default;

CCompetitionSceneData::CCompetitionSceneData()
    : CFSDExcelTable(kCompetitionSceneData.colCount, kCompetitionSceneData.idCol)
{
    DeclareColumns(*this, kCompetitionSceneData.runs);
}
CCompetitionSceneData::~CCompetitionSceneData() = default;

CCopySceneDataTable::CCopySceneDataTable() : CFlexiExcelTable(kCopySceneDataTable.colCount, kCopySceneDataTable.idCol)
{
    DeclareColumns(*this, kCopySceneDataTable.runs);
}
CCopySceneDataTable::~CCopySceneDataTable() = default;

CTeamSystemTable::CTeamSystemTable() : CFSDExcelTable(kTeamSystemTable.colCount, kTeamSystemTable.idCol)
{
    DeclareColumns(*this, kTeamSystemTable.runs);
}
CTeamSystemTable::~CTeamSystemTable() = default;

CPromotionGiftSysData::CPromotionGiftSysData()
    : CFSDExcelTable(kPromotionGiftSysData.colCount, kPromotionGiftSysData.idCol)
{
    DeclareColumns(*this, kPromotionGiftSysData.runs);
}
CPromotionGiftSysData::~CPromotionGiftSysData() = default;

CMineInfoTable::CMineInfoTable() : CFSDExcelTable(kMineInfoTable.colCount, kMineInfoTable.idCol)
{
    DeclareColumns(*this, kMineInfoTable.runs);
}
CMineInfoTable::~CMineInfoTable() = default;

CMineTraitTable::CMineTraitTable() : CFSDExcelTable(kMineTraitTable.colCount, kMineTraitTable.idCol)
{
    DeclareColumns(*this, kMineTraitTable.runs);
}
CMineTraitTable::~CMineTraitTable() = default;

// Built when the library is loaded.
CRewardTaskTable g_RewardTaskTable;
CSortTaskTable g_SortTaskTable;
CSortTaskPrizeTable g_SortTaskPrizeTable;
CPrestigeLevelTable g_PrestigeLevelTable;
CPrestigeEffectTable g_PrestigeEffectTable;
CActivityContentTable g_ActivityContentTable;
CActivitySummaryTable g_ActivitySummaryTable;
CCompetitionSceneData g_CompetitionSceneData;
CCopySceneDataTable g_CopySceneDataTable;
CTeamSystemTable g_TeamSystemTable;
CPromotionGiftSysData g_PromotionGiftSysData;
CMineInfoTable g_MineInfoTable;
CMineTraitTable g_MineTraitTable;
