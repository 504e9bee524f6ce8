// The attribute accessors of CSceneObj: the rules object in the server, the attribute
// record in the client.
#include "base/log/ErrorReport.h"
#include "quillet/TextRes.h"
#include "rules/front/KVObject.h"
#include "system/sceneobj/SceneObj.h"

void SSceneObjAttrib::SetFlag(int state, int enable, int exterior)
{
    if (state < 0 || state >= 256) return;
    const uint64_t bit = uint64_t{1} << (state % 64);
    uint64_t& inner = m_qwInnerState[state / 64];
    uint64_t& outer = m_qwExteriorState[state / 64];
    if (!enable)
    {
        inner &= ~bit;
        outer &= ~bit;
        return;
    }
    inner |= bit;
    outer = exterior ? (outer | bit) : (outer & ~bit);
}

void SSceneObjAttrib::GetSkillFlag(uint64_t& i0, uint64_t& i1, uint64_t& i2, uint64_t& i3, uint64_t& e0, uint64_t& e1,
                                   uint64_t& e2, uint64_t& e3) const
{
    i0 = m_qwInnerState[0];
    i1 = m_qwInnerState[1];
    i2 = m_qwInnerState[2];
    i3 = m_qwInnerState[3];
    e0 = m_qwExteriorState[0];
    e1 = m_qwExteriorState[1];
    e2 = m_qwExteriorState[2];
    e3 = m_qwExteriorState[3];
}

namespace
{
template <class T, class Field>
T SceneObjIntAttrib(const CSceneObj& obj, int attribute, Field field)
{
    if (CSceneObj::IsServer())
    {
        const CKVObject* object = obj.GetKVObject();
        return object ? static_cast<T>(object->GetInt(attribute)) : T{};
    }
    const SSceneObjAttrib* record = obj.GetObjAttrib();
    return record ? static_cast<T>(record->*field) : T{};
}

float SceneObjFloatAttrib(const CSceneObj& obj, int attribute, float SSceneObjAttrib::*field)
{
    if (CSceneObj::IsServer())
    {
        const CKVObject* object = obj.GetKVObject();
        return object ? object->GetFloat(attribute) : 0.0f;
    }
    const SSceneObjAttrib* record = obj.GetObjAttrib();
    return record ? record->*field : 0.0f;
}

template <class Field, class T>
void SetSceneObjAttrib(const CSceneObj& obj, Field field, T value)
{
    if (CSceneObj::IsServer()) return;
    if (SSceneObjAttrib* record = obj.GetObjAttrib()) record->*field = value;
}

int SkillStateBit(const SSceneObjAttrib* record, const uint64_t (SSceneObjAttrib::*words)[4], int state)
{
    if (CSceneObj::IsServer() || !record || state < 0 || state >= 256) return 0;
    return ((record->*words)[state / 64] >> (state % 64)) & 1 ? 1 : 0;
}
}  // namespace

DWORD CSceneObj::GetLevel() const
{
    return SceneObjIntAttrib<DWORD>(*this, 3, &SSceneObjAttrib::m_dwLevel);
}

int CSceneObj::GetProfession() const
{
    return SceneObjIntAttrib<int>(*this, 137, &SSceneObjAttrib::m_nProfession);
}

int CSceneObj::GetCountry() const
{
    return SceneObjIntAttrib<int>(*this, 135, &SSceneObjAttrib::m_nCountry);
}

DWORD CSceneObj::GetNameID() const
{
    return SceneObjIntAttrib<DWORD>(*this, 28, &SSceneObjAttrib::m_dwNameID);
}

const char16_t* CSceneObj::GetNameText() const
{
    return Quillet_GetStringW(GetNameID());
}

DWORD CSceneObj::GetPortraitID() const
{
    if (IsServer())
    {
        if (IsPlayerObj())
        {
            const CKVObject* object = GetKVObject();
            return object ? static_cast<DWORD>(object->GetInt(30)) : 0xFFFFFFFFu;
        }
        return m_pAttrib ? m_pAttrib->m_dwPortraitID : 0xFFFFFFFFu;
    }
    return m_pObjAttrib ? m_pObjAttrib->m_dwPortraitID : 0xFFFFFFFFu;
}

DWORD CSceneObj::GetAge() const
{
    return SceneObjIntAttrib<DWORD>(*this, 163, &SSceneObjAttrib::m_dwAge);
}

