#pragma once
// Taking stackable items out of a person's panels by count.

class CKVItem;
class CKVPerson;
class CKVPlayer;

// The order in which the player's panels give up items of an Excel ID.
inline constexpr int KV_DELETE_ITEM_PANELS[] = {2, 1, 16, 17, 18, 9, 3, 19, 20, 21, 0, 12, 32, 33, 13, 15, 37};

// Consumes up to `count` pieces of the item (operation log 10026): a larger stack shrinks and
// its client is told; otherwise the whole item goes (lost-item line, then deleted). count
// becomes what is still to remove; a count below 1 becomes 0 and nothing happens.
void DeleteItemFromPerson(CKVItem* item, CKVPerson* person, int& count);
// Removes `count` pieces of the Excel ID from the player's panels in the order above (with
// notify the player's client gets pack 13372 (22, 0, 0xFFFF) {excelID, count} first): the
// number removed; -1 for an object that is no player.
int DeleteItemFromPerson(int excelID, int count, CKVPlayer* player, int notify);
