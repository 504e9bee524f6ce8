#include "system/scene/map/PathLib.h"

#include <cmath>
#include <new>

CPathCache::CPathCache(const CGamePath* src, DWORD keyA, DWORD keyB, uint8_t kinds)
    : m_dwKeyA(keyA), m_dwKeyB(keyB), m_byKindMask(kinds)
{
    if (src) src->Clone(m_Path);
    if (kinds & 1)
        m_byKindMask |= 6;
    else if (kinds & 2)
        m_byKindMask |= 4;
    CalcLength();
}

void CPathCache::CalcLength()
{
    double length = 0.0;
    const SPathNode* prev = m_Path.GetFirstNode();
    for (const SPathNode* node = prev ? prev->GetNextNode() : nullptr; node; prev = node, node = node->GetNextNode())
    {
        // In double: the square of a difference of two ints may not fit a 64-bit integer.
        const double dx = static_cast<double>(node->m_nX) - prev->m_nX;
        const double dy = static_cast<double>(node->m_nY) - prev->m_nY;
        length += std::sqrt(dx * dx + dy * dy);
    }
    m_fLength = static_cast<float>(length);
}

CPathLib::~CPathLib()
{
    if (IsBuilt()) CleanUp();
}

HRESULT CPathLib::Create(DWORD capacity)
{
    if (IsBuilt()) CleanUp();
    m_dwCursor = 0;
    return Build(capacity, 0, 128, 128, 0);
}

void CPathLib::CleanUp()
{
    for (DWORD i = 0; i < GetLength(); ++i)
    {
        delete GetCache(i);
        RemovePointer(i);
    }
    RemoveAllPointer();
    Release();
}

void CPathLib::PushFront(CPathCache* cache, DWORD last)
{
    for (DWORD k = last; k > 0; --k)
    {
        void* p = GetPointer(k - 1);
        RemovePointer(k - 1);
        if (p) InsertPointerAt(p, k);
    }
    if (cache) InsertPointerAt(cache, 0);
}

void CPathLib::AddPath(const CGamePath* path, DWORD keyA, DWORD keyB, uint8_t kinds)
{
    if (!IsBuilt()) return;
    const DWORD capacity = GetInitLength();
    if (capacity == 0) return;
    auto* cache = new (std::nothrow) CPathCache(path, keyA, keyB, kinds);
    if (GetNumber() < capacity)
    {
        // The first free slot: the end of the entries, or the first place a failed
        // allocation left empty.
        DWORD slot = 0;
        while (slot < capacity && GetPointer(slot)) ++slot;
        if (cache) PushFront(cache, slot);
        return;
    }
    delete GetCache(capacity - 1);
    RemovePointer(capacity - 1);
    PushFront(cache, capacity - 1);
}

void CPathLib::UsePath(DWORD i)
{
    if (i == 0 || i >= GetNumber()) return;
    auto* cache = GetCache(i);
    RemovePointer(i);
    PushFront(cache, i);
}

DWORD CPathLib::FindFrom(DWORD from, DWORD keyA, DWORD keyB, uint8_t kinds) const
{
    for (DWORD i = from; i < GetLength(); ++i)
    {
        const CPathCache* cache = GetCache(i);
        if (cache && cache->IsAvailable(keyA, keyB, kinds)) return i;
    }
    return NONE;
}

DWORD CPathLib::GetFirstPathIndex(DWORD keyA, DWORD keyB, uint8_t kinds)
{
    const DWORD i = FindFrom(0, keyA, keyB, kinds);
    m_dwCursor = i == NONE ? 0 : i;
    return i;
}

DWORD CPathLib::GetNextPathIndex(DWORD keyA, DWORD keyB, uint8_t kinds)
{
    const DWORD i = FindFrom(m_dwCursor + 1, keyA, keyB, kinds);
    if (i != NONE) m_dwCursor = i;
    return i;
}

CGamePath* CPathLib::GetPath(DWORD i) const
{
    CPathCache* cache = GetCache(i);
    return cache ? &cache->GetPath() : nullptr;
}

float CPathLib::GetPathLen(DWORD i) const
{
    const CPathCache* cache = GetCache(i);
    return cache ? cache->GetLength() : 0.0f;
}
