#pragma once
// The effects that a worn item's promotion star level grants its player.

class CKVItem;
class CKVPlayer;

// Nothing for a null player or item or an item of star level 0; nothing else is granted yet.
void AddEffectToPlayer(CKVPlayer* player, CKVItem* item);
