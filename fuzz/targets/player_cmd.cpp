// Fuzz target: the game commands of a player's client as a server host hands them over. The
// first byte's bit 0 asks for the check, bit 1 puts the player's own CRID into the message,
// bit 2 takes the player out of its scene; the rest is the message, in a buffer of its own
// size. The player stands in a 16 x 16 map with a direct link to the west and a portal on
// marked blocks.

#include <cmath>
#include <cstring>
#include <memory>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "system/command/CRIDTable.h"
#include "system/core/PlayerCmd.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapLink.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
class CFuzzCmdPlayer : public CSceneObj
{
public:
    CFuzzCmdPlayer() { m_nObjType = 1150; }
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        last = cmd;
        ++received;
        return S_OK;
    }
    SGameCommand last;
    int received = 0;
};

struct PlayerCmdWorld
{
    PlayerCmdWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        g_CRTable.BuildInServer();
        map.BuildBlank(4, &scene);
        scene.SetIdentity(12, &map);
        scenes.AddScene(12, &scene);
        auto links = std::make_unique<CMapLinkMng>();
        AddLink(*links, west, 3, 0, 1, 2, 1);
        AddLink(*links, portal, -1, 2, 2, 7, 10);
        scene.SetMapLinkMng(std::move(links));
        map.GetSafeBlock(2.0f, 6.0f)->ModifyFlag(CMapBlock::kJumpLinkFlag, 0);
        map.GetSafeBlock(9.0f, 11.0f)->ModifyFlag(CMapBlock::kJumpLinkFlag, 0);
        map.GetMU(15, 5)->SetPassFiat(0);
        crid = g_CRTable.AddCmdReceiver_TypeKv_GenID(&player, 1);
        player.SetPos(8.0f, 0.0f, 2.0f, 0);
    }
    static void AddLink(CMapLinkMng& links, SceneLink& record, int type, int x, int z, int rx, int rz)
    {
        auto* link = static_cast<SMapLinkInfoEx*>(links.CreateLinkInfo());
        record.m_dwRemoteSceneID = 77;
        record.m_nLinkType = type;
        link->m_nX = x;
        link->m_nZ = z;
        link->m_nRemoteX = rx;
        link->m_nRemoteZ = rz;
        link->m_pCurSceneLink = link->m_pBaseSceneLink = &record;
        link->CalcRelativePos(16.0f, 16.0f);
        link->m_bValid = 1;
    }

    CSceneMng scenes;
    CGameMap map;
    CScene scene;
    SceneLink west;
    SceneLink portal;
    CFuzzCmdPlayer player;
    DWORD crid = 0xFFFFFFFFu;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096) return 0;
    static PlayerCmdWorld* world = new PlayerCmdWorld();
    KV_FUZZ_CHECK(world->crid != 0xFFFFFFFFu);
    const int check = data[0] & 1;
    const size_t n = size - 1;
    auto msg = std::make_unique<uint8_t[]>(n > 0 ? n : 1);
    if (n > 0) std::memcpy(msg.get(), data + 1, n);
    if ((data[0] & 2) && n >= 8) std::memcpy(msg.get() + 4, &world->crid, 4);
    const bool inScene = (data[0] & 4) == 0;
    if (inScene && world->player.GetScene() == nullptr)
        KV_FUZZ_CHECK(SUCCEEDED(world->scene.AttachObj(world->crid, static_cast<ECurrentState>(2))));
    if (!inScene && world->player.GetScene() != nullptr) world->scene.DetachObj(world->crid);

    world->player.received = 0;
    const HRESULT hr = ReceivePlayerCmd(world->crid, n > 0 ? msg.get() : nullptr, static_cast<DWORD>(n), check);
    KV_FUZZ_CHECK(hr == E_FAIL || hr == 0);  // the player has a receiver: never 1
    KV_FUZZ_CHECK(hr == 0 || world->player.received == 0);
    KV_FUZZ_CHECK(world->player.received <= 2);

    // A checked move in the scene ends inside the map, in the message and in the command.
    uint32_t id = 0;
    if (n >= 4) std::memcpy(&id, msg.get(), 4);
    if (hr == 0 && check && inScene && id == 112)
    {
        float x = 0.0f, z = 0.0f;
        std::memcpy(&x, msg.get() + 8, 4);
        std::memcpy(&z, msg.get() + 12, 4);
        KV_FUZZ_CHECK(x >= 0.0f && x <= 16.0f && z >= 0.0f && z <= 16.0f);
        const SGameCommand& last = world->player.last;
        const SGameCommand* move = world->player.received == 2 ? nullptr : &last;
        if (move)
        {
            KV_FUZZ_CHECK(move->GetParamFloat(0) >= 0.0f && move->GetParamFloat(0) <= 16.0f);
            KV_FUZZ_CHECK(move->GetParamFloat(1) >= 0.0f && move->GetParamFloat(1) <= 16.0f);
        }
        else
        {
            KV_FUZZ_CHECK(last.m_dwCmdID == 130);
        }
    }
    return 0;
}
