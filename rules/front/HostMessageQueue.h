#pragma once
// The host message queue: texts for players and rooms that the host reads and clears once
// per frame. The queue holds items of g_MsgItemPool without owning them.

#include "brelix/DMPtrList.h"
#include "rules/front/KVMsgItem.h"

extern CDMPtrList g_HostMsgList;

// Queues a text for the host: to `target` (>= 0), else to the current player (its index
// as the name, its net ID as the target). Scope 1 carries the room name (the current
// room's index when empty). A text of 1024 characters or more is cut to its first 1014
// bytes; the length is the stored length. An item without a target is not queued and goes
// back at the next KV_ClearMessage. Returns 1 when queued, else 0.
int KV_PushMessage(const char* text, int scope, const char* roomName, int target);

// The first queued item and the ones after it; null at the end (and after it).
CKVMsgItem* KV_FirstMessage();
CKVMsgItem* KV_NextMessage();

// Empties the queue, returns every handed-out item to the free list and trims a free list
// above 150 items to 100.
void KV_ClearMessage();

// Empties the queue, returns every handed-out item and deletes every free item.
void KV_ReleaseMessageQueue();
