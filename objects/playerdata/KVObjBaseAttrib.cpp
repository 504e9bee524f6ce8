#include "objects/playerdata/KVObjBaseAttrib.h"

#include <cstring>

#include "objects/battle/BattleUnit.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
const CSceneObj* LocalPlayerObj()
{
    const CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}
}  // namespace

void SKVObjBaseAttrib::Cleanup()
{
    m_nValue0 = 1;
    m_nPro = -1;
    m_nValue1[0] = m_nValue1[1] = m_nValue1[2] = -1;
    m_qwSkillState = 0;
}

int SKVObjBaseAttrib::IsHaveSkillState(DWORD state) const
{
    if (state > 63) return 0;
    return static_cast<int>((m_qwSkillState >> state) & 1u);
}

int SKVObjBaseAttrib::GetLevel() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? static_cast<int>(obj->GetLevel()) : -1;
}

int SKVObjBaseAttrib::GetNationID() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? obj->GetCountry() : -1;
}

int SKVObjBaseAttrib::GetNameID() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? static_cast<int>(obj->GetNameID()) : -1;
}

int SKVObjBaseAttrib::GetPortraitID() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? static_cast<int>(obj->GetPortraitID()) : -1;
}

float SKVObjBaseAttrib::GetMaxHP() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? obj->GetMaxHP() : -1.0f;
}

float SKVObjBaseAttrib::GetMaxHP0() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? obj->GetMaxHP0() : -1.0f;
}

float SKVObjBaseAttrib::GetHP() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? obj->GetHP() : -1.0f;
}

float SKVObjBaseAttrib::GetMP() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? obj->GetMana() : -1.0f;
}

float SKVObjBaseAttrib::GetMaxMP() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? obj->GetMaxMana() : -1.0f;
}

float SKVObjBaseAttrib::GetMaxMP0() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? obj->GetMaxMana0() : -1.0f;
}

int SKVObjBaseAttrib::GetFactionID() const
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(LocalPlayerObj());
    return unit ? static_cast<int>(unit->GetFactionID()) : -1;
}

int SKVObjBaseAttrib::GetGlobleID() const
{
    const CSceneObj* obj = LocalPlayerObj();
    return obj ? static_cast<int>(obj->GetGlobalID()) : -1;
}

void SOtherPlayerAttrib::Cleanup()
{
    SKVObjBaseAttrib::Cleanup();
    m_nOther[0] = m_nOther[1] = -1;
    m_nOtherZero[0] = m_nOtherZero[1] = 0;
    std::memset(m_byBlock, 0, sizeof(m_byBlock));
}
