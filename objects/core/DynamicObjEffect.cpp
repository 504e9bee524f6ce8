// The client's dressing of a moving object: step and armour sounds, the water ripples,
// footprints and the movement debug lines.
#include <cmath>
#include <memory>

#include "objects/battle/Soldier.h"
#include "objects/core/DynamicObj.h"
#include "objects/world/SurfaceObj.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/command/ObjBuilder.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "system/sound/SceneSound.h"
#include "vantor/Vantor.h"

namespace
{
constexpr int kWaterGroundKind = 4;
constexpr int kFootprintGroundKind = 7;
constexpr DWORD kRideWaterEffectID = 1819;
constexpr DWORD kMoveWaterEffectID = 2082;
constexpr int kWaterEffectSingPlace = 18;
constexpr float kFootprintGap = 0.3f;
constexpr float kFootprintRise = 0.2f;
constexpr DWORD kPathToDestColour = 0xFF0000FFu;
constexpr DWORD kPathToNextColour = 0xFF00FFFFu;
constexpr DWORD kDestLineColour = 0xFF004FFFu;
constexpr DWORD kArrivalHeadingColour = 0xFFFFFF00u;

int GroundKindOf(const SMapUnitEx* unit)
{
    return unit ? static_cast<int>(unit->m_dwData >> 28) : -1;
}

// Debug lines draw in world coordinates; the texture factor is left white.
class CDebugLineScope
{
public:
    explicit CDebugLineScope(IDirect3DDevice8* device) : m_device(device)
    {
        if (!m_device) return;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        m_device->SetTransform(D3DTS_WORLD, &identity);
    }
    ~CDebugLineScope()
    {
        if (m_device) m_device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    }
    CDebugLineScope(const CDebugLineScope&) = delete;
    CDebugLineScope& operator=(const CDebugLineScope&) = delete;

private:
    IDirect3DDevice8* m_device;
};
}  // namespace

DWORD CDynamicObj::GetStepSoundID(int groundKind, int walking, int shoesType)
{
    if (shoesType < 0 || shoesType > 8) return 0xFFFFFFFFu;
    DWORD walk = 0, run = 18;
    switch (groundKind)
    {
        case 1:
        case 2:
            walk = 9, run = 27;
            break;
        case 3:
            walk = 137, run = 182;
            break;
        case 4:
            walk = 128, run = 173;
            break;
        case 7:
            walk = 119, run = 164;
            break;
        case 8:
            walk = 110, run = 155;
            break;
        default:
            break;
    }
    return (walking ? walk : run) + static_cast<DWORD>(shoesType);
}

DWORD CDynamicObj::GetArmorSoundID(int armorType, int walking)
{
    if (armorType < 1 || armorType > 7) return 0xFFFFFFFFu;
    return (walking ? 387u : 394u) + static_cast<DWORD>(armorType);
}

HRESULT CDynamicObj::PlayMovingSound()
{
    const int walking = IsWalking();
    if (m_pCurrentMU)
    {
        const DWORD step = GetStepSoundID(GroundKindOf(m_pCurrentMU), walking, GetShoesSoundType());
        if (step != 0xFFFFFFFFu) PlaySoundInCurrentScene(&m_vPos, step, 0, SORREL_PLAYMODE_ONCE);
    }
    const DWORD armour = GetArmorSoundID(GetArmorSoundType(), walking);
    if (armour != 0xFFFFFFFFu) PlaySoundInCurrentScene(&m_vPos, armour, 0, SORREL_PLAYMODE_ONCE);
    return 0;
}

// --- water effects

int CDynamicObj::BuildMoveEffectInWater()
{
    ReleaseMoveEffectInWater();
    SGEPlayerInit init;
    init.m_nSingPlace = kWaterEffectSingPlace;
    init.m_dwParentCRID = 0xFFFFFFFFu;
    init.m_fDelay = -1.0f;
    const auto* soldier = dynamic_cast<const CSoldier*>(this);
    const bool riding = IsPlayerObj() && soldier && soldier->GetRideState();
    const DWORD ids[2] = {riding ? kRideWaterEffectID : g_CfgMirvane.m_Graphic.r_TRESSEffect_SpraySplash,
                          kMoveWaterEffectID};
    CGraphicEffectPlayer** slots[2] = {&m_pStandEffectInWater, &m_pMoveEffectInWater};
    for (int i = 0; i < 2; ++i)
    {
        auto player = std::make_unique<CGraphicEffectPlayer>();
        init.m_dwEffectID = ids[i];
        if (FAILED(player->Build(&init, 1, Vantor_GetDevice())))
        {
            player->Release(1);
            return 0;
        }
        *slots[i] = player.release();
    }
    return 1;
}

