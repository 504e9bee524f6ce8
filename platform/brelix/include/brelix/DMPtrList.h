#pragma once
// CDMPtrList: an ordered list of untyped pointers with stable positions (a CDMList of
// void*). Head and tail reads give null on an empty list; reading a position whose node
// was removed gives null.

#include "brelix/DMList.h"

class CDMPtrList : public CDMList<void*>
{
public:
    explicit CDMPtrList(int nBlockSize = 10) : CDMList<void*>(nBlockSize) {}

    void* GetHead() const { return IsEmpty() ? nullptr : CDMList<void*>::GetHead(); }
    void* GetTail() const { return IsEmpty() ? nullptr : CDMList<void*>::GetTail(); }
};
