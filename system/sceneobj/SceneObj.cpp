#include "system/sceneobj/SceneObj.h"

#include <cmath>
#include <new>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "quillet/TextRes.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "system/actor/ActorLib.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObjDiffuse.h"
#include "vantor/ShaderLight.h"
#include "vantor/Vantor.h"

int CSceneObj::m_nAllNumSceneObjs = 0;

namespace
{
constexpr DWORD kSceneObjCode = 0xE0010000u;
constexpr const char* kSceneObjSource = "SceneObj";
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

bool CSceneObj::IsServer()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_SERVER;
}

CSceneObj::CSceneObj()
    : m_fAverageHeight(IsServer() ? 2.0f : -1.0f),
      // newly entered, active, update needed, play animation; visible
      m_byFlags{0x00, 0x2E, 0x10, 0x00}
{
    D3DXMatrixIdentity(&m_matRoot);
    ++m_nAllNumSceneObjs;
}

CSceneObj::~CSceneObj()
{
    // A tree that still lists the object would call into freed memory later.
    if (GetBTLeaf()) CSceneObj::DetachFromBoundTree();
    ReleaseChangedPropArray();
    ReleaseAddCmdArray();
    OnDeleteObjAttrib();
    // Slots the owner did not release go back with the object.
    if (m_ppMeshAni || m_ppMeshData[0] || m_ppMeshData[1] || m_ppTressEffectPlayer || m_pAttackPlayer)
        CSceneObj::ReleaseMeshs(GetNumMeshs());
    DeleteDiffuseInfoPointers();
    delete[] m_pAniType;
    delete m_pShaderLightCntx;
    --m_nAllNumSceneObjs;
}

int CSceneObj::GetCRType() const
{
    return GetCRTypeByObjType(m_nObjType);
}

HRESULT CSceneObj::Build()
{
    if (m_nObjType == 1150) SetPlayerObj(1);
    SetActivedFlag(1);
    m_fFadeRate = 0.0f;
    m_fFadeAlpha = 1.0f;
    if (IsBuilt()) Release();
    CreateChangedPropArray();
    CreateAddCmdArray();
    if (GetCRType() == CRUNIT_TYPE_KV)
    {
        if (IsServer())
        {
            InitChangePropArray();
            InitAddedCommandArray();
        }
        else
        {
            OnNewObjAttrib();
        }
    }
    m_pCmdCache = CreateCmdCache();
    SetBuilt(1);
    return S_OK;
}

void CSceneObj::DeleteDiffuseInfoPointers()
{
    for (SSceneObjDiffuseInfo*& set : m_pDiffuseInfo)
    {
        delete[] set;
        set = nullptr;
    }
}

HRESULT CSceneObj::NewDiffuseInfoPointers(uint8_t count)
{
    DeleteDiffuseInfoPointers();
    m_byNumDiffuseInfos = count;
    if (!count) return E_FAIL;
    for (SSceneObjDiffuseInfo*& set : m_pDiffuseInfo)
    {
        set = new (std::nothrow) SSceneObjDiffuseInfo[count];
        if (!set) return E_OUTOFMEMORY;
    }
    return S_OK;
}

SSceneObjDiffuseInfo* CSceneObj::GetDiffuseInfo(uint8_t slot, ENUM_UNIT_MESHTYPE type, int state) const
{
    if (slot >= GetNumMeshs() || slot >= m_byNumDiffuseInfos) return nullptr;
    const int set = (state == 2 ? 0 : 2) + (static_cast<int>(type) == 1 ? 1 : 0);
    return m_pDiffuseInfo[set] ? &m_pDiffuseInfo[set][slot] : nullptr;
}

void CSceneObj::SetHighLightRenderState(int on)
{
    if (IDirect3DDevice8* device = Vantor_GetDevice())
        device->SetTextureStageState(0, D3DTSS_COLOROP, on ? D3DTOP_MODULATE2X : D3DTOP_MODULATE);
}

