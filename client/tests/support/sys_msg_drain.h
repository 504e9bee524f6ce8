#pragma once
// The system messages queued since the last drain, for the HUD dialogs' tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "system/tests/core/test_module_mng.h"
#include "win32/types.h"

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
    for (systest::QueuedPack& pack : systest::DrainSysMsgQueue())
        out.push_back({pack.id, pack.param1, pack.param2, pack.param3, std::move(pack.body)});
    return out;
}

// A queued message with its body read as 32-bit integers (a trailing part under 4 bytes dropped).
struct SSentInts
{
    WORD id, p1, p2, p3;
    std::vector<int32_t> ints;
};

inline std::vector<SSentInts> DrainSysMessageInts()
{
    std::vector<SSentInts> out;
    for (const SSentMsg& msg : DrainSysMessages())
    {
        SSentInts r{msg.id, msg.p1, msg.p2, msg.p3, {}};
        for (size_t at = 0; at + 4 <= msg.body.size(); at += 4)
        {
            int32_t v = 0;
            std::memcpy(&v, msg.body.data() + at, 4);
            r.ints.push_back(v);
        }
        out.push_back(std::move(r));
    }
    return out;
}
}  // namespace hudtest
