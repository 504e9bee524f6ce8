#pragma once
// The player's running statuses told to its client again.

class CKVPlayer;

// Pack 13391 (status, whole seconds left, 1) with up to eight {effect, level, seed} of the
// status for every status with more than 5 s left; then the special states laid again and
// host message 1011 {117, object ID}.
void RoomEntrySendStatuses(CKVPlayer* player);
