#pragma once
// The global message pool: message receivers, hooks and the pool that delivers to them.
//
// A CMsgHooker joins the global pool (gpMsgPool) when it is constructed, if the pool exists,
// and leaves whatever pool holds it when it is destroyed. SendGlobalMsg delivers at once to
// every hooker in hook order; PostGlobalMsg queues a message and Refresh delivers the
// messages queued before it started, oldest first, each to every hooker in hook order
// (messages posted during a Refresh wait for the next one). A hooker that unhooks or is
// destroyed during a delivery is skipped safely. Posting is safe from any thread; sending,
// hooking and Refresh belong to the main thread.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "brelix/Chain.h"
#include "win32/types.h"

class CMsgReceiver
{
public:
    virtual ~CMsgReceiver() = default;
    // Handles a message; non-zero when handled. The base handles nothing.
    virtual int ReceiveMsg(UINT msg, int param1, int param2);
};

class CMsgPool;

class CMsgHooker : public CMsgReceiver, public CHAINITEM
{
public:
    CMsgHooker();
    // A copy is a hooker of its own: it joins the pool that holds the source (none when the
    // source is unhooked); the source's place in its chain is not copied.
    CMsgHooker(const CMsgHooker& other);
    // Assignment copies nothing of the hooking: each side stays where it is.
    CMsgHooker& operator=(const CMsgHooker&) { return *this; }
    ~CMsgHooker() override;

    // Hooks the receiver to the global pool when it is in no pool yet (a hooker made before
    // the pool existed, or unhooked); a second call changes nothing. True when the hooker
    // is in a pool afterwards.
    bool Valid();

    // Hooks to the end of `pool`'s chain (leaving any pool it was in); false for null.
    bool HookTo(CMsgPool* pool);
    void Unhook();
    CMsgPool* GetPool() const { return m_pPool; }

private:
    friend class CMsgPool;
    CMsgPool* m_pPool = nullptr;
};

class CMsgPool
{
public:
    CMsgPool();
    ~CMsgPool();
    CMsgPool(const CMsgPool&) = delete;
    CMsgPool& operator=(const CMsgPool&) = delete;

    // Delivers to every hooker now; returns how many answered non-zero.
    int SendGlobalMsg(UINT msg, int param1, int param2);
    // Queues the message for the next Refresh.
    void PostGlobalMsg(UINT msg, int param1, int param2);
    // Delivers the queued messages.
    void Refresh();
    // Drops every queued message undelivered, also the rest of a Refresh in progress (a
    // display-mode change discards what was queued before it).
    void DiscardAllMsg();

    int32_t GetHookerCount() const { return m_Hooks.GetCount(); }
    size_t GetQueuedCount() const;

private:
    friend class CMsgHooker;
    struct SMsg
    {
        UINT msg;
        int param1;
        int param2;
    };
    void Hook(CMsgHooker* hooker);
    void Unhook(CMsgHooker* hooker);
    int Deliver(const SMsg& m);

    CHAINHEADER m_Hooks;                 // hookers in hook order; never deleted by the pool
    std::vector<CHAINITEM**> m_Cursors;  // next hooker of each delivery in progress
    mutable std::mutex m_QueueLock;
    std::deque<SMsg> m_Queue;
    std::deque<SMsg>* m_pBatch = nullptr;  // what the running Refresh still has to deliver
};

// The global pool: BX_InitGlbMsgPool creates it once (S_OK, also when it exists);
// BX_ReleaseGlbMsgPool deletes it (its hookers stay, unhooked).
extern CMsgPool* gpMsgPool;
HRESULT BX_InitGlbMsgPool();
void BX_ReleaseGlbMsgPool();
