#pragma once
// Loading data tables in tests: a table read from bytes in memory, and a global table filled
// for one test and emptied at the end. The rows are written as a text table (one header
// line); by default they reach the global through its binary file, as in the game, so that
// its ID index exists.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/tables/ExcelTableMng.h"
#include "brelix/BXMemoryFile.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace kvtest
{
// Reads a table from the bytes of a binary table file.
inline HRESULT ReadTableBytes(CExcelTableMng& table, const Bytes& bytes)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return table.ReadFromVirtualFile(file, "mem");
}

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

// Reads the text rows (keyed by column 0) into the table through a binary file made in
// `dir`, which brings the ID index.
inline void ReadRowsThroughBinary(CExcelTableMng& table, TempDir& dir, const std::string& rows)
{
    const std::string text = dir.WriteFile("rows.txt", "header\n" + rows);
    const std::string bin = dir.File("rows.bin");
    CExcelTableMng::EnableReadBinFile(0);
    ASSERT_EQ(table.ReadFromExcelTextFile(text.c_str(), 0, 1, -1), S_OK);
    ASSERT_EQ(table.Save(bin.c_str()), S_OK);
    CExcelTableMng::EnableReadBinFile(1);
    ASSERT_EQ(table.Read(bin.c_str()), S_OK);
}

// How ScopedTableLoad fills its global: through a binary file (with the ID index) or
// straight from the text table.
enum ETableForm
{
    TABLE_BINARY,
    TABLE_TEXT,
};

template <class T>
class ScopedTableLoad
{
public:
    using EForm = ETableForm;
    static constexpr EForm BINARY = TABLE_BINARY;
    static constexpr EForm TEXT = TABLE_TEXT;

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
            EXPECT_EQ(text.ReadFromExcelTextFile(txt.c_str(), text.GetIDCol(), 1, -1), S_OK);
            EXPECT_EQ(text.Save(bin.c_str()), S_OK);
            CExcelTableMng::EnableReadBinFile(1);
            m_global.Reset();
            EXPECT_EQ(m_global.Read(bin.c_str()), S_OK);
        }
        CExcelTableMng::EnableReadBinFile(1);
    }
    ~ScopedTableLoad() { m_global.Reset(); }
    ScopedTableLoad(const ScopedTableLoad&) = delete;
    ScopedTableLoad& operator=(const ScopedTableLoad&) = delete;

private:
    TempDir m_dir;
    T& m_global;
};
}  // namespace kvtest
