#include "objects/core/ColumnObj.h"

#include <cmath>
#include <vector>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "brelix/PointerArray.h"
#include "brelix/TrigTable.h"
#include "objects/core/GameObjFunctions.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/libs/HeroAbilityLib.h"
#include "system/core/MathFunctions.h"
#include "system/scene/TeamForm.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/SearchUnitPara.h"
#include "win32/crt.h"

ENUM_COLUMNOBJ_BOUNDTEST_TYPE CColumnObj::m_eCOBoundTestType = COBOUNDTEST_MOVING;

namespace
{
constexpr const char* kColumnObjSource = "ColumnObj";

bool IsFinitePoint(float x, float y, float z)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

// Kinds that pass through each other: monsters, summons, hirelings, humans and horses.
bool IsPassThroughType(int type)
{
    return (type >= 1100 && type <= 1102) || (type >= 1150 && type <= 1158) || type == 1400;
}

// One result buffer per nesting level of MapBoundTest: a callback may run another test
// (a spot test inside a moving test) and the map's own result list is shared.
std::vector<CSceneObj*>& ColumnTestBuffer(int depth)
{
    static std::vector<std::vector<CSceneObj*>> s_buffers;
    if (static_cast<size_t>(depth) >= s_buffers.size()) s_buffers.resize(depth + 1);
    return s_buffers[depth];
}
int g_nColumnTestDepth = 0;
}  // namespace

void SetCircleRadius(SBoundCircle& circle, float radius)
{
    circle.fRadius = radius;
    circle.fRadiusSq = radius > 0.0f ? radius * radius : 0.0f;
}

CColumnObj::~CColumnObj()
{
    // The scene object's destructor no longer reaches this class's leaf.
    CColumnObj::DetachFromBoundTree();
}

HRESULT CColumnObj::Build()
{
    const HRESULT hr = CBridgeObj::Build();
    if (FAILED(hr)) return hr;
    UpdateColumn();
    m_vecNoTestBoundObjs.clear();
    return hr;
}

void CColumnObj::Serialize(CBXArchive& ar)
{
    CSceneObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint8_t version = 0;
    ar >> version;
    // Older fields are skipped through the checked reads: a cut record ends with the
    // archive's error.
    uint8_t skippedByte = 0;
    float skippedFloat = 0.0f;
    if (version < 4)
        for (int i = 0; i < 3; ++i) ar >> skippedByte;
    if (version < 2)
        for (int i = 0; i < 6; ++i) ar >> skippedFloat;
    m_HardCircle.x = m_vPos.x;
    m_HardCircle.z = m_vPos.z;
    UpdateColumn();
}

const SBoundSphere* CColumnObj::GetBoundSphere() const
{
    static SBoundSphere s_columnSphere;
    s_columnSphere.vCenter = *GetCenterPos();
    s_columnSphere.fRadius = GetSoftRadius();
    return &s_columnSphere;
}

void CColumnObj::SetPos(const D3DXVECTOR3* pos, int bApply)
{
    if (!pos || !IsFinitePoint(pos->x, pos->y, pos->z)) return;
    CBridgeObj::SetPos(pos, bApply);
    UpdateColumn();
}

void CColumnObj::SetPos(float x, float z, int bApply)
{
    if (!IsFinitePoint(x, 0.0f, z)) return;
    CBridgeObj::SetPos(x, z, bApply);
    UpdateColumn();
}

void CColumnObj::SetPos(float x, float y, float z, int bApply)
{
    if (!IsFinitePoint(x, y, z)) return;
    CBridgeObj::SetPos(x, y, z, bApply);
    UpdateColumn();
}

void CColumnObj::SetDir(float dir, int bApply)
{
    if (!std::isfinite(dir)) return;
    CBridgeObj::SetDir(dir, bApply);
    UpdateColumn();
}

int CColumnObj::IsHitMe(const VANTORSEGMENT& seg) const
{
    const SBoundBox* box = GetBoundBox();
    if (IsDead() || !box) return 0;
    return box->IsBound(seg);
}

int CColumnObj::IsHitMe(const SBoundBox& box) const
{
    return GetHardColumn()->IsBound(box);
}

int CColumnObj::IsHitMe(const D3DXVECTOR3& p) const
{
    return GetHardColumn()->IsBound(p);
}

int CColumnObj::IsHardBound(const VANTORLINE* line) const
{
    return GetHardColumn()->IsBound(line);
}

