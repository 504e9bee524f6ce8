#include "rules/data/schemas/SkillTables.h"

#include "rules/data/schemas/ColumnRuns.h"

namespace
{
using namespace column_runs;

// clang-format off
constexpr auto kSubEffectTable = TableLayout(6, 0, {Cols(0, 0, I(-1)), Cols(1, 1, I(0)), Cols(2, 2, I(-1)),
    Cols(3, 4, F(0)), Cols(5, 5, I(0))});
constexpr auto kEffectTooltipsTable = TableLayout(6, 0, {Cols(0, 2, U(-1)), Cols(3, 5, I(0))});
constexpr auto kEffectGroupTable = TableLayout(17, 0, {Cols(0, 1, I(-1)), Group(2, 15, 7), I(0), I(-1),
    Cols(16, 16, I(0))});
constexpr auto kEffectGroupExTable = TableLayout(91, 0, {Cols(0, 90, I(-1))});
constexpr auto kStaticSkillTable = TableLayout(1, 0, {Cols(0, 0, I(-1))});
constexpr auto kSkillAttackID2FigureAttackID = TableLayout(7, 0, {Cols(0, 6, U(-1))});
constexpr auto kExcelSkillMaxLevel = TableLayout(3, 0, {Cols(0, 2, I(-1))});
constexpr auto kSkillStudyTable = TableLayout(3, -1, {Cols(0, 2, I(-1))});
constexpr auto kAttrExForSkillTable = TableLayout(7, 0, {Cols(0, 6, I(-1))});
// clang-format on
}  // namespace

CSubEffectTable::CSubEffectTable() : CFSDExcelTable(kSubEffectTable.colCount, kSubEffectTable.idCol)
{
    DeclareColumns(*this, kSubEffectTable.runs);
}
CSubEffectTable::~CSubEffectTable() = default;

CEffectTooltipsTable::CEffectTooltipsTable() : CFSDExcelTable(kEffectTooltipsTable.colCount, kEffectTooltipsTable.idCol)
{
    DeclareColumns(*this, kEffectTooltipsTable.runs);
}
CEffectTooltipsTable::~CEffectTooltipsTable() = default;

CEffectGroupTable::CEffectGroupTable() : CFSDExcelTable(kEffectGroupTable.colCount, kEffectGroupTable.idCol)
{
    DeclareColumns(*this, kEffectGroupTable.runs);
}
CEffectGroupTable::~CEffectGroupTable() = default;

CEffectGroupExTable::CEffectGroupExTable() : CFSDExcelTable(kEffectGroupExTable.colCount, kEffectGroupExTable.idCol)
{
    DeclareColumns(*this, kEffectGroupExTable.runs);
}
CEffectGroupExTable::~CEffectGroupExTable() = default;

CStaticSkillTable::CStaticSkillTable() : CFSDExcelTable(kStaticSkillTable.colCount, kStaticSkillTable.idCol)
{
    DeclareColumns(*this, kStaticSkillTable.runs);
}
CStaticSkillTable::~CStaticSkillTable() = default;

CSkillAttackID2FigureAttackID::CSkillAttackID2FigureAttackID()
    : CFSDExcelTable(kSkillAttackID2FigureAttackID.colCount, kSkillAttackID2FigureAttackID.idCol)
{
    DeclareColumns(*this, kSkillAttackID2FigureAttackID.runs);
}
CSkillAttackID2FigureAttackID::~CSkillAttackID2FigureAttackID() = default;

CExcelSkillMaxLevel::CExcelSkillMaxLevel() : CFSDExcelTable(kExcelSkillMaxLevel.colCount, kExcelSkillMaxLevel.idCol)
{
    DeclareColumns(*this, kExcelSkillMaxLevel.runs);
}
CExcelSkillMaxLevel::~CExcelSkillMaxLevel() = default;

CSkillStudyTable::CSkillStudyTable() : CFlexiExcelTable(kSkillStudyTable.colCount, kSkillStudyTable.idCol)
{
    DeclareColumns(*this, kSkillStudyTable.runs);
}
CSkillStudyTable::~CSkillStudyTable() = default;

CAttrExForSkillTable::CAttrExForSkillTable() : CFSDExcelTable(kAttrExForSkillTable.colCount, kAttrExForSkillTable.idCol)
{
    DeclareColumns(*this, kAttrExForSkillTable.runs);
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
