#include "objects/battle/Human.h"

#include <cfloat>
#include <cmath>

#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "objects/battle/BattleUnitInit.h"
#include "objects/battle/Horse.h"
#include "objects/core/GameObjFunctions.h"
#include "system/actor/ActorAttrib.h"
#include "system/command/CRIDTable.h"
#include "system/command/CommandCache.h"
#include "system/command/ObjBuilder.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/GamePath.h"
#include "system/scene/map/SearchUnitPara.h"

namespace
{
constexpr DWORD kHumanCmdMoveA = 103;
constexpr DWORD kHumanCmdMoveB = 104;
constexpr DWORD kHumanCmdMoveC = 112;
constexpr DWORD kHumanCmdAttack = 202;
constexpr DWORD kHumanCmdUse = 291;
constexpr float kFallGravity = -7.0f;
constexpr float kFallTouch = 0.4f;
constexpr float kFallBounceHeight = 0.5f;
constexpr float kHorseSearchRadius = 5.0f;

// A living horse under the CRID, else null.
CHorse* LivingHorse(DWORD crid)
{
    CSceneObj* obj = GetLivingSceneObjByCRID(crid);
    return obj && obj->GetObjType() == CHuman::kHorseType ? dynamic_cast<CHorse*>(obj) : nullptr;
}

float GroundSq(const CSceneObj* unit, const D3DXVECTOR3& p)
{
    const float dx = unit->GetPos()->x - p.x;
    const float dz = unit->GetPos()->z - p.z;
    return dx * dx + dz * dz;
}
}  // namespace

CHuman::CHuman() = default;

CHuman::~CHuman() = default;

void CHuman::SetHumanState(int state)
{
    if (IsDead()) return;
    const int old = m_nHumanState;
    m_nHumanState = state;
    if (state >= 1 && state <= 8) return;
    if (old != state)
    {
        SetStopAni();
        SetNoBound(0);
    }
}

void CHuman::ResetHumanState()
{
    if (m_nHumanState != 0) SetStopAni();
    m_nHumanState = 0;
    SetNoBound(0);
}

HRESULT CHuman::Init(SSceneObjInit* init)
{
    const HRESULT hr = CBattleUnit::Init(init);
    if (hr < 0) return hr;
    if (const auto* human = InitRecordAs<SHumanInit>(init))
        SetHumanState(human->m_nHumanState);
    else if (!IsDead())
        ResetHumanState();
    return hr;
}

HRESULT CHuman::ReceiveCmd(SGameCommand& cmd)
{
    switch (cmd.m_dwCmdID)
    {
        case kHumanCmdMoveA:
        case kHumanCmdMoveB:
        case kHumanCmdMoveC:
            return m_nHumanState == 0 ? CBattleUnit::ReceiveCmd(cmd) : 0;
        case kHumanCmdAttack:
        case kHumanCmdUse:
            return IsCanDoAttackHumanState() ? CBattleUnit::ReceiveCmd(cmd) : 0;
        case kCmdMount:
            break;
        default:
            return CBattleUnit::ReceiveCmd(cmd);
    }
    TerminateCurrentCachedCmd();
    if (cmd.m_dwParam[1] != 0)
    {
        if (!IsDead()) m_nHumanState = 6;
        return CBattleUnit::ReceiveCmd(cmd);
    }
    CHorse* horse = LivingHorse(cmd.m_dwParam[0]);
    if (!horse) return 0;
    D3DXVECTOR3 pos;
    float dir = 0.0f;
    cmd.m_dwParam[2] = static_cast<uint32_t>(ChooseRideSide(this, horse, &pos, &dir));
    CGamePath path;
    D3DXVECTOR3 at;
    if (TryMount(horse->GetCRID(), &pos, &path, &at))
    {
        TerminateCurrentCachedCmd();
        MoveTo(at.x, at.z, dir, nullptr, &path, 1);
        StartMountAction();
    }
    if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    return 0;
}

int CHuman::ChooseRideSide(const CSceneObj* unit, const CSceneObj* horse, D3DXVECTOR3* pos, float* dir)
{
    const auto* h = static_cast<const CHorse*>(horse);
    D3DXVECTOR3 p1, p0;
    float d1 = 0.0f, d0 = 0.0f;
    h->GetCanRideMePos(1, &p1, &d1);
    h->GetCanRideMePos(0, &p0, &d0);
    if (GroundSq(unit, p0) < GroundSq(unit, p1))
    {
        *pos = p0;
        *dir = d0;
        return 0;
    }
    *pos = p1;
    *dir = d1;
    return 1;
}

int CHuman::TryMount(DWORD horseCRID, const D3DXVECTOR3* pos, CGamePath* path, D3DXVECTOR3* out)
{
    if (!LivingHorse(horseCRID) || !pos) return 0;
    if (out)
    {
        out->x = pos->x;
        out->z = pos->z;
    }
    return TryMoveTo(pos->x, pos->z, 0x7FFFFFFF, 512, path) ? 1 : 0;
}

