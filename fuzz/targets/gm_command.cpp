// Fuzz target: the GM command lines of the rules library. The first byte picks the way in:
// 0 a typed line (KV_Explain), 1 a command name and its arguments split at the first NUL
// (CMD_Run by name), 2 a command ID (4 bytes) and a game pack (CMD_Run by ID), 3 a client
// game pack (header and data, its length word unchecked) handed to the client entry of the
// GM command table for a GM of rights 9 standing in a room of a small world. For the first
// three the pack is held in a buffer as long as its length word says, as the network layer
// guarantees; the fourth gets only the bytes given.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "base/packs/PackHeader.h"
#include "rules/commands/KVCmdClientMsg.h"
#include "rules/front/CommandList.h"
#include "rules/front/KVCore.h"
#include "testing/rules/counting_host.h"
#include "testing/rules/test_world.h"

namespace
{
struct SPrepared
{
    SPrepared()
    {
        CORE_Init();
        CMD_Prepare();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SPrepared prepared;
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4)
    {
        case 0:
            KV_Explain(0, text.c_str(), 0, 0);
            break;
        case 1:
        {
            const size_t split = text.find('\0');
            const std::string name = text.substr(0, split);
            const std::string args = split == std::string::npos ? std::string() : text.substr(split + 1);
            CMD_Run(name.c_str(), args.c_str());
            break;
        }
        case 3:
        {
            kvtest::TestWorld world;
            kvtest::CountingHost host;
            CKVRoom* room = world.Room(12);
            CKVPlayer* gm = world.Player(7, 70, room);
            gm->SetRights(9, 0);
            KVCmd_ExplainClientGMMsg(gm, text.data(), static_cast<int>(text.size()));
            break;
        }
        default:
        {
            if (text.size() < 4) return 0;
            DWORD id = 0;
            std::memcpy(&id, text.data(), 4);
            std::vector<char> buffer(text.begin() + 4, text.end());
            buffer.resize(std::max<size_t>(buffer.size(), 2), 0);
            WORD length = 0;
            std::memcpy(&length, buffer.data(), 2);
            buffer.resize(std::max<size_t>(buffer.size(), length), 0);
            CMD_Run(id, buffer.data());
            break;
        }
    }
    return 0;
}
