#include "rules/data/schemas/ColumnRuns.h"

#include "rules/data/FSDExcelTable.h"

namespace kvschema
{
namespace
{
// One run placed at the columns first to last.
void DeclareRun(CFSDExcelTable& table, const SColumnRun& run, int first, int last)
{
    switch (run.type)
    {
        case ColType::Int:
            table.SetIntFields(first, last, static_cast<int>(run.num));
            break;
        case ColType::DWord:
            table.SetDWORDFields(first, last, static_cast<DWORD>(run.num));
            break;
        case ColType::Float:
            table.SetFloatFields(first, last, run.real);
            break;
        case ColType::Int64:
            for (int c = first; c <= last; ++c) table.SetInt64Field(c, run.num);
            break;
        case ColType::Text:
            for (int c = first; c <= last; ++c) table.SetStringField(c, run.text);
            break;
        case ColType::Repeat:
            break;
    }
}
}  // namespace

void DeclareColumns(CFSDExcelTable& table, std::span<const SColumnRun> runs)
{
    size_t i = 0;
    while (i < runs.size())
    {
        const SColumnRun& run = runs[i++];
        if (run.type != ColType::Repeat)
        {
            DeclareRun(table, run, run.first, run.last);
            continue;
        }
        // The pattern: the runs that lie in the first pass.
        const size_t begin = i;
        while (i < runs.size() && runs[i].type != ColType::Repeat && runs[i].first < run.first + run.span) ++i;
        if (run.span <= 0) continue;
        for (int shift = 0; run.first + shift <= run.last; shift += run.span)
            for (size_t m = begin; m < i; ++m) DeclareRun(table, runs[m], runs[m].first + shift, runs[m].last + shift);
    }
    table.UpdateRowDataSize();
}
}  // namespace kvschema