float CSceneObj::GetMaxHP() const
{
    return SceneObjFloatAttrib(*this, 5, &SSceneObjAttrib::m_fMaxHP);
}

float CSceneObj::GetMaxHP0() const
{
    return SceneObjFloatAttrib(*this, 70, &SSceneObjAttrib::m_fMaxHP0);
}

float CSceneObj::GetHP() const
{
    return SceneObjFloatAttrib(*this, 4, &SSceneObjAttrib::m_fHP);
}

float CSceneObj::GetMana() const
{
    return SceneObjFloatAttrib(*this, 6, &SSceneObjAttrib::m_fMana);
}

float CSceneObj::GetMaxMana() const
{
    return SceneObjFloatAttrib(*this, 7, &SSceneObjAttrib::m_fMaxMana);
}

float CSceneObj::GetMaxMana0() const
{
    return SceneObjFloatAttrib(*this, 71, &SSceneObjAttrib::m_fMaxMana0);
}

int CSceneObj::IsSkillInnerStateEnable(int state) const
{
    return SkillStateBit(m_pObjAttrib, &SSceneObjAttrib::m_qwInnerState, state);
}

int CSceneObj::IsSkillExteriorStateEnable(int state) const
{
    return SkillStateBit(m_pObjAttrib, &SSceneObjAttrib::m_qwExteriorState, state);
}

void CSceneObj::SetLevel(DWORD v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_dwLevel, v);
}

void CSceneObj::SetProfession(int v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_nProfession, v);
}

void CSceneObj::SetCountry(int v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_nCountry, v);
}

void CSceneObj::SetNameID(DWORD v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_dwNameID, v);
}

void CSceneObj::SetPortraitID(DWORD v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_dwPortraitID, v);
}

void CSceneObj::SetAge(DWORD v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_dwAge, v);
}

void CSceneObj::SetMaxHP(float v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_fMaxHP, v);
}

void CSceneObj::SetMaxHP0(float v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_fMaxHP0, v);
}

void CSceneObj::SetHP(float v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_fHP, v);
}

void CSceneObj::SetMana(float v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_fMana, v);
}

void CSceneObj::SetMaxMana(float v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_fMaxMana, v);
}

void CSceneObj::SetMaxMana0(float v)
{
    SetSceneObjAttrib(*this, &SSceneObjAttrib::m_fMaxMana0, v);
}

void CSceneObj::SetSkillInnerStateFlags(uint64_t a, uint64_t b, uint64_t c, uint64_t d)
{
    if (IsServer() || !m_pObjAttrib) return;
    m_pObjAttrib->m_qwInnerState[0] = a;
    m_pObjAttrib->m_qwInnerState[1] = b;
    m_pObjAttrib->m_qwInnerState[2] = c;
    m_pObjAttrib->m_qwInnerState[3] = d;
}

void CSceneObj::SetSkillExteriorStateFlags(uint64_t a, uint64_t b, uint64_t c, uint64_t d)
{
    if (IsServer() || !m_pObjAttrib) return;
    m_pObjAttrib->m_qwExteriorState[0] = a;
    m_pObjAttrib->m_qwExteriorState[1] = b;
    m_pObjAttrib->m_qwExteriorState[2] = c;
    m_pObjAttrib->m_qwExteriorState[3] = d;
}

ENUM_SEX CSceneObj::GetSex() const
{
    if (IsServer() || !m_pObjAttrib) return SEX_MALE;
    const int profession = m_pObjAttrib->m_nProfession;
    return profession == 0 || profession == 2 ? SEX_FEMALE : SEX_MALE;
}

int CSceneObj::IsYoung() const
{
    return !IsServer() && m_pObjAttrib && m_pObjAttrib->m_dwAge < 35 ? 1 : 0;
}

float CSceneObj::GetHPRef() const
{
    const float max = GetMaxHP();
    return max > 0.0f ? GetHP() / max : 0.0f;
}

float CSceneObj::GetManaRef() const
{
    const float max = GetMaxMana();
    return max > 0.0f ? GetMana() / max : 0.0f;
}

float CSceneObj::TestHPRef(float hp) const
{
    const float max = GetMaxHP();
    return max > 0.0f ? hp / max : 1.0f;
}

void CSceneObj::OnNewObjAttrib()
{
    if (!m_pObjAttrib) m_pObjAttrib = new SSceneObjAttrib;
}

void CSceneObj::OnDeleteObjAttrib()
{
    delete m_pObjAttrib;
    m_pObjAttrib = nullptr;
}
