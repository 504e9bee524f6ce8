// Fuzz target: "Scene.idx", the scene library (CSceneLib over SSceneAttrib records), loaded as
// the game loads it (all items, stored data, cached). The whole input is the file; an input
// of odd length is read as the game server reads it (map names folded).
//
// Every record is looked up by scene ID and by room index, and its links are walked.

#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "base/scene/SceneLib.h"

namespace
{
volatile size_t g_sink;  // keeps the reads of the texts
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gbKvBaseIsInServer = static_cast<int>(size & 1);
    const std::string path = kvfuzz::WriteTempFile("Scene.idx", data, size);
    CSceneLib lib;
    if (FAILED(lib.Load(path.c_str(), 1, 0, 1, 1))) return 0;
    for (int pass = 0; pass < 2; ++pass)
    {
        for (DWORD i = 0; i < lib.GetNumItems(); ++i)
        {
            const SSceneAttrib* scene = lib.GetSceneAttribByIndex(i);
            if (!scene) continue;
            const DWORD id = scene->GetID();
            if (!scene->IsLoaded())
            {
                KV_FUZZ_CHECK(scene->GetNumLinks() == 0 && scene->GetMapFileName()[0] == '\0');
                continue;
            }
            KV_FUZZ_CHECK(IsSceneIDValid(&lib, id));
            lib.GetSceneAttrib(id);
            lib.GetSceneAttrib(id + 10000);
            g_sink = std::strlen(lib.GetMapFileName(id));
            const char* room = GetKvRoomIndexBySceneID(&lib, id);
            KV_FUZZ_CHECK(room != nullptr);
            if (*room)
            {
                const SSceneAttrib* byRoom = lib.GetSceneAttribByKvIndex(room);
                KV_FUZZ_CHECK(byRoom != nullptr && std::strcmp(byRoom->GetKvIndex(), room) == 0);
                GetSceneIDByKvRoomIndex(&lib, room);
                const int country = GetDefaultCountryIDByKvRoomIndex(&lib, room);
                KV_FUZZ_CHECK(country >= -1 && country <= 2);
            }
            for (int k = -1; k <= scene->GetNumLinks(); ++k)
            {
                const SceneLink* link = scene->GetConstLink(k);
                KV_FUZZ_CHECK((link != nullptr) == (k >= 0 && k < scene->GetNumLinks()));
                if (link) KV_FUZZ_CHECK(link->m_nLinkType >= -1 && link->m_nLinkType <= 3);
            }
        }
        lib.InitKvIndexMap();  // the second pass looks up through the map
    }
    return 0;
}
