#include "system/command/CommandCache.h"

#include <cstring>
#include <new>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"

namespace
{
// Bytes of the shortest stored command (version 1: no deferred byte).
constexpr uint64_t kMinStoredCommandBytes = 80;
}  // namespace

void SCommandCache::SetCacheCommand(const SGameCommand* p)
{
    if (!p)
    {
        CleanUpCache();
        return;
    }
    m_dwCmdID = p->m_dwCmdID;
    std::memcpy(m_dwParam, p->m_dwParam, sizeof(m_dwParam));
    m_dwRefID = p->m_dwRefID;
    m_bDeferred = p->m_bDeferred;
    m_hrResult = p->m_hrResult;
    m_bFinished = 0;
    m_dwFailedCounter = 0;
}

void SCommandCache::CleanUpCache()
{
    SGameCommand::CleanUp();
    m_bFinished = 0;
    m_dwFailedCounter = 0;
}

void SCommandCache::SetCommand(const SGameCommand* p)
{
    SetCacheCommand(p);
}

void SCommandCache::FillCommand(SGameCommand* p) const
{
    if (!p) return;
    p->m_dwCmdID = m_dwCmdID;
    std::memcpy(p->m_dwParam, m_dwParam, sizeof(m_dwParam));
    p->m_dwRefID = m_dwRefID;
    p->m_bDeferred = m_bDeferred;
    p->m_hrResult = m_hrResult;
}

void SCommandCache::CleanUp()
{
    CleanUpCache();
}

void SCommandCache::FinishCommand()
{
    CleanUp();
}

void SCommandCache::FailCommand(int bCleanUp)
{
    if (bCleanUp)
    {
        CleanUp();
        return;
    }
    ++m_dwFailedCounter;
    m_bFinished = 1;
}

int SCommandCache::IsDoing(const SGameCommand& cmd, int bExact) const
{
    if (m_bFinished) return 0;
    return SGameCommand::IsDoing(cmd, bExact);
}

DWORD SCommandCache::GetDoingCmdID() const
{
    return m_bFinished ? 0 : m_dwCmdID;
}

void SCommandCache::Serialize(CBXArchive& ar)
{
    SGameCommand::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kVersion << m_bFinished << m_dwFailedCounter;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_bFinished >> m_dwFailedCounter;
}

SCmdStack::SCmdStack(DWORD dwMaxNumCmdsInStack) : m_dwMaxNumCmdsInStack(dwMaxNumCmdsInStack)
{
    m_Stack.Build(8, 1, 8, 8, 0);
}

SCmdStack::~SCmdStack()
{
    CleanUpCache();
    CleanUpStack();
    m_Stack.Release();
}

HRESULT SCmdStack::Push(const SGameCommand* p, int bForce)
{
    if (m_dwMaxNumCmdsInStack != 0 && m_Stack.GetNumber() >= m_dwMaxNumCmdsInStack)
    {
        if (!bForce) return E_FAIL;
        delete static_cast<SGameCommand*>(m_Stack.GetPointer(0u));
        m_Stack.RemovePointer(0u);
    }
    if (GetDoingCmdID() != 0)
    {
        SGameCommand* saved = new (std::nothrow) SGameCommand;
        if (!saved) return E_OUTOFMEMORY;
        FillCommand(saved);
        if (m_Stack.InsertPointerGrow(saved, 1) == CPointerArray::NONE)
        {
            delete saved;
            return E_OUTOFMEMORY;
        }
    }
    SetCacheCommand(p);
    return S_OK;
}

const SGameCommand* SCmdStack::Pop()
{
    const DWORD n = m_Stack.GetNumber();
    if (n == 0)
    {
        CleanUpCache();
        return nullptr;
    }
    SGameCommand* top = static_cast<SGameCommand*>(m_Stack.GetPointer(n - 1));
    m_Stack.RemovePointer(n - 1);
    if (m_Stack.GetLength() > m_Stack.GetInitLength() &&
        m_Stack.GetLength() - m_Stack.GetNumber() > m_Stack.GetShrinkFloor())
        m_Stack.Shrink();
    if (!top)
    {
        CleanUpCache();
        return nullptr;
    }
    SetCacheCommand(top);
    delete top;
    return this;
}

void SCmdStack::CleanUp()
{
    if (m_Stack.GetNumber() != 0)
        Pop();
    else
        CleanUpCache();
}

void SCmdStack::CleanUpStack()
{
    for (DWORD i = 0; i < m_Stack.GetLength(); ++i) delete static_cast<SGameCommand*>(m_Stack.GetPointer(i));
    m_Stack.RemoveAllPointer();
    m_Stack.Shrink();
}

void SCmdStack::CleanUpAll()
{
    CleanUpCache();
    CleanUpStack();
}

void SCmdStack::SetCommand(const SGameCommand* p)
{
    CleanUpStack();
    SetCacheCommand(p);
}

void SCmdStack::Serialize(CBXArchive& ar)
{
    SCommandCache::Serialize(ar);
    if (ar.IsStoring())
    {
        const uint32_t count = m_Stack.GetNumber();
        ar << kVersion << m_dwMaxNumCmdsInStack << count;
        for (DWORD i = 0; i < m_Stack.GetLength(); ++i)
            if (SGameCommand* c = static_cast<SGameCommand*>(m_Stack.GetPointer(i))) c->Serialize(ar);
        return;
    }
    uint32_t version = 0;
    uint32_t count = 0;
    ar >> version >> m_dwMaxNumCmdsInStack >> count;
    CleanUpStack();
    ArchiveCheckLeft(ar, count, kMinStoredCommandBytes);
    for (uint32_t i = 0; i < count; ++i)
    {
        SGameCommand* c = new SGameCommand;
        try
        {
            c->Serialize(ar);
        }
        catch (...)
        {
            delete c;
            throw;
        }
        m_Stack.InsertPointerGrow(c, 1);
    }
}
