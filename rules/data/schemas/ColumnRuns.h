#pragma once
// Column declarations of the game data tables as compact lists of runs: each run gives a
// range of columns, their value type and their default, in the order of the columns.
//
//   constexpr SColumnRun kColumns[] = {U(0, -1), S(1, "-1"), I(2, 5, 0), Rep(6, 9, 2), I(6, 0), I(7, -1)};
//   static_assert(ColumnRunsValid(kColumns, 10));
//   DeclareColumns(*this, kColumns);
//
// Rep(first, last, span) repeats the pattern of the runs after it, which cover the first
// `span` columns of the range, over the whole range (here: 6 and 8 int 0, 7 and 9 int -1).

#include <cstddef>
#include <cstdint>
#include <span>

class CFSDExcelTable;

namespace kvschema
{
enum class ColType : uint8_t
{
    Int,
    DWord,
    Float,
    Int64,
    Text,
    Repeat,
};

struct SColumnRun
{
    int first = 0;
    int last = 0;
    ColType type = ColType::Int;
    int64_t num = 0;             // default of an integer run (a DWORD keeps the low 32 bits)
    float real = 0.0f;           // default of a float run
    const char* text = nullptr;  // default of a text run
    int span = 0;                // Repeat: columns of one pass of the pattern
};

constexpr SColumnRun I(int first, int last, int32_t def)
{
    return {first, last, ColType::Int, def, 0.0f, nullptr, 0};
}
constexpr SColumnRun I(int col, int32_t def)
{
    return I(col, col, def);
}
// -1 stands for 0xFFFFFFFF, as in the column lists.
constexpr SColumnRun U(int first, int last, int64_t def)
{
    return {first, last, ColType::DWord, def, 0.0f, nullptr, 0};
}
constexpr SColumnRun U(int col, int64_t def)
{
    return U(col, col, def);
}
constexpr SColumnRun F(int first, int last, float def)
{
    return {first, last, ColType::Float, 0, def, nullptr, 0};
}
constexpr SColumnRun F(int col, float def)
{
    return F(col, col, def);
}
constexpr SColumnRun L(int col, int64_t def)
{
    return {col, col, ColType::Int64, def, 0.0f, nullptr, 0};
}
constexpr SColumnRun S(int first, int last, const char* def)
{
    return {first, last, ColType::Text, 0, 0.0f, def, 0};
}
constexpr SColumnRun S(int col, const char* def)
{
    return S(col, col, def);
}
constexpr SColumnRun Rep(int first, int last, int span)
{
    return {first, last, ColType::Repeat, 0, 0.0f, nullptr, span};
}

// True when the runs cover the columns 0 to colCount - 1 in order, each once, and every
// repeated pattern is well formed.
constexpr bool ColumnRunsValid(std::span<const SColumnRun> runs, int colCount)
{
    int next = 0;
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const SColumnRun& run = runs[i];
        if (run.first != next || run.last < run.first) return false;
        if (run.type == ColType::Text && !run.text) return false;
        if (run.type == ColType::Repeat)
        {
            if (run.span <= 0 || (run.last - run.first + 1) % run.span != 0) return false;
            int member = run.first;
            while (member < run.first + run.span)
            {
                if (++i >= runs.size()) return false;
                const SColumnRun& m = runs[i];
                if (m.type == ColType::Repeat || m.first != member || m.last < m.first) return false;
                if (m.type == ColType::Text && !m.text) return false;
                member = m.last + 1;
            }
            if (member != run.first + run.span) return false;
        }
        next = run.last + 1;
    }
    return next == colCount;
}

// Registers every column of the runs on `table` with its type and default, then sets the
// row data size. The runs must be valid for the table's column count.
void DeclareColumns(CFSDExcelTable& table, std::span<const SColumnRun> runs);
}  // namespace kvschema
