// Fuzz target: an actor description file (SActorAttrib), read from its image in memory as
// the actor library reads it. The whole input is the file, of any version.
//
// What was read is saved (version 34); the saved file must read back and save to the same
// bytes.

#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "system/actor/ActorAttrib.h"

namespace
{
std::string SaveActorForFuzz(const SActorAttrib& attrib, const char* name)
{
    const std::string path = kvfuzz::TempDir() + "/" + name;
    KV_FUZZ_CHECK(attrib.Save(path.c_str()) == 1);
    return kvfuzz::ReadFileBytes(path);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    SActorAttrib attrib;
    attrib.OnInitFromFileInMemory(data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(size == 0 || attrib.IsLoaded());
    attrib.GetMeshID(attrib.m_byNumMeshs, 1);
    attrib.IsHaveTressEffectTypeAni();

    const std::string first = SaveActorForFuzz(attrib, "first.act");
    SActorAttrib again;
    again.OnInitFromFileInMemory(first.data(), static_cast<DWORD>(first.size()));
    KV_FUZZ_CHECK(SaveActorForFuzz(again, "second.act") == first);
    return 0;
}
