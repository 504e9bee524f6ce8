// Fuzz target: an attack record (SAttack with its frames) over the game's archive, read in the
// client and in the server run mode. The whole input is the record.
//
// An attack that loads is written again; the written record must load and write to the same
// bytes.

#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/actor/Attack.h"
#include "system/core/SysGlobals.h"

namespace
{
HRESULT LoadAttackForFuzz(SAttack& attack, const uint8_t* data, size_t size)
{
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)))) return E_FAIL;
    CBXArchive ar(&file, CBXArchive::load);
    return attack.Serialize(ar);
}

std::vector<uint8_t> StoreAttackForFuzz(SAttack& attack)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        KV_FUZZ_CHECK(attack.Serialize(ar) == S_OK);
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    for (int32_t mode : {CODE_WORKMODE_CLIENT, CODE_WORKMODE_SERVER})
    {
        g_SysGobals.nRunMode = mode;
        SAttack attack;
        if (FAILED(LoadAttackForFuzz(attack, data, size)))
        {
            if (mode == CODE_WORKMODE_CLIENT) KV_FUZZ_CHECK(attack.GetFrameCount() == 0);
            continue;
        }
        KV_FUZZ_CHECK(attack.GetFrameCount() <= SAttack::kMaxFramesBX);
        attack.FindFrameIndexByPos(0.5f);
        const std::vector<uint8_t> first = StoreAttackForFuzz(attack);
        SAttack again;
        KV_FUZZ_CHECK(LoadAttackForFuzz(again, first.data(), first.size()) == S_OK);
        KV_FUZZ_CHECK(StoreAttackForFuzz(again) == first);
    }
    return 0;
}
