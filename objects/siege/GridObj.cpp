#include "objects/siege/GridObj.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "brelix/BXArchive.h"
#include "brelix/PointerArray.h"
#include "brelix/TrigTable.h"
#include "brelix/WinIniFile.h"
#include "objects/core/ColumnObj.h"
#include "objects/core/DynamicObj.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/SmokeEffect.h"
#include "quillet/TextRes.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorProfile.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/TeamForm.h"
#include "system/scene/map/GameMap.h"
#include "vantor/MeshAni.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/Plane.h"

namespace
{
constexpr float kGridTwoPi = 6.2831853f;
constexpr float kGridFallSpread = 0.2617994f;
constexpr float kBirthSmokeSizeFactor = 0.7f;
constexpr size_t kGridShowNameUnits = 256;

D3DXMATRIX g_matGridRoot[4];
bool g_bGridRootBuilt = false;

void InitGridObjmatRoot()
{
    if (g_bGridRootBuilt) return;
    D3DXMatrixIdentity(&g_matGridRoot[0]);
    D3DXMatrixRotationY(&g_matGridRoot[1], 1.5707964f);
    D3DXMatrixRotationY(&g_matGridRoot[2], 3.1415927f);
    D3DXMatrixRotationY(&g_matGridRoot[3], 4.712389f);
    g_bGridRootBuilt = true;
}

SGridObjForm* LibraryForm(DWORD id)
{
    CGridObjFormLib* lib = CGridObjFormLib::GetGridObjFormLib();
    return lib && id != 0xFFFFFFFFu ? lib->GetForm(id) : nullptr;
}

// Appends a UTF-16 text to `out`, keeping room for the terminator.
void AppendBoundedText(char16_t* out, size_t& used, size_t capacity, const char16_t* text)
{
    for (; text && *text && used + 1 < capacity; ++text) out[used++] = *text;
    out[used] = 0;
}
}  // namespace

int CGridObj::s_nGridObjCount = 0;

SGridObjInit::SGridObjInit()
{
    for (uint32_t& id : m_dwFormIDs) id = 0xFFFFFFFFu;
}

int SGridObjInit::GetMapPosX() const
{
    return WorldToMapPos(m_vPos.x);
}

int SGridObjInit::GetMapPosZ() const
{
    return WorldToMapPos(m_vPos.z);
}

void SGridObjInit::SetGridObjDir(int d)
{
    d %= 4;
    if (d < 0) d += 4;
    m_nGridDir = d;
    m_fDir = GridDirToAngle(static_cast<ENUM_GRIDOBJ_DIR>(d));
}

void SGridObjInit::SetDir(float angle)
{
    SetGridObjDir(AngleToGridDir(angle));
}

CGridObj::CGridObj()
{
    m_nObjType = 0;
    InitGridObjmatRoot();
    ++s_nGridObjCount;
    D3DXMatrixIdentity(&m_matRootRev);
    m_BoundBox.Reset();
}

CGridObj::~CGridObj()
{
    // The mesh slots are counted by the forms, which the scene object's destructor no longer
    // sees.
    if (m_ppMeshAni || m_ppMeshData[0] || m_ppMeshData[1] || m_ppTressEffectPlayer)
        CSceneObj::ReleaseMeshs(GetNumMeshs());
    --s_nGridObjCount;
}

const D3DXMATRIX* CGridObj::GetGridRootMatrix(int d)
{
    InitGridObjmatRoot();
    return &g_matGridRoot[d & 3];
}

const D3DXMATRIX* CGridObj::GetGridRootMatrixReverse(int d)
{
    InitGridObjmatRoot();
    if (d == 1) return &g_matGridRoot[3];
    if (d == 3) return &g_matGridRoot[1];
    return &g_matGridRoot[d & 3];
}

int CGridObj::DrawBirthSmokeCount(int big)
{
    return big ? RandIntBetween(16, 24) : RandIntBetween(12, 16);
}

void CGridObj::Release()
{
    m_SavedUnits.clear();
    m_AppliedPos.clear();
    m_HitBoxes.clear();
    m_BoundTags.clear();
    m_pCurrentForm = nullptr;
    CBridgeObj::Release();
    if (m_ppMeshAni || m_ppMeshData[0] || m_ppMeshData[1] || m_ppTressEffectPlayer)
        CSceneObj::ReleaseMeshs(GetNumMeshs());
    m_FormIDs.clear();
}

