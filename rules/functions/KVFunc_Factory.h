#pragma once
// Making and removing rules objects: objects from their prototypes, persons from the NPC
// table, items from the item pool, several objects under one parent; freeing an object and
// destroying it (its children go to its parent).

#include "win32/types.h"

class CKVItem;
class CKVObject;
class CKVRoom;
struct StructCreatePara;

// Creates the object of the prototype that the index names (cut at its last '#' unless a
// '/' follows it). With a scene ID other than 0xFFFFFFFF the object keeps the full index
// and gets the scene as attribute 1 (0 is reported as a damaged save, and goes on). The
// object is listed (under wantedID, or any ID for -1), its room set when it is a person,
// entered in the typed ID lists, then UserCreate, Create (createPara) and Init run in that
// order; a scene ID from 1000 to 99999 starts the timer (scene ID, 60 seconds). Null, with
// nothing left behind, when no prototype makes one or the list refuses it.
CKVObject* newobject(const char* index, int userCreate, int wantedID, CKVRoom* room, const StructCreatePara* createPara,
                     DWORD sceneID = 0xFFFFFFFFu);
// A listed person set up from the NPC row of the index; the host hears of it (message 1002).
// Null, with nothing left behind, when the person cannot be made or listed, or the row gives
// it no alias.
CKVObject* newpersonex(const char* index, int a, int b);
// A new item, created (Create, Init). With `reg` non-zero it is listed in gpKVObjList;
// null when no block can be had or the list refuses it.
CKVObject* newitemex(int reg);
// newitemex before Create and Init: the item block, listed with `reg` non-zero; null as there
// (the error logged).
CKVItem* NewItemBlock(int reg);
// `count` objects of the index under the parent (a person gets the spawn group as attribute
// 42 when it is 0 or more); the last one, or null for a count below 1 or a failed creation.
CKVObject* SetObject(CKVObject* parent, const char* index, int count, int group, const StructCreatePara* createPara);
CKVObject* CreateObject(CKVObject* parent, const char* index);
// Takes the object out of the typed ID lists and the object list and frees it: through its
// prototype's release function when its index names one, else by deleting it (an item goes
// back to the item pool). Null does nothing.
void FreeObject(CKVObject* object);
// 0 for null or when OnDestroy refuses. A monster first leaves its master's count and, when
// announced (attribute 104), every client's radar (pack 13375) and its room's radar list.
// The children then move to the object's parent (or lose their parent when it has none),
// the object leaves its parent and is freed: 1.
int DestroyObject(CKVObject* object);
// A summoned beast of the summon table ID for the master at (x, y) (both above 0): made in
// the master's room, announced (1002, 1037) and, with a lifetime (attribute 132, seconds),
// queued to die after it. 1, or 0 after a logged failure.
int CreateSummonSys(CKVObject* master, int npcExcelID, float x, float y);
// The NPC and player set-ups from their table rows (the last two arguments are not used).
void PersonAttrEx(CKVObject* person, const char* index, int a, int b);
void PlayerAttrEx(CKVObject* person, const char* index);

class CKVPlayer;
// `count` draws of an item of the table ID born in the room at the holder's place: each draw
// of rand() mod 2 below the threshold (2; by the player's drop mode 1 for mode 1) makes one.
// The float form sets the wear to the maximum times the rate (above 1 as 1, rounded; a
// negative rate keeps the table wear); the int form sets the wear (below 1 as 0, at most the
// maximum; negative keeps it). A player gets the pick-up priority. -1 for a missing room,
// holder or host, or an item that cannot be made; 0 in drop mode 2; else 1.
int BirthItemToRoom(CKVRoom* room, CKVObject* holder, int excelID, int count, float wear, CKVPlayer* player,
                    const int* effect);
int BirthItemToRoom(CKVRoom* room, CKVObject* holder, int excelID, int count, int wear, CKVPlayer* player,
                    const int* effect);
