#include "rules/data/StringField.h"

#include <cstring>

#include "base/tables/ShareTableHelper.h"
#include "brelix/ExcelTextTable.h"
#include "rules/data/FlexiExcelTable.h"

CStringField::CStringField(const char* def) : m_strDefault(def) {}

int CStringField::GetInt(int& out, const uint8_t* stored) const
{
    std::memcpy(&out, stored, 4);
    return 1;
}

int CStringField::GetDefaultInt(int&) const
{
    return 0;
}

int CStringField::ReadFromExcelTable(const CExcelTextTable* table, int row, int col, uint8_t* dest) const
{
    if (!table || !dest) return 0;
    char cell[kCellChars];
    table->Get(row, col, cell, kCellChars, m_strDefault.c_str());
    if (std::strcmp(cell, m_strDefault.c_str()) == 0) return 0;
    auto* flexi = dynamic_cast<CFlexiExcelTable*>(CShareTableHelper::m_pShareTable);
    if (!flexi) return 0;
    const int index = flexi->AddPoolString(cell);
    std::memcpy(dest, &index, 4);
    return 1;
}
