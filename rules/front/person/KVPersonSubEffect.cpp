// The person's sub-effect list, statuses, item effects and burning effects.

#include <algorithm>
#include <cstring>
#include <ctime>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemCheck.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVRefreshMng.h"
#include "rules/records/SkillRows.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSubEffectSource = "KVPerson";
constexpr DWORD kSubEffectErr = 0xE0010000u;
constexpr size_t kMaxFireballEffects = 11;
constexpr WORD kMsgStatusEnded = 13391;
constexpr WORD kMsgEquipNeedAtt = 13547;
constexpr int kPropStatuses = 117;
constexpr int kWeaponStateAttr = 174;
constexpr int kEffectsAppliedAttr = 99;
constexpr int kItemSlots = 32;
// Client numbers of the special states 0-4.
constexpr WORD kSpecialStateClientFlag[PERSON_SPECIAL_STATE_COUNT] = {4, 3, 0, 1, 2};

CKVSubEffectNewMng* SubEffectMng()
{
    return CKVSubEffectNewMng::m_pSubEffectNewMng;
}

// The object that laid a record, while it still exists.
CKVObject* SubEffectCaster(int id)
{
    if (id < 0 || id >= 0xFFF00 || !gpKVObjList) return nullptr;
    return gpKVObjList->GetByID(id);
}

// The keys of the record equality: -1 in caster, level, slot, skill and damage means any.
struct SSubEffectKeys
{
    int nCaster;
    int nEffectID;
    int nLevel;
    int nSlot;
    int nSkillID;
    int nDamageID;
    int bMatchA;
    int nDisc1;
    int nDisc2;
    int bMatchB;

    static SSubEffectKeys Of(const SKVPersonSubEffect& r)
    {
        return {r.nCasterID, r.sEffect.nEffectID, r.sEffect.nParam, r.cSlot,   r.nID[0],
                r.nID[1],    r.byField0,          r.nField1,        r.wField2, r.byField3};
    }

    bool Matches(const SKVPersonSubEffect& r) const
    {
        if (nCaster != -1 && nCaster != r.nCasterID) return false;
        if (nEffectID != r.sEffect.nEffectID) return false;
        if (nLevel != -1 && nLevel != r.sEffect.nParam) return false;
        if (nSlot != -1 && nSlot != r.cSlot) return false;
        if (nSkillID != -1 && nSkillID != r.nID[0]) return false;
        if (nDamageID != -1 && nDamageID != r.nID[1]) return false;
        const bool discriminated = nDisc1 == r.nField1 || static_cast<uint16_t>(nDisc2) == r.wField2;
        if (bMatchA && !discriminated) return false;
        if (bMatchB && !discriminated) return false;
        return true;
    }
};

// The removal of a burning effect, run by the refresh manager after the current step.
class CLogic_RemovePersonFireballEffectList : public CKVRefreshMng::CLogicTask
{
public:
    CLogic_RemovePersonFireballEffectList(int personID, int effectID)
        : CLogicTask(0, static_cast<int64_t>(plat::Time())), m_nPersonID(personID), m_nEffectID(effectID)
    {
    }

    void DoTask() override
    {
        if (CKVPerson* person = CKVOperatorMng::GetPersonByCRID(m_nPersonID)) person->RemoveFireballEffect(m_nEffectID);
    }

private:
    int m_nPersonID;
    int m_nEffectID;
};
}  // namespace

void SSubeffectStatus::LogicFlag(float seconds, CKVPerson* person)
{
    if (m_Bits[0] == 0 && m_Bits[1] == 0) return;
    CKVPlayer* player = person && person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
    bool anyEnded = false;
    const int count = static_cast<int>(std::min<size_t>(m_FlagTime.size(), FLAG_COUNT));
    for (int flag = 0; flag < count; ++flag)
    {
        if (!(m_FlagTime[static_cast<size_t>(flag)] > 0.0f)) continue;
        const float left = m_FlagTime[static_cast<size_t>(flag)] - seconds;
        if (left > 0.0f)
        {
            m_FlagTime[static_cast<size_t>(flag)] = left;
            continue;
        }
        SetFlag(flag, 0, 0, 0, 0.0f, 0, 0);
        anyEnded = true;
        if (player)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgStatusEnded,
                                               static_cast<WORD>(flag), 0, 0, nullptr, 0);
    }
    if (anyEnded && person) SendPropChangeMsg(kPropStatuses, person->GetActorCRID());
}

