#include "system/scene/GameMap.h"

#include <algorithm>
#include <cmath>

#include "system/sceneobj/SceneObj.h"

CGameMap::CGameMap()
{
    m_ResultList.Build(64, 1, 64, 64, 0);
}

void CGameMap::AttachUnit(CSceneObj* obj)
{
    if (obj && std::find(m_arrUnits.begin(), m_arrUnits.end(), obj) == m_arrUnits.end()) m_arrUnits.push_back(obj);
}

void CGameMap::DetachUnit(CSceneObj* obj)
{
    m_arrUnits.erase(std::remove(m_arrUnits.begin(), m_arrUnits.end(), obj), m_arrUnits.end());
}

namespace
{
bool PassesTypeMask(uint32_t mask, int type)
{
    if (mask == 0xFFFFFFFFu) return true;
    return type == 1150 && (mask & 0x1u);
}
}  // namespace

DWORD CGameMap::SearchUnits(SSearchUnitPara& para)
{
    CPointerArray& result = para.m_pResultList ? *para.m_pResultList : m_ResultList;
    result.RemoveAllPointer();
    if (para.m_dwMethod != 3 || !para.m_pShape) return 0;
    const auto* circle = static_cast<const SBoundCircle*>(para.m_pShape);
    DWORD count = 0;
    for (CSceneObj* obj : m_arrUnits)
    {
        if (!PassesTypeMask(para.m_dwObjTypeMask, obj->GetType())) continue;
        if (obj->GetDistSq2D(circle->x, circle->z) > circle->fRadiusSq) continue;
        if (para.m_dwMaxNumber && count >= para.m_dwMaxNumber) break;
        if (para.m_bStore) result.InsertPointerGrow(obj, 1);
        ++count;
    }
    return count;
}

float CGameMap::GetAltitude(float, float, DWORD)
{
    return 0.0f;
}

HRESULT CGameMap::BuildBlank(DWORD numBlocksPerSide, CScene* scene)
{
    if (numBlocksPerSide > 1024) return E_FAIL;
    const DWORD units = numBlocksPerSide * 4;
    m_Data.Init(scene, units, units);
    const auto side = static_cast<float>(units);
    Set(0.0f, side, side, 0.0f);
    m_Data.m_Rect = *this;
    m_pMUList = std::make_unique<SMapUnitEx[]>(m_Data.GetNumUnits());
    m_pBlocks = std::make_unique<CMapBlock[]>(m_Data.GetNumBlocks());
    m_pMBVisible = std::make_unique<uint8_t[]>(m_Data.GetNumBlocks());
    return S_OK;
}

SMapUnitEx* CGameMap::GetMU(float x, float z) const
{
    return GetMU(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)));
}

namespace
{
// floor(v) clamped into [0, last]; not a number gives 0.
int64_t ClampedMapCoord(float v, int64_t last)
{
    if (!(v >= 0.0f)) return 0;
    return v >= static_cast<float>(last) ? last : static_cast<int64_t>(v);
}
}  // namespace

DWORD CGameMap::GetSafeBlockID(float x, float z) const
{
    const float fx = std::floor(x * 0.25f);
    const float fz = std::floor(z * 0.25f);
    const auto cols = static_cast<int64_t>(m_Data.m_dwBlockCols);
    const auto rows = static_cast<int64_t>(m_Data.m_dwBlockRows);
    constexpr float kFar = 1.0e9f;
    if (fx >= 0.0f && fz >= 0.0f && fx < kFar && fz < kFar)
    {
        const int64_t id = static_cast<int64_t>(fz) * cols + static_cast<int64_t>(fx);
        if (id < cols * rows) return static_cast<DWORD>(id);
    }
    const int64_t cx = ClampedMapCoord(fx, std::max<int64_t>(cols - 1, 0));
    const int64_t cz = ClampedMapCoord(fz, std::max<int64_t>(rows - 1, 0));
    return static_cast<DWORD>(cz * cols + cx);
}

