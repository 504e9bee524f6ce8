#pragma once
// The effect attribute line and small item lookups the item windows share.

#include <cstdint>

class CExcelTableMng;
class CKVStringW;
struct SPDItem;

// Columns 1, 3, 4 and 5 of an effect's row of the sub-effect table: what the effect value
// calculation takes besides the level and the point.
struct SSubEffectParams
{
    int c1 = 0;
    float c3 = 0.0f;
    float c4 = 0.0f;
    int c5 = 0;
};
// False, `out` untouched, without the table or a row of the effect id.
bool ReadSubEffectParams(int effectID, SSubEffectParams& out);

// One attribute line from a row of the effect text table: name, signed value and unit.
// Always 1.
int FormatEffectAttribText(CExcelTableMng* table, int row, float value, CKVStringW& out);
// The grid effect type of the item's shape; 0 without a shape.
int GetItemBackIconID(int32_t itemId);
// The grade text: texts 24387 down to 24381 for grades 23 to 29 (clamped).
const char16_t* GetItemGradeText(int grade);
// The kind text of an item: column 89 of its row, else the text of its id block; or null.
const char16_t* GetItemKindText(int32_t itemId);
// Where the player has an item of this id: 0 worn and usable, 1 held but not counted, 2
// missing. The first match is copied into `out` when given.
int GetSuitMemberState(int32_t itemId, SPDItem* out);
// 0 for null or an item without a table row; else 1 unless bit 1 (bound) of its binding flags
// (its own byte when 1-199, else column 21) is set.
int IsItemTradable(const SPDItem* item);
