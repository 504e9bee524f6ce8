// Fuzz target: CKVSaveSystem::LoadPlayerFile of a character save file, read by file name (no
// host, no entry scene). A file that loads is saved again; after one round of repairs the saved
// file must load and save to the same bytes.
//
// A save takes the clock into two fields: the save time (bytes 8 to 16) and, from version 1047,
// the wear guard's tick, whose place follows the variable-length rows before it
// (CKVPlayerSaveExt::WearGuard). A load also measures the time since the save time. The clock
// stands still while one input is checked, so every round sees one time and writes the same
// time fields, however long the rounds take.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/services/KVSaveSystem.h"
#include "win32/clock.h"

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

// Loads bytes into a fresh player and saves it; empty when the load fails.
std::vector<uint8_t> LoadAndSave(const uint8_t* data, size_t size)
{
    CKVPlayer player;
    if (FAILED(LoadSaveFile(player, data, size))) return {};
    return SaveFileBytes(player);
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
    plat::TestClock clock;
    const std::vector<uint8_t> first = LoadAndSave(data, size);
    if (first.empty()) return 0;
    // Loading repairs what the file holds (a scene this server does not load, say); once
    // repaired, a file loads and saves to the same bytes.
    const std::vector<uint8_t> second = LoadAndSave(first.data(), first.size());
    KV_FUZZ_CHECK(!second.empty());
    const std::vector<uint8_t> third = LoadAndSave(second.data(), second.size());
    KV_FUZZ_CHECK(third.size() == second.size());
    KV_FUZZ_CHECK(third == second);
    return 0;
}
