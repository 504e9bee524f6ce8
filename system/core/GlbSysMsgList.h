#pragma once
// A pointer array of packs; the packs it holds go back to the client pack pool with it.

#include "brelix/PointerArray.h"

class CGlbSysMsgList : public CPointerArray
{
public:
    CGlbSysMsgList();
    ~CGlbSysMsgList() override;
};
