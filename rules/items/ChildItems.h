#pragma once
// The items among the children of an object or an item panel, and the children's IDs; the
// destruction of the items an item holds.

#include <vector>

#include "rules/front/KVChildren.h"

class CKVItem;
class CKVPerson;

// In child order; children that are no item are left out.
std::vector<CKVItem*> ChildItems(const CKVChildren& holder);
// Their object IDs, for walks that may move or destroy items: resolve each ID again.
std::vector<int> ChildItemIDs(const CKVChildren& holder);
// Every child ID in child order, those naming no item too, copied so that a walk may
// change the holder.
std::vector<int> ChildIDs(const CKVChildren& holder);
// The child IDs of the person's item panel; none when the person has no such panel.
std::vector<int> PanelChildIDs(CKVPerson* person, int panel);

// Destroys the items that the item holds, the items they hold first. Destroying an item
// would move them to its parent.
void DestroyHeldItems(CKVItem& item);
// Before an item the person held is destroyed: the gems of its sockets are dropped by the
// person, and any other item it holds (gems of an item without sockets, a gem inlaid in a
// gem) is destroyed, so that none of them is left to the person.
void DropAndDestroyHeldItems(CKVPerson& person, CKVItem& item);