void CKVPerson::LogicStatusFlags(float seconds)
{
    m_SubEffectStatus.LogicFlag(seconds, this);
}

int CKVPerson::SetFireballEffect(int effectID)
{
    if (effectID == -1) return 0;
    if (m_FireballEffectList.size() >= kMaxFireballEffects)
    {
        OutputError(0xE0010000, kSubEffectSource, __LINE__,
                    "SetFireballEffect,角色身上的燃烧技能个数超过最大限<%d>，这是不正常的！", 10);
        return 0;
    }
    for (SFireballEffect& held : m_FireballEffectList)
    {
        if (held.dwEffectID == static_cast<uint32_t>(effectID))
        {
            ++held.byCount;
            return 1;
        }
    }
    m_FireballEffectList.push_back(SFireballEffect{static_cast<uint32_t>(effectID), 1});
    return 1;
}

int CKVPerson::IsCanFireballHit() const
{
    if (m_FireballEffectList.empty()) return 0;
    const DWORD passed = GetTickCount() - m_dwFireballLastHitTime;
    return passed >= static_cast<DWORD>(gFormulaParaSet.FireballSkillTime) ? 1 : 0;
}

int CKVPerson::ClearFireballEffect(int effectID)
{
    CKVRefreshMng* refresh = GetKVRefreshMng();
    if (!refresh) return 0;
    refresh->PushLogicTask(new CLogic_RemovePersonFireballEffectList(ID(), effectID));
    return 1;
}

void CKVPerson::RemoveFireballEffect(int effectID)
{
    for (auto it = m_FireballEffectList.begin(); it != m_FireballEffectList.end(); ++it)
    {
        if (it->dwEffectID == static_cast<uint32_t>(effectID))
        {
            m_FireballEffectList.erase(it);
            return;
        }
    }
    OutputError(kSubEffectErr, kSubEffectSource, __LINE__,
                "ClearFireballEffect,角色的燃烧技能删除没有找到，加和删不对称了！");
}

void CKVPerson::SendEquipNeedAttChange()
{
    if (GetType() != KV_TYPE_PLAYER) return;
    uint8_t data[28];
    std::memcpy(data, m_EquipNeedAttChange.nValue, 24);
    std::memcpy(data + 24, &m_EquipNeedAttChange.fFactor, 4);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<CKVPlayer*>(this)->IDNet(), kMsgEquipNeedAtt, 0xFFFF,
                                       0xFFFF, 0xFFFF, data, sizeof data);
}

// ---- the sub-effect list ----

void CKVPerson::UndoAndMark(SKVPersonSubEffect& record, int recalc)
{
    CKVSubEffectNewMng* mng = SubEffectMng();
    if (mng && CKVSubEffectNewMng::IsUndoAttrEffect(record.sEffect.nEffectType))
        mng->UnDoEffect(SubEffectCaster(record.nCasterID), this, &record, recalc);
    record.nMode = -1;
    m_bSubEffectChanged = 1;
}

int CKVPerson::AddPersonSubEffect(const SKVPersonSubEffect* record)
{
    if (!record) return 0;
    const int count = static_cast<int>(m_PersonSubEffectList.size());
    if (count > MAX_SUB_EFFECTS)
    {
        if (GetType() == KV_TYPE_PLAYER)
            OutputError(kSubEffectErr, kSubEffectSource, __LINE__,
                        "m_PersonSubEffectList连表超常<%d>,拒绝添加属性 GID(%d)", count,
                        static_cast<const CKVPlayer*>(this)->IDGlobal());
        else
            OutputError(kSubEffectErr, kSubEffectSource, __LINE__,
                        "m_PersonSubEffectList连表超常<%d>,拒绝添加属性, NPC_ID(%d)", count, GetInt(0));
        return 0;
    }
    const SSubEffectKeys keys = SSubEffectKeys::Of(*record);
    auto found = std::find_if(m_PersonSubEffectList.begin(), m_PersonSubEffectList.end(),
                              [&](const SKVPersonSubEffect& held) { return keys.Matches(held); });
    if (found == m_PersonSubEffectList.end())
    {
        m_PersonSubEffectList.push_back(*record);
    }
    else
    {
        CKVSubEffectNewMng* mng = SubEffectMng();
        if (mng && CKVSubEffectNewMng::IsUndoAttrEffect(found->sEffect.nEffectType))
            mng->UnDoEffect(SubEffectCaster(found->nCasterID), this, &*found, 1);
        *found = *record;
    }
    m_bSubEffectChanged = 1;
    SafeCheckPersonAllSubEffect();
    return 1;
}

