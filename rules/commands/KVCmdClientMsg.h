#pragma once
// The client's way into the GM command table: a game pack whose message ID is a command ID
// (11001 to 11798) and whose data is the argument text.

class CKVPlayer;

// Runs the command of the pack for the player (made the current player meanwhile) when the
// player's rights reach the command's table right, else tells the player so. The text is
// what the pack holds behind its 10-byte header: at most the length word's data (less the
// trailing sequence number when g_bHPackSequence is 1), the bytes really given and 511
// bytes. The host then hears that the player's message was handled. 1; -1 for a null player
// or a pack shorter than its header.
int KVCmd_ExplainClientGMMsg(CKVPlayer* player, const void* pack, int length);
