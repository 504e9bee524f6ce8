#pragma once
// CEmptyeIDMng: a stack of free ids. Entries 0 .. top - 1 are on the stack; the storage may
// hold more, which later pushes overwrite.

#include <vector>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

KM_TAG_ALLOCATOR(UIIconMngAlloc, "__ALLOC__UI_ICONMNG__H__");

class CEmptyeIDMng
{
public:
    int IsEmpty() const { return m_nTop <= 0; }
    // The id on top, 0 when the stack is empty.
    DWORD Pop();
    void PushEmtpyID(DWORD id);
    // Pushes first .. last in ascending order, so they pop from last down. An empty storage
    // is sized for the range first.
    void PushEmtpyID(DWORD first, DWORD last);
    void ClearAll();
    int GetTop() const { return m_nTop; }

private:
    std::vector<DWORD, UIIconMngAlloc<DWORD>> m_IDs;
    int m_nTop = 0;
};
