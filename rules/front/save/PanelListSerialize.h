#pragma once
// Item entries of the character file and the panel lists built from them: the template ID a
// record stores, the entry writer and reader, clearing a panel before it is read (lost items
// logged), the per-panel lists with their maximums, the legacy bag list, and the special
// bag's rule against a second full stack.

#include "rules/front/save/LoadFileType.h"
#include "win32/types.h"

class CBXArchive;
class CKVChildren;
class CKVItem;
class CKVPerson;
class CKVPlayer;
struct SKVPersonSubEffect;

// The position fields that follow an entry's body.
enum ESaveItemEntryPos : int
{
    SAVE_ITEM_POS_COLUMN_ROW = 0,  // column (attribute 39) and row (attribute 40)
    SAVE_ITEM_POS_COLUMN = 1,      // column only
    SAVE_ITEM_POS_NONE = 2,        // nothing after the body
};

// One entry read.
struct SSaveItemEntry
{
    CKVItem* pItem = nullptr;  // the item made, its body read; null when it could not be made
    DWORD dwExcelID = 0;       // the template ID, converted
    int nColumn = 0;           // 0 when the entry has none
    int nRow = 0;
};

// The template ID stored for an item: attribute 3, or attribute 100 (the lost ID) for the
// placeholder of "ItemInvalidExcelID".
int GetSaveItemExcelID(const CKVItem* item);
// Template IDs of records older than 1018 mapped to their current ones (220023-220042,
// 222023-222042 and 220323-220342 gain 130000).
DWORD ConvertSaveItemExcelID(DWORD excelID, DWORD version);

// Writes the entry of object `objectID`: template ID, body, positions. An ID that names no
// item is written as `missingID`, the body of an empty item and 0 for each position, and
// `invalidMessage` (one %d: the object ID; category 0xE0010016) is logged. 1, or the result
// of a body that failed to write (nothing logged).
int WriteSaveItemEntry(CBXArchive& ar, int objectID, ESaveItemEntryPos pos, DWORD missingID,
                       const char* invalidMessage);

// Reads one entry: the template ID (converted below `version` 1018), the item made from its
// table row as a loaded item (listed), its body, its positions. When the item cannot be
// made, the body goes through an empty item, the positions are dropped, `createFailMessage`
// (one %d: the template ID; category 0xE0010015) is logged unless null, `entry.pItem` stays
// null and the result is that of the empty read. A made item whose body fails is freed and
// the body's result returned. A short read frees the item made and passes the exception on.
int ReadSaveItemEntry(CBXArchive& ar, DWORD version, ESaveItemEntryPos pos, const char* createFailMessage,
                      SSaveItemEntry& entry);
// Frees an item made while reading (and the inlaid items it made).
void FreeSaveLoadItem(CKVItem* item);

// Puts a read item into a holder's panel list: appended child, parent the holder,
// attributes 108 (panel), 39 (column) and 40 (row).
void PutSaveItemIntoPanel(CKVPerson* holder, CKVChildren* panel, int panelNo, CKVItem* item, int column, int row);

// Empties a list before it is read: every child that names an item is logged to the lost-item
// log with the player's user ID, `panelNo`, the template ID and the GUID, and deleted; then
// the list is cleared.
void ClearSaveLoadPanel(CKVPlayer* player, CKVChildren* panel, int panelNo);
// The same for the player's panel; nothing when the player lacks it.
void ClearSaveLoadPanel(CKVPlayer* player, int panelNo);

// The most entries a panel list carries: 60 for panels 1 and 32, 144 for 33, 20 for 34, 12
// for 37, 30 for 47, 16 for 49, 10 for any other.
int GetPanelListMax(int panel);
// Writes or reads one panel list by the archive's direction: 1, -103 for a list read longer
// than the panel's maximum (not tested in `LOAD_FILE_TYPE_BY_NAME`), or the result of a
// failed item body. A list longer than the maximum is written cut to it, with a log line.
int SerializePanelList(CBXArchive& ar, CKVPlayer* player, int panel, DWORD version, ENUM_LOAD_FILE_TYPE type);
// The legacy bag list: written as count 0; read from 1067 as one dropped word, before as
// entries of the older item format read and discarded. Results as SerializePanelList.
int SerializeOldBagList(CBXArchive& ar, CKVPlayer* player, int panel, DWORD version, ENUM_LOAD_FILE_TYPE type);

// 1 when the special bag may hold only one full stack of the template ID.
int IsSpecialBagSingleStackID(DWORD excelID);
// Whether the player's special bag already holds a full stack of the template ID: 0 no,
// 1 yes, 2 yes and the ID is one of the single-stack IDs (logged; the entry is dropped).
int CheckSpecialBagDuplicate(CKVPlayer* player, DWORD excelID);

// Reads one person sub-effect of the record in the layout of its section tag (1002 and up):
// the source from 1007, the damage ID from 1003, a 32-bit condition mask from 1006.
void ReadSaveRecordSubEffect(CBXArchive& ar, DWORD tag, SKVPersonSubEffect& effect);