CMapBlock* CGameMap::GetSafeBlock(float x, float z) const
{
    if (!m_pBlocks || !IsInside(x, z)) return nullptr;
    return GetBlock(GetSafeBlockID(x, z));
}

namespace
{
constexpr float kMoveDestMapBorder = 0.01f;
constexpr float kMinCanUseMultiMBSize = 4.0f;
}  // namespace

HRESULT CGameMap::AttachObject(CSceneObj* obj)
{
    if (!obj) return E_FAIL;
    AttachUnit(obj);
    // A map made without blocks only keeps its units for searches.
    if (!m_pBlocks) return S_OK;
    float x = obj->GetPos()->x, z = obj->GetPos()->z;
    ClipBorder(&x, &z, kMoveDestMapBorder);
    DWORD bx = static_cast<DWORD>(std::floor(x * 0.25f)), bz = static_cast<DWORD>(std::floor(z * 0.25f));
    CPointerMBInfo<CSceneObj>& links = obj->GetMBInfo();
    links.ResetCount(0);
    const SBoundBox* box = obj->IsUseMultiMapBlock() ? obj->GetBoundBox() : nullptr;
    if (box && !box->IsEmpty())
    {
        float x0 = box->vMin.x + 0.125f, z0 = box->vMin.z + 0.125f;
        float x1 = box->vMax.x - 0.125f, z1 = box->vMax.z - 0.125f;
        ClipBorder(&x0, &z0, kMoveDestMapBorder);
        ClipBorder(&x1, &z1, kMoveDestMapBorder);
        const bool small = z1 - z0 < kMinCanUseMultiMBSize && x1 - x0 < kMinCanUseMultiMBSize;
        if (!obj->IsGridObj() && small)
        {
            bx = static_cast<DWORD>(std::floor((x0 + x1) * 0.5f * 0.25f));
            bz = static_cast<DWORD>(std::floor((z0 + z1) * 0.5f * 0.25f));
        }
        else
        {
            const DWORD cols = m_Data.m_dwBlockCols ? m_Data.m_dwBlockCols : 1;
            DWORD lo = GetSafeBlockID(x0, z0), hi = GetSafeBlockID(x1, z1);
            const DWORD bx0 = std::min(lo % cols, hi % cols), bx1 = std::max(lo % cols, hi % cols);
            const DWORD bz0 = std::min(lo / cols, hi / cols), bz1 = std::max(lo / cols, hi / cols);
            links.ResetCount(static_cast<uint16_t>((bx1 - bx0 + 1) * (bz1 - bz0 + 1)));
            HRESULT hr = E_FAIL;
            DWORD link = 0;
            for (DWORD j = bz0; j <= bz1; ++j)
                for (DWORD i = bx0; i <= bx1; ++i, ++link)
                {
                    const DWORD id = j * cols + i;
                    hr = m_pBlocks[id].AttachObj(obj, id, link);
                }
            obj->SetCurrentMU(GetMU(x, z));
            obj->DecideIsVisible();
            return hr;
        }
    }
    const DWORD id = bz * m_Data.m_dwBlockCols + bx;
    if (id >= GetNumBlocks()) return E_FAIL;
    links.ResetCount(1);
    const HRESULT hr = m_pBlocks[id].AttachObj(obj, id, 0);
    if (FAILED(hr)) return hr;
    obj->SetCurrentMU(GetMU(x, z));
    obj->DecideIsVisible();
    return hr;
}

HRESULT CGameMap::DetachObject(CSceneObj* obj)
{
    if (!obj) return E_FAIL;
    DetachUnit(obj);
    obj->GetMBInfo().ResetCount(0);
    obj->SetCurrentMU(nullptr);
    return S_OK;
}

// (Least form for the scene objects' drawing.)
DWORD CGameMap::GetDiffuse(float, float) const
{
    return 0xFFFFFFFFu;
}