// --- direction and placement

void CGridObj::BuildGridRootMatrix()
{
    D3DXMATRIX root = *GetGridRootMatrix(m_eGridDir);
    root._41 = m_vPos.x;
    root._42 = m_vPos.y;
    root._43 = m_vPos.z;
    SetRootMatrix(&root);
    ApplyRevRootMatrix();
}

void CGridObj::ApplyRevRootMatrix()
{
    D3DXMatrixInverse(&m_matRootRev, nullptr, &m_matRoot);
}

void CGridObj::SetGridObjDir(ENUM_GRIDOBJ_DIR dir, int bApply)
{
    m_eGridDir = dir == GRIDOBJ_DIR_1 || dir == GRIDOBJ_DIR_2 || dir == GRIDOBJ_DIR_3 ? dir : GRIDOBJ_DIR_0;
    CSceneObj::SetDir(GridDirToAngle(m_eGridDir), bApply);
    UpdateBoundBox();
    UpdateHitBox();
}

void CGridObj::SetDir(float angle, int bApply)
{
    SetGridObjDir(AngleToGridDir(angle), bApply);
}

void CGridObj::Rotate(int n, int)
{
    SetGridObjDir(static_cast<ENUM_GRIDOBJ_DIR>((m_eGridDir + n) & 3), 1);
}

void CGridObj::ApplyRootMatrx()
{
    float angle = std::fmod(m_fDir, kGridTwoPi);
    if (!(angle >= 0.0f)) angle = angle < 0.0f ? angle + kGridTwoPi : 0.0f;
    SetDir(angle, 0);
    BuildGridRootMatrix();
    UpdateBoundBox();
    UpdateHitBox();
    if (g_CfgMirvane.m_Graphic.r_BuildingTreeDynamicLight) UpdateShaderLightCntx();
}

void CGridObj::SetPos(float x, float y, float z, int bApply)
{
    CBridgeObj::SetPos(static_cast<float>(WorldToMapPos(x)), y, static_cast<float>(WorldToMapPos(z)), bApply);
    UpdateBoundBox();
    UpdateHitBox();
}

void CGridObj::SetPos(const D3DXVECTOR3* pos, int bApply)
{
    if (pos) SetPos(pos->x, pos->y, pos->z, bApply);
}

const D3DXVECTOR3* CGridObj::GetCenterPos() const
{
    static D3DXVECTOR3 s_gridCenter;
    const D3DXVECTOR3 mid = m_BoundBox.IsEmpty() ? m_vPos : m_BoundBox.GetCenter();
    s_gridCenter = D3DXVECTOR3(mid.x, m_vPos.y + 0.5f * GetHeight(), mid.z);
    return &s_gridCenter;
}

const D3DXVECTOR3* CGridObj::GetTopPos() const
{
    static D3DXVECTOR3 s_gridTop;
    const D3DXVECTOR3 mid = m_BoundBox.IsEmpty() ? m_vPos : m_BoundBox.GetCenter();
    s_gridTop = D3DXVECTOR3(mid.x, m_vPos.y + GetHeight(), mid.z);
    return &s_gridTop;
}

const D3DXVECTOR3* CGridObj::GetBottomPos() const
{
    static D3DXVECTOR3 s_gridBottom;
    const D3DXVECTOR3 mid = m_BoundBox.IsEmpty() ? m_vPos : m_BoundBox.GetCenter();
    s_gridBottom = D3DXVECTOR3(mid.x, m_vPos.y, mid.z);
    return &s_gridBottom;
}

// --- forms and meshes

int CGridObj::GetNumForms() const
{
    if (!m_FormIDs.empty()) return static_cast<int>(m_FormIDs.size());
    return m_pAttrib ? m_pAttrib->m_byNumForms : 0;
}

DWORD CGridObj::GetFormID(int i) const
{
    if (!m_FormIDs.empty())
        return i >= 0 && static_cast<size_t>(i) < m_FormIDs.size() ? m_FormIDs[static_cast<size_t>(i)] : 0xFFFFFFFFu;
    return m_pAttrib ? m_pAttrib->GetFormID(i) : 0xFFFFFFFFu;
}

