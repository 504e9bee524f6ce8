// Fuzz target: the bodies of update command 12121 as a scene's scripted-object manager takes
// them. The first byte picks the run mode (even: client, odd: server), the second the kind;
// the rest is the body, handed over in a buffer of its own size so that a read or a write in
// place past it is caught. Scene 5 has three valid links (pins 0-2) for the link states.

#include <cstring>
#include <memory>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "system/command/CRIDTable.h"
#include "system/core/ScriptObjectMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/MapLink.h"

namespace
{
struct ScriptLinkScene
{
    ScriptLinkScene()
    {
        scene.SetIdentity(5, &map);
        scenes.AddScene(5, &scene);
        auto links = std::make_unique<CMapLinkMng>();
        for (SceneLink& record : records)
        {
            auto* link = static_cast<SMapLinkInfoEx*>(links->CreateLinkInfo());
            record.m_dwRemoteSceneID = 9;
            link->m_pCurSceneLink = link->m_pBaseSceneLink = &record;
            link->m_bValid = 1;
        }
        scene.SetMapLinkMng(std::move(links));
    }
    CSceneMng scenes;
    CGameMap map;
    CScene scene;
    SceneLink records[3];
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0xFFFF + 2) return 0;
    static const bool tableBuilt = [] { return SUCCEEDED(g_CRTable.BuildInClient(1)); }();
    KV_FUZZ_CHECK(tableBuilt);
    static ScriptLinkScene* linked = new ScriptLinkScene();
    g_SysGobals.nRunMode = data[0] % 2 == 0 ? CODE_WORKMODE_CLIENT : CODE_WORKMODE_SERVER;
    const WORD kind = data[1] % 14;
    const size_t n = size - 2;
    auto body = std::make_unique<uint8_t[]>(n > 0 ? n : 1);
    if (n > 0) std::memcpy(body.get(), data + 2, n);
    CScriptObjectMng mng(1);
    const int result = mng.ReceiveUpdateCmd(kind, n > 0 ? body.get() : nullptr, static_cast<WORD>(n));
    KV_FUZZ_CHECK(result == 0 || result == 1);
    if (kind > 10) KV_FUZZ_CHECK(result == 1);
    // Only a client keeps a state that arrives before its object.
    if (kind == 0 && result == 1) KV_FUZZ_CHECK(g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && mng.GetCount() == 1);
    // A link state changes the link's own copy, never the library's record.
    for (const SceneLink& record : linked->records) KV_FUZZ_CHECK(record.m_nFlag == 0);
    if (kind == 1 && result == 1 && n >= 17)
    {
        int32_t pin = 0, enable = 0;
        std::memcpy(&pin, body.get() + 9, 4);
        std::memcpy(&enable, body.get() + 13, 4);
        const SMapLinkInfoEx* link = linked->scene.GetMapLinkMng()->FindContextLinkByLocalPin(static_cast<DWORD>(pin));
        if (link) KV_FUZZ_CHECK(link->GetRealSceneLink()->m_nFlag == (enable ? 0 : 1));
    }
    return 0;
}