void CDynamicObj::ReleaseMoveEffectInWater()
{
    for (CGraphicEffectPlayer** slot : {&m_pMoveEffectInWater, &m_pStandEffectInWater})
    {
        if (!*slot) continue;
        (*slot)->Release(1);
        delete *slot;
        *slot = nullptr;
    }
}

bool CDynamicObj::IsInWaterForEffect() const
{
    return g_CfgMirvane.m_Graphic.r_Footprint && IsVisibled() && GroundKindOf(m_pCurrentMU) == kWaterGroundKind;
}

void CDynamicObj::UpdateMoveEffectInWater()
{
    if (IsServer()) return;
    const bool inWater = IsInWaterForEffect();
    if (inWater && (!m_pMoveEffectInWater || !m_pStandEffectInWater)) BuildMoveEffectInWater();
    if (!m_pMoveEffectInWater || !m_pStandEffectInWater) return;
    CGraphicEffectPlayer* play = nullptr;
    CGraphicEffectPlayer* stop = nullptr;
    if (inWater)
    {
        play = IsMoving() ? m_pMoveEffectInWater : m_pStandEffectInWater;
        stop = IsMoving() ? m_pStandEffectInWater : m_pMoveEffectInWater;
    }
    else
    {
        m_pMoveEffectInWater->Stop();
        m_pStandEffectInWater->Stop();
        return;
    }
    if (!play->IsPlaying()) play->Play(GetClockAppTime());
    stop->Stop();
}

D3DXVECTOR3 CDynamicObj::WaterEffectPlace() const
{
    if (const D3DXMATRIX* place = GetSingPlace(0))
    {
        const D3DXVECTOR3 local(place->_41, place->_42, place->_43);
        D3DXVECTOR3 out;
        D3DXVec3TransformCoord(&out, &local, &m_matRoot);
        return out;
    }
    return m_vPos;
}

void CDynamicObj::FrameMoveWaterEffect()
{
    CGraphicEffectPlayer* effect = IsMoving() ? m_pMoveEffectInWater : m_pStandEffectInWater;
    if (!effect || !effect->IsPlaying()) return;
    const D3DXVECTOR3 at = WaterEffectPlace();
    CGameMap* map = GetGameMap();
    const float y = map ? map->GetAltitude(at.x, at.z, 1) : at.y;
    D3DXMATRIX scale, turn, move, world;
    D3DXMatrixScaling(&scale, GetRealScaling(), 1.0f, GetRealScaling());
    D3DXMatrixRotationY(&turn, m_fDir);
    D3DXMatrixTranslation(&move, at.x, y, at.z);
    D3DXMatrixMultiply(&world, &scale, &turn);
    D3DXMatrixMultiply(&world, &world, &move);
    effect->SetRootMatrix(&world);
    effect->FrameMove(GetClockAppTime());
}

// --- footprints

void CDynamicObj::FrameMove_MovingEffect()
{
    if (IsServer() || !g_CfgMirvane.m_Graphic.r_Footprint || !IsVisibled()) return;
    if (GroundKindOf(m_pCurrentMU) != kFootprintGroundKind || IsWalking() || !IsMoving()) return;
    const float now = GetClockAppTime();
    if (!(now - m_fFootprintTime > kFootprintGap)) return;
    m_fFootprintTime = now;
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!builder || !m_pScene) return;
    CSceneObj* obj = nullptr;
    if (FAILED(builder->CreateObj(obj, 2000, m_pScene->GetSceneIndex())) || !obj) return;
    SSurfaceObjInit init;
    init.m_vPos = D3DXVECTOR3(m_vPos.x, m_vPos.y + kFootprintRise, m_vPos.z);
    init.m_fDir = m_fDir;
    init.m_nSurfaceKind = SURFACE_KIND_EFFECT;
    init.m_dwEffectID = g_CfgMirvane.m_Graphic.r_TRESSEffect_Dust;
    obj->Init(&init);
    m_pScene->AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2));
}

// --- drawing

HRESULT CDynamicObj::RenderTressEffect(IDirect3DDevice8* device)
{
    const HRESULT hr = CColumnObj::RenderTressEffect(device);
    if (FAILED(hr)) return hr;
    if (m_pMoveEffectInWater && m_pMoveEffectInWater->IsPlaying())
        m_pMoveEffectInWater->Render(device, nullptr, nullptr);
    else if (m_pStandEffectInWater && m_pStandEffectInWater->IsPlaying())
        m_pStandEffectInWater->Render(device, nullptr, nullptr);
    return hr;
}

