// Fuzz target: CKVSaveSystem::LoadPlayerFile of a character save file, read by file name (no
// host, no entry scene). A file that loads is saved again; that file must load back to the
// same bytes.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVPlayer.h"
#include "rules/services/KVSaveSystem.h"

namespace
{
std::vector<uint8_t> SaveFileBytes(CKVPlayer& player)
{
    CBXMemoryFile file;
    if (FAILED(file.Create(1024, 1024))) return {};
    CBXArchive ar(&file, CBXArchive::store);
    KV_FUZZ_CHECK(CKVSaveSystem::m_pKVSaveSystem->SavePlayerFile(&player, ar, LOAD_FILE_TYPE_BY_NAME, 1) == S_OK);
    ar.Close();
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

HRESULT LoadSaveFile(CKVPlayer& player, const uint8_t* data, size_t size)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data, static_cast<uint32_t>(size));
    CBXArchive ar(&file, CBXArchive::load);
    int error = 0;
    const HRESULT result =
        CKVSaveSystem::m_pKVSaveSystem->LoadPlayerFile(&player, ar, error, LOAD_FILE_TYPE_BY_NAME, nullptr, 0);
    KV_FUZZ_CHECK(SUCCEEDED(result) ? error == 0 : error == KV_LOAD_ERR_PLAYER_BLOCK);
    return result;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CORE_Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    CKVPlayer player;
    if (FAILED(LoadSaveFile(player, data, size))) return 0;
    const std::vector<uint8_t> first = SaveFileBytes(player);
    CKVPlayer again;
    KV_FUZZ_CHECK(SUCCEEDED(LoadSaveFile(again, first.data(), first.size())));
    std::vector<uint8_t> second = SaveFileBytes(again);
    // The save time is taken anew at each save.
    KV_FUZZ_CHECK(first.size() == second.size());
    for (size_t i = 8; i < 16 && i < second.size(); ++i) second[i] = first[i];
    KV_FUZZ_CHECK(first == second);
    return 0;
}