SKVPersonSubEffect* CKVPerson::GetPersonSubEffect(int casterID, int effectID, int level, int slot, int skillID,
                                                  int damageID, int matchA, int disc1, int disc2, int matchB)
{
    const SSubEffectKeys keys{casterID, effectID, level, slot, skillID, damageID, matchA, disc1, disc2, matchB};
    for (SKVPersonSubEffect& held : m_PersonSubEffectList)
        if (keys.Matches(held)) return &held;
    return nullptr;
}

int CKVPerson::IsHavePersonSubEffectType(int propType, SKVPersonSubEffect* out) const
{
    for (const SKVPersonSubEffect& held : m_PersonSubEffectList)
    {
        if (held.sEffect.nEffectType != propType) continue;
        if (out) *out = held;
        return 1;
    }
    return 0;
}

int CKVPerson::IsHaveEffectLgc(int effectID, int& level) const
{
    for (const SKVPersonSubEffect& held : m_PersonSubEffectList)
    {
        if (held.sEffect.nEffectID != effectID) continue;
        level = held.sEffect.nParam;
        return 1;
    }
    return 0;
}

bool CKVPerson::DelPersonSubEffect(SKVPersonSubEffect* record, DWORD)
{
    if (!record) return false;
    record->nMode = -1;
    m_bSubEffectChanged = 1;
    return true;
}

int CKVPerson::DelPersonSubEffectBySkillID(int casterID, int skillID)
{
    if (casterID == -1 || skillID == -1) return 0;
    for (SKVPersonSubEffect& held : m_PersonSubEffectList)
        if (held.IsActive() && held.nCasterID == casterID && held.nID[0] == skillID) UndoAndMark(held, 1);
    return 1;
}

int CKVPerson::DelPersonSubEffectByStatusID(int status)
{
    if (status < 0 || status >= SSubeffectStatus::FLAG_COUNT) return 0;
    for (SKVPersonSubEffect& held : m_PersonSubEffectList)
        if (held.IsActive() && held.nStatusFlag == status) UndoAndMark(held, 1);
    return 1;
}

int CKVPerson::DelPersonSubEffectBySkillDamageID(int casterID, int skillID, int damageID)
{
    if (casterID == -1 || skillID == -1 || damageID == -1) return 0;
    for (SKVPersonSubEffect& held : m_PersonSubEffectList)
        if (held.IsActive() && held.nCasterID == casterID && held.nID[0] == skillID && held.nID[1] == damageID)
            UndoAndMark(held, 1);
    return 1;
}

