#pragma once
// CExcelTextTable: a tab-separated text table as a spreadsheet exports it.
//
// Grammar: GBK text; lines end in LF or CRLF (a last line may lack its line end); cells
// are separated by tabs. A cell that starts with '"' is quoted: it runs to the next '"'
// that is not doubled, may hold tabs and line ends, and "" inside stands for one '"';
// characters between the closing quote and the next tab or line end are kept as they
// are. Row and column numbers count from 0 over the data rows, after the header lines.
//
// Construction options:
// - bSkipBlankLines: a line whose cells are all empty is not a row;
// - bTrimCells: spaces and tabs at both ends of an unquoted cell are removed (quote a
//   cell to keep them).
//
// Reader options of ReadExcelTable:
// - nHeaderLines: that many lines at the top are header lines, not rows; the first of
//   them names the columns (GetColName, FindCol). 0 or negative: no header.
// - nMaxCols: cells past that many columns are dropped. Negative: no limit.
//
// Typed cell reads take a default, given for a missing cell, an empty cell and a cell
// where no number starts. Numbers read as in the ini files: leading blanks skipped,
// optional sign, decimal digits, reading stops at the first other character ("12ab" and
// "12.0" give 12); the unsigned types take negative values down to the signed minimum
// with their bits ("-1" gives 0xFFFFFFFF); floats in the C locale with an optional
// exponent; a value outside the type's range, "inf" and "nan" give the default.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brelix/KVString.h"
#include "win32/types.h"

class CExcelTextTable
{
public:
    explicit CExcelTextTable(int bSkipBlankLines = 1, int bTrimCells = 1);

    // Reads the file at `path` (a system path), replacing what the table held. Non-zero
    // when read (an empty file gives no rows); 0 when the file cannot be read, and the
    // table is then empty.
    int ReadExcelTable(const char* path, int nHeaderLines, int nMaxCols);
    // As ReadExcelTable over bytes in memory.
    int ReadExcelTableFromBuffer(const void* data, size_t size, int nHeaderLines, int nMaxCols);
    // Empties the table and frees its memory.
    void Reset();

    int GetMaxLn() const { return static_cast<int>(m_rowStart.empty() ? 0 : m_rowStart.size() - 1); }
    int GetRowCount() const { return GetMaxLn(); }
    // The most cells any row has.
    int GetMaxCol() const { return m_maxCols; }
    int GetColCount() const { return m_maxCols; }
    // Cells of one row; 0 outside the table.
    int GetColCount(int row) const;

    // Text of a cell; null when the row or the column is outside the table.
    const char* GetCell(int row, int col) const;
    // Name of a column from the first header line; null when there is none.
    const char* GetColName(int col) const;
    // First column whose header name equals `name`; -1 when none.
    int FindCol(const char* name) const;

    // Each stores the cell's value and returns 1, or stores the default and returns 0.
    int Get(int row, int col, DWORD& out, DWORD def) const;
    int Get(int row, int col, int32_t& out, int32_t def) const;
    int Get(int row, int col, float& out, float def) const;
    int Get(int row, int col, double& out, double def) const;
    int Get(int row, int col, int64_t& out, int64_t def) const;
    int Get(int row, int col, uint64_t& out, uint64_t def) const;
    // Copies the cell (or the default, "" for null, when the cell is missing or empty)
    // into buf: at most size - 1 bytes, never half a GBK character, always terminated.
    int Get(int row, int col, char* buf, int size, const char* def) const;
    int Get(int row, int col, CKVString& out, const char* def) const;

private:
    const char* Cell(int row, int col) const;  // null for a missing or empty cell
    // Splits the text held in m_text from `begin` into rows and cells, in place.
    int Parse(size_t begin, int nHeaderLines, int nMaxCols);

    int m_bSkipBlankLines;
    int m_bTrimCells;
    std::string m_text;                // the file, cells terminated in place
    std::vector<uint32_t> m_cells;     // offset of each cell's text in m_text
    std::vector<uint32_t> m_rowStart;  // first cell of each row, then the cell count
    std::vector<uint32_t> m_header;    // offsets of the column names
    int m_maxCols = 0;
};
