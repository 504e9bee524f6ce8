#include "system/core/PlayerCmd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "rules/front/KVObject.h"
#include "rules/front/player/KVPlayer.h"
#include "system/command/CRIDTable.h"
#include "system/command/CmdCenter.h"
#include "system/command/CommandReceiver.h"
#include "system/command/GameCommand.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapLink.h"
#include "system/scene/map/MapUnit.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Bounds.h"

namespace
{
constexpr DWORD kPlayerCmdMove = 112;
constexpr DWORD kPlayerCmdStoreBox = 167;
constexpr DWORD kPlayerCmdNoReceiverAnswer = 212;
constexpr DWORD kPlayerCmdMapLink = 130;
constexpr int kStoreBoxOpenRequest = 4561;
// Moves are clamped onto the map's edges themselves.
constexpr float kPlayerCmdMapBorder = 0.0f;

// The parameter words a command id takes for a block of `bytes`; -1 when refused.
int PlayerCmdParamCount(DWORD id, DWORD bytes)
{
    auto exactly = [bytes](DWORD want, int words) { return bytes == want ? words : -1; };
    switch (id)
    {
        case 32:
            return exactly(12, 3);
        case 34:
        case 132:
        case 177:
        case kPlayerCmdStoreBox:
            return exactly(4, 1);
        case kPlayerCmdMove:
            return bytes >= 12 ? 3 : -1;
        case 203:
            return exactly(0, 0);
        case kPlayerCmdNoReceiverAnswer:
            return exactly(20, 5);
        default:
            return -1;
    }
}

CSceneObj* PlayerCmdObject(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(CRTable_GetSafeCmdReceiver(crid));
}

bool StoreBoxIsOpen(const CSceneObj* obj)
{
    const CKVObject* rules = obj ? obj->GetKVObject() : nullptr;
    if (rules == nullptr || rules->GetType() != KV_TYPE_PLAYER) return false;
    return static_cast<const CKVPlayer*>(rules)->GetStoreBoxRequest() == kStoreBoxOpenRequest;
}

// The unit under a point inside the map; a point on the right or top edge takes the last
// column or row. Null without units.
const SMapUnitEx* PlayerCmdUnitAt(const CGameMap& map, float x, float z)
{
    const SMapData& data = map.GetData();
    if (map.GetMUList() == nullptr || data.m_dwUnitCols == 0 || data.m_dwUnitRows == 0) return nullptr;
    auto column = [](float v, DWORD count)
    {
        const float f = std::floor(v);
        if (!(f >= 0.0f)) return 0;
        return f >= static_cast<float>(count - 1) ? static_cast<int>(count - 1) : static_cast<int>(f);
    };
    return map.GetMU(column(x, data.m_dwUnitCols), column(z, data.m_dwUnitRows));
}

// Moves (x, z) to where the line from (fromX, fromZ) meets the map edge on the link's side
// (1 right, 2 bottom, 3 left, any other top). A line along that edge keeps the point.
void PlayerCmdToLinkEdge(const CGameMap& map, int side, float fromX, float fromZ, float& x, float& z)
{
    VANTORLINE2 line;
    line.Build(fromX, fromZ, x, z);
    if (side == 1 || side == 3)
    {
        if (line.b == 0.0f) return;
        x = side == 1 ? map.right - kPlayerCmdMapBorder : map.left + kPlayerCmdMapBorder;
        z = -(line.a * x + line.c) / line.b;
        return;
    }
    if (line.a == 0.0f) return;
    z = side == 2 ? map.bottom + kPlayerCmdMapBorder : map.top - kPlayerCmdMapBorder;
    x = -(line.b * z + line.c) / line.a;
}

// A move (112) of an object in a scene: checks and clamps the destination (written back into
// the message), copies it into `cmd`, and, when it ends on an open map link, rewrites `cmd`
// as the move to the link and fills `linkCmd`. False when refused.
bool PlayerCmdMove(CSceneObj& obj, CScene& scene, uint8_t* params, int bCheck, SDefaultCommand& cmd,
                   SGameCommand& linkCmd)
{
    CGameMap* map = scene.GetMap();
    float x = 0.0f;
    float z = 0.0f;
    std::memcpy(&x, params, 4);
    std::memcpy(&z, params + 4, 4);
    if (bCheck)
    {
        if (map == nullptr || std::isnan(x) || std::isnan(z)) return false;
        map->ClipBorder(&x, &z, kPlayerCmdMapBorder);
        std::memcpy(params, &x, 4);
        std::memcpy(params + 4, &z, 4);
        const SMapUnitEx* unit = PlayerCmdUnitAt(*map, x, z);
        if (unit == nullptr || !unit->IsPassFiatToMe(static_cast<uint32_t>(obj.GetMoveMode()))) return false;
    }
    std::memcpy(cmd.m_dwParam, params, 12);

    CMapLinkMng* links = scene.GetMapLinkMng();
    if (map == nullptr || links == nullptr) return true;
    const CMapBlock* block = map->GetSafeBlock(x, z);
    if (block != nullptr && block->GetLinkCode() >= 0) return true;
    SMapLinkInfoEx* link = links->FindContextLinkByCheckPos(x, z);
    if (link == nullptr || !link->IsValid() || link->GetRealSceneLink()->m_nFlag != 0) return true;

    // The link point is the far map's origin in this map; a portal sends to its arrival point.
    const SceneLink& record = *link->GetRealSceneLink();
    const VANTORRECT2& context = link->GetContextRect();
    const int direct = link->IsDirectlyLink();
    const D3DXVECTOR3& pos = *obj.GetPos();
    linkCmd.m_dwCmdID = kPlayerCmdMapLink;
    linkCmd.m_dwParam[0] = record.m_dwRemoteSceneID;
    linkCmd.SetParamFloat(1, direct ? context.left : link->m_fArriveX);
    linkCmd.SetParamFloat(2, direct ? context.bottom : link->m_fArriveZ);
    linkCmd.m_dwParam[3] = direct ? 1u : 0u;
    linkCmd.SetParamFloat(4, x - context.left);
    linkCmd.SetParamFloat(5, z - context.bottom);
    linkCmd.m_dwParam[6] = links->FindContextLinkByCheckPos(pos.x, pos.z) == link ? 1u : 0u;

    if (direct) PlayerCmdToLinkEdge(*map, record.m_nLinkType, pos.x, pos.z, x, z);
    map->ClipBorder(&x, &z, kPlayerCmdMapBorder);
    cmd.m_dwCmdID = kPlayerCmdMove;
    cmd.SetParamFloat(0, x);
    cmd.SetParamFloat(1, z);
    cmd.m_dwParam[2] = 1;
    cmd.m_nFillKind = 0;
    cmd.m_nFillKindEx = 0;
    return true;
}
}  // namespace