void CSceneObj::Release()
{
    ReleaseDiffuseContainers();
    if (!IsBuilt())
    {
        OutputError(kSceneObjCode, kSceneObjSource, __LINE__,
                    "CSceneObj::Release(): 在删除一个没有被创建过的对象，或者这个对象已经被删除过了(ExcelID = %u)",
                    m_dwExcelID);
        return;
    }
    m_fFadeRate = 0.0f;
    m_fFadeAlpha = 1.0f;
    ReleaseChangedPropArray();
    ReleaseAddCmdArray();
    ReleaseMeshs(GetNumMeshs());
    DeleteShadow();
    m_byFlags[0] &= 0x80;
    m_byFlags[1] = 0;
    if (m_nObjType == 1150) SetPlayerObj(1);
    SetActivedFlag(1);
    SetPlayAni(1);
    m_pGameMap = nullptr;
    m_pScene = nullptr;
    D3DXMatrixIdentity(&m_matRoot);
    m_fDir = 0.0f;
    m_MBInfo.ResetCount(0);
    m_fScalingRef = 1.0f;
    ReleaseCmdCache(m_pCmdCache);
    m_pCmdCache = nullptr;
    if (!IsServer()) OnDeleteObjAttrib();
    SetBuilt(0);
}

int CSceneObj::ImmediatelyMoveToPos(const D3DXVECTOR3* pos, int, int, int, int, int, int bApply)
{
    SetPos(pos, bApply);
    return 0;
}

namespace
{
const char16_t* RulesText(const CKVObject* object, int attribute)
{
    static const char16_t kEmptySceneObjText[1] = {};
    if (!object) return kEmptySceneObjText;
    const int id = object->GetInt(attribute);
    if (id == -1) return kEmptySceneObjText;
    const char16_t* text = Quillet_GetStringW(static_cast<uint32_t>(id));
    return text ? text : kEmptySceneObjText;
}
}  // namespace

const char16_t* CSceneObj::GetShowName()
{
    return RulesText(GetKVObject(), 28);
}

const char16_t* CSceneObj::GetTooltips()
{
    return RulesText(GetKVObject(), 29);
}

void CSceneObj::SetRootMatrix(const D3DXMATRIX* m)
{
    if (m) m_matRoot = *m;
}

HRESULT CSceneObj::Init(SSceneObjInit* init)
{
    m_pScene = nullptr;
    m_pGameMap = nullptr;
    if (init)
    {
        m_fDir = init->m_fDir;
        m_vPos = init->m_vPos;
        if (GetNumMeshs() > 0) PlayAni(init->m_byMeshIndex, ANIPLAY_LOOP, 1.0f, 0.0f);
        SetScalingRef(init->m_fScalingRef);
        return S_OK;
    }
    m_vPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_fDir = 0.0f;
    m_fScalingRef = 1.0f;
    ApplyRealScaling(1.0f, 0);
    SetPlayAni(1);
    m_nMeshFrame = -1;
    if (CMeshAni* ani = GetCurrentAni(); ani && !ani->IsPlaying())
    {
        const CGameClock* clock = CGameClock::GetClock();
        ani->Play(clock ? clock->GetAppTime() : 0.0f, static_cast<ENUM_ANIPLAY_MODE>(GetDefaultAniPlayMode()), 1, 0.0f);
    }
    m_byFlags[2] = 0x10;
    return S_OK;
}

void CSceneObj::Destroy()
{
    CRTable_Unregister(this);
    if (IsBuilt()) Release();
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (IsDynamicCreated() && builder)
        builder->DeleteObj(this);
    else
        delete this;
}

int CSceneObj::IsCanBeAttacked() const
{
    return (IsPlayerObj() || In(1100, 1149)) && !IsStopLogic() && !IsDead() ? 1 : 0;
}

int CSceneObj::IsCanBeOccupied() const
{
    return In(100, 399) && !IsStopLogic() && !IsDead() ? 1 : 0;
}

