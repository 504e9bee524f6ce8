#include "datakit/SkillSideTables.h"

#include "rules/data/FSDExcelTable.h"
#include "rules/data/schemas/ColumnRuns.h"

namespace datakit::detail
{
namespace
{
using namespace column_runs;

constexpr auto kPoison = TableLayout(6, -1, {Cols(0, 0, I(-1)), Cols(1, 4, F(0)), Cols(5, 5, I(-1))});
constexpr auto kSkillLimit = TableLayout(2, -1, {Cols(0, 1, I(-1))});

template <class Layout>
std::unique_ptr<CExcelTableMng> MakeTable(const Layout& layout)
{
    auto table = std::make_unique<CFSDExcelTable>(layout.colCount, layout.idCol);
    DeclareColumns(*table, layout.runs);
    return table;
}
}  // namespace

std::unique_ptr<CExcelTableMng> MakePoisonTable()
{
    return MakeTable(kPoison);
}

std::unique_ptr<CExcelTableMng> MakeSkillLimitTable()
{
    return MakeTable(kSkillLimit);
}
}  // namespace datakit::detail