HRESULT ReceivePlayerCmd(DWORD dwPlayerCRID, void* pMsg, DWORD dwSize, int bCheck)
{
    // One host thread calls this; the two records serve every call.
    static SDefaultCommand s_PlayerCmd;
    static SGameCommand s_MapLinkCmd;
    if (pMsg == nullptr || dwSize < 8) return E_FAIL;
    auto* bytes = static_cast<uint8_t*>(pMsg);
    s_PlayerCmd.CleanUp();
    s_MapLinkCmd.CleanUp();
    std::memcpy(&s_PlayerCmd.m_dwCmdID, bytes, 4);
    std::memcpy(&s_PlayerCmd.m_dwExecutorCRID, bytes + 4, 4);
    const DWORD crid = s_PlayerCmd.m_dwExecutorCRID;
    if (crid != dwPlayerCRID) return E_FAIL;

    const DWORD id = s_PlayerCmd.m_dwCmdID;
    const int words = PlayerCmdParamCount(id, dwSize - 8);
    if (words < 0) return E_FAIL;
    uint8_t* params = bytes + 8;
    CSceneObj* obj = PlayerCmdObject(crid);
    if (id == kPlayerCmdStoreBox && StoreBoxIsOpen(obj)) return E_FAIL;

    if (id == kPlayerCmdMove && obj != nullptr && obj->GetScene() != nullptr)
    {
        if (!PlayerCmdMove(*obj, *obj->GetScene(), params, bCheck, s_PlayerCmd, s_MapLinkCmd)) return E_FAIL;
    }
    else
    {
        std::memcpy(s_PlayerCmd.m_dwParam, params, static_cast<size_t>(words) * 4);
    }

    if (CRTable_GetCmdReceiver(crid) == nullptr) return bCheck && id == kPlayerCmdNoReceiverAnswer ? 1 : 0;
    g_CmdCenter.FilterCmd(crid, s_PlayerCmd, 0);
    if (s_MapLinkCmd.m_dwCmdID == kPlayerCmdMapLink && CRTable_GetCmdReceiver(crid) != nullptr)
        g_CmdCenter.FilterCmd(crid, s_MapLinkCmd, 0);
    return 0;
}
