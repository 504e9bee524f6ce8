#include "rules/services/SFMessageQueue.h"

#include <cstring>

#include "brelix/BXSafeStr.h"
#include "brelix/DMPtrList.h"
#include "rules/front/DMPtrPool.h"

namespace
{
constexpr int kPoolStep = 10;
constexpr int kSFMessageQueueTrimTo = 100;
constexpr int kMaxData = 1023;

// One queue: the records waiting for the host, their pool and the host's cursor.
template <class T>
struct SQueue
{
    CDMPtrList list{10};
    CDMPtrPool<T> pool;
    POSITION cursor = nullptr;

    T* Take()
    {
        T* item = pool.NewPtr(kPoolStep);
        if (item) item->Clear();
        return item;
    }

    POSITION Append(T* item)
    {
        POSITION pos = list.AddTail(item);
        if (!pos) pool.Return(item);
        return pos;
    }

    T* First()
    {
        cursor = list.GetHeadPosition();
        return Next();
    }

    T* Next()
    {
        if (!cursor) return nullptr;
        return static_cast<T*>(list.GetNext(cursor));
    }

    void Clear()
    {
        list.RemoveAll();
        cursor = nullptr;
        pool.AllBack();
        // Trim to n when more than n * 3 / 2 are free.
        const int free = pool.GetFreeCount();
        if (free > kSFMessageQueueTrimTo * 3 / 2) pool.Trim(free - kSFMessageQueueTrimTo);
    }

    void Release()
    {
        list.RemoveAll();
        cursor = nullptr;
        pool.AllBack();
        pool.Release();
    }
};

SQueue<CSFMsgItem>& SFQueue()
{
    static SQueue<CSFMsgItem> queue;
    return queue;
}

SQueue<CSFSaveItem>& SFSQueue()
{
    static SQueue<CSFSaveItem> queue;
    return queue;
}

// Copies at most 1023 bytes and leaves a terminating zero behind them; the bytes kept.
DWORD CopyData(BYTE (&out)[1024], const void* data, int length)
{
    if (!data || length <= 0) return 0;
    const int kept = length < kMaxData ? length : kMaxData;
    std::memcpy(out, data, static_cast<size_t>(kept));
    out[kept] = 0;
    return static_cast<DWORD>(kept);
}

void CopyName(char (&out)[256], const char* name)
{
    if (name) BX_SafeStrCpy(out, sizeof(out), name);
}
}  // namespace

void CSFMsgItem::Clear()
{
    std::memset(m_dwParam, 0, sizeof(m_dwParam));
    std::memset(m_szFileName, 0, sizeof(m_szFileName));
    std::memset(m_byData, 0, sizeof(m_byData));
    m_dwLength = 0;
}

void CSFSaveItem::Clear()
{
    std::memset(m_dwParam, 0, sizeof(m_dwParam));
    std::memset(m_szFileName, 0, sizeof(m_szFileName));
    std::memset(m_byData, 0, sizeof(m_byData));
    m_dwLength = 0;
}

POSITION KV_PushMessageSF(const char* fileName, const void* data, int length, DWORD a, DWORD b, DWORD c, DWORD kind,
                          DWORD extra)
{
    SQueue<CSFMsgItem>& queue = SFQueue();
    CSFMsgItem* item = queue.Take();
    if (!item) return nullptr;
    item->m_dwParam[0] = a;
    item->m_dwParam[1] = b;
    item->m_dwParam[2] = c;
    item->m_dwParam[3] = kind;
    CopyName(item->m_szFileName, fileName);
    const DWORD kept = CopyData(item->m_byData, data, length);
    item->m_dwLength = kind == 1 ? extra : kept;
    return queue.Append(item);
}

POSITION KV_PushMessageSFS(const char* fileName, const void* data, int length, DWORD a, DWORD b)
{
    SQueue<CSFSaveItem>& queue = SFSQueue();
    CSFSaveItem* item = queue.Take();
    if (!item) return nullptr;
    item->m_dwParam[0] = a;
    item->m_dwParam[1] = b;
    CopyName(item->m_szFileName, fileName);
    item->m_dwLength = CopyData(item->m_byData, data, length);
    return queue.Append(item);
}

CSFMsgItem* KV_FirstMessageSF()
{
    return SFQueue().First();
}
CSFMsgItem* KV_NextMessageSF()
{
    return SFQueue().Next();
}
CSFSaveItem* KV_FirstMessageSFS()
{
    return SFSQueue().First();
}
CSFSaveItem* KV_NextMessageSFS()
{
    return SFSQueue().Next();
}

void KV_ClearMessageSF()
{
    SFQueue().Clear();
}
void KV_ClearMessageSFS()
{
    SFSQueue().Clear();
}

void KV_ReleaseMessageSFQueues()
{
    SFQueue().Release();
    SFSQueue().Release();
}

int KV_GetFreeMessageSFCount()
{
    return SFQueue().pool.GetFreeCount();
}
int KV_GetFreeMessageSFSCount()
{
    return SFSQueue().pool.GetFreeCount();
}
