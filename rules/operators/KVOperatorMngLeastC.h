#pragma once
// Names of other rules that the compound calls, declared as their rules name them.

#include "brelix/KVString.h"

class CKVItem;

// The description of the item's additional-effect slots 16-23, one line each; 1.
int BuildItemAddEffectText(CKVItem* item, CKVStringW& out);