DWORD CHuman::FindHorseByCircle(float radius)
{
    CGameMap* map = GetGameMap();
    if (!map) return 0xFFFFFFFFu;
    SBoundCircle circle;
    circle.x = GetPos()->x;
    circle.z = GetPos()->z;
    circle.fRadius = radius;
    circle.fRadiusSq = radius > 0.0f ? radius * radius : 0.0f;
    SSearchUnitPara para;
    para.InitByCircle(&circle, nullptr);
    if (map->SearchUnits(para) == 0) return 0xFFFFFFFFu;
    CPointerArray& list = map->GetSearchUnitResultList();
    for (DWORD i = 0; i < list.GetLength(); ++i)
    {
        const auto* obj = static_cast<const CSceneObj*>(list.GetPointer(i));
        if (obj && obj->GetObjType() == kHorseType && obj->IsLiving()) return obj->GetCRID();
    }
    return 0xFFFFFFFFu;
}

HRESULT CHuman::DoingMount()
{
    if (!m_pCmdCache) return 0;
    SCommandCache& cache = *m_pCmdCache;
    if (!IsMoving())
    {
        CHorse* horse = LivingHorse(cache.m_dwParam[0]);
        if (!horse)
        {
            TerminateCurrentCachedCmd();
            StopMountAction();
            return 0;
        }
        D3DXVECTOR3 p1, p0;
        float d1 = 0.0f, d0 = 0.0f;
        horse->GetCanRideMePos(1, &p1, &d1);
        horse->GetCanRideMePos(0, &p0, &d0);
        const D3DXVECTOR3& target = cache.m_dwParam[2] ? p1 : p0;
        if (WorldToMapPos(target.x) == GetMapPosX() && WorldToMapPos(target.z) == GetMapPosZ())
        {
            CScene* scene = GetScene();
            CSceneObj* rider = nullptr;
            HRESULT hr = E_FAIL;
            CObjBuilder* builder = CObjBuilder::GetObjBuilder();
            if (builder && scene)
                hr = GetObjType() == kHeroType ? builder->CreateHero(rider, 0xFFFFFFFFu, scene->GetSceneIndex())
                                               : builder->CreateActor(rider, 0xFFFFFFFFu, scene->GetSceneIndex());
            if (hr < 0 || !rider) return hr < 0 ? hr : E_FAIL;
            g_CRTable.IDXChg(GetCRID(), rider->GetCRID());
            SHumanInit init;
            init.m_vPos = *horse->GetPos();
            init.m_fDir = horse->GetDir();
            init.m_fScalingRef = GetScalingRef();
            rider->Init(&init);
            auto* human = dynamic_cast<CHuman*>(rider);
            if (human)
            {
                if (human->m_pCmdCache) human->m_pCmdCache->SetCommand(&cache);
                human->m_dwHorseTextId = horse->GetExcelID();
                human->m_dwHorseActorId = horse->GetActorID();
            }
            Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
            horse->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
            if (human) human->m_nHumanState = 5;
            if (scene) scene->AttachObj(rider->GetCRID(), static_cast<ECurrentState>(2));
            StopMountAction();
            FinishedCurrentCachedCmd();
            return 0;
        }
        D3DXVECTOR3 pos;
        float dir = 0.0f;
        cache.m_dwParam[2] = static_cast<uint32_t>(ChooseRideSide(this, horse, &pos, &dir));
        CGamePath path;
        D3DXVECTOR3 at;
        if (TryMount(horse->GetCRID(), &pos, &path, &at)) MoveTo(at.x, at.z, dir, nullptr, &path, 1);
        return 0;
    }
    if (LivingHorse(cache.m_dwParam[0])) return 0;
    const DWORD found = FindHorseByCircle(kHorseSearchRadius);
    CHorse* horse = LivingHorse(found);
    if (!horse) return 0;
    D3DXVECTOR3 pos;
    float dir = 0.0f;
    cache.m_dwParam[2] = static_cast<uint32_t>(ChooseRideSide(this, horse, &pos, &dir));
    cache.m_dwParam[0] = found;
    CGamePath path;
    D3DXVECTOR3 at;
    if (TryMount(found, &pos, &path, &at)) MoveTo(at.x, at.z, dir, nullptr, &path, 1);
    return 0;
}

HRESULT CHuman::ServerLogic()
{
    const HRESULT hr = CBattleUnit::ServerLogic();
    if (hr >= 0 && !IsDead() && m_pCmdCache && m_pCmdCache->m_dwCmdID == kCmdMount && m_bDoingMountAction)
        return DoingMount();
    return hr;
}

HRESULT CHuman::ClientLogic()
{
    const HRESULT hr = CBattleUnit::ClientLogic();
    if (hr >= 0 && !IsDead() && m_pCmdCache && m_pCmdCache->m_dwCmdID == kCmdMount && m_bDoingMountAction)
        return DoingMount();
    return hr;
}

HRESULT CHuman::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    if (m_nHumanState != 0 && !IsDead()) ResetHumanState();
    return CBattleUnit::Die(mode, deadLogicFrames);
}

