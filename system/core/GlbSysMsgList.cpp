#include "system/core/GlbSysMsgList.h"

#include "base/log/ErrorReport.h"
#include "base/packs/ConnectPack.h"

CGlbSysMsgList::CGlbSysMsgList()
{
    if (FAILED(Build(256, 0, 128, 128, 0)))
        OutputError(0xE0010000u, "NetMessage", __LINE__, "Error CGlbSysMsgList::CGlbSysMsgList()!");
}

CGlbSysMsgList::~CGlbSysMsgList()
{
    const DWORD length = GetLength();
    for (DWORD i = 0; i < length; ++i)
        if (void* pack = GetPointer(i)) DestroyHPack(static_cast<char*>(pack), 1);
    Release();
}
