#include "brelix/MsgPool.h"

CMsgPool* gpMsgPool = nullptr;

int CMsgReceiver::ReceiveMsg(UINT, int, int)
{
    return 0;
}

CMsgHooker::CMsgHooker()
{
    if (gpMsgPool) gpMsgPool->Hook(this);
}

CMsgHooker::CMsgHooker(const CMsgHooker& other) : CMsgReceiver(other), CHAINITEM()
{
    if (other.m_pPool) other.m_pPool->Hook(this);
}

bool CMsgHooker::Valid()
{
    if (!m_pPool && gpMsgPool) gpMsgPool->Hook(this);
    return m_pPool != nullptr;
}

CMsgHooker::~CMsgHooker()
{
    Unhook();
}

bool CMsgHooker::HookTo(CMsgPool* pool)
{
    if (!pool) return false;
    Unhook();
    pool->Hook(this);
    return true;
}

void CMsgHooker::Unhook()
{
    if (m_pPool) m_pPool->Unhook(this);
}

CMsgPool::CMsgPool() = default;

CMsgPool::~CMsgPool()
{
    while (CHAINITEM* item = m_Hooks.GetFirst()) Unhook(static_cast<CMsgHooker*>(item));
    if (gpMsgPool == this) gpMsgPool = nullptr;
}

void CMsgPool::Hook(CMsgHooker* hooker)
{
    m_Hooks.Add(hooker);
    hooker->m_pPool = this;
}

void CMsgPool::Unhook(CMsgHooker* hooker)
{
    CHAINITEM* item = hooker;
    for (CHAINITEM** cursor : m_Cursors)
        if (*cursor == item) *cursor = item->GetNext();
    m_Hooks.Detach(item);
    hooker->m_pPool = nullptr;
}

int CMsgPool::Deliver(const SMsg& m)
{
    int handled = 0;
    CHAINITEM* next = m_Hooks.GetFirst();
    m_Cursors.push_back(&next);
    while (CHAINITEM* item = next)
    {
        next = item->GetNext();
        if (static_cast<CMsgHooker*>(item)->ReceiveMsg(m.msg, m.param1, m.param2) != 0) ++handled;
    }
    m_Cursors.pop_back();
    return handled;
}

int CMsgPool::SendGlobalMsg(UINT msg, int param1, int param2)
{
    return Deliver(SMsg{msg, param1, param2});
}

void CMsgPool::PostGlobalMsg(UINT msg, int param1, int param2)
{
    std::lock_guard guard(m_QueueLock);
    m_Queue.push_back(SMsg{msg, param1, param2});
}

void CMsgPool::Refresh()
{
    // An empty queue costs no allocation (a deque allocates when constructed).
    {
        std::lock_guard guard(m_QueueLock);
        if (m_Queue.empty()) return;
    }
    std::deque<SMsg> batch;
    {
        std::lock_guard guard(m_QueueLock);
        batch.swap(m_Queue);
    }
    // A discard during the delivery also drops the rest of this batch.
    m_pBatch = &batch;
    while (!batch.empty())
    {
        SMsg m = batch.front();
        batch.pop_front();
        Deliver(m);
    }
    m_pBatch = nullptr;
}

void CMsgPool::DiscardAllMsg()
{
    std::lock_guard guard(m_QueueLock);
    m_Queue.clear();
    if (m_pBatch) m_pBatch->clear();
}

size_t CMsgPool::GetQueuedCount() const
{
    std::lock_guard guard(m_QueueLock);
    return m_Queue.size() + (m_pBatch ? m_pBatch->size() : 0);
}

HRESULT BX_InitGlbMsgPool()
{
    if (!gpMsgPool) gpMsgPool = new CMsgPool();
    return S_OK;
}

void BX_ReleaseGlbMsgPool()
{
    delete gpMsgPool;
    gpMsgPool = nullptr;
}
