#pragma once
// Look-ups of the "StoreBoxGoods" table: column 0 the goods level, 1 the item's Excel ID,
// 2 and 3 the two odds.

#include "win32/types.h"

class CKVPerson;
class CKVPlayer;
class CTOS_CStoreBox;

// The number of lines of the table; 0 without it.
int GetStoreBoxGoodsMaxLine();
// The four columns of the line: 1, or 0 (nothing written) without the table or line.
int GetStoreBoxGoods(int line, int& level, int& excelID, int& oddsA, int& oddsB);
// The goods level of the first line with that Excel ID: the level, also written out; -1,
// with nothing written, when no line has it.
int GetGoodsLvById(int excelID, int& level);

// Look-ups of the "StoreBox" and "StoreKeyBox" tables (client and server).
// The row count of "StoreBox"; 0 without it.
int GetStoreBoxMaxLine();
// Column 0 (box) and 1 (level) of the line: false for a line outside the table.
bool GetStoreBoxIdByLine(DWORD& level, DWORD& boxID, int line);
// Outputs cleared first; the first row of the box gives its level, bind flag and row: true.
bool GetStoreBoxPropById(DWORD boxID, DWORD& level, DWORD& bind, WORD& row);
// The box of the level (untouched when none) and the key rows in order up to the first
// universal one: true when one was found (keyID then its key).
bool GetStoreBoxAndKeyByLv(DWORD level, DWORD& boxID, DWORD& keyID);
// The box's own key (the last matching row) and the first and last universal keys; id, key,
// uniKey1, row and uniRow1 are cleared first, uniKey2 and uniRow2 change only when a second
// universal key exists. True when a universal key exists.
bool GetKeyOrStoreBoxByItemId(DWORD boxID, DWORD& id, DWORD& key, DWORD& uniKey1, DWORD& uniKey2, WORD& row,
                              WORD& uniRow1, WORD& uniRow2);
// The fourteen values of the first "PromotionGiftData" row of the gift (-1 for an unreadable
// cell): 1; 0 for gift 0 or -1 and for an unknown gift (outputs untouched).
int GetPromotionGiftSysData(int giftID, int (&values)[14]);

// Checks of the open-box request (server). Codes: 5 no player, 6 not an available bag, 7 the
// item is not there, 8 the box row does not match, 9 the key does not fit.
bool IsHaveBag(int panel);
bool IsHavePack(CKVPlayer* player, int panel);
bool IsHaveItem(CKVPlayer* player, int objectID, int panel, WORD& code);
// The box and key rows of the request: the key row must be readable and fit the box (or be
// universal), the box item must be the box the request names and the key item the key of the
// key row (or a universal key). keyID is the key item's Excel ID.
bool IsStoreBoxDataRight(DWORD boxID, DWORD level, DWORD keyID, WORD boxRow, WORD keyRow, WORD boxPanel, WORD keyPanel,
                         WORD& code);
// The request's items, rows and target bag, in that order; the failing check leaves its code.
bool IsCanOpenStoreBox(CKVPlayer* player, const CTOS_CStoreBox* request, WORD& code);
// 1 when the person's bags have room for a promotion gift of up to four items.
int IsHavePosByGiftData(CKVPerson* person, int item1, int item2, int item3, int item4);
