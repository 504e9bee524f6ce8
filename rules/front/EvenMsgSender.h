#pragma once
// CEvenMsgSender: a queue that spreads message items evenly over time for a server host,
// which creates it, stores it in g_pEvenMsgSender and calls Logic each frame. One item
// leaves per full interval (200 ms at the start); items beyond 1024 waiting or older than
// 60 seconds are dropped, counted and reported at every 1024th drop.

#include <cstdint>
#include <list>

#include "kelmor/TaggedAllocator.h"
#include "rules/front/KVMsgItem.h"
#include "win32/types.h"

class CEvenMsgSender
{
public:
    static constexpr int MAX_WAITING = 1024;
    static constexpr int MAX_WAIT_SECONDS = 60;
    // Bytes counted for an item besides its length.
    static constexpr DWORD ITEM_OVERHEAD = 144;

    CEvenMsgSender();
    // Frees the queue; the items in it stay with the pool.
    ~CEvenMsgSender() = default;
    CEvenMsgSender(const CEvenMsgSender&) = delete;
    CEvenMsgSender& operator=(const CEvenMsgSender&) = delete;

    // Queues an item; the sender owns it until it sends or drops it. Null is ignored.
    void AddMessage(CKVMsgItem* item);
    // Composes an item on gpKVCmdCentral (CreateMessage, OPT_setIntParams) and queues it.
    void AddMessage(MSG_SCOPE scope, WORD messageID, int* params, int count, const char* text, int target);
    // Sends what is due: one item per full interval since the last send (all waiting items
    // with an interval of 0), through DoSendMessage of gpKVCmdCentral; nothing without it.
    void Logic();

    DWORD GetInterval() const { return m_dwInterval; }
    void SetInterval(DWORD ms) { m_dwInterval = ms; }
    int GetWaitingCount() const { return static_cast<int>(m_Pending.size()); }
    DWORD GetLastSendTick() const { return m_dwLastSendTick; }
    DWORD GetDroppedCount() const { return m_dwDroppedCount; }
    DWORD GetDroppedBytes() const { return m_dwDroppedBytes; }
    DWORD GetAddedCount() const { return m_dwAddedCount; }
    DWORD GetAddedBytes() const { return m_dwAddedBytes; }

private:
    struct SPending
    {
        CKVMsgItem* pItem;
        int32_t tQueued;  // seconds of plat::Time
    };
    using PendingList = std::list<SPending, kelmor::TaggedAllocator<SPending, "__ALLOC__EVEN_MSG_SENDER__H__">>;

    void DropOldest();
    void Report(int32_t now);

    PendingList m_Pending;
    DWORD m_dwInterval = 200;
    DWORD m_dwLastSendTick = 0;  // timeGetTime
    DWORD m_dwDroppedCount = 0;
    DWORD m_dwDroppedBytes = 0;
    int32_t m_tStart;
    DWORD m_dwAddedCount = 0;
    DWORD m_dwAddedBytes = 0;
};

extern CEvenMsgSender* g_pEvenMsgSender;
