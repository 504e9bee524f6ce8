// Where a scene object stands and how large it is: position, direction, scale and the root
// matrix; its map unit; bounds; the base hit and push tests; map attachment and visibility.
#include <cmath>

#include "system/actor/ActorLib.h"
#include "system/actor/ActorSkeleton.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/MeshAniData.h"
#include "vantor/Skeleton.h"
#include "vantor/SkeletonAni.h"

namespace
{
constexpr float kFullTurn = 6.2831855f;
constexpr float kMapGridScale = 1.0f;

bool IsUsableBox(const SBoundBox* box)
{
    if (!box) return false;
    const D3DXVECTOR3& mn = box->vMin;
    const D3DXVECTOR3& mx = box->vMax;
    return mx.x < 100000.0f && mx.y < 100000.0f && mx.z < 100000.0f && mn.x > -100000.0f && mn.y > -100000.0f &&
           mn.z > -100000.0f && mx.x >= mn.x && mx.y >= mn.y && mx.z >= mn.z;
}
// The unit under (x, z); null off the map (the right and top edges take the last unit).
SMapUnitEx* MapUnitUnder(const CGameMap* map, float x, float z)
{
    SMapUnitEx* units = map->GetMUList();
    const SMapData& data = map->GetData();
    if (!units || !data.m_dwUnitCols || !data.m_dwUnitRows) return nullptr;
    if (!(x >= map->left && x <= map->right && z >= map->bottom && z <= map->top)) return nullptr;
    const int64_t cols = data.m_dwUnitCols, rows = data.m_dwUnitRows;
    int64_t col = FloorToInt(x * kMapGridScale), row = FloorToInt(z * kMapGridScale);
    if (col < 0 || row < 0) return nullptr;
    if (col >= cols) col = cols - 1;
    if (row >= rows) row = rows - 1;
    return &units[row * cols + col];
}
}  // namespace

void CSceneObj::SetPos(const D3DXVECTOR3* p, int bApply)
{
    if (!p) return;
    if (p->x != m_vPos.x || p->y != m_vPos.y || p->z != m_vPos.z)
    {
        if (IsServer() && g_CfgMirvane.m_Graphic.r_RenderServerPos) ChangeProp(1);
        OnChangePosition(&m_vPos, p);
        m_vPos = *p;
    }
    if (m_pGameMap) m_pCurrentMU = MapUnitUnder(m_pGameMap, m_vPos.x, m_vPos.z);
    if (bApply)
    {
        ApplyRootMatrx();
        SetNeedUpdateShadow(1);
    }
}

void CSceneObj::SetPos(float x, float y, float z, int bApply)
{
    if (x != m_vPos.x || y != m_vPos.y || z != m_vPos.z)
    {
        const D3DXVECTOR3 p(x, y, z);
        if (IsServer() && g_CfgMirvane.m_Graphic.r_RenderServerPos) ChangeProp(1);
        OnChangePosition(&m_vPos, &p);
        m_vPos = p;
        if (m_pGameMap) m_pCurrentMU = MapUnitUnder(m_pGameMap, x, z);
    }
    if (bApply)
    {
        ApplyRootMatrx();
        SetNeedUpdateShadow(1);
    }
}

void CSceneObj::SetPos(float x, float z, int bApply)
{
    SetPos(x, m_pGameMap ? m_pGameMap->GetAltitude(x, z, 6) : 100.0f, z, bApply);
}

void CSceneObj::SetDir(float dir, int bApply)
{
    m_fDir = dir;
    if (bApply)
    {
        ApplyRootMatrx();
        SetNeedUpdateShadow(1);
    }
}

void CSceneObj::ApplyRootMatrx()
{
    m_fDir = std::fmod(m_fDir, kFullTurn);
    if (m_fDir < 0.0f) m_fDir += kFullTurn;
    D3DXMatrixRotationY(&m_matRoot, m_fDir);
    if (m_fRealScaling > 1.01f || m_fRealScaling < 0.99f)
    {
        D3DXMATRIX scale;
        D3DXMatrixScaling(&scale, m_fRealScaling, m_fRealScaling, m_fRealScaling);
        D3DXMatrixMultiply(&m_matRoot, &m_matRoot, &scale);
    }
    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, m_vPos.x, m_vPos.y, m_vPos.z);
    D3DXMatrixMultiply(&m_matRoot, &m_matRoot, &move);
    UpdateBoundBox();
    UpdateHitBox();
    const SConfigGraphic& graphic = g_CfgMirvane.m_Graphic;
    const BOOL dynamicLight = In(1100, 1999) ? graphic.r_UnitDynamicLight : graphic.r_BuildingTreeDynamicLight;
    if (dynamicLight && !In(2000, 2999)) UpdateShaderLightCntx();
}

void CSceneObj::ApplyRealScaling(float scaling, int bApply)
{
    m_fRealScaling = scaling * m_fScalingRef;
    if (bApply) ApplyRootMatrx();
}

void CSceneObj::SetKvScaling(float scaling)
{
    const float before = m_fRealScaling;
    ApplyRealScaling(scaling, 1);
    if (std::fabs(m_fRealScaling - before) > 0.05f) ChangeProp(19);
}

void CSceneObj::SetScalingRef(float ref)
{
    const float k = m_fScalingRef != 0.0f ? m_fRealScaling / m_fScalingRef : m_fRealScaling;
    m_fScalingRef = ref;
    ApplyRealScaling(k, 1);
}

int CSceneObj::GetMapPosX() const
{
    return FloorToInt(m_vPos.x * kMapGridScale);
}

int CSceneObj::GetMapPosZ() const
{
    return FloorToInt(m_vPos.z * kMapGridScale);
}

