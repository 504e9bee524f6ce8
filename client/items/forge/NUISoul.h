#pragma once
// CNUISoul: the soul window. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "win32/types.h"

class CNUISoul : public TDlgSingleton<CNUISoul>
{
public:
    void OnSoulNotice(int id, int p1, int p2, int p3, const void* data)
    {
        Record("OnSoulNotice", id, p1, p2, p3, data);
    }
    // Nonzero when the window took the item.
    int PutItem(DWORD id, int32_t kvid)
    {
        Record("PutItem", id, kvid);
        return 0;
    }
};
