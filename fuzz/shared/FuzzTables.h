#pragma once
// Data tables for the table targets and their seed generator: a base table whose rows own
// heap text, and the typed and flexible table schemas a seed picks by index.

#include <memory>
#include <string>

#include "base/tables/ExcelTableItem.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/FSDExcelTable.h"

namespace kvfuzz
{
// A base-table row: ID, a text that lives on the heap, a value and a rate.
// Binary record: ID u32, text length u32, text, value i32, rate f32.
struct SNameRow : SExcelTableItem
{
    std::string name;
    int32_t nValue = 0;
    float fRate = 0;

    void InitFromExcelTable(const CExcelTextTable* table, int row) override;
    void BinSerialize(CBXArchive& ar) override;
};

class CNameTable : public CExcelTableMng
{
public:
    ~CNameTable() override;
    SExcelTableItem* NewItemArray(DWORD count, DWORD& stride) const override;
    void DeleteItemArray(SExcelTableItem* rows, DWORD count) const override;
    void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const override;

    const SNameRow* Row(DWORD index) const { return static_cast<const SNameRow*>(GetItemByIndex(index)); }
};

// Typed table schemas (index: what the first input byte of a typed-table seed names).
//   0  CFSDExcelTable: DWORD ID, int 0, float -1, int64 0, int 7 (ID column 0)
//   1  CFSDExcelTable: 40 int columns, defaults 0..39 (ID column 0), past the 8-lane checks
//   2  CFlexiExcelTable: DWORD ID, text "", int 3, text "def", float 0.5 (ID column 0)
//   3  CFlexiExcelTable: three text columns, no ID column
//   4  CFSDExcelTable: one int64 column, no ID column
// Append new schemas at the end: committed seeds name theirs by index.
inline constexpr int kTypedSchemaCount = 5;
std::unique_ptr<CFSDExcelTable> MakeTypedTable(int schema);
// Whether the schema's table is a CFlexiExcelTable.
bool IsFlexiSchema(int schema);
}  // namespace kvfuzz