HRESULT CGridObj::SpecifyForms(const SGridObjInit* init)
{
    if (!init) return E_FAIL;
    if (m_ppMeshAni || m_ppMeshData[0] || m_ppMeshData[1] || m_ppTressEffectPlayer) ReleaseMeshs(GetNumMeshs());
    m_pCurrentForm = nullptr;
    m_FormIDs.assign(init->m_dwFormIDs, init->m_dwFormIDs + init->m_byNumFormIDs);
    return QueryMeshs();
}

HRESULT CGridObj::QueryMeshs()
{
    const int n = GetNumForms();
    if (n <= 0) return S_OK;
    const HRESULT hr = NewMeshPointers(static_cast<uint8_t>(n));
    if (FAILED(hr)) return hr;
    m_wNumFaces = 0;
    m_wNumTextures = 0;
    m_byCurrentMeshIndex = 0;
    CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
    TEXTURE_CONFIG config{};
    if (mng) config = *mng->GetTextureConfig();
    for (int i = 0; i < n; ++i)
    {
        const SGridObjForm* form = LibraryForm(GetFormID(i));
        if (!form) continue;
        const DWORD id0 = form->GetTRESSID(0), id1 = form->GetTRESSID(1);
        if (mng && id0 != 0xFFFFFFFFu) m_ppMeshData[0][i] = mng->QueryMesh(id0, 1, nullptr);
        if (mng && id1 != 0xFFFFFFFFu) m_ppMeshData[1][i] = mng->QueryMesh(id1, 1, &config);
        UpdateMeshAni(static_cast<uint8_t>(i));
        if (m_wNumFaces == 0)
            for (CMeshAniData** data : m_ppMeshData)
                if (const CMeshAniData* d = data[i])
                {
                    m_wNumFaces = static_cast<uint16_t>(m_wNumFaces + d->GetNumFaces(0));
                    m_wNumTextures = static_cast<uint16_t>(m_wNumTextures + d->GetNumTextures(0));
                }
    }
    SetCurrentMeshIndex(0);
    if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(1), 1, 0.0f);
    return S_OK;
}

void CGridObj::SetCurrentFormIndex(int index, int flag)
{
    if (index == m_byCurrentMeshIndex) return;
    if (index < 0 || index >= GetNumForms()) index = 0;
    if (GetFormID(index) == 0xFFFFFFFFu)
    {
        if (m_byCurrentMeshIndex == 0) return;
        index = 0;
    }
    CGameMap* map = GetGameMap();
    if (!map || !map->GetMUList())
    {
        SetCurrentMeshIndex(static_cast<uint8_t>(index));
        m_pCurrentForm = nullptr;
        UpdateBoundBox();
        return;
    }
    const int w = static_cast<int>(map->GetData().m_dwUnitCols), h = static_cast<int>(map->GetData().m_dwUnitRows);
    ErasureForm(w, h, map->GetMUList(), static_cast<ECurrentState>(2));
    SetCurrentMeshIndex(static_cast<uint8_t>(index));
    ApplyForm(w, h, map->GetMUList(), static_cast<ECurrentState>(2), flag);
}

// --- bounds, hits and picking

void CGridObj::UpdateBoundBox()
{
    if (!m_pCurrentForm) m_pCurrentForm = LibraryForm(GetCurrentFormID());
    if (!m_pCurrentForm) return;
    if (CMeshAniData* mesh = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(0), 0))
        if (const SBoundBox* box = mesh->GetBoundBox(0); box && !box->IsEmpty())
        {
            m_BoundBox.Reset();
            const D3DXVECTOR3 corners[4] = {
                D3DXVECTOR3(box->vMin.x, box->vMin.y, box->vMin.z), D3DXVECTOR3(box->vMin.x, box->vMin.y, box->vMax.z),
                D3DXVECTOR3(box->vMax.x, box->vMax.y, box->vMax.z), D3DXVECTOR3(box->vMax.x, box->vMax.y, box->vMin.z)};
            for (const D3DXVECTOR3& c : corners)
            {
                D3DXVECTOR3 p;
                D3DXVec3TransformCoord(&p, &c, &m_matRoot);
                m_BoundBox.AddPoint(p);
            }
        }
    m_BoundTags.clear();
    for (const SMapUnitTAG& tag : m_pCurrentForm->m_Tags)
    {
        if ((tag.flag & SMapUnitEx::kLayerMask) == 0) continue;
        SBoundTAG bound;
        tag.FillBoundTAG(&bound, &m_vPos, m_eGridDir);
        AddBoundTag(bound);
    }
}