HRESULT CSceneObj::PutToMap(CGameMap* map, ECurrentState)
{
    return map ? map->AttachObject(this) : E_FAIL;
}

HRESULT CSceneObj::OutFromMap(CGameMap* map)
{
    return map ? map->DetachObject(this) : E_FAIL;
}

float CSceneObj::GetHeight() const
{
    if (IsServer()) return 1.0f;
    const SBoundBox* box = GetBoundBox();
    return box ? box->vMax.y - box->vMin.y : 1.0f;
}

const D3DXVECTOR3* CSceneObj::GetCenterPos() const
{
    static D3DXVECTOR3 s_center;
    s_center = D3DXVECTOR3(m_vPos.x, m_vPos.y + 0.5f * GetHeight(), m_vPos.z);
    return &s_center;
}

const D3DXVECTOR3* CSceneObj::GetTopPos() const
{
    static D3DXVECTOR3 s_top;
    s_top = D3DXVECTOR3(m_vPos.x, m_vPos.y + GetHeight(), m_vPos.z);
    return &s_top;
}

const SBoundSphere* CSceneObj::GetBoundSphere() const
{
    static SBoundSphere s_sphere;
    s_sphere.Reset();
    s_sphere.AddPoint(m_vPos);
    if (const SBoundBox* box = GetBoundBox())
    {
        s_sphere.AddPoint(box->vMax);
        s_sphere.AddPoint(box->vMin);
    }
    return &s_sphere;
}

DWORD CSceneObj::GetHitBoxList(const SBoundBox*& out) const
{
    out = &m_BoundBox;
    return 1;
}

void CSceneObj::UpdateBoundBox()
{
    if (IsServer())
    {
        m_BoundBox = SBoundBox(D3DXVECTOR3(-0.5f, 0.0f, -0.5f), D3DXVECTOR3(0.5f, 2.0f, 0.5f));
        m_BoundBox.Transform(&m_matRoot);
        return;
    }
    const int type = m_pAniType ? static_cast<int>(GetCurrentAniType()) : 0;
    if (type == 2)
    {
        m_BoundBox = SBoundBox(D3DXVECTOR3(-2.0f, 0.0f, -2.0f), D3DXVECTOR3(2.0f, 4.0f, 2.0f));
        m_fAverageHeight = 4.4f;
        m_BoundBox.Transform(&m_matRoot);
        return;
    }
    if (type == 0)
    {
        CMeshAniData* mesh = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(0), 0);
        if (!mesh) mesh = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(1), 0);
        const CMeshAni* ani = GetCurrentAni();
        const SBoundBox* box = mesh ? mesh->GetBoundBox(ani ? ani->GetFrameIndex() : 0) : nullptr;
        if (IsUsableBox(box))
        {
            m_fAverageHeight = 1.1f * box->vMax.y;
            m_BoundBox = *box;
            m_BoundBox.Transform(&m_matRoot);
            return;
        }
    }
    if (type == 1 && m_pSkeletonAni)
    {
        const Vantor::CSkeleton* skeleton = m_pSkeletonAni->GetSkeleton();
        const SBoundBox* box = skeleton ? skeleton->GetCurBoundBox() : nullptr;
        if (IsUsableBox(box))
        {
            m_BoundBox = *box;
            m_BoundBox.Transform(&m_matRoot);
            if (m_fAverageHeight <= 0.0f)
            {
                const D3DXMATRIX* place = GetSkeletonSingPlace(16, skeleton);
                m_fAverageHeight = 1.1f * (place ? place->_42 : box->vMax.y);
            }
            return;
        }
    }
    // Anything else: the origin.
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    m_BoundBox = SBoundBox(origin, origin);
    m_BoundBox.Transform(&m_matRoot);
}

int CSceneObj::TestHit(const SBoundColumn* column) const
{
    if (IsUnHurtable() || IsDead()) return 0;
    if (!column) return 1;
    return column->IsBound(m_vPos);
}

int CSceneObj::PushAnswer(const CSceneObj* pusher, uint32_t flag) const
{
    if (!pusher || pusher->IsDynamicObj())
        return GetMoveMode() != 0 && m_pAttrib && m_pAttrib->IsHaveFlag(flag) ? 1 : 0;
    return IsDynamicObj();
}

int CSceneObj::IsCanBePushed_Move(const CSceneObj* pusher) const
{
    return PushAnswer(pusher, ACTOR_FLAG_PUSH_MOVE);
}

int CSceneObj::IsCanBePushed_BeatBack(const CSceneObj* pusher) const
{
    return PushAnswer(pusher, ACTOR_FLAG_PUSH_BEATBACK);
}

int CSceneObj::IsCanBePushed_Attack(const CSceneObj* pusher) const
{
    return PushAnswer(pusher, ACTOR_FLAG_PUSH_ATTACK);
}

int CSceneObj::DecideIsVisible()
{
    int visible = 0;
    if (m_pGameMap)
    {
        const uint16_t count = m_MBInfo.GetCount();
        const uint16_t last = count < 2 ? 1 : count;
        const uint16_t step = count >= 8 ? 2 : 1;
        for (uint16_t i = 0; i < last && !visible; i += step)
        {
            const DWORD id = m_MBInfo.GetMBID(i);
            if (id != CPointerMBInfo<CSceneObj>::kNoBlock && m_pGameMap->IsMBVisible(id)) visible = 1;
        }
    }
    SetVisibled(visible);
    if (!visible && IsFadeOut())
    {
        Die(static_cast<ENUM_UNITDEATHMODE>(3), 1);
    }
    else if (!visible && IsFadeIn())
    {
        m_fFadeAlpha = 1.0f;
        m_fFadeRate = 0.0f;
    }
    return visible;
}
