// The checker's command execution and the player command message to the game server.

#include <cstring>

#include "base/scene/SceneLib.h"
#include "base/time/GameClock.h"
#include "system/command/CRIDTable.h"
#include "system/command/CmdCenter.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapLink.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr WORD kPlayerCmdMessage = 18107;

// The parameters the message carries for a command id; -1 when the id is not sent.
int SentParamCount(DWORD id)
{
    switch (id)
    {
        case 32:
        case 112:
            return 3;
        case 34:
        case 132:
        case 167:
        case 177:
            return 1;
        case 203:
            return 0;
        case 212:
            return 5;
        default:
            return -1;
    }
}

constexpr DWORD kMoveCmd = 112;

// The move target lies in the player's map or in a loaded scene linked to it at that point.
void PlaceMoveMarker(CPlayerPositionMarker& marker, const CSceneObj& player, const SDefaultCommand& cmd)
{
    const D3DXVECTOR3 at(cmd.GetParamFloat(0), 0.0f, cmd.GetParamFloat(1));
    marker.SetMarkerPos(&at);
    const CScene* own = player.GetScene();
    if (!own) return;
    const CGameMap* map = own->GetMap();
    if (map && map->left < at.x && at.x < map->right && map->bottom < at.z && at.z < map->top)
    {
        marker.UpdateMarkerSceneInfo(own->GetSceneIndex(), 0.0f, 0.0f);
        return;
    }
    const CMapLinkMng* links = own->GetMapLinkMng();
    const SMapLinkInfoEx* link = links ? links->FindContextLinkByCheckPos(at.x, at.z) : nullptr;
    if (!link || !link->IsValid()) return;
    const SceneLink* far = link->GetRealSceneLink();
    if (far->m_nFlag != 0 || !g_SysGobals.pSceneLib || !g_SysGobals.pSceneLib->GetSceneAttrib(far->m_dwRemoteSceneID))
        return;
    const CSceneMng* scenes = CSceneMng::GetSceneMng();
    const auto* other =
        dynamic_cast<const CClientScene*>(scenes ? scenes->FindSceneByID(far->m_dwRemoteSceneID) : nullptr);
    if (!other || !other->IsBuilt()) return;
    marker.UpdateMarkerSceneInfo(other->GetSceneIndex(), other->GetRemoteOffsetX(), other->GetRemoteOffsetZ());
}

void PutCmdWord(uint8_t* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

HRESULT CChecker::ExecuteCmd(SDefaultCommand* cmd)
{
    if (IsChangeRoomLoading()) return 1;
    if (!cmd || cmd->m_dwCmdID == 0) return E_FAIL;
    if (g_CfgMirvane.m_Game.g_MsgDopeOut && IsMustDopeOutCmd(cmd))
    {
        const HRESULT hr = CCmdCenter::FilterCmdDefault(cmd->m_dwExecutorCRID, *cmd);
        if (FAILED(hr)) return hr;
    }
    if (auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng()))
    {
        CPlayerPositionMarker& marker = scenes->GetPlayerPositionMarker();
        const CSceneObj* player = GetCurrentPlayer();
        if (cmd->m_dwCmdID != kMoveCmd)
            marker.EnableMarker(0);
        else if (player && (cmd->m_nFillKind == 0 || cmd->m_nFillKind == 22) && cmd->m_dwParam[2] != 0 &&
                 cmd->m_dwParam[3] != 0)
            PlaceMoveMarker(marker, *player, *cmd);
    }
    const HRESULT hr = SendPlayerCmdToServer(cmd);
    if (!FAILED(hr))
    {
        // Moved after every send the sender did not refuse, also when the queue refused it.
        const CGameClock* clock = CGameClock::GetClock();
        m_fLastSendCmdTime = clock ? clock->GetAppTime() : 0.0f;
    }
    return hr;
}

HRESULT CChecker::SendPlayerCmdToServer(SDefaultCommand* cmd)
{
    if (!cmd || cmd->m_dwCmdID == 0 || cmd->m_dwExecutorCRID == kNone) return S_OK;
    const int params = SentParamCount(cmd->m_dwCmdID);
    if (params < 0) return S_OK;
    uint8_t body[28];
    PutCmdWord(body, cmd->m_dwCmdID);
    PutCmdWord(body + 4, cmd->m_dwExecutorCRID);
    for (int i = 0; i < params; ++i) PutCmdWord(body + 8 + 4 * i, cmd->m_dwParam[i]);
    SYS_Message(kPlayerCmdMessage, 0, 0, 0, body, static_cast<WORD>(8 + 4 * params));
    return S_OK;
}

void CChecker::StopCurrentPlayerCmd()
{
    if (m_CmdSlots[0].cmd.m_dwCmdID != 0) m_CmdSlots[0].cmd.m_dwCmdID = 0;
}

void CChecker::ExecuteCmd(DWORD, float)
{
    SDefaultCommand& cmd = m_CmdSlots[0].cmd;
    if (cmd.m_dwExecutorCRID == kNone || !g_CRTable.GetCmdReceiver(cmd.m_dwExecutorCRID)) return;
    g_CmdCenter.FilterCmd(cmd.m_dwExecutorCRID, cmd, 0);
}
