#pragma once
// The effects that a worn item's promotion star level grants its player.

class CKVItem;
class CKVPlayer;

// Puts on the star-level effects of the item ("StoneLevelDamage" rows of its equipment kind,
// attribute 5, and its star level: every non-empty pair of every matching row, in order),
// then the promotion bonus. Nothing for a null player or item or an item of star level 0.
void AddEffectToPlayer(CKVPlayer* player, CKVItem* item);
// Takes them off again, then removes the promotion bonus.
void SubEffectToPlayer(CKVPlayer* player, CKVItem* item);
