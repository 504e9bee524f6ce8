#pragma once
// Counting what a person carries.

#include <vector>

#include "win32/types.h"

class CKVItem;
class CKVObject;
class CKVPerson;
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

// ---- role rules ----
// 13523 {panel, p1, p2} with the body to the player's client; panel 74 first puts the player
// in state 10.
void OpenPlayerPanel(CKVPlayer* player, int panel, WORD p1, WORD p2, const void* data, int length);
// The item at the equipment position 0-16 (panel 3), null otherwise; its Excel ID or -1.
CKVItem* GetPlayerEquipPosItem(CKVPerson* person, int position);
int GetEquipPosItemExcelID(CKVPerson* person, int position);
// The weapon state of the usable weapons at positions 5 and 4; -1 for no person.
int GetPersonUseWeaponState(CKVPerson* person);
// The player's praises; 0, 0 and -1 for no player or an ID of -1.
int AddPlayerPraise(CKVPlayer* player, DWORD id, DWORD textID, DWORD infoID, int minutes, int npcExcelID, int addValue,
                    float mulValue);
int IsHavePlayerPraise(CKVPlayer* player, DWORD id);
int GetPlayerPraiseTime(CKVPlayer* player, DWORD id);
// ChangeRoomEx to the home city of the player's nation (0-2).
void SendPlayerMyselfCity(CKVPlayer* player);
// 1 when the NPC's nation is -1 or 3 or the player's.
int CheckIfCanInquiry(CKVPerson* npc, CKVPlayer* player);
// Uses up one of the transfer item's stack (the last one deletes it with its lost-item line),
// then resends the panel.
void DoTransferLogic(CKVPlayer* player, CKVItem* item, int panel);
// The first listed player with exactly that alias or name; the second argument is not read.
CKVPlayer* FindPlayerByAlias(const char* alias, int unused);
CKVPlayer* FindPlayerByName(const char16_t* name, int unused);
// The first listed person or player with exactly that index (of that scene when it is 0 or more).
CKVPerson* FindPersonByIndex(const char* index, int sceneID);
// The object IDs of the players in the room with that object ID, in player-list order.
void GetAllPlayerInScene(std::vector<int>& out, int roomObjectID);
// A new nation: prestige x 0.8, praises given, friends and team cleared; the old nation.
int ChangeCountry(CKVPlayer* player, int nation);
// A new profession stage from level 1 with the start attributes and no skills; the old stage.
int ChangeProLevel(CKVPlayer* player, int stage);
