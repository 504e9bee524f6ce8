#pragma once
// A first-in first-out queue of pack pointers. The queue owns the packs it holds: the
// destructor returns what is left to the client pack pool. Copies copy the pointer values.

#include "win32/types.h"

class CFIFOMsgList
{
public:
    CFIFOMsgList();
    ~CFIFOMsgList();
    CFIFOMsgList(const CFIFOMsgList& other);
    CFIFOMsgList& operator=(const CFIFOMsgList& other);

    // Appends at the tail; null is ignored.
    void InsertPointer(BYTE* pointer);
    // Removes and returns the head (the caller then owns it); null when empty.
    BYTE* GetPointer();
    DWORD GetLength() const { return m_dwLength; }

private:
    struct SNode
    {
        SNode* pPrev;
        SNode* pNext;
        BYTE* pData;
    };
    void Clear();
    void CopyFrom(const CFIFOMsgList& other);

    SNode m_Head;  // sentinel: m_Head.pNext is the oldest, m_Head.pPrev the newest
    DWORD m_dwLength;
};
