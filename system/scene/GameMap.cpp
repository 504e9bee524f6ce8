#include "system/scene/GameMap.h"

#include <algorithm>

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
