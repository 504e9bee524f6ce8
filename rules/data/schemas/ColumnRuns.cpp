#include "rules/data/schemas/ColumnRuns.h"

#include "rules/data/FSDExcelTable.h"

namespace column_runs
{
namespace
{
void DeclareRun(CFSDExcelTable& table, int first, int last, const SColumnRun& v)
{
    switch (v.kind)
    {
        case EColumnKind::Int:
            table.SetIntFields(first, last, v.i);
            break;
        case EColumnKind::DWord:
            table.SetDWORDFields(first, last, v.u);
            break;
        case EColumnKind::Float:
            table.SetFloatFields(first, last, v.f);
            break;
        case EColumnKind::Int64:
            for (int c = first; c <= last; ++c) table.SetInt64Field(c, v.l);
            break;
        case EColumnKind::Text:
            for (int c = first; c <= last; ++c) table.SetStringField(c, v.s);
            break;
        case EColumnKind::Group:
            break;
    }
}
}  // namespace

void DeclareColumns(CFSDExcelTable& table, std::span<const SColumnRun> runs)
{
    size_t k = 0;
    while (k < runs.size())
    {
        const SColumnRun& r = runs[k++];
        if (r.kind != EColumnKind::Group)
        {
            DeclareRun(table, r.first, r.last, r);
            continue;
        }
        // The layout was checked when it was compiled: the group's values follow it.
        const int size = (r.last - r.first + 1) / r.times;
        for (int t = 0; t < r.times; ++t)
            for (int e = 0; e < size; ++e)
            {
                const int col = r.first + t * size + e;
                DeclareRun(table, col, col, runs[k + static_cast<size_t>(e)]);
            }
        k += static_cast<size_t>(size);
    }
    table.UpdateRowDataSize();
}
}  // namespace column_runs
