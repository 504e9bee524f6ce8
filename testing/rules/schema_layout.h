#pragma once
// The column layouts the schema tests write, one entry per run of columns:
// "0-2 i=-1; 3-10 (f=0 s=empty)x4; 11 u=-1" (i int, u DWORD, f float, l 64-bit, s text; a
// text default is written as is, "empty" or in quotes). ExpandLayout gives one expected
// column each; ExpectCellReadsDefault checks that a cell reads its column's default.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/tables/TableItemValueType.h"
#include "rules/data/FSDExcelTable.h"
#include "rules/data/FlexiExcelTable.h"

namespace schema_layout
{
struct SExpectedColumn
{
    char type;
    std::string def;  // as written; s=empty is ""
};

inline std::vector<std::string> Split(const std::string& text, const std::string& sep)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    for (size_t next; (next = text.find(sep, pos)) != std::string::npos; pos = next + sep.size())
        parts.push_back(text.substr(pos, next - pos));
    parts.push_back(text.substr(pos));
    return parts;
}

inline SExpectedColumn ParseCell(const std::string& token)
{
    std::string def = token.substr(2);
    if (def == "empty") def.clear();
    if (def.size() >= 2 && def.front() == '"') def = def.substr(1, def.size() - 2);
    return {token[0], def};
}

// One entry per column; a layout that skips or overlaps a column fails the test.
inline std::vector<SExpectedColumn> ExpandLayout(const std::string& layout)
{
    std::vector<SExpectedColumn> cols;
    for (const std::string& entry : Split(layout, "; "))
    {
        const size_t space = entry.find(' ');
        const std::vector<std::string> range = Split(entry.substr(0, space), "-");
        const int first = std::stoi(range[0]);
        const int last = std::stoi(range.back());
        EXPECT_EQ(first, static_cast<int>(cols.size())) << entry;
        const std::string kinds = entry.substr(space + 1);
        std::vector<SExpectedColumn> group;
        int times = 0;
        if (kinds[0] == '(')
        {
            const size_t close = kinds.find(")x");
            for (const std::string& token : Split(kinds.substr(1, close - 1), " ")) group.push_back(ParseCell(token));
            times = std::stoi(kinds.substr(close + 2));
        }
        else
        {
            group.push_back(ParseCell(kinds));
            times = last - first + 1;
        }
        EXPECT_EQ(static_cast<int>(group.size()) * times, last - first + 1) << entry;
        for (int t = 0; t < times; ++t) cols.insert(cols.end(), group.begin(), group.end());
    }
    return cols;
}

inline TABLE_ITEM_VALUE_TYPE TypeOf(char type)
{
    switch (type)
    {
        case 'i':
            return TIVT_INT;
        case 'u':
            return TIVT_DWORD;
        case 'f':
            return TIVT_FLOAT;
        case 'l':
            return TIVT_INT64;
        case 's':
            return TIVT_STRING;
    }
    return TIVT_NONE;
}

// The cell at (row, col) is found and reads the expected column's default.
inline void ExpectCellReadsDefault(CFSDExcelTable& t, int row, int col, const SExpectedColumn& e)
{
    SCOPED_TRACE("column " + std::to_string(col) + " " + e.type + "=" + e.def);
    switch (e.type)
    {
        case 'i':
        {
            int v = 12345;
            EXPECT_EQ(t.GetIntValue(row, col, v, 12345), 1);
            EXPECT_EQ(v, std::stoi(e.def));
            break;
        }
        case 'u':
        {
            DWORD v = 12345;
            EXPECT_EQ(t.GetDWORDValue(row, col, v, 12345), 1);
            EXPECT_EQ(v, static_cast<DWORD>(std::stoll(e.def)));
            break;
        }
        case 'f':
        {
            float v = 12345.0f;
            EXPECT_EQ(t.GetFloatValue(row, col, v, 12345.0f), 1);
            EXPECT_EQ(v, std::stof(e.def));
            break;
        }
        case 'l':
        {
            int64_t v = 12345;
            EXPECT_EQ(t.GetInt64Value(row, col, v, 12345), 1);
            EXPECT_EQ(v, std::stoll(e.def));
            break;
        }
        case 's':
        {
            auto* flexi = dynamic_cast<CFlexiExcelTable*>(&t);
            ASSERT_NE(flexi, nullptr);
            const char* text = flexi->GetString(row, col);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::string(text), e.def);
            break;
        }
        default:
            ADD_FAILURE() << "unknown type " << e.type;
    }
}
}  // namespace schema_layout
