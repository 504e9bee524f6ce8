#pragma once
// Rows and cells of a query result, as a database driver fills them.
//
// A cell keeps the column's exact bytes (zero bytes included) and whether it was SQL NULL;
// c_str() adds a terminator after the bytes for readers of text columns.

#include <cstdint>
#include <ctime>
#include <list>
#include <string>
#include <vector>

class CDataBaseResultAtom
{
public:
    // What a typed read of the cell found: 0 fine; 1 the target cannot be written; 2 the
    // data cannot be read (a SQL NULL, or text that is not a number or a time); 3 the text
    // is not terminated; 4 the column is too narrow to hold a value (width 1).
    enum ENUM_ATOM_TYPE_CAST_ERROR : int32_t
    {
        ATOM_OK = 0,
        ATOM_CANNOT_WRITE = 1,
        ATOM_CANNOT_READ = 2,
        ATOM_NOT_TERMINATED = 3,
        ATOM_EMPTY = 4
    };

    // A SQL NULL cell.
    CDataBaseResultAtom() = default;
    // A cell holding `size` bytes from `data` (null data with size 0 gives an empty cell).
    CDataBaseResultAtom(const char* data, uint32_t size);

    bool null() const { return m_bNull; }
    uint32_t size() const { return static_cast<uint32_t>(m_Bytes.size()); }
    // The bytes, terminated; "" for a NULL cell.
    const char* c_str() const { return m_Bytes.c_str(); }
    // The text; null for a SQL NULL.
    operator char const*() const { return m_bNull ? nullptr : m_Bytes.c_str(); }
    // The i-th character; throws std::out_of_range ("out_of_range") at or past the end.
    char& operator[](int i);

    // The width of the cell's column as the result declares it (0: not known). Set when the
    // row joins a result.
    uint32_t GetWidth() const { return m_nWidth; }
    void SetWidth(uint32_t width) { m_nWidth = width; }

    // The field check before a read into a target of that kind. The column width decides
    // code 4, so a one-character value of a wider column reads.
    ENUM_ATOM_TYPE_CAST_ERROR CheckTypeCast(const void* target) const;
    // Decimal text into an int, an unsigned or a float; "YYYY-MM-DD hh:mm:ss" into a tm
    // (daylight saving left to the C library; a time that does not parse or lies outside
    // 1900-2100 gives a zeroed tm and code 2); the text itself into a string.
    ENUM_ATOM_TYPE_CAST_ERROR getvalue(int32_t* out) const;
    ENUM_ATOM_TYPE_CAST_ERROR getvalue(uint32_t* out) const;
    ENUM_ATOM_TYPE_CAST_ERROR getvalue(float* out) const;
    ENUM_ATOM_TYPE_CAST_ERROR getvalue(std::tm* out) const;
    ENUM_ATOM_TYPE_CAST_ERROR getvalue(std::string* out) const;

private:
    std::string m_Bytes;
    bool m_bNull = true;
    uint32_t m_nWidth = 0;
};

using CDataBaseResultRow = std::vector<CDataBaseResultAtom>;

class CDataBaseResult
{
public:
    CDataBaseResult() = default;
    // No rows; keeps `fieldNum` and copies that many sizes (zeros when `sizes` is null).
    CDataBaseResult(uint32_t fieldNum, const uint32_t* sizes);

    uint32_t GetFieldNum() const { return m_nFieldNum; }
    // The field widths, null when there are no fields.
    const uint32_t* GetFieldsSize() const { return m_FieldSizes.empty() ? nullptr : m_FieldSizes.data(); }

    // Drops the rows and sets the fields anew (drivers call it before they fill).
    void Reset(uint32_t fieldNum, const uint32_t* sizes);
    // Gives each cell its column's width.
    void AddRow(CDataBaseResultRow row);

    const std::list<CDataBaseResultRow>& GetRows() const { return m_Rows; }
    uint32_t GetRowNum() const { return static_cast<uint32_t>(m_Rows.size()); }

private:
    std::list<CDataBaseResultRow> m_Rows;
    uint32_t m_nFieldNum = 0;
    std::vector<uint32_t> m_FieldSizes;
};
