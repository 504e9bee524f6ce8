#include "rules/front/KVPerson.h"

#include "win32/clock.h"
#include "win32/crt.h"

BYTE CKVPerson::m_AttrTypeTable[CKVPerson::ATTR_COUNT] = {};
SBaseAttr CKVPerson::m_BaseAttr[CKVPerson::BASE_ATTR_COUNT];

CKVPerson::CKVPerson()
{
    SetType(KV_TYPE_PERSON);
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
}

CKVPerson::~CKVPerson()
{
    for (DWORD i = 0; i < m_ShortcutDataList.GetNumber(); ++i)
        delete static_cast<SShortcutData*>(m_ShortcutDataList.GetPointer(i));
    m_ShortcutDataList.Release();
}

int CKVPerson::AddShortcutData(const SShortcutData* data)
{
    if (!data) return 0;
    if (!m_ShortcutDataList.IsBuilt() && FAILED(m_ShortcutDataList.Build(8, 1, 8, 0, 0))) return 0;
    auto* copy = new SShortcutData(*data);
    if (m_ShortcutDataList.InsertPointerGrow(copy, 1) == CPointerArray::NONE)
    {
        delete copy;
        return 0;
    }
    return 1;
}

int CKVPerson::RandomInRangeOf(int phase) const
{
    if (phase < 0 || phase > 3) return 0;
    const int64_t lo = m_MineCycleRow.nMin[phase];
    const int64_t span = static_cast<int64_t>(m_MineCycleRow.nMax[phase]) - lo;
    if (span == 0) return 0;
    return static_cast<int>(lo + msvc_rand() % span);
}

int64_t CKVPerson::RollTimedItemValues(int& phase, int64_t& stamp) const
{
    int64_t t = stamp;
    const int64_t now = plat::Time();
    int64_t d = 0;
    int idleDraws = 0;
    while (t < now && idleDraws < 4)
    {
        phase = ((phase % 4 + 4) % 4 + 1) % 4;
        d = RandomInRangeOf(phase);
        t += d;
        idleDraws = d == 0 ? idleDraws + 1 : 0;
    }
    stamp = now;
    return t + d;
}

int CKVPerson::OnGetSellGoods(DWORD)
{
    return -1;
}
DWORD CKVPerson::OnGetNpcTradeInfo(int, DWORD)
{
    return 0;
}
int CKVPerson::OnSetStallTimer()
{
    return -1;
}
int CKVPerson::ShowInfo(int, UINT, UINT, UINT)
{
    return 0;
}
void CKVPerson::CloseStall(int) {}
void CKVPerson::OnBeforeUseItem(DWORD) {}
int CKVPerson::IsCanUseSkillItemLgc(DWORD, DWORD)
{
    return 1;
}
void CKVPerson::OnHPChange(int, int) {}
void CKVPerson::OnMPChange(int, int) {}
void CKVPerson::OnBeforeChaseTarget(CKVPerson*, float, float) {}
void CKVPerson::OnAfterBirth() {}
void CKVPerson::OnDeadGetExp(CKVObject*, CKVObject**, int*, int, int*) {}
void CKVPerson::OnChangeTaskValue(CKVObject**, int*, int) {}
void CKVPerson::OnEffectChangeLgc(int, int, int) {}

void CKVPerson::SetEffectTempReplace(ENUM_EFFECT_TEMP_ATT_TYPE type, float value)
{
    if (type < 0 || type >= EFFECT_TEMP_ATT_COUNT) return;
    m_fEffectTempReplace[type] = value > 1.0f ? value : 0.0f;
}

float CKVPerson::GetEffectTempReplace(ENUM_EFFECT_TEMP_ATT_TYPE type) const
{
    if (type < 0 || type >= EFFECT_TEMP_ATT_COUNT) return 0.0f;
    return m_fEffectTempReplace[type];
}

void CKVPerson::SetLastTestEffectTime()
{
    m_dwLastTestEffectTime = GetTickCount();
}

int CKVPerson::IsState(ENUM_PERSON_STATE state) const
{
    if (state == PERSON_STATE_IDLE && m_bHaveKill) return 0;
    return GetInt(ATTR_STATE) == state ? 1 : 0;
}

int CKVPerson::GetItemPanelStatus(int panel) const
{
    if (panel < 0 || panel >= ITEM_PANEL_COUNT) return 0;
    return m_byItemPanelStatus[panel];
}

void CKVPerson::SetSpecialStateTime(int state, int time)
{
    if (!IsSpecialStateIndex(state)) return;
    if (time > m_SpecialState[state].nTime) m_SpecialState[state].nTime = time;
}

int CKVPerson::GetSpecialStateTime(int state) const
{
    return IsSpecialStateIndex(state) ? m_SpecialState[state].nTime : -1;
}

void CKVPerson::SetSpecialStatePersonCRID(int state, DWORD crid)
{
    if (IsSpecialStateIndex(state)) m_SpecialState[state].dwCRID = crid;
}

DWORD CKVPerson::GetSpecialStatePersonCRID(int state) const
{
    return IsSpecialStateIndex(state) ? m_SpecialState[state].dwCRID : 0xFFFFFFFFu;
}

int CKVPerson::FindSkillIndex(int skillID) const
{
    for (DWORD slot = 0; slot < SSkillData::SLOT_COUNT; ++slot)
        if (m_SkillData.GetSkillID(slot) == skillID) return static_cast<int>(slot);
    return -1;
}

void CKVPerson::SetCurrentSkillID(int which, int skillID)
{
    if (GetType() != KV_TYPE_PLAYER) return;
    if (which != 0)
        m_SkillData.m_nValue1 = skillID;
    else
        m_SkillData.m_nValue2 = skillID;
}

void CKVPerson::UpdateAttr() {}

int CKVPerson::CanBurstResentfulSpirit() const
{
    return GetType() == KV_TYPE_PLAYER ? 0 : m_bCanBurstResentfulSpirit;
}

int CKVPerson::ResentfulSpiritGraphicModelID() const
{
    return GetType() == KV_TYPE_PLAYER ? -1 : m_nResentfulSpiritModelID;
}

CKVPerson* CKVPerson::SetDeadDelayTime(int time)
{
    if (time > 0) m_nDeadDelayTime = time;
    return this;
}

CAutoPanel CKVPerson::GetItemPanel(int)
{
    return CAutoPanel();
}

int CKVPerson::IfCanBeMining(const CKVPlayer*) const
{
    return 0;
}