int CColumnObj::IsBound(const VantorQuadRangle2D* quad) const
{
    return GetSoftCircle()->IsBound(quad);
}

int CColumnObj::IsBound(const VANTORLINE* line) const
{
    const SBoundBox* box = GetBoundBox();
    return box ? box->IsBound(line) : 0;
}

void CColumnObj::DetachFromBoundTree()
{
    if (!m_pBTLeaf) return;
    m_pBTLeaf->DetachUnit(this);
    m_pBTLeaf = nullptr;
}

int CColumnObj::AttachToBoundTree()
{
    if (m_pBTLeaf) DetachFromBoundTree();
    CGameMap* map = GetGameMap();
    if (!map || !map->GetBoundTree()) return E_FAIL;
    map->GetBoundTree()->AttachUnit(this, map);
    for (int i = 0; i < 64 && !m_pBTLeaf; ++i)
    {
        const float r1 = static_cast<float>(msvc_rand()) * 0.998f / 32767.0f + 0.001f;
        const float r2 = static_cast<float>(msvc_rand()) * 0.998f / 32767.0f + 0.001f;
        SetPos(static_cast<float>(GetMapPosX()) + r1, m_vPos.y, static_cast<float>(GetMapPosZ()) + r2, 1);
        map->GetBoundTree()->AttachUnit(this, map);
    }
    return m_pBTLeaf ? 0 : E_FAIL;
}

void CColumnObj::AttackPoint(D3DXVECTOR3* out, const CSceneObj* attacker, float factor) const
{
    if (!out) return;
    *out = m_vPos;
    if (attacker && attacker->IsBattleUnit()) out->y += factor * GetHeight();
}

int CColumnObj::CheckCanAttackMePos(D3DXVECTOR3* outTarget, const D3DXVECTOR3* standPos, CSceneObj* attacker,
                                    float range, float)
{
    if (!standPos) return 1;
    const float reach = GetCanBeHitRadius() + range;
    if (GetDistSq(standPos) > reach * reach) return 1;
    AttackPoint(outTarget, attacker, 0.4f);
    return 0;
}

HRESULT CColumnObj::FindCanAttackMePos(D3DXVECTOR3* outTarget, D3DXVECTOR3* outStand, CSceneObj* attacker, float range,
                                       float arg5, int fromFar, int)
{
    if (!attacker) return E_FAIL;
    const D3DXVECTOR3* from = attacker->GetPos();
    CGameMap* map = GetGameMap();
    CTeamFormManager* forms = CTeamFormManager::GetTeamFormManager();
    if (map && forms && forms->IsBuilt())
    {
        const float h = NormalizeAngle(GetDirByOffset(from->x - m_vPos.x, from->z - m_vPos.z));
        float spacing = GetSoftRadius() + attacker->GetSoftRadius();
        const float reach = GetCanBeHitRadius() + range;
        const float limit = reach * reach;
        if (spacing > 0.9f * reach) spacing = 0.9f * reach;
        float cx = m_vPos.x, cz = m_vPos.z;
        if (fromFar)
        {
            cx += reach * g_SinTable.Query(h);
            cz += reach * g_CosTable.Query(h);
        }
        CTeamForm* form = forms->GetForm(4);
        if (SUCCEEDED(form->InitToMaxEntry(cx, cz, h, spacing)))
        {
            const SFormPosEntry* entry = form->GetCurrentEntry();
            const DWORD n = entry ? entry->m_dwCount : 0;
            for (DWORD i = 1; i < n; ++i)
            {
                D3DXVECTOR3 c(0.0f, m_vPos.y, 0.0f);
                form->GetPos(&c.x, &c.z, i, map);
                if (!fromFar) c.y = map->GetAltitude(c.x, c.z, 6);
                if (GetDistSq(&c) > limit)
                {
                    if (fromFar) continue;
                    break;
                }
                map->ClipBorder(&c.x, &c.z, 0.5f);
                const SMapUnitEx* mu = map->GetSafeMU(c.x, c.z);
                if (!mu || !mu->IsPassFiatToMe(static_cast<uint32_t>(attacker->GetMoveMode()))) continue;
                if (CheckCanAttackMePos(outTarget, &c, attacker, range, arg5) != 0) continue;
                if (outStand) *outStand = c;
                AttackPoint(outTarget, attacker, 0.3f);
                return 0;
            }
        }
    }
    if (outStand) *outStand = *from;
    return E_FAIL;
}