int CKVPerson::DoPersonSubEffect(float seconds, float x, float y, uint8_t heroStars)
{
    CKVSubEffectNewMng* mng = SubEffectMng();
    if (!mng) return 0;
    const bool player = GetType() == KV_TYPE_PLAYER;
    const int weapon = player ? GetInt(kWeaponStateAttr) : 0;
    for (int pass = 0; pass < 2; ++pass)
    {
        for (SKVPersonSubEffect& held : m_PersonSubEffectList)
        {
            if (held.nMode == -1) continue;
            const bool plainFormula = held.sEffect.nValueKind == 0 || held.sEffect.nValueKind == 1;
            if (plainFormula != (pass == 1)) continue;

            const int mask = held.nConditionMask;
            const bool outOfPlace = player && mask != 0 && mask != -1 && (mask & weapon) == 0;
            if (outOfPlace && m_SubEffectStatus.IsHaveFlag(held.nStatusFlag))
                m_SubEffectStatus.SetFlag(held.nStatusFlag, 1, 1, 0, 0.1f, 0, 0);

            bool apply = false;
            if (held.nMode == 0)
            {
                apply = held.byApplied != 1;
            }
            else if (held.nMode == 1)
            {
                if (held.fRemainTime >= 0.0f)
                {
                    if (held.fRemainTime < 0.001f)
                        held.fRemainTime = 0.0f;
                    else
                        held.fRemainTime = std::max(0.0f, (outOfPlace ? 0.1f : held.fRemainTime) - seconds);
                }
                apply = held.byApplied != 1;
            }
            else if (held.nMode == 2)
            {
                if (!(held.fRemainTime < 0.001f))
                {
                    if (held.fRemainTime < seconds)
                    {
                        held.fTimeStep = held.fRemainTime;
                        held.fRemainTime = 0.0f;
                    }
                    else
                    {
                        held.fTimeStep = seconds;
                        held.fRemainTime -= seconds;
                    }
                    apply = true;
                }
            }
            if (apply) mng->UseEffect(SubEffectCaster(held.nCasterID), this, &held, x, y, heroStars);
        }
    }
    return 1;
}

void CKVPerson::ClearStatusSoon(int status)
{
    m_SubEffectStatus.SetFlag(status, 1, 1, 0, status < 64 ? 1.1f : 0.1f, 0, 0);
    DelPersonSubEffectByStatusID(status);
}

void CKVPerson::CheckPersonSubEffect()
{
    if (!SubEffectMng()) return;
    for (SKVPersonSubEffect& held : m_PersonSubEffectList)
    {
        if (held.nMode == -1) continue;
        if (m_bSubEffectChanged) SafeCheckPersonSingleSubEffect(&held);
        if (held.nMode != -1 && !held.IsActive()) UndoAndMark(held, 1);
    }
    m_bSubEffectChanged = 0;

    constexpr int kClearAll = 7, kClearGood = 8, kClearNeutral = 9, kClearBad = 10;
    const int all = GetEffectSwitchStatus(kClearAll);
    const int good = GetEffectSwitchStatus(kClearGood);
    const int neutral = GetEffectSwitchStatus(kClearNeutral);
    const int bad = GetEffectSwitchStatus(kClearBad);
    if (all || good || neutral || bad)
    {
        if (all || bad)
        {
            for (int state = 0; state < PERSON_SPECIAL_STATE_COUNT; ++state)
            {
                if (m_SpecialState[state].nTime <= 0) continue;
                m_SpecialState[state].nTime = 0;
                if (GetType() == KV_TYPE_PLAYER)
                    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<CKVPlayer*>(this)->IDNet(),
                                                       kMsgStatusEnded, kSpecialStateClientFlag[state], 0, 0xFFFF,
                                                       nullptr, 0);
            }
        }
        for (int status = 5; status < 128; ++status)
        {
            if (!m_SubEffectStatus.IsHaveFlag(status) || !CKVSkillNewMng::IsCanStatusClear(status)) continue;
            const int sign = m_SubEffectStatus.GetFlagPKValue(status);
            if (all || (sign > 0 && good) || (sign == 0 && neutral) || (sign < 0 && bad)) ClearStatusSoon(status);
        }
        for (int type = kClearAll; type <= kClearBad; ++type) m_cEffectSwitch[type] = 0;
    }
    ClearInvalidEffect();
}

void CKVPerson::ClearInvalidEffect()
{
    m_PersonSubEffectList.remove_if([](const SKVPersonSubEffect& held) { return held.nMode == -1; });
}

void CKVPerson::ClearSubEffectByDead()
{
    for (SKVPersonSubEffect& held : m_PersonSubEffectList)
        if (held.nMode != -1 && !held.IsKeptOnDeathKind() && !held.IsPersistent()) UndoAndMark(held, 1);
    ClearInvalidEffect();
}

