#pragma once
// The typed object ID lists kept beside gpKVObjList: every room, every person (players
// included), the summoned persons (person types 3, 4, 5 and 7) and every player, each in
// creation order. An entry is an object ID; it may outlive its object, so walkers resolve
// every ID before they use it.

#include "brelix/DMList.h"

class CKVObject;

// A list of object IDs with one cursor node that survives between walks; removing the
// cursor's node clears the cursor.
class CKVObjIDList : public CDMList<int>
{
public:
    // Removes the first node holding the ID (nothing when absent).
    void RemoveID(int id);
    // Every node freed, count 0, cursor cleared.
    void Clear();

    POSITION m_posCursor = nullptr;
};

extern CKVObjIDList gRoomList;
extern CKVObjIDList gPersonList;
extern CKVObjIDList gSummonPersonList;
extern CKVObjIDList gPlayerList;

// Appends the object's ID to the lists of its type: a room (100) to the room list; a
// person (102) or player (103) to the person list, a player also to the player list, a
// person of person type 3, 4, 5 or 7 to the summon list. Other objects enter none.
void AddObjectToIDLists(const CKVObject* object);
// Takes the object's ID out of every list it entered.
void RemoveObjectFromIDLists(const CKVObject* object);
// Empties the four lists and their cursors.
void ClearObjectIDLists();