int CColumnObj::TestHit(const SBoundColumn* col) const
{
    if (IsUnHurtable() || IsDead()) return 0;
    if (!col) return 1;
    const SBoundColumn* mine = GetSoftColumn();
    return mine->fBottom < col->fTop && mine->fTop > col->fBottom &&
                   mine->IsBound(static_cast<const SBoundCircle&>(*col))
               ? 1
               : 0;
}

int CColumnObj::FillAddedCmd(SObjUpdateCmdInfo* info)
{
    CBridgeObj::FillAddedCmd(info);
    return 1;
}

void CColumnObj::OnChangeAttrib()
{
    UpdateColumnRadius();
    CBridgeObj::OnChangeAttrib();
}

void CColumnObj::ApplyRealScaling(float scaling, int bApply)
{
    CBridgeObj::ApplyRealScaling(scaling, bApply);
    UpdateColumnRadius();
}

int CColumnObj::OnMBT_ObjTest(const SBoundCircle* hard, const SBoundCircle* soft, CColumnObj* obj, void* user)
{
    if (obj->GetSoftCircle()->IsBound(*soft) && !OnMBT_SoftBound(obj, user)) return 0;
    if (obj->GetHardCircle()->IsBound(*hard) && !OnMBT_HardBound(obj, user)) return 0;
    return 1;
}

int CColumnObj::OnMBT_HardBound(CColumnObj*, void*)
{
    return 1;
}

int CColumnObj::OnMBT_SoftBound(CColumnObj*, void*)
{
    return 1;
}

bool CColumnObj::IsNoBoundTestPair(const CSceneObj* a, const CSceneObj* b)
{
    const int ta = a->GetObjType(), tb = b->GetObjType();
    if (!IsPassThroughType(ta) || !IsPassThroughType(tb)) return false;
    return !(ta == 1100 && tb == 1100);
}

void CColumnObj::MapBoundTest(const SBoundCircle* hard, const SBoundCircle* soft, void* user,
                              ENUM_COLUMNOBJ_BOUNDTEST_TYPE type)
{
    m_eCOBoundTestType = type;
    CGameMap* map = GetGameMap();
    if (!map || !hard || !soft) return;
    SBoundCircle search;
    search.x = hard->x;
    search.z = hard->z;
    SetCircleRadius(search, type == COBOUNDTEST_MOVING ? hard->fRadius + 1.0f : soft->fRadius + 3.0f);
    SSearchUnitPara para;
    para.InitByCircle(&search, nullptr);
    if (map->SearchUnits(para) == 0) return;

    // The walk works on its own copy: a callback may search the map again.
    std::vector<CSceneObj*>& found = ColumnTestBuffer(g_nColumnTestDepth);
    found.clear();
    CPointerArray& list = map->GetSearchUnitResultList();
    for (DWORD i = 0; i < list.GetLength(); ++i)
        if (void* p = list.GetPointer(i)) found.push_back(static_cast<CSceneObj*>(p));
    ++g_nColumnTestDepth;
    for (size_t i = 0; i < found.size(); ++i)
    {
        auto* obj = dynamic_cast<CColumnObj*>(ColumnTestBuffer(g_nColumnTestDepth - 1)[i]);
        if (!obj || obj == this || obj->GetCRID() == GetCRID()) continue;
        if (IsNoBoundTestPair(this, obj)) continue;
        bool skip = false;
        for (uint32_t id : m_vecNoTestBoundObjs) skip = skip || id == obj->GetCRID();
        if (skip || obj->GetHardRadius() < 0.001f) continue;
        if (!OnMBT_ObjTest(hard, soft, obj, user)) break;
    }
    --g_nColumnTestDepth;
}

int CColumnObj::CanPutObjSoft(const CColumnObj* obj, float x, float z) const
{
    const SBoundCircle* c = GetSoftCircle();
    const float dx = c->x - x, dz = c->z - z;
    const float r = obj->GetSoftRadius() + GetSoftRadius();
    return std::sqrt(dx * dx + dz * dz) > r ? 1 : 0;
}

int CColumnObj::CanPutObjHard(const CColumnObj* obj, float x, float z) const
{
    const float dx = m_HardCircle.x - x, dz = m_HardCircle.z - z;
    const float r = obj->GetHardRadius() + GetHardRadius();
    return std::sqrt(dx * dx + dz * dz) > r ? 1 : 0;
}