int CKVPerson::DelStatusAndEffectOnChangeHorse(int mounted)
{
    constexpr int kStateSkillKind = 5;
    constexpr int kSkillSlots = 24;
    for (int slot = 0; slot < kSkillSlots; ++slot)
    {
        const int id = m_SkillData.GetSkillID(static_cast<DWORD>(slot));
        const int level = m_SkillData.GetSkillLv(static_cast<DWORD>(slot));
        if (id == -1 || level < 0 || level > 24) continue;
        const CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(id);
        if (!skill || skill->GetData().byKind != kStateSkillKind || skill->GetData().byOnHorse != 1) continue;
        if (mounted)
        {
            if (CKVSkillNewMng::m_pKVSkillNewMng) CKVSkillNewMng::m_pKVSkillNewMng->AddStateSkillToPerson(this, slot);
        }
        else
        {
            DelPersonSubEffectBySkillID(ID(), skill->GetData().nID);
        }
    }
    const uint8_t rule = mounted ? 2 : 1;
    for (int status = 5; status < SSubeffectStatus::FLAG_COUNT; ++status)
        if (m_SubEffectStatus.IsHaveFlag(status) && m_SubEffectStatus.GetUseOnHorse(status) == rule)
            ClearStatusSoon(status);
    return 1;
}

// ---- item effects ----

int CKVPerson::AddPersonItemEffect(CKVItem* item, CKVItem* holder, int source, int effectIndex)
{
    if (!item || GetType() != KV_TYPE_PLAYER) return 0;
    const DWORD excelID = static_cast<DWORD>(item->GetInt(3));
    int error = 0;
    if (!EX_IsCanUseItem(static_cast<int>(excelID), IsHaveKill(), GetInt(3) - m_EquipNeedAttChange.nValue[0],
                         GetInt(173), GetInt(137), error, this))
        return 0;
    if (item->GetInt(kEffectsAppliedAttr) == 1) return 1;
    item->SetInt(kEffectsAppliedAttr, 1);

    SKVPersonSubEffect record;
    record.nSource = source;
    record.nCasterID = item->ID();
    record.fRemainTime = -1.0f;
    record.nMode = 1;
    record.byApplied = 0;
    const bool stamp = IsStampItem(excelID) != 0;
    if (stamp)
    {
        // A stamp of a set is scaled by the number of its group in the same item; a stamp
        // alone is not scaled.
        int others = 0;
        const bool inSet = item->CheckIsSameStamp(others) != 0;
        record.byScaleMode = inSet ? 1 : 2;
        record.fScaleFactor = inSet ? ResDownValue(others + 1) : 1.0f;
    }
    const CKVItem* place = holder ? holder : item;
    record.byItemPlace[0] = static_cast<uint8_t>(place->GetInt(108));
    record.byItemPlace[1] = static_cast<uint8_t>(place->GetInt(39));
    record.byItemPlace[2] = static_cast<uint8_t>(place->GetInt(40));
    record.byItemPlace[3] = static_cast<uint8_t>(item->GetInt(39));

    const bool everySlot = stamp || FuMoShu(excelID) || IsNewItemUseEffectEx(excelID);
    const bool doubleGem = IsDoubleOrMoreAttGem(excelID) != 0;
    for (int slot = 0; slot < kItemSlots; ++slot)
    {
        const SKVSubEffect* effect = item->IsHaveSubEffectFlags(slot) ? item->GetItemEffect(slot) : nullptr;
        if (!effect) continue;
        if (!everySlot && effectIndex >= 0 && slot != effectIndex && !(doubleGem && slot == 16)) continue;
        record.sEffect = *effect;
        record.cSlot = static_cast<int8_t>(slot);
        AddPersonSubEffect(&record);
    }
    return 1;
}

void CKVPerson::DelPersonItemEffect(CKVItem* item)
{
    if (!item || item->GetInt(kEffectsAppliedAttr) == 0) return;
    item->SetInt(kEffectsAppliedAttr, 0);
    CKVSubEffectNewMng* mng = SubEffectMng();
    for (int slot = 0; slot < kItemSlots; ++slot)
    {
        const SKVSubEffect* effect = item->IsHaveSubEffectFlags(slot) ? item->GetItemEffect(slot) : nullptr;
        if (!effect) continue;
        SKVPersonSubEffect* held =
            GetPersonSubEffect(item->ID(), effect->nEffectID, effect->nParam, slot, -1, -1, 0, -1, -1, 0);
        if (!held) continue;
        if (mng) mng->UnDoEffect(this, this, held, 0);
        held->nMode = -1;
        m_bSubEffectChanged = 1;
    }
}