void CGridObj::UpdateHitBox()
{
    if (!m_pCurrentForm || m_HitBoxes.size() != m_pCurrentForm->m_Boxes.size()) return;
    for (size_t i = 0; i < m_HitBoxes.size(); ++i)
    {
        m_HitBoxes[i] = m_pCurrentForm->m_Boxes[i];
        m_HitBoxes[i].Transform(&m_matRoot);
    }
}

DWORD CGridObj::GetHitBoxList(const SBoundBox*& out) const
{
    if (m_HitBoxes.empty()) return CBridgeObj::GetHitBoxList(out);
    out = m_HitBoxes.data();
    return static_cast<DWORD>(m_HitBoxes.size());
}

int CGridObj::IsHitMe(const D3DXVECTOR3& p) const
{
    if (IsDead() || !m_pCurrentForm) return 0;
    if (m_HitBoxes.empty()) return m_BoundBox.IsContain(p);
    for (const SBoundBox& box : m_HitBoxes)
        if (box.IsContain(p)) return 1;
    return 0;
}

int CGridObj::IsHitMe(const SBoundBox& other) const
{
    if (IsDead() || !m_pCurrentForm) return 0;
    if (m_HitBoxes.empty()) return m_BoundBox.IsBound(other);
    for (const SBoundBox& box : m_HitBoxes)
        if (box.IsBound(other)) return 1;
    return 0;
}

int CGridObj::IsHitMe(const VANTORSEGMENT& seg) const
{
    if (IsDead() || !m_pCurrentForm) return 0;
    if (m_HitBoxes.empty()) return m_BoundBox.IsBound(seg);
    for (const SBoundBox& box : m_HitBoxes)
        if (box.IsBound(seg)) return 1;
    return 0;
}

int CGridObj::IsBound(const VantorQuadRangle2D* quad) const
{
    if (!quad) return 0;
    for (int i = 0; i < 4; ++i)
    {
        const D3DXVECTOR2& a = quad->v[i];
        const D3DXVECTOR2& b = quad->v[(i + 1) & 3];
        // The edge line a·x + b·z + c, positive outside.
        const float la = b.y - a.y, lb = a.x - b.x, lc = -(la * a.x + lb * a.y);
        if (la * m_vPos.x + lb * m_vPos.z + lc > 0.0f) return 0;
    }
    return 1;
}

int CGridObj::GetPickedPoint(D3DXVECTOR3* out, const VANTORSEGMENT* seg) const
{
    if (!seg) return 0;
    for (const SBoundTAG& tag : m_BoundTags)
        if (tag.GetPickedPoint(&seg->vStart, &seg->vEnd, out)) return 1;
    return 0;
}

const SMapUnitTAG* CGridObj::LocalTag(float x, float z, float* lx, float* lz) const
{
    if (!m_pCurrentForm) return nullptr;
    const D3DXVECTOR3 world(x + 0.5f, 0.0f, z + 0.5f);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &world, &m_matRootRev);
    if (lx) *lx = local.x;
    if (lz) *lz = local.z;
    const int cx = FloorToInt(local.x), cz = FloorToInt(local.z);
    if (cx < INT16_MIN || cx > INT16_MAX || cz < INT16_MIN || cz > INT16_MAX) return nullptr;
    return const_cast<SGridObjForm*>(m_pCurrentForm)->GetTag(static_cast<short>(cx), static_cast<short>(cz), nullptr);
}

const SMapUnitTAG* CGridObj::GetTag(float x, float z) const
{
    return LocalTag(x, z, nullptr, nullptr);
}

float CGridObj::GetRelativeAltitude(float x, float z, DWORD flags)
{
    constexpr float kNoAltitude = -3.4028235e38f;
    const SMapUnitTAG* tag = LocalTag(x, z, nullptr, nullptr);
    if (!tag) return kNoAltitude;
    const bool layered = (tag->flag & SMapUnitEx::kLayerMask) != 0 && tag->pass != 0;
    if (layered ? !(flags & 2u) : !(flags & 4u)) return kNoAltitude;
    const D3DXVECTOR3 world(x, 0.0f, z);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &world, &m_matRootRev);
    return tag->GetAltitude(local.x - tag->x, local.z - tag->y);
}

