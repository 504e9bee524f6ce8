#include "rules/commands/KvCmdCentral.h"

#include <cstring>
#include <new>

#include "rules/front/HostMessageQueue.h"
#include "rules/front/MsgItemPool.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/OptCommand.h"
#include "rules/records/RuleHelpers.h"
#include "rules/services/UserList.h"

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

int CKvCmdCentral::SendMessageA(MSG_SCOPE scope, WORD messageID, SVariant32* params, int count, const char* text,
                                int target)
{
    return SendMessageA(scope, messageID, params ? params->nWords : nullptr, count, text, target);
}

int CKvCmdCentral::SendMessageA(MSG_SCOPE, const char* text, int length, int target)
{
    if (length < 0 || length >= CKVMsgItem::BODY_SIZE || (length > 0 && !text)) return 0;
    CKVMsgItem* item = g_MsgItemPool.NewPtr(10);
    if (!item) return 0;
    item->Clear();
    item->m_nScope = MSG_SCOPE_HOST;
    if (target < 0)
    {
        const CKVPlayer* player = USER_GetCurrentPlayer();
        target = player ? player->IDNet() : -1;
    }
    item->m_nTarget = target;
    if (target < 0) return 0;
    if (length > 0) std::memcpy(item->m_szBody, text, static_cast<size_t>(length));
    item->m_szBody[length] = 0;
    item->m_nLength = length;
    return SendMessageA(item);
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

int RandomHit(int chance, int total)
{
    if (chance < 1) return 0;
    if (chance >= total) return 1;
    return RandomInRange(0, total - 1) <= chance ? 1 : 0;
}
