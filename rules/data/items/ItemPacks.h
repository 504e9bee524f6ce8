#pragma once
// Drop packs ("DropItemGroup_001" rows): opening a pack to one item ID, and dropping the
// items of a dead person's packs into a room.

class CKVObject;

// The item ID a pack (or an item ID, returned as it is) opens to: one of the pack's valid
// entries at random, nested packs opened in turn. -1 past depth 30, for IDs 0 and -1, an
// unknown ID, a pack without a row or without valid entries. Callers start at depth 1.
int ExpandItemPack(int id, int depth);

// Drops the items of `n` packs (counts[i] items of packs[i]) into the room for a dead person
// (type 102 or 103): each item created with random wear and its effects by odds, listed, put
// into the room; a player killer gets the pick-up priority; the items with the highest
// precious value (attribute 78) are protected; the host hears 1003 and 1008 of each item.
void DropPackItemsToRoom(const int* packs, const int* counts, int n, CKVObject* dead, CKVObject* room,
                         CKVObject* killer);
