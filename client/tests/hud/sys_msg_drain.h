#pragma once
// The system messages queued since the last drain, for the HUD dialogs' tests.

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
}  // namespace hudtest
