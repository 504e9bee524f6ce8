#include "rules/commands/KvCmdCentral.h"

#include <new>

#include "rules/front/HostMessageQueue.h"
#include "rules/front/MsgItemPool.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/OptCommand.h"
#include "rules/records/RuleHelpers.h"

namespace
{
// Scopes that slot 0 hands to the host queue.
bool IsQueuedScope(int scope)
{
    return scope != MSG_SCOPE_HOST && scope != MSG_SCOPE_SCENE && scope != MSG_SCOPE_ROOM_CHANGE;
}
}  // namespace

CKvCmdCentral::CKvCmdCentral() : m_pKVOperatorMng(new (std::nothrow) CKVOperatorMng) {}

CKvCmdCentral::~CKvCmdCentral()
{
    delete m_pKVOperatorMng;
    m_pKVOperatorMng = nullptr;
}

int CKvCmdCentral::SendMessageA(CKVMsgItem* item)
{
    if (!item) return 0;
    if (IsQueuedScope(item->m_nScope)) return g_HostMsgList.AddTail(item) ? 1 : 0;
    return item->m_nScope == MSG_SCOPE_SCENE ? RunHostCommand(item) : 0;
}

int CKvCmdCentral::SendMessageA(MSG_SCOPE scope, WORD messageID, int* params, int count, const char* text, int target)
{
    CKVMsgItem* item = CreateMessage(scope, messageID, target);
    if (!item) return 0;
    OPT_setIntParams(item->GetOptMsgHeader(), params, count, text);
    return DoSendMessage(item);
}

CKVMsgItem* CKvCmdCentral::NewMsgItem()
{
    return g_MsgItemPool.NewPtr(10);
}

void CKvCmdCentral::DeleteMsgItem(CKVMsgItem* item)
{
    if (!item) return;
    if (IsQueuedScope(item->m_nScope) && g_HostMsgList.Find(item)) return;
    g_MsgItemPool.Return(item);
}

int CKvCmdCentral::RunHostCommand(CKVMsgItem*)
{
    return 1;
}

int RandomHit(int chance, int total)
{
    if (chance < 1) return 0;
    if (chance >= total) return 1;
    return RandomInRange(0, total - 1) <= chance ? 1 : 0;
}
