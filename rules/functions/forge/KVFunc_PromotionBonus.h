#pragma once
// The bonus that a worn item's promotion stars give its player.

class CKVItem;
class CKVPlayer;

// Adds (add 1) or removes (any other value) the bonus of `star` stars of the worn item, by its
// equipment kind (attribute 5): kinds 1-5 on float attribute 213, 6-27 on 212, 40 on 214,
// half a point a star for the halved kinds; then the property notice of that attribute. A
// removal leaves an attribute of exactly 0.0 alone (and sends nothing); there is no clamping.
// Nothing for a null player or item or another kind.
void ChangeData(CKVPlayer* player, CKVItem* item, int add, int star);
