#pragma once
// What the bodyguard and hireling-bar tests share: the requests queued for the server, read
// back oldest first.

#include <cstring>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "system/core/SysMessage.h"

namespace bodyguardtest
{
struct SSent
{
    WORD id, p1, p2, p3;
    std::vector<uint8_t> body;
};

inline std::vector<SSent> TakeSent()
{
    std::vector<SSent> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof header);
        const uint8_t* body = raw + HPACK_HEADER_SIZE;
        out.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                       std::vector<uint8_t>(body, body + header.wPackSize - HPACK_HEADER_SIZE)});
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return out;
}

}  // namespace bodyguardtest
