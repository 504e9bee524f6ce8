#pragma once
// CStringField: the field object of a text column of a flexible table. A stored value is
// the 4-byte index of the cell's text in the string pool of the table being read.

#include "brelix/KVString.h"
#include "rules/data/FSDExcelTableField.h"

class CStringField : public CFSDExcelTableFieldBase
{
public:
    static constexpr int kCellChars = 520;  // cell buffer, terminator included

    explicit CStringField(const char* def);

    int GetInt(int& out, const uint8_t* stored) const override;
    // Pools a text that differs from the default in the flexible table in
    // CShareTableHelper::m_pShareTable; stores nothing for any other table.
    int ReadFromExcelTable(const CExcelTextTable* table, int row, int col, uint8_t* dest) const override;
    int GetDataSize() const override { return 4; }
    int IsNumeric() const override { return 0; }
    TABLE_ITEM_VALUE_TYPE GetValueType() const override { return TIVT_STRING; }
    // A text default has no pool index.
    int GetDefaultInt(int& out) const override;

    const char* GetDefaultText() const { return m_strDefault.c_str(); }

private:
    CKVString m_strDefault;
};
