#pragma once
// Counting what a person carries.

class CKVObject;
class CKVPlayer;

// The summed stack counts (attribute 97) of the items of that Excel ID in the bags, depot
// pages, cursor, equipment and their groups (the depot pages left out with skipDepot); 0 for
// an Excel ID below 1 or an object that is no person.
int GetItemNumByExcelID(int excelID, CKVObject* object, int skipDepot);
// The ghosts held by the player's stackable items (panels 1 and 2 as the player expands
// them) of that Excel ID; 0 for null.
int GetPlayerGhostNum(CKVPlayer* player, int excelID);