int CGridObj::IsHaveCustomTag(unsigned long kind) const
{
    return m_pCurrentForm ? m_pCurrentForm->IsHaveCustomTag(kind) : 0;
}

int CGridObj::GetFirstCustomPos(int& x, int& z, unsigned long kind)
{
    short cx = 0, cz = 0;
    if (!m_pCurrentForm || !m_pCurrentForm->GetFirstCustomPos(cx, cz, kind)) return 0;
    MUTAG_TagPosToMapPos(x, z, cx, cz, 1, 1, m_eGridDir, GetMapPosX(), GetMapPosZ());
    return 1;
}

int CGridObj::GetFallPara(CDynamicObj* unit, float* angle, D3DXVECTOR3* dir, D3DXVECTOR3* target)
{
    // The library's form 0 decides, not the object's own form.
    SGridObjForm* form = LibraryForm(0);
    if (!form || !unit || !unit->GetCurrentMU()) return 0;
    const SMapUnitTAG* tag =
        form->GetTagByMapPos(unit->GetMapPosX(), unit->GetMapPosZ(), m_eGridDir, GetMapPosX(), GetMapPosZ());
    if (!tag || tag->fallValue < 0) return 0;
    const float a = GridDirToAngle(static_cast<ENUM_GRIDOBJ_DIR>((tag->fallValue + m_eGridDir) % 4)) +
                    RandFloatBetween(-kGridFallSpread, kGridFallSpread);
    const D3DXVECTOR3 v(0.5f * std::sin(a), 0.1f, 0.5f * std::cos(a));
    if (angle) *angle = a;
    if (dir)
    {
        *dir = v;
        if (target)
        {
            *target = *unit->GetPos() + v * 5.0f;
            target->y += 1.2f;
        }
    }
    return 1;
}

int CGridObj::CheckCanAttackMePos(D3DXVECTOR3* attackPoint, const D3DXVECTOR3* standPoint, CSceneObj*, float range,
                                  float)
{
    // The library's form 0 decides, not the object's own form.
    const SGridObjForm* form = LibraryForm(0);
    if (!form || !standPoint) return 1;
    // An object without a bound box has no height (not an empty box's negative infinity).
    const float height = std::isfinite(GetHeight()) ? GetHeight() : 0.0f;
    const float y = m_vPos.y + 0.6f * height;
    for (const SMapUnitTAG& tag : form->m_Tags)
    {
        if (!tag.IsOpaqueTag()) continue;
        int mx = 0, mz = 0;
        tag.GetMapPos(mx, mz, m_eGridDir, GetMapPosX(), GetMapPosZ());
        const D3DXVECTOR3 p(static_cast<float>(mx) + 0.5f, y, static_cast<float>(mz) + 0.5f);
        const float dx = p.x - standPoint->x, dy = p.y - standPoint->y, dz = p.z - standPoint->z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= range)
        {
            if (attackPoint) *attackPoint = p;
            return 0;
        }
    }
    return 1;
}

// --- states

void CGridObj::SetGridObjState(int state)
{
    if (CMeshAni* ani = GetCurrentAni(); ani && ani->IsPlaying()) ani->Stop();
    if (state == 1)
    {
        m_fDeformCountdown = -1.0f;
        if (m_nDeformStep != 0)
        {
            m_nState = 1;
            SetCurrentFormIndex(IsBurnt() ? FORM_DEFORMED_BURNT : FORM_DEFORMED, 1);
            if (m_pShadow) SetNeedUpdateShadow(1);
        }
        else
        {
            if (m_pShadow) SetNeedUpdateShadow(1);
            m_nDeformStep = 1;
        }
    }
    else if (state == 2)
    {
        m_nState = 2;
        SetCurrentFormIndex(IsBurnt() ? FORM_DESTROYED_BURNT : FORM_DESTROYED, 1);
        if (CMeshAni* ani = GetMeshAni(5)) ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
        if (m_pShadow) SetNeedUpdateShadow(1);
    }
    else
    {
        SetCurrentFormIndex(FORM_INTACT, 1);
    }
    if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(1), 1, 0.0f);
}

