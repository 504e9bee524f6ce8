#pragma once
// Loads a global data table the way the game does: a text table written to a temporary
// folder, saved as a binary file and read back (so the ID column is indexed). The table
// is emptied when the guard goes.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "base/tables/ExcelTableMng.h"
#include "testing/temp_dir.h"

namespace kvtest
{
// One text line of `cols` cells, empty but for those given.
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
class BinaryTable
{
public:
    BinaryTable(T& global, const TempDir& dir, const std::string& name, const std::string& rows) : m_global(global)
    {
        const std::string bin = dir.File(name + ".bin");
        {
            CExcelTableMng::EnableReadBinFile(0);
            T text;
            EXPECT_EQ(text.ReadFromExcelTextFile(dir.WriteFile(name + ".txt", "h\n" + rows).c_str(), -1, 1, -1), S_OK);
            EXPECT_EQ(text.Save(bin.c_str()), S_OK);
            CExcelTableMng::EnableReadBinFile(1);
        }
        m_global.Reset();
        EXPECT_EQ(m_global.Read(bin.c_str()), S_OK);
    }
    ~BinaryTable() { m_global.Reset(); }
    BinaryTable(const BinaryTable&) = delete;
    BinaryTable& operator=(const BinaryTable&) = delete;

private:
    T& m_global;
};
}  // namespace kvtest
