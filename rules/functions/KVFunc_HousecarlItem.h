#pragma once
// The hireling record of a hireling item.

class CKVItem;

// Gives a hireling item without a hireling record a freshly constructed one; nothing for a
// null item, another item or an item that has its record.
void KV_InitHousecarlItemLevel(CKVItem* item);
