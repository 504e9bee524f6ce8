#pragma once
// C2DBillboardMsg: a name plate's mouse callback. Click gets 0 (the mouse is on the name),
// 1 (it left), 2, 3 and 4 (left, right, middle button pressed). The plate manager owns it.

#include "win32/types.h"

class C2DBillboardMsg
{
public:
    virtual ~C2DBillboardMsg() = default;
    virtual void Click(DWORD) {}
};
