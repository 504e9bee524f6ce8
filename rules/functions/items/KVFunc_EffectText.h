#pragma once
// Texts that describe effect values for the operation logs.

#include <string>

class CFSDExcelTable;
class CKVItem;

// The description of value v by the effect text row (column 2 the text before, column 1 the
// text after, column 3 the value kind, column 4 the absolute flag, column 5 the show-value
// flag): kind 1 as a percentage of v - 1, 2 as v x 0.01, 3 as v x 0.000001; a value within
// 0.005 of a whole number as that number, else with two decimals; "+" before a positive
// value unless absolute. Without the show-value flag only the two texts. 1.
int FormatEffectText(CFSDExcelTable* table, int row, float value, std::u16string& out);
// One line (ended by a line feed) for each additional-effect slot 16-23 of the item whose
// effect has rows in the additional-effect and effect text tables; the text replaces `out`.
void BuildItemAddEffectText(CKVItem* item, std::u16string& out);
