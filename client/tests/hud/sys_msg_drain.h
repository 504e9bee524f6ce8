#pragma once
// The system messages queued since the last drain, for the HUD dialogs' tests.

#include <cstring>
#include <string>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "system/core/SysMessage.h"

namespace hudtest
{
struct SSentMsg
{
    WORD id, p1, p2, p3;
    std::string body;
};

inline std::vector<SSentMsg> DrainSysMessages()
{
    std::vector<SSentMsg> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof header);
        const char* body = reinterpret_cast<const char*>(raw) + HPACK_HEADER_SIZE;
        out.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                       std::string(body, header.wPackSize - HPACK_HEADER_SIZE)});
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return out;
}
}  // namespace hudtest
