#pragma once
// The one pool of message items: the host queue's items and the items that the command
// central creates and deletes.

#include "rules/front/DMPtrPool.h"
#include "rules/front/KVMsgItem.h"

extern CDMPtrPool<CKVMsgItem> g_MsgItemPool;