HRESULT CGridObj::FindCanAttackMePos(D3DXVECTOR3* attackPoint, D3DXVECTOR3* standPoint, CSceneObj* attacker,
                                     float range, float b, int fromFar, int)
{
    if (!attacker) return E_FAIL;
    const D3DXVECTOR3* from = attacker->GetPos();
    CTeamFormManager* forms = CTeamFormManager::GetTeamFormManager();
    if (m_pGameMap && forms && forms->IsBuilt())
    {
        constexpr int kRingForm = 4;
        constexpr DWORD kStandFlags = 6;
        const float angle = NormalizeAngle(GetDirByOffset(from->x - m_vPos.x, from->z - m_vPos.z));
        const float reach = range + GetCanBeHitRadius();
        const float spacing = std::min(attacker->GetSoftRadius() * 2.1f, 0.9f * reach);
        float cx = m_vPos.x, cz = m_vPos.z;
        if (fromFar)
        {
            cx += reach * g_SinTable.Query(angle);
            cz += reach * g_CosTable.Query(angle);
        }
        CTeamForm* form = forms->GetForm(kRingForm);
        const auto* column = dynamic_cast<const CColumnObj*>(attacker);
        if (form && SUCCEEDED(form->InitToMaxEntry(cx, cz, angle, spacing)))
        {
            const SFormPosEntry* entry = form->GetCurrentEntry();
            const DWORD n = entry ? entry->m_dwCount : 0;
            for (DWORD i = 1; i < n; ++i)
            {
                D3DXVECTOR3 c(0.0f, 0.0f, 0.0f);
                form->GetPos(&c.x, &c.z, i, m_pGameMap);
                m_pGameMap->ClipBorder(&c.x, &c.z, 0.5f);
                c.y = m_pGameMap->GetAltitude(c.x, c.z, kStandFlags);
                if (GetDistSq2D(&c) > reach * reach)
                {
                    if (fromFar) continue;
                    break;
                }
                if (column && !column->IsCanStandOnPosFast(c.x, c.z)) continue;
                if (CheckCanAttackMePos(attackPoint, &c, attacker, range, b) != 0) continue;
                if (standPoint) *standPoint = c;
                return S_OK;
            }
        }
    }
    if (standPoint) *standPoint = *from;
    return E_FAIL;
}

CPointerArray* CGridObj::GetDynamicUnitByMU(int x, int z)
{
    if (!m_pGameMap) return nullptr;
    constexpr uint32_t kStandingKinds = 204575;
    const VANTORRECT2 rect(static_cast<float>(x), static_cast<float>(z + 1), static_cast<float>(x + 1),
                           static_cast<float>(z));
    SSearchUnitPara para;
    para.InitByRect(&rect);
    para.m_dwObjTypeMask = kStandingKinds;
    para.m_dwContainJudge = 1;
    return m_pGameMap->SearchUnits(&para) > 0 ? &m_pGameMap->GetSearchUnitResultList() : nullptr;
}

void CGridObj::OnAttachToScene()
{
    CBridgeObj::OnAttachToScene();
    if (m_BoundTags.empty() || !m_pGameMap) return;
    constexpr DWORD kGroundFlags = 6;
    for (const SMapUnitPos& at : m_AppliedPos)
    {
        CPointerArray* found = GetDynamicUnitByMU(at.x, at.z);
        // Copied first: setting a position may search the map again.
        std::vector<CSceneObj*> units;
        for (DWORD i = 0; found && i < found->GetNumber(); ++i) units.push_back(static_cast<CSceneObj*>((*found)[i]));
        for (CSceneObj* obj : units)
        {
            if (!obj || obj == this || !obj->IsDynamicObj()) continue;
            const D3DXVECTOR3 pos = *obj->GetPos();
            const float ground = m_pGameMap->GetAltitude(pos.x, pos.z, kGroundFlags);
            if (std::fabs(pos.y - ground) > 0.1f) obj->SetPos(pos.x, ground, pos.z, 1);
        }
    }
}

