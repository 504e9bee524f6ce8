#pragma once
// CPointerArray: a growable array of untyped pointer slots; a null slot is free.
//
// Build arguments: the initial number of slots, the packed switch, the grow step (slots
// added when an insertion that may grow finds no free slot; at least 1), the shrink
// floor used by Shrink, and a reserved word that is only kept.
// - Packed: the pointers always fill slots 0 .. GetNumber() - 1 in insertion order;
//   a removal closes the gap.
// - Not packed: a removal frees its slot and the other pointers keep their indexes;
//   an insertion takes the lowest free slot, or the slot after the last used one when
//   asked to append.
// Null pointers are never stored. Indexes are 32-bit; 0xFFFFFFFF means none.
// Not thread-safe.

#include <vector>

#include "win32/types.h"

class CPointerArray
{
public:
    static constexpr DWORD NONE = 0xFFFFFFFFu;

    CPointerArray() = default;
    virtual ~CPointerArray() = default;
    CPointerArray(const CPointerArray&) = delete;
    CPointerArray& operator=(const CPointerArray&) = delete;

    // (Re)builds an empty array; a built one is released first. S_OK or E_OUTOFMEMORY.
    HRESULT Build(DWORD dwInitLength, int bPacked, DWORD dwGrowStep, DWORD dwShrinkFloor, int nReserved);
    // Frees the slots; the array is no longer built.
    void Release();
    BOOL IsBuilt() const { return m_bBuilt; }

    // Inserts without growing; the slot index, or NONE when the array is not built, p is
    // null or no slot is free. bAppend non-zero: after the last used slot rather than in
    // the lowest free one (packed arrays always append).
    DWORD InsertPointer(void* p, int bAppend = 0);
    // As InsertPointer, growing the array by the grow step when no slot is free.
    DWORD InsertPointerGrow(void* p, int bAppend = 0);
    // Inserts at `index`, moving the pointers from there on one slot up; in an array that
    // is not packed the move stops at the first free slot at or after the index. Grows
    // when needed. NONE when the index is past the used pointers (packed) or the slots
    // (not packed), p is null or the array is not built.
    DWORD InsertPointerAt(void* p, DWORD index);

    // The pointer in a slot; null for a free slot or an index outside the array.
    void* GetPointer(DWORD index) const { return index < m_slots.size() ? m_slots[index] : nullptr; }
    void* operator[](DWORD index) const { return GetPointer(index); }

    // Removes the pointer in a slot, or the first slot holding p; TRUE when one was removed.
    BOOL RemovePointer(DWORD index);
    BOOL RemovePointer(int index) { return index < 0 ? FALSE : RemovePointer(static_cast<DWORD>(index)); }
    BOOL RemovePointer(void* p);
    // Frees every slot, keeping the storage.
    void RemoveAllPointer();
    // Gives back storage: the slot count falls to the larger of the shrink floor, the
    // initial length and the used extent. S_OK, or E_FAIL when the array is not built.
    HRESULT Shrink();

    DWORD GetNumber() const { return m_dwNumber; }                          // pointers held
    DWORD GetLength() const { return static_cast<DWORD>(m_slots.size()); }  // slots
    // Build arguments, in the order Build takes them.
    DWORD GetInitLength() const { return m_dwInitLength; }
    int GetPacked() const { return m_bPacked; }
    DWORD GetGrowStep() const { return m_dwGrowStep; }
    DWORD GetShrinkFloor() const { return m_dwShrinkFloor; }
    int GetReserved() const { return m_nReserved; }

private:
    DWORD Insert(void* p, int bAppend, bool grow);
    bool Grow(size_t minLength);
    DWORD UsedExtent() const;

    std::vector<void*> m_slots;
    BOOL m_bBuilt = FALSE;
    DWORD m_dwNumber = 0;
    DWORD m_dwFirstFree = 0;  // no free slot below this index
    DWORD m_dwEnd = 0;        // one past the last used slot
    DWORD m_dwInitLength = 0;
    int m_bPacked = 0;
    DWORD m_dwGrowStep = 1;
    DWORD m_dwShrinkFloor = 0;
    int m_nReserved = 0;
};
