#pragma once
// A fixed-size table from index to pointer with a count of the stored pointers.
// Indexes at or beyond the size are refused; a store into a used slot replaces the pointer
// without counting a new one, and clearing an empty slot leaves the count alone.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include "win32/types.h"

class CIndexPointerArray
{
public:
    CIndexPointerArray() = default;
    ~CIndexPointerArray();
    CIndexPointerArray(const CIndexPointerArray&) = delete;
    CIndexPointerArray& operator=(const CIndexPointerArray&) = delete;

    // A zeroed table of `size` slots (a built one is freed first); E_OUTOFMEMORY for 0 or
    // a failed allocation.
    HRESULT Build(DWORD size);
    // Null outside the table.
    void* GetPointer(DWORD index) const;
    // Stores (or, with null, clears) slot `index`; always 1.
    int SetPointer(void* p, DWORD index);
    // 0 when the slot is in use or outside the table; else as SetPointer.
    int InsertPointer(void* p, DWORD index);
    void RemovePointer(DWORD index);
    // Clears the first slot holding `p` (null is left alone).
    void RemovePointer(void* p);
    void RemoveAllPointer();

    DWORD GetSize() const { return m_dwSize; }
    DWORD GetNumPointers() const { return m_dwNumPointers; }
    int IsBuilt() const { return m_bBuilt; }

    // A new table of `count` uninitialised pointers; null for 0.
    static void** NewPointerBuffer(DWORD count);
    // Frees the table and sets it to null.
    static void DeletePointerBuffer(void**& buffer);

private:
    void Clear();

    void** m_ppPointers = nullptr;
    int m_bBuilt = 0;
    DWORD m_dwSize = 0;
    DWORD m_dwNumPointers = 0;
};
