#pragma once
// Column layouts of the data table classes, written as runs of columns in column order:
//
//     using namespace column_runs;
//     constexpr auto kLayout = TableLayout(7, 0, {Cols(0, 0, U(-1)), Cols(1, 5, I(0)), Cols(6, 6, F(-1))});
//
// Cols(a, b, v) declares columns a to b with value v; Group(a, b, n) followed by k values
// declares columns a to b as those k values repeated n times. A layout that skips, overlaps
// or overruns a column does not compile.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "win32/types.h"

class CFSDExcelTable;

namespace column_runs
{
enum class EColumnKind : uint8_t
{
    Int,
    DWord,
    Float,
    Int64,
    Text,
    Group,
};

struct SColumnRun
{
    EColumnKind kind = EColumnKind::Int;
    int first = -1;  // -1 for a value inside a group
    int last = -1;
    int times = 0;  // groups only
    int32_t i = 0;
    DWORD u = 0;
    float f = 0.0f;
    int64_t l = 0;
    const char* s = "";
};

constexpr SColumnRun I(int32_t def)
{
    SColumnRun r;
    r.kind = EColumnKind::Int;
    r.i = def;
    return r;
}
// The default as a 32-bit pattern: U(-1) is 0xFFFFFFFF.
constexpr SColumnRun U(int64_t def)
{
    SColumnRun r;
    r.kind = EColumnKind::DWord;
    r.u = static_cast<DWORD>(def);
    return r;
}
constexpr SColumnRun F(float def)
{
    SColumnRun r;
    r.kind = EColumnKind::Float;
    r.f = def;
    return r;
}
constexpr SColumnRun L(int64_t def)
{
    SColumnRun r;
    r.kind = EColumnKind::Int64;
    r.l = def;
    return r;
}
// Text columns exist on flexible tables only.
constexpr SColumnRun S(const char* def)
{
    SColumnRun r;
    r.kind = EColumnKind::Text;
    r.s = def;
    return r;
}
constexpr SColumnRun Cols(int first, int last, SColumnRun value)
{
    value.first = first;
    value.last = last;
    return value;
}
constexpr SColumnRun Group(int first, int last, int times)
{
    SColumnRun r;
    r.kind = EColumnKind::Group;
    r.first = first;
    r.last = last;
    r.times = times;
    return r;
}

template <size_t N>
struct STableLayout
{
    int colCount;
    int idCol;
    std::array<SColumnRun, N> runs;
};

// Not constexpr: reaching it while a layout is checked stops the compile.
void LayoutDoesNotCoverItsColumns();

// The number of columns the runs declare, or -1 when they skip, overlap or misuse a group,
// or give a text column no default.
constexpr int CoveredColumns(const SColumnRun* runs, size_t n)
{
    int next = 0;
    size_t k = 0;
    while (k < n)
    {
        const SColumnRun& r = runs[k++];
        if (r.first != next || r.last < r.first) return -1;
        if (r.kind == EColumnKind::Text && !r.s) return -1;
        if (r.kind == EColumnKind::Group)
        {
            const int span = r.last - r.first + 1;
            if (r.times <= 0 || span % r.times != 0) return -1;
            const size_t size = static_cast<size_t>(span / r.times);
            if (k + size > n) return -1;
            for (size_t e = 0; e < size; ++e)
            {
                const SColumnRun& v = runs[k + e];
                if (v.first != -1 || v.kind == EColumnKind::Group || (v.kind == EColumnKind::Text && !v.s)) return -1;
            }
            k += size;
        }
        next = r.last + 1;
    }
    return next;
}

template <size_t N>
consteval STableLayout<N> TableLayout(int colCount, int idCol, const SColumnRun (&runs)[N])
{
    if (column_runs::CoveredColumns(runs, N) != colCount || idCol < -1 || idCol >= colCount)
        column_runs::LayoutDoesNotCoverItsColumns();
    STableLayout<N> layout{colCount, idCol, {}};
    for (size_t k = 0; k < N; ++k) layout.runs[k] = runs[k];
    return layout;
}

// Registers every column of the runs with the table's Set*Field operations, then sets the
// row data size. The table was built with the layout's column count.
void DeclareColumns(CFSDExcelTable& table, std::span<const SColumnRun> runs);
}  // namespace column_runs