int CSceneObj::CheckCanAttackTargetPos(float x, float z, float maxRange, float minRange) const
{
    const float d2 = GetDistSq2D(x, z);
    if (d2 > maxRange * maxRange) return 1;
    if (d2 < minRange * minRange) return -1;
    return 0;
}

int CSceneObj::GetRelation(const CSceneObj* other, int) const
{
    if (IsEnemy(other)) return 2;
    return IsFriend(other) ? 1 : 0;
}

int CSceneObj::IsUseMultiMapBlock() const
{
    if (In(0, 999)) return 1;
    if (!In(2000, 2099)) return 0;
    return m_nObjType == 2003 || m_nObjType == 2004 || m_nObjType == 2005 || m_nObjType == 2012 ? 0 : 1;
}

CKVObject* CSceneObj::GetKVObject() const
{
    if (m_nKVObjectID < 0 || !gpKVObjList) return nullptr;
    if (static_cast<unsigned>(m_nKVObjectID) >= gpKVObjList->GetMaxMaxKvObjs()) return nullptr;
    CKVObject* object = gpKVObjList->GetByIndex(m_nKVObjectID);
    return object && object->ID() == m_nKVObjectID ? object : nullptr;
}

void CSceneObj::SetExcelID(DWORD id, int bNotify)
{
    const bool changed = id != m_dwExcelID;
    m_dwExcelID = id;
    if (bNotify && changed) OnAfterChangeExcelID();
}

void CSceneObj::SetScene(CScene* scene)
{
    m_pScene = scene;
    m_pGameMap = scene ? scene->GetMap() : nullptr;
}

DWORD CSceneObj::GetSceneID() const
{
    return m_pScene ? m_pScene->GetSceneID() : 0xFFFFFFFFu;
}

DWORD CSceneObj::GetFuBenSceneID() const
{
    return m_pScene ? m_pScene->GetFuBenSceneID() : 0xFFFFFFFFu;
}

HRESULT CSceneObj::SetAttrib(SActorAttrib* attrib)
{
    if (attrib == m_pAttrib) return S_OK;
    if (!IsServer()) ReleaseMeshs(GetNumMeshs());
    m_pAttrib = attrib;
    delete[] m_pAniType;
    m_pAniType = nullptr;
    const SActorAttrib* a = GetSafeAttrib();
    const bool effectAni = a->IsHaveTressEffectTypeAni() != 0;
    const bool client = g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT;
    if (IsServer())
    {
        const HRESULT hr = NewAttackPlayer(a->m_dwActorFigureID, nullptr);
        if (FAILED(hr) && In(1100, 1999))
        {
            OutputError(0xE0010023u, kSceneObjSource, __LINE__,
                        "NewAttackPlayer 失败, 角色外形ID = %d, 角色ID = %d, 角色名(%s)",
                        static_cast<int>(a->m_dwActorFigureID), static_cast<int>(a->m_dwID), a->GetFileName());
            return hr;
        }
    }
    if (client && g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer && m_nObjType == 1153 && !effectAni &&
        a->m_dwActorFigureID != 0xFFFFFFFFu)
    {
        const HRESULT hr = QueryMeshs();
        if (FAILED(hr)) return hr;
        SetMultiThreadLoad(1);
    }
    else if (!client || (!effectAni && m_nObjType != 1153))
    {
        const HRESULT hr = QueryMeshs();
        if (FAILED(hr)) return hr;
    }
    OnChangeAttrib();
    return S_OK;
}

const SActorAttrib* CSceneObj::GetSafeAttrib() const
{
    return m_pAttrib ? m_pAttrib : CActorLib::GetDefaultAttib();
}

DWORD CSceneObj::GetActorID() const
{
    return GetSafeAttrib()->m_dwID;
}

int CSceneObj::IsCanBeHighLighted(int) const
{
    return GetSafeAttrib()->IsHaveFlag(ACTOR_FLAG_HIGHLIGHT);
}

int CSceneObj::IsCanBeSelected() const
{
    return GetSafeAttrib()->IsHaveFlag(ACTOR_FLAG_SELECTABLE);
}

