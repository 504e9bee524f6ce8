// Fuzz target: an attack-sequence file. The whole input is the file, of any version.
//
// A sequence that loads is written again (version 1002); the written file must load and
// write to the same bytes. One that does not load stays cleaned.

#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/actor/AttackSequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    const std::string in = kvfuzz::WriteTempFile("in.seq", data, size);
    CAttackSequence seq;
    if (FAILED(seq.Serialize(in.c_str(), 0)))
    {
        KV_FUZZ_CHECK(seq.IsPlayerAttackSequence() == 1 && seq.GetAttackData(0)->dwAttackDataValue1 == 0xFFFFFFFFu);
        return 0;
    }
    for (int p = 0; p < kNumProfessions; ++p)
        for (int s = 0; s < kNumWeaponStates; ++s) seq.GetFlight(p, s, 1.0f);
    const std::string first = kvfuzz::TempDir() + "/first.seq";
    KV_FUZZ_CHECK(SUCCEEDED(seq.Serialize(first.c_str(), 1)));
    CAttackSequence again;
    KV_FUZZ_CHECK(SUCCEEDED(again.Serialize(first.c_str(), 0)));
    const std::string second = kvfuzz::TempDir() + "/second.seq";
    KV_FUZZ_CHECK(SUCCEEDED(again.Serialize(second.c_str(), 1)));
    KV_FUZZ_CHECK(kvfuzz::ReadFileBytes(first) == kvfuzz::ReadFileBytes(second));
    return 0;
}
