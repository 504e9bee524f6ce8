#include "rules/front/MsgItemPool.h"

CDMPtrPool<CKVMsgItem> g_MsgItemPool;
