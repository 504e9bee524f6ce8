#pragma once
// Fills a global data table for one test and empties it at the end. The rows are written
// as a text table (one header line); by default they reach the global through its binary
// file, as in the game, so that its ID index exists.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/tables/ExcelTableMng.h"
#include "testing/temp_dir.h"

namespace kvtest
{
// A text row of `cols` cells, the given ones filled, the others empty.
inline std::string TableRow(int cols, const std::map<int, std::string>& cells)
{
    std::string line;
    for (int c = 0; c < cols; ++c)
    {
        if (c) line += '\t';
        auto it = cells.find(c);
        if (it != cells.end()) line += it->second;
    }
    return line + "\n";
}

template <class T>
class ScopedTableLoad
{
public:
    enum EForm
    {
        BINARY,
        TEXT,
    };

    ScopedTableLoad(T& global, const std::string& rows, EForm form = BINARY) : m_global(global)
    {
        const std::string txt = m_dir.WriteFile("table.txt", "header\n" + rows);
        CExcelTableMng::EnableReadBinFile(0);
        if (form == TEXT)
        {
            EXPECT_TRUE(SUCCEEDED(m_global.ReadFromExcelTextFile(txt.c_str(), m_global.GetIDCol(), 1, -1)));
        }
        else
        {
            const std::string bin = m_dir.File("table.bin");
            T text;
            EXPECT_TRUE(SUCCEEDED(text.ReadFromExcelTextFile(txt.c_str(), text.GetIDCol(), 1, -1)));
            EXPECT_EQ(text.Save(bin.c_str()), S_OK);
            CExcelTableMng::EnableReadBinFile(1);
            EXPECT_EQ(m_global.Read(bin.c_str()), S_OK);
        }
        CExcelTableMng::EnableReadBinFile(1);
    }
    ~ScopedTableLoad() { m_global.Reset(); }
    ScopedTableLoad(const ScopedTableLoad&) = delete;
    ScopedTableLoad& operator=(const ScopedTableLoad&) = delete;

private:
    kvtest::TempDir m_dir;
    T& m_global;
};
}  // namespace kvtest
