#pragma once
// Counting what a person carries.

class CKVItem;
class CKVObject;
class CKVPlayer;

// The first item of that Excel ID: for a player in panels 0, 1, 2, 3, 12, 13, 15, its bag
// pages and 37 (ascending), for a person in 1, 2, 3, 0, 12, 13, 15, 37, for another object
// among its inventory; null for an Excel ID below 1 or a null object.
CKVItem* FindItemByExcelID(int excelID, CKVObject* object);
// The summed stack counts (attribute 97) of the items of that Excel ID in the bags, depot
// pages, cursor, equipment and their groups (the depot pages left out with skipDepot); 0 for
// an Excel ID below 1 or an object that is no person.
int GetItemNumByExcelID(int excelID, CKVObject* object, int skipDepot);
// The ghosts held by the player's stackable items (panels 1 and 2 as the player expands
// them) of that Excel ID; 0 for null.
int GetPlayerGhostNum(CKVPlayer* player, int excelID);

// The new-server experience rate of a kill shared by these persons: the configured rate when
// the switch is on, the local minute lies in the window (both ends included) and at least the
// least number of them (no ghost carriers) are below the level; else 1.0.
float NewServerActivity(CKVObject** persons, int count);
// The profession's name at its stage (a stage above 1 counts as 1); "未知" for another
// profession.
const char* GetProfessionName(int profession, int stage);

// least forms (GM commands)
// The first player of the player list whose alias equals the alias exactly; null when none.
// The second argument is not read.
CKVPlayer* FindPlayerByAlias(const char* alias, int a2);
// Makes the stage the player's profession level and starts the character again at level 1;
// the old stage.
int ChangeProLevel(CKVPlayer* player, int stage);

// least forms (GM commands on players and servers)
// The first player of the player list whose wide name equals the name exactly; null when
// none. The second argument is not read.
CKVPlayer* FindPlayerByName(const char16_t* name, int a2);
