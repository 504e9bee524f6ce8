#pragma once
// The current player and room of a rule call.

class CKVPlayer;
class CKVRoom;

// The top of the player stack (CPersonStack), null when empty.
CKVPlayer* ThisPlayer();
// The listed room that is the current player's parent; null when there is no current
// player or its parent is not a listed room.
CKVRoom* ThisRoom();
