#include "rules/records/SkillSideTables.h"

#include "rules/data/schemas/ColumnRuns.h"

namespace
{
using namespace column_runs;

// Neither table is looked up by ID: rows are taken in order.
constexpr auto kPoisonTable = TableLayout(6, -1, {Cols(0, 0, I(-1)), Cols(1, 4, F(0)), Cols(5, 5, I(-1))});
constexpr auto kEffectLimitSkillTable = TableLayout(2, -1, {Cols(0, 1, I(-1))});
}  // namespace

CPoisonTable::CPoisonTable() : CFSDExcelTable(kPoisonTable.colCount, kPoisonTable.idCol)
{
    DeclareColumns(*this, kPoisonTable.runs);
}
CPoisonTable::~CPoisonTable() = default;

CEffectLimitSkillTable::CEffectLimitSkillTable()
    : CFSDExcelTable(kEffectLimitSkillTable.colCount, kEffectLimitSkillTable.idCol)
{
    DeclareColumns(*this, kEffectLimitSkillTable.runs);
}
CEffectLimitSkillTable::~CEffectLimitSkillTable() = default;

CPoisonTable g_PoisonTable;
CEffectLimitSkillTable g_EffectLimitSkillTable;
