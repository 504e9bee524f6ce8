#pragma once
// Cached paths by two keys and a kind mask, most recently added or used first; a full
// library drops its least recently used path.
// Kept as part of the map library's interface: nothing in the program calls it; only its
// tests and the path-record fuzz target reach it.

#include <cstdint>

#include "brelix/PointerArray.h"
#include "system/scene/map/GamePath.h"
#include "win32/types.h"

class CPathCache
{
public:
    // Bit 0 of `kinds` adds bits 1 and 2 to the mask, bit 1 adds bit 2. A null path caches an
    // empty one.
    CPathCache(const CGamePath* src, DWORD keyA, DWORD keyB, uint8_t kinds);
    virtual ~CPathCache() = default;
    CPathCache(const CPathCache&) = delete;
    CPathCache& operator=(const CPathCache&) = delete;

    // The summed length of the steps.
    void CalcLength();
    // Both keys equal and a kind in common.
    BOOL IsAvailable(DWORD keyA, DWORD keyB, uint8_t kinds) const
    {
        return keyA == m_dwKeyA && keyB == m_dwKeyB && (m_byKindMask & kinds) != 0 ? TRUE : FALSE;
    }
    float GetLength() const { return m_fLength; }
    uint8_t GetKindMask() const { return m_byKindMask; }
    CGamePath& GetPath() { return m_Path; }
    const CGamePath& GetPath() const { return m_Path; }

private:
    CGamePath m_Path;
    DWORD m_dwKeyA;
    DWORD m_dwKeyB;
    uint8_t m_byKindMask;
    float m_fLength = 0.0f;
};

class CPathLib : public CPointerArray
{
public:
    static constexpr DWORD NONE = 0xFFFFFFFFu;

    CPathLib() = default;
    ~CPathLib() override;

    // An empty library for `capacity` paths; the pointer array's Build result.
    HRESULT Create(DWORD capacity);
    void CleanUp();
    // Caches a copy of the path in the first place.
    void AddPath(const CGamePath* path, DWORD keyA, DWORD keyB, uint8_t kinds);
    // Moves entry i to the front.
    void UsePath(DWORD i);
    // The first (next after the cursor) entry available for the keys and kinds, kept as the
    // cursor; NONE when there is none.
    DWORD GetFirstPathIndex(DWORD keyA, DWORD keyB, uint8_t kinds);
    DWORD GetNextPathIndex(DWORD keyA, DWORD keyB, uint8_t kinds);
    // Null (0) for an index without a cache.
    CGamePath* GetPath(DWORD i) const;
    float GetPathLen(DWORD i) const;
    CPathCache* GetCache(DWORD i) const { return static_cast<CPathCache*>(GetPointer(i)); }

private:
    DWORD FindFrom(DWORD from, DWORD keyA, DWORD keyB, uint8_t kinds) const;
    // Moves entries 0 .. last - 1 one place back over entry `last` and puts `cache` first.
    void PushFront(CPathCache* cache, DWORD last);

    DWORD m_dwCursor = 0;
};