HRESULT CGridObj::LogicFrame()
{
    SetFrameMoved(0);
    if (m_nState == 0 && m_fDeformCountdown > 0.01f)
    {
        m_fDeformCountdown -= GetClockLogicElapsedTime();
        if (m_fDeformCountdown <= 0.01f) SetGridObjState(1);
    }
    if (m_nDeformStep == 1)
        m_nDeformStep = 2;
    else if (m_nDeformStep == 2)
    {
        if (m_nState == 0) SetGridObjState(1);
        m_nDeformStep = 0;
    }
    return 0;
}

void CGridObj::PreSetGridObjStateDeform(float seconds)
{
    if (seconds > 0.01f)
    {
        m_nPreState = 1;
        m_fDeformCountdown = seconds;
        BirthSmoke(0);
    }
    else
        SetGridObjState(1);
}

HRESULT CGridObj::Die(ENUM_UNITDEATHMODE mode, uint8_t kind)
{
    m_nPreState = m_nState;
    m_fDeformCountdown = -1.0f;
    if (static_cast<int>(mode) == 3 || kind < 2) return CBridgeObj::Die(mode, kind);
    SetLiving(0);
    if (m_nState != 2)
    {
        SetGridObjState(2);
        BirthSmoke(1);
    }
    return S_OK;
}

int CGridObj::BirthSmoke(int big)
{
    if (!m_pScene) return 1;
    const int count = DrawBirthSmokeCount(big);
    const SBoundBox* box = GetBoundBox();
    const float size = box && !box->IsEmpty()
                           ? std::min(box->vMax.x - box->vMin.x, box->vMax.z - box->vMin.z) * kBirthSmokeSizeFactor
                           : GetHeight() * kBirthSmokeSizeFactor;
    Effect_BirthSmoke(IsBurning() ? EFFECT_SMOKE_PLAIN : EFFECT_SMOKE_DARK, m_pScene, GetBottomPos(), size,
                      static_cast<DWORD>(count), 4.0f, 2.0f, 1.1f, 0.7f, nullptr);
    return count;
}

void CGridObj::ModifyHP(float)
{
    if (GetHP() >= 0.01f) UpdateGridObjState();
}

int CGridObj::IsCanBeHighLighted(int flag) const
{
    return flag && GetSafeAttrib()->IsHaveFlag(2u) ? 1 : 0;
}

// --- frames

HRESULT CGridObj::FrameMove()
{
    if (IsFrameMoved()) return 1;
    SetFrameMoved(1);
    return CBridgeObj::FrameMove();
}

CMeshAni* CGridObj::PlayingDestroyAni() const
{
    constexpr int kDestroyAniSlot = 5;
    if (m_nState != 2) return nullptr;
    CMeshAni* ani = GetMeshAni(kDestroyAniSlot);
    return ani && ani->IsPlaying() && ani->GetMeshData() ? ani : nullptr;
}

HRESULT CGridObj::Render(IDirect3DDevice8* device)
{
    if (IsRendered()) return 1;
    SetRendered(1);
    HRESULT hr = CBridgeObj::Render(device);
    CMeshAni* ani = PlayingDestroyAni();
    if (!ani) return hr;
    // A burnt ruin is drawn darker: the texture colour times the texture factor.
    DWORD savedArg = 0, savedFactor = 0;
    const bool tint = IsBurnt() && device;
    if (tint)
    {
        device->GetTextureStageState(0, D3DTSS_COLORARG2, &savedArg);
        device->GetRenderState(D3DRS_TEXTUREFACTOR, &savedFactor);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF808080u);
    }
    hr = ani->GetMeshData()->Render(ani->GetFrameIndex(), &m_matRoot);
    if (tint)
    {
        device->SetTextureStageState(0, D3DTSS_COLORARG2, savedArg);
        device->SetRenderState(D3DRS_TEXTUREFACTOR, savedFactor);
    }
    return hr;
}

HRESULT CGridObj::RenderEffect(IDirect3DDevice8* device)
{
    if (IsRenderedEffect()) return 1;
    SetRenderedEffect(1);
    HRESULT hr = CBridgeObj::RenderEffect(device);
    if (CMeshAni* ani = PlayingDestroyAni())
        if (CMeshAniData* effect = GetMeshAniData(5, static_cast<ENUM_UNIT_MESHTYPE>(1), 0))
            hr = effect->Render(ani->GetFrameIndex(), &m_matRoot);
    return hr;
}