HRESULT CHuman::CreateBody(ENUM_UNITDEATHMODE mode)
{
    if (mode == 3) return 0;
    if (mode == 2) mode = static_cast<ENUM_UNITDEATHMODE>(0);
    return CBattleUnit::CreateBody(mode);
}

void CHuman::BeKilled(DWORD attack, DWORD bulletType)
{
    if (m_nHumanState == 2 || m_nHumanState == 4) return;
    CDynamicObj::BeKilled(attack, bulletType);
}

HRESULT CHuman::FrameMove()
{
    if (m_nHumanState == 2 && !m_FallingPara.IsHaveLanded()) FrameMove_Falling();
    return CBattleUnit::FrameMove();
}

void CHuman::FrameMove_Falling()
{
    const CGameClock* clock = CGameClock::GetClock();
    const float dt = clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX;
    float* v = m_FallingPara.m_fValue;
    D3DXVECTOR3 pos(GetPos()->x + dt * v[0], GetPos()->y + dt * v[1], GetPos()->z + dt * v[2]);
    const float ground = GetGameMap() ? GetGameMap()->GetAltitude(pos.x, pos.z, 6) : 0.0f;
    if (pos.y - ground < kFallTouch)
    {
        --m_FallingPara.m_cState;
        if (!m_FallingPara.IsHaveLanded())
        {
            pos.y = ground + kFallBounceHeight;
            v[1] *= -0.5f;
        }
    }
    else
    {
        v[1] += dt * kFallGravity;
    }
    if (!m_FallingPara.IsHaveLanded()) PushTo_NoBound(&pos, 0, 0);
}

HRESULT CHuman::UpdateShadow(IDirect3DDevice8* device, int flag)
{
    return m_nHumanState == 1 ? 0 : CSceneObj::UpdateShadow(device, flag);
}

HRESULT CHuman::RenderShadow(IDirect3DDevice8* device)
{
    return m_nHumanState == 1 ? 0 : CBattleUnit::RenderShadow(device);
}

int CHuman::OnMBT_ObjTest(const SBoundCircle* hard, const SBoundCircle* soft, CColumnObj* obj, void* user)
{
    if (m_bDoingMountAction && obj && m_pCmdCache && m_pCmdCache->m_dwCmdID == kCmdMount &&
        obj->GetCRID() == m_pCmdCache->m_dwParam[0])
        return 1;
    return CDynamicObj::OnMBT_ObjTest(hard, soft, obj, user);
}

HRESULT CHuman::HumanAction_Climbing_Start(int direction, int paused)
{
    if (IsDead()) return E_FAIL;
    if (m_nHumanState == 0)
    {
        m_ClimbingPara.m_nSecond = paused;
        m_ClimbingPara.m_nFirst = direction;
        m_nHumanState = 1;
        return 0;
    }
    if (m_nHumanState == 1)
    {
        if (direction != m_ClimbingPara.m_nFirst) HumanAction_Climbing_SetDir(direction);
        return 0;
    }
    return 1;
}

HRESULT CHuman::HumanAction_Climbing_Stop()
{
    if (IsDead() || m_nHumanState != 1) return E_FAIL;
    m_ClimbingPara = SClimbingPara();
    ResetHumanState();
    return 0;
}

HRESULT CHuman::HumanAction_Climbing_SetDir(int direction)
{
    if (IsDead() || m_nHumanState != 1) return E_FAIL;
    m_ClimbingPara.m_nFirst = direction;
    CMeshAni* ani = GetMeshAni(GetCurrentMeshIndex());
    if (!ani || !ani->IsPlaying()) return 1;
    // The animation layer plays forwards only: the climb goes on from where it stands.
    m_ClimbingPara.m_fValue = ani->GetPos();
    return 1;
}

void CHuman::GetPersonTumbingPos(float* x, float* z) const
{
    const D3DXMATRIX* root = GetRootMatrix();
    if (x) *x = root ? root->_41 : GetPos()->x;
    if (z) *z = root ? root->_43 : GetPos()->z;
}

void CHuman::Serialize(CBXArchive& ar)
{
    CBattleUnit::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_nHumanState;
        if (m_nHumanState == 1)
            m_ClimbingPara.Serialize(ar);
        else if (m_nHumanState == 2)
            m_FallingPara.Serialize(ar);
        return;
    }
    uint32_t version = 0;
    int32_t state = m_nHumanState;
    SClimbingPara climbing = m_ClimbingPara;
    SFallingPara falling = m_FallingPara;
    ar >> version;
    if (version >= 2)
    {
        ar >> state;
        if (state == 1)
            climbing.Serialize(ar);
        else if (state == 2)
            falling.Serialize(ar);
    }
    if (version == 3)
    {
        float skip = 0.0f;
        ar >> skip >> skip >> skip >> skip;
    }
    if (version == 4)
    {
        uint32_t skipWord = 0;
        float skip = 0.0f;
        ar >> skipWord >> skip;
    }
    m_nHumanState = state;
    m_ClimbingPara = climbing;
    m_FallingPara = falling;
}
