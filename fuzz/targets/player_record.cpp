// Fuzz target: CKVPlayer::Serialize of a character record, read by file name into a player of
// a small world (no item tables: every item entry is read through an empty item). A record
// that loads is saved again; once read back, the saved record loads and saves to the same bytes.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
// Loads the bytes into a fresh player and saves it; empty when the load fails.
std::vector<uint8_t> LoadAndSave(const uint8_t* data, size_t size)
{
    kvtest::TestWorld world;
    CKVPlayer* player = world.Player(1, 1);
    player->SetInt(3, 1);
    int loaded = 0;
    {
        CBXMemoryFile file;
        if (file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)) != S_OK) return {};
        CBXArchive ar(&file, CBXArchive::load);
        loaded = player->Serialize(ar, LOAD_FILE_TYPE_BY_NAME);
    }
    KV_FUZZ_CHECK(loaded == 1 || player->IsBadPlayerFile() == 1);
    if (loaded != 1 || player->IsBadPlayerFile()) return {};
    CBXMemoryFile out;
    KV_FUZZ_CHECK(out.Create(4096, 4096) == S_OK);
    {
        CBXArchive ar(&out, CBXArchive::store);
        KV_FUZZ_CHECK(player->Serialize(ar, LOAD_FILE_TYPE_BY_NAME) == 1);
        ar.Close();
    }
    return {out.GetBuffer(), out.GetBuffer() + out.GetLength()};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CORE_Init();
    plat::FreezeClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x20000) return 0;
    const std::vector<uint8_t> first = LoadAndSave(data, size);
    if (first.empty()) return 0;
    const std::vector<uint8_t> second = LoadAndSave(first.data(), first.size());
    KV_FUZZ_CHECK(!second.empty());
    const std::vector<uint8_t> third = LoadAndSave(second.data(), second.size());
    KV_FUZZ_CHECK(third == second);
    return 0;
}
