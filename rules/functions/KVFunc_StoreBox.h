#pragma once
// Look-ups of the "StoreBoxGoods" table: column 0 the goods level, 1 the item's Excel ID,
// 2 and 3 the two odds.

// The number of lines of the table; 0 without it.
int GetStoreBoxGoodsMaxLine();
// The four columns of the line: 1, or 0 (nothing written) without the table or line.
int GetStoreBoxGoods(int line, int& level, int& excelID, int& oddsA, int& oddsB);
// The goods level of the first line with that Excel ID: the level, also written out; -1,
// with nothing written, when no line has it.
int GetGoodsLvById(int excelID, int& level);
