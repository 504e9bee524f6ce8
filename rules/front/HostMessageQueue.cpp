#include "rules/front/HostMessageQueue.h"

#include <cstring>

#include "brelix/BXSafeStr.h"
#include "rules/front/MsgItemPool.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/rooms/KVRoom.h"

CDMPtrList g_HostMsgList(10);

namespace
{
POSITION g_posHostMsgCursor = nullptr;

constexpr int kTextCut = 1014;
constexpr int kTrimAbove = 150;
constexpr int kTrimTo = 100;
}  // namespace

int KV_PushMessage(const char* text, int scope, const char* roomName, int target)
{
    CKVPlayer* player = ThisPlayer();
    CKVMsgItem* item = g_MsgItemPool.NewPtr(10);
    if (!item) return 0;
    item->Clear();
    item->m_nScope = scope;

    if (target >= 0)
    {
        item->m_nTarget = target;
    }
    else if (player)
    {
        BX_SafeStrCpy(item->m_szName, sizeof(item->m_szName), player->GetIndex());
        item->m_nTarget = player->IDNet();
    }

    if (scope == MSG_SCOPE_ROOM)
    {
        if (roomName && roomName[0])
            BX_SafeStrCpy(item->m_szRoom, sizeof(item->m_szRoom), roomName);
        else if (CKVRoom* room = ThisRoom())
            BX_SafeStrCpy(item->m_szRoom, sizeof(item->m_szRoom), room->GetIndex());
    }

    const size_t length = text ? std::strlen(text) : 0;
    const size_t stored = length < sizeof(item->m_szBody) ? length : kTextCut;
    if (stored) std::memcpy(item->m_szBody, text, stored);
    item->m_nLength = static_cast<int>(stored);

    if (item->m_nTarget < 0) return 0;
    return g_HostMsgList.AddTail(item) ? 1 : 0;
}

CKVMsgItem* KV_FirstMessage()
{
    g_posHostMsgCursor = g_HostMsgList.GetHeadPosition();
    return KV_NextMessage();
}

CKVMsgItem* KV_NextMessage()
{
    if (!g_posHostMsgCursor) return nullptr;
    return static_cast<CKVMsgItem*>(g_HostMsgList.GetNext(g_posHostMsgCursor));
}

void KV_ClearMessage()
{
    g_HostMsgList.RemoveAll();
    g_posHostMsgCursor = nullptr;
    g_MsgItemPool.AllBack();
    if (g_MsgItemPool.GetFreeCount() > kTrimAbove) g_MsgItemPool.Trim(g_MsgItemPool.GetFreeCount() - kTrimTo);
}

void KV_ReleaseMessageQueue()
{
    g_HostMsgList.RemoveAll();
    g_posHostMsgCursor = nullptr;
    g_MsgItemPool.AllBack();
    g_MsgItemPool.Release();
}