// --- creation, names and records

HRESULT CGridObj::Init(SSceneObjInit* init)
{
    const HRESULT hr = CBridgeObj::Init(init);
    if (FAILED(hr)) return hr;
    if (auto* grid = dynamic_cast<SGridObjInit*>(init))
    {
        m_eGridDir = static_cast<ENUM_GRIDOBJ_DIR>(grid->m_nGridDir & 3);
        m_fDir = GridDirToAngle(m_eGridDir);
        m_dwPlaceNameID = static_cast<uint32_t>(grid->m_nPlaceNameID);
        if (grid->m_byNumFormIDs)
        {
            SpecifyForms(grid);
            if (GetNumMeshs()) SetCurrentFormIndex(grid->m_byInitFormIndex, 0);
        }
    }
    else
    {
        m_eGridDir = GRIDOBJ_DIR_0;
        m_nState = 0;
        m_nPreState = 0;
        m_fDeformCountdown = 0.0f;
        SetStopLogic(1);
    }
    UpdateGridObjState();
    return hr;
}

int CGridObj::SaveAttribs(const char* file)
{
    CBridgeObj::SaveAttribs(file);
    SaveAttribDWord("PlaceName", file, m_dwPlaceNameID, "地名字串ID。例如'10533'(徐州),请查文本资源编辑器");
    return 0;
}

int CGridObj::LoadAttribs(const char* file)
{
    CBridgeObj::LoadAttribs(file);
    m_dwPlaceNameID = LoadProfileDWord("Attrib", "PlaceName", file, 0xFFFFFFFFu);
    return 0;
}

const char16_t* CGridObj::GetPlacename() const
{
    static const char16_t kEmpty[1] = {0};
    if (!IsHavePlacenameTextID()) return kEmpty;
    const char16_t* text = Quillet_GetStringW(m_dwPlaceNameID);
    return text ? text : kEmpty;
}

const char16_t* CGridObj::GetShowName()
{
    if (!IsHavePlacenameTextID()) return CBridgeObj::GetShowName();
    static char16_t s_gridShowName[kGridShowNameUnits];
    size_t used = 0;
    s_gridShowName[0] = 0;
    AppendBoundedText(s_gridShowName, used, kGridShowNameUnits, GetPlacename());
    AppendBoundedText(s_gridShowName, used, kGridShowNameUnits, CBridgeObj::GetShowName());
    return s_gridShowName;
}

void CGridObj::Serialize(CBXArchive& ar)
{
    CSceneObj::Serialize(ar);
    if (ar.IsStoring())
    {
        const auto count = static_cast<uint8_t>(m_FormIDs.size());
        ar << kRecordVersion << count;
        for (uint8_t i = 0; i < count; ++i) ar << m_FormIDs[i];
        ar << m_byGridObjFlag << static_cast<int8_t>(m_nState) << static_cast<int8_t>(m_nPreState)
           << m_fDeformCountdown;
        return;
    }
    uint8_t version = 0;
    ar >> version;
    if (version < 7)
    {
        uint8_t skipped = 0;
        int32_t dir = 0;
        ar >> skipped >> skipped >> skipped >> dir;
        // The direction indexes four-entry tables: kept within 0-3.
        m_eGridDir = static_cast<ENUM_GRIDOBJ_DIR>(dir & 3);
    }
    else
        m_eGridDir = AngleToGridDir(m_fDir);
    m_fDir = GridDirToAngle(m_eGridDir);
    if (version >= 2)
    {
        SGridObjInit forms;
        ar >> forms.m_byNumFormIDs;
        for (uint8_t i = 0; i < forms.m_byNumFormIDs; ++i) ar >> forms.m_dwFormIDs[i];
        if (forms.m_byNumFormIDs) SpecifyForms(&forms);
    }
    if (version >= 4) ar >> m_byGridObjFlag;
    if (version >= 7)
    {
        int8_t state = 0, pre = 0;
        ar >> state >> pre;
        m_nState = state;
        m_nPreState = pre;
    }
    else
    {
        if (version >= 5) ar >> m_nState;
        if (version >= 6) ar >> m_nPreState;
    }
    if (version >= 6) ar >> m_fDeformCountdown;
}