int CSceneObj::GetDefaultAniPlayMode() const
{
    return GetSafeAttrib()->m_nDefaultAniPlayMode;
}

DWORD CSceneObj::GetActionID(int index) const
{
    const std::vector<uint32_t>& ids = GetSafeAttrib()->m_arrActionID;
    return index >= 0 && static_cast<size_t>(index) < ids.size() ? ids[static_cast<size_t>(index)] : 0xFFFFFFFFu;
}

uint8_t CSceneObj::GetNumMeshs() const
{
    return GetSafeAttrib()->m_byNumMeshs;
}

int CSceneObj::GetArmorSoundType() const
{
    return m_pAttrib ? m_pAttrib->m_nArmorSoundType : -1;
}

int CSceneObj::GetWeaponSoundType() const
{
    return m_pAttrib ? m_pAttrib->m_nWeaponSoundType : -1;
}

DWORD CSceneObj::GetAttackSoundID() const
{
    if (IsServer()) return 0xFFFFFFFFu;
    const int type = GetWeaponSoundType();
    if (type >= 0 && type <= 7) return 232u + static_cast<DWORD>(type);
    return type == 8 ? 749u : 0xFFFFFFFFu;
}

CMeshAni* CSceneObj::GetMeshAni(int i) const
{
    return m_ppMeshAni && i >= 0 && i < GetNumMeshs() ? m_ppMeshAni[i] : nullptr;
}

CTressEffectPlayer* CSceneObj::GetTressEffectPlayer(int i) const
{
    return m_ppTressEffectPlayer && i >= 0 && i < GetNumMeshs() ? m_ppTressEffectPlayer[i] : nullptr;
}

CMeshAni* CSceneObj::GetCurrentAni() const
{
    return GetMeshAni(m_byCurrentMeshIndex);
}

ENUM_ANI_TYPE CSceneObj::GetAniType(int i) const
{
    return m_pAniType && i >= 0 && i < GetNumMeshs() ? m_pAniType[i] : static_cast<ENUM_ANI_TYPE>(0);
}

void CSceneObj::SetAniType(int i, ENUM_ANI_TYPE type)
{
    if (m_pAniType && i >= 0 && i < GetNumMeshs()) m_pAniType[i] = type;
}

float CSceneObj::GetHeaderNameHeight() const
{
    const float h = GetSafeAttrib()->m_fHeaderNameHeight;
    return h > 0.001f ? h : g_CfgMirvane.m_Graphic.r_HeaderNameDefaultHeight;
}

float CSceneObj::GetDist(const D3DXVECTOR3* p) const
{
    return std::sqrt(GetDistSq(p));
}

float CSceneObj::GetDistSq(const D3DXVECTOR3* p) const
{
    const float dx = p->x - m_vPos.x, dy = p->y - m_vPos.y, dz = p->z - m_vPos.z;
    return dx * dx + dy * dy + dz * dz;
}

float CSceneObj::GetDistFast(const D3DXVECTOR3* p) const
{
    return std::fabs(p->x - m_vPos.x) + std::fabs(p->y - m_vPos.y) + std::fabs(p->z - m_vPos.z);
}

float CSceneObj::GetDist2D(float x, float z) const
{
    return std::sqrt(GetDistSq2D(x, z));
}

float CSceneObj::GetDistSq2D(float x, float z) const
{
    const float dx = x - m_vPos.x, dz = z - m_vPos.z;
    return dx * dx + dz * dz;
}

float CSceneObj::GetDistFast2D(float x, float z) const
{
    return std::fabs(x - m_vPos.x) + std::fabs(z - m_vPos.z);
}

int CSceneObj::IncUnloadCount()
{
    const WORD blocks = m_MBInfo.GetCount();
    if (m_wUnloadCount != blocks) ++m_wUnloadCount;
    return m_wUnloadCount == blocks ? 1 : 0;
}

int CSceneObj::DecUnloadCount()
{
    if (m_wUnloadCount) --m_wUnloadCount;
    return m_wUnloadCount == 0 ? 1 : 0;
}
