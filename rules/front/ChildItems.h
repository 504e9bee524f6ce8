#pragma once
// The items among the children of an object or an item panel.

#include <vector>

#include "rules/front/KVChildren.h"

class CKVItem;

// In child order; children that are no item are left out.
std::vector<CKVItem*> ChildItems(const CKVChildren& holder);
// Their object IDs, for walks that may move or destroy items: resolve each ID again.
std::vector<int> ChildItemIDs(const CKVChildren& holder);