HRESULT CDynamicObj::RenderBindTressEffect(IDirect3DDevice8* device)
{
    if (IsPlayerObj())
        if (const auto* soldier = dynamic_cast<const CSoldier*>(this); soldier && soldier->GetProLevel() == 0) return 1;
    return CColumnObj::RenderBindTressEffect(device);
}

HRESULT CDynamicObj::Render(IDirect3DDevice8* device)
{
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    if (g.r_RenderPath) RenderPath(device);
    if (g.r_LineToWalkDest) RenderDestLine(device);
    if (g.r_RenderServerPos && GetCRType() != 2) RenderServerPos(device);
    return CColumnObj::Render(device);
}

HRESULT CDynamicObj::RenderPath(IDirect3DDevice8* device)
{
    CMirvaneDrawTools* tools = g_SysGobals.pDrawTools;
    const int count = m_Path.GetCount();
    if (!tools || count <= 0) return 0;
    const SPathNode* last = m_Path.GetNode(count - 1);
    const bool toDest = last && last->m_nX == m_DestMU.x && last->m_nY == m_DestMU.z;
    const DWORD colour = toDest ? kPathToDestColour : kPathToNextColour;
    CDebugLineScope scope(device);
    if (count == 1)
    {
        const D3DXVECTOR3 to = toDest ? D3DXVECTOR3(m_DestPos.x, m_fDestY, m_DestPos.z)
                                      : D3DXVECTOR3(m_NextPos.x, MoveAltitude(m_NextPos.x, m_NextPos.z), m_NextPos.z);
        return tools->DrawLine3d(&m_vPos, &to, colour);
    }
    std::unique_ptr<D3DXVECTOR3[]> points(new D3DXVECTOR3[static_cast<size_t>(count)]);
    for (int i = 0; i < count; ++i)
    {
        const SPathNode* n = m_Path.GetNode(i);
        const float x = n ? n->m_nX + 0.5f : m_DestPos.x;
        const float z = n ? n->m_nY + 0.5f : m_DestPos.z;
        points[static_cast<size_t>(i)] = D3DXVECTOR3(x, MoveAltitude(x, z) + 0.3f, z);
    }
    D3DXVECTOR3& end = points[static_cast<size_t>(count - 1)];
    end = D3DXVECTOR3(m_DestPos.x, MoveAltitude(m_DestPos.x, m_DestPos.z) + 0.3f, m_DestPos.z);
    return tools->DrawStrip3d(points.get(), count, colour);
}

HRESULT CDynamicObj::RenderDestLine(IDirect3DDevice8* device)
{
    CMirvaneDrawTools* tools = g_SysGobals.pDrawTools;
    if (!tools || m_Path.GetCount() <= 0) return 0;
    CDebugLineScope scope(device);
    const D3DXVECTOR3 dest(m_DestPos.x, m_fDestY + 0.3f, m_DestPos.z);
    HRESULT hr = tools->DrawLine3d(&dest, &m_vPos, kDestLineColour);
    if (m_fDestDir >= 0.0f)
    {
        const D3DXVECTOR3 tip(dest.x + 2.0f * std::sin(m_fDestDir), dest.y, dest.z + 2.0f * std::cos(m_fDestDir));
        hr = tools->DrawLine3d(&dest, &tip, kArrivalHeadingColour);
    }
    return hr;
}

HRESULT CDynamicObj::RenderServerPos(IDirect3DDevice8* device)
{
    CGameMap* map = GetGameMap();
    D3DXVECTOR3& at = m_vLastServerPos;
    if (map && map->GetSafeMU(at.x, at.z))
        at.y = map->GetAltitude(at.x, at.z, 6);
    else
        at.y = m_vPos.y;
    const D3DXMATRIX saved = m_matRoot;
    m_matRoot._41 = at.x;
    m_matRoot._42 = at.y;
    m_matRoot._43 = at.z;
    const HRESULT hr = CColumnObj::Render(device);
    m_matRoot = saved;
    if (CMirvaneDrawTools* tools = g_SysGobals.pDrawTools)
    {
        CDebugLineScope scope(device);
        const D3DXVECTOR3 above(at.x, at.y + 4.0f, at.z);
        tools->DrawLine3d(&above, &m_vPos, kDestLineColour);
    }
    return hr;
}
