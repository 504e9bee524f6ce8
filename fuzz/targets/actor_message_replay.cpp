// Fuzz target: the replay of an actor's held-back messages. The input is a list of messages,
// each a 16-bit id selector (low two bits: 0 create 12102, 1 update command 12103, 2 property
// record 12109, 3 another id), a 16-bit length and that many bytes (cut at the input's end).
// A create message always leads, so that the walk runs. The actor is a client object of CRID
// 0x55 in scene 10; scene 11 exists too.

#include <cstring>

#include "FuzzTarget.h"
#include "system/command/ActorMessageBuffer.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr DWORD kReplayCRID = 0x55;

class CReplayActor : public CSceneObj
{
public:
    CReplayActor() { m_nObjType = 1100; }
};

int ReplayExplain(const void*, int)
{
    return 1;
}

uint32_t ReplayMessageID(uint16_t selector)
{
    switch (selector & 3)
    {
        case 0:
            return 12102;
        case 1:
            return 12103;
        case 2:
            return 12109;
        default:
            return selector;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    g_CRTable.BuildInClient(4);
    {
        CSceneMng scenes;
        CGameMap mapA, mapB;
        mapA.BuildBlank(1, nullptr);
        mapB.BuildBlank(1, nullptr);
        CScene sceneA, sceneB;
        sceneA.SetIdentity(10, &mapA);
        sceneB.SetIdentity(11, &mapB);
        scenes.AddScene(10, &sceneA);
        scenes.AddScene(11, &sceneB);
        CReplayActor actor;
        g_CRTable.AddCmdReceiverWithSpecifiedID(&actor, kReplayCRID);
        actor.Build();
        sceneA.AttachObj(kReplayCRID, static_cast<ECurrentState>(2));
        CActorMessageBuffer::SetMapExplainCallBackFunction(ReplayExplain);

        CActorMessageBuffer buffer;
        buffer.AddMessage(12102, &kReplayCRID, 4);
        size_t at = 0;
        while (at + 4 <= size)
        {
            uint16_t selector = 0, length = 0;
            std::memcpy(&selector, data + at, 2);
            std::memcpy(&length, data + at + 2, 2);
            at += 4;
            const size_t n = length < size - at ? length : size - at;
            buffer.AddMessage(static_cast<int>(ReplayMessageID(selector)), data + at, static_cast<int>(n));
            at += n;
        }
        buffer.ExecuteMessage(kReplayCRID);
        if (CScene* scene = actor.GetScene()) scene->DetachObj(kReplayCRID);
        CActorMessageBuffer::SetMapExplainCallBackFunction(nullptr);
    }
    g_CRTable.Release();
    return 0;
}
