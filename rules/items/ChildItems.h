#pragma once
// The items among the children of an object or an item panel, and the children's IDs.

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
