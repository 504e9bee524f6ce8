// Fuzz target: "LoadNewExecl.cfg" as the rules library's two start-ups read it. The input is
// the file in a resource folder; a server load and then a client load read it, and the
// names they keep stay inside their buffers.

#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "rules/front/KVPaths.h"

namespace
{
void CheckNames()
{
    for (int i = 0; i < KV_SERVER_NAME_COUNT; ++i) KV_FUZZ_CHECK(std::strlen(KV_GetServerName(i)) < KV_PATH_SIZE);
    for (const char* name : {"item_0", "NPC_NPC_YiBan", ""})
    {
        const char* mapped = GetNewExcelTableName(name);
        KV_FUZZ_CHECK(mapped != nullptr);
        KV_FUZZ_CHECK(mapped == name || std::strlen(mapped) < KV_EXCEL_NAME_SIZE);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvfuzz::WriteTempFile("res/LoadNewExecl.cfg", data, size);
    KV_SetResPath((kvfuzz::TempDir() + "/res/").c_str());

    if (KV_LoadNewExecl(1) >= 0) CheckNames();
    const LONG client = KV_LoadNewExecl(0);
    if (client >= 0)
    {
        KV_FUZZ_CHECK(KV_GetNewExcelSwitch() == KV_NEW_EXCEL_CLIENT);
        CheckNames();
        // The client's switch never maps.
        KV_FUZZ_CHECK(std::strcmp(GetNewExcelTableName("item_0"), "item_0") == 0);
    }
    return 0;
}
