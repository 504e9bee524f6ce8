#pragma once
// The effect attribute line and small item lookups the item windows share.

#include <cstdint>

class CExcelTableMng;
class CKVStringW;
struct SPDItem;

// One attribute line from a row of the effect text table: name, signed value and unit.
// Always 1.
int FormatEffectAttribText(CExcelTableMng* table, int row, float value, CKVStringW& out);
// The grid effect type of the item's shape; 0 without a shape.
int GetItemBackIconID(int32_t itemId);
// The grade text: texts 24387 down to 24381 for grades 23 to 29 (clamped).
const char16_t* GetItemGradeText(int grade);
// The kind text of an item: column 89 of its row, else the text of its id block; or null.
const char16_t* GetItemKindText(int32_t itemId);
