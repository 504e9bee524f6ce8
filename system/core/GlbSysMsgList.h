#pragma once
// A pointer array of packs; the packs it holds go back to the client pack pool with it.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include "brelix/PointerArray.h"

class CGlbSysMsgList : public CPointerArray
{
public:
    CGlbSysMsgList();
    ~CGlbSysMsgList() override;
};