namespace
{
void FillColumn(SBoundColumn& col, const SBoundCircle& circle, float bottom, float height)
{
    col.x = circle.x;
    col.z = circle.z;
    SetCircleRadius(col, circle.fRadius);
    col.fBottom = bottom;
    col.fTop = bottom + height;
}
}  // namespace

const SBoundColumn* CColumnObj::GetHardColumn() const
{
    static SBoundColumn s_hardColumn;
    FillColumn(s_hardColumn, m_HardCircle, m_vPos.y, GetHeight());
    return &s_hardColumn;
}

const SBoundColumn* CColumnObj::GetSoftColumn() const
{
    static SBoundColumn s_softColumn;
    FillColumn(s_softColumn, *GetSoftCircle(), m_vPos.y, GetHeight());
    return &s_softColumn;
}

void CColumnObj::UpdateColumn()
{
    m_HardCircle.x = m_vPos.x;
    m_HardCircle.z = m_vPos.z;
    UpdateColumnRadius();
}

void CColumnObj::UpdateColumnRadius()
{
    SetCircleRadius(m_HardCircle, GetSafeAttrib()->m_fColumnRadius * GetRealScaling());
}

int CColumnObj::IsCanStandOnPos(float x, float z)
{
    SBoundCircle circle;
    circle.x = x;
    circle.z = z;
    SetCircleRadius(circle, GetSoftRadius());
    SDynamicBoundResult found;
    MapBoundTest(&circle, &circle, &found, COBOUNDTEST_STANDPOS);
    return found.m_bBlocked ? 0 : 1;
}

int CColumnObj::IsCanStandOnPosFast(float x, float z) const
{
    CGameMap* map = GetGameMap();
    if (!map || !std::isfinite(x) || !std::isfinite(z)) return 0;
    map->ClipBorder(&x, &z, 0.5f);
    const SMapUnitEx* mu = map->GetSafeMU(x, z);
    return mu && mu->IsPassFiatToMe(static_cast<uint32_t>(GetMoveMode())) ? 1 : 0;
}

int CColumnObj::IsCanStandOnPosFastKeepLayer(float x, float z) const
{
    CGameMap* map = GetGameMap();
    if (!map || !m_pCurrentMU || !std::isfinite(x) || !std::isfinite(z)) return 0;
    map->ClipBorder(&x, &z, 0.5f);
    const SMapUnitEx* mu = map->GetSafeMU(x, z);
    if (!mu || !mu->IsPassFiatToMe(static_cast<uint32_t>(GetMoveMode()))) return 0;
    return (m_pCurrentMU->m_dwData & mu->m_dwData & 0x3FFu) != 0 &&
                   ((mu->m_dwData >> 24) & 0xFu & static_cast<uint32_t>(GetMoveMode())) != 0
               ? 1
               : 0;
}

bool CColumnObj::AddNoTestBoundObj(DWORD crid)
{
    if (m_vecNoTestBoundObjs.size() >= kMaxNoTestBoundObjs)
    {
        OutputError(0xE0010000u, kColumnObjSource, __LINE__, "不参与碰撞检查的对象的个数超过了预期的值 - 00");
        return false;
    }
    m_vecNoTestBoundObjs.push_back(crid);
    return true;
}

void SAbilityPara::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << (m_pAbility ? m_pAbility->GetID() : 0xFFFFFFFFu) << m_dwArg << m_fTargetX << m_fTargetZ
           << m_nArg << m_fArg;
        return;
    }
    uint32_t version = 0, id = 0;
    SAbilityPara read;
    ar >> version >> id >> read.m_dwArg >> read.m_fTargetX >> read.m_fTargetZ >> read.m_nArg >> read.m_fArg;
    const CHeroAbilityLib* lib = CHeroAbilityLib::GetHeroAbilityLib();
    read.m_pAbility = id != 0xFFFFFFFFu && lib ? lib->GetHeroAbility(id) : nullptr;
    *this = read;
}

void SClimbingPara::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << m_nSecond << m_nFirst << m_fValue;
        return;
    }
    uint32_t version = 0;
    SClimbingPara read;
    ar >> version >> read.m_nSecond >> read.m_nFirst >> read.m_fValue;
    *this = read;
}
