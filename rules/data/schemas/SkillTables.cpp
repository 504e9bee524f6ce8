#include "rules/data/schemas/SkillTables.h"

#include "rules/data/schemas/ColumnRuns.h"

using namespace kvschema;

namespace
{
constexpr SColumnRun kSubEffectTable[] = {I(0, -1), I(1, 0), I(2, -1), F(3, 4, 0), I(5, 0)};
static_assert(ColumnRunsValid(kSubEffectTable, 6));

constexpr SColumnRun kEffectTooltipsTable[] = {U(0, 2, -1), I(3, 5, 0)};
static_assert(ColumnRunsValid(kEffectTooltipsTable, 6));

constexpr SColumnRun kEffectGroupTable[] = {I(0, 1, -1), Rep(2, 15, 2), I(2, 0), I(3, -1), I(16, 0)};
static_assert(ColumnRunsValid(kEffectGroupTable, 17));

constexpr SColumnRun kEffectGroupExTable[] = {I(0, 90, -1)};
static_assert(ColumnRunsValid(kEffectGroupExTable, 91));

constexpr SColumnRun kStaticSkillTable[] = {I(0, -1)};
static_assert(ColumnRunsValid(kStaticSkillTable, 1));

constexpr SColumnRun kSkillAttackID2FigureAttackID[] = {U(0, 6, -1)};
static_assert(ColumnRunsValid(kSkillAttackID2FigureAttackID, 7));

constexpr SColumnRun kExcelSkillMaxLevel[] = {I(0, 2, -1)};
static_assert(ColumnRunsValid(kExcelSkillMaxLevel, 3));

constexpr SColumnRun kSkillStudyTable[] = {I(0, 2, -1)};
static_assert(ColumnRunsValid(kSkillStudyTable, 3));

constexpr SColumnRun kAttrExForSkillTable[] = {I(0, 6, -1)};
static_assert(ColumnRunsValid(kAttrExForSkillTable, 7));
}  // namespace

CSubEffectTable::CSubEffectTable() : CFSDExcelTable(6, 0)
{
    DeclareColumns(*this, kSubEffectTable);
}
CSubEffectTable::~CSubEffectTable() = default;

CEffectTooltipsTable::CEffectTooltipsTable() : CFSDExcelTable(6, 0)
{
    DeclareColumns(*this, kEffectTooltipsTable);
}
CEffectTooltipsTable::~CEffectTooltipsTable() = default;

CEffectGroupTable::CEffectGroupTable() : CFSDExcelTable(17, 0)
{
    DeclareColumns(*this, kEffectGroupTable);
}
CEffectGroupTable::~CEffectGroupTable() = default;

CEffectGroupExTable::CEffectGroupExTable() : CFSDExcelTable(91, 0)
{
    DeclareColumns(*this, kEffectGroupExTable);
}
CEffectGroupExTable::~CEffectGroupExTable() = default;

CStaticSkillTable::CStaticSkillTable() : CFSDExcelTable(1, 0)
{
    DeclareColumns(*this, kStaticSkillTable);
}
CStaticSkillTable::~CStaticSkillTable() = default;

CSkillAttackID2FigureAttackID::CSkillAttackID2FigureAttackID() : CFSDExcelTable(7, 0)
{
    DeclareColumns(*this, kSkillAttackID2FigureAttackID);
}
CSkillAttackID2FigureAttackID::~CSkillAttackID2FigureAttackID() = default;

CExcelSkillMaxLevel::CExcelSkillMaxLevel() : CFSDExcelTable(3, 0)
{
    DeclareColumns(*this, kExcelSkillMaxLevel);
}
CExcelSkillMaxLevel::~CExcelSkillMaxLevel() = default;

CSkillStudyTable::CSkillStudyTable() : CFlexiExcelTable(3, -1)
{
    DeclareColumns(*this, kSkillStudyTable);
}
CSkillStudyTable::~CSkillStudyTable() = default;

CAttrExForSkillTable::CAttrExForSkillTable() : CFSDExcelTable(7, 0)
{
    DeclareColumns(*this, kAttrExForSkillTable);
}
CAttrExForSkillTable::~CAttrExForSkillTable() = default;

CSubEffectTable g_SubEffectTable;
CEffectTooltipsTable g_EffectTooltipsTable;
CEffectGroupTable g_EffectGroupTable;
CEffectGroupExTable g_EffectGroupExTable;
CStaticSkillTable g_StaticSkillTable;
CSkillAttackID2FigureAttackID g_SkillAttackID2FigureAttackID;
CExcelSkillMaxLevel g_ExcelSkillMaxLevel;
CSkillStudyTable g_SkillStudyTable;
CAttrExForSkillTable g_AttrExForSkillTable;
