// CKVSubEffectNewMng: applying a person's sub-effect records and taking them back.

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr DWORD kApplyWarning = 0x50010000u;
constexpr const char* kApplySource = "KVSubEffectNewMng";
constexpr int kApplyMultiTimeLine = 861;

CKVPerson* ApplyPerson(CKVObject* object)
{
    return IsPersonObject(object) ? static_cast<CKVPerson*>(object) : nullptr;
}

bool ApplyIsMultiplicative(const SKVSubEffect& effect)
{
    return effect.nValueKind == 0 || effect.nValueKind == 1;
}

// Item effects recompute their value at each use.
bool ApplyRecomputes(const SKVPersonSubEffect& record)
{
    return record.nSource >= 1 && record.nSource <= 4;
}

bool ApplyIsSkillLevelType(int type)
{
    return type >= 501 && type <= 520;
}
}  // namespace

int CKVSubEffectNewMng::UseEffect(CKVObject* caster, CKVObject* target, SKVPersonSubEffect* record, float x, float y,
                                  unsigned char heroStars)
{
    CKVPerson* person = ApplyPerson(target);
    if (!person || !record || record->nMode == -1 || (record->nMode == 1 && record->byApplied)) return 0;
    SKVSubEffect& effect = record->sEffect;
    const int type = effect.nEffectType;

    if (IsPersonAttrEffect(type))
    {
        ChangeMutilTimeEffectToAdd(target, record, 0);
        const int mul = ApplyIsMultiplicative(effect) ? 1 : 0;
        float prop = GetEffectProp(target, type, mul, 0);
        if (!record->byConverted && ApplyRecomputes(*record))
            CalculateEffectValue(&effect, effect.nParam, effect.nEffectID, heroStars, 0, 0);
        if (mul)
        {
            if (record->nMode == 2)
            {
                OutputWarning(kApplyWarning, kApplySource, kApplyMultiTimeLine,
                              "乘法不能使用多次作用模式！,附加效果无效！EffectID<%d>, PropType<%d>", effect.nEffectID,
                              type);
                return 0;
            }
            effect.fValue = ChangeMultiToAdd(target, type, effect.fValue);
        }
        float v = effect.fValue;
        // The share of this use; a zero duration gives no share rather than an infinite one.
        if (!mul && record->nMode == 2)
            v = record->fDuration != 0.0f ? v / record->fDuration * record->fTimeStep : 0.0f;
        if (record->byScaleMode == 1)
        {
            effect.fUnscaledValue = effect.fValue;
            v *= record->fScaleFactor;
            effect.fValue = v;
        }
        if (!mul)
        {
            prop += v;
            SetAddValue(target, type, v);
        }
        record->byApplied = 1;
        if (ApplyIsSkillLevelType(type)) m_bCanAddSkillLevel = 1;
        SetEffectProp(caster, target, type, prop, mul, 0, effect.fValue);
        return 1;
    }

    if (type == 6 || type == 7)
    {
        if (person->IsHaveKill()) return 1;
        record->byApplied = 1;
        if (type == 6)
        {
            StructDoGetExpPara para;
            para.fFactor = 1.0f;
            para.nSourceID = 0;
            para.nReserved = 0;
            ChangeExp(target, TruncToInt32(effect.fValue), 0, para, 0);
        }
        else
        {
            ChangePlayerPrestige(target, effect.fValue, 0);
        }
    }
    else if (IsSwitchEffect(type))
    {
        record->byApplied = 1;
        ChangeSwitchEffectProp(target, type, 1);
    }
    else if (IsLgcUseEffect(type))
    {
        record->byApplied = 1;
        person->OnEffectChangeLgc(effect.nEffectID, effect.nParam, 1);
    }
    else if (IsItemAttrEffect(type))
    {
        // Item effects act through the item, not the person.
    }
    else if (IsSummonEffect(type))
    {
        if (!caster) return 1;
        record->byApplied = 1;
        if (IsPlayerObject(caster)) CreateSummonSys(caster, effect.nParam, x, y);
    }
    else if (IsFireballEffect(type))
    {
        person->SetFireballEffect(effect.nParam);
    }
    else if (IsSkillforReinforce(type))
    {
        if (IsPlayerObject(person) && effect.fBaseValue > -0.0001f)
            static_cast<CKVPlayer*>(person)->SetSkillReinforce(effect.fBaseValue);
    }
    return 1;
}

int CKVSubEffectNewMng::UnDoEffect(CKVObject* caster, CKVObject* target, SKVPersonSubEffect* record, int recalc)
{
    (void)caster;
    CKVPerson* person = ApplyPerson(target);
    if (!person || !record || record->nMode == -1) return 0;
    const SKVSubEffect& effect = record->sEffect;
    const int type = effect.nEffectType;

    if (IsPersonAttrEffect(type))
    {
        const int mul = ApplyIsMultiplicative(effect) ? 1 : 0;
        float prop = GetEffectProp(target, type, mul, 0);
        if (!mul)
        {
            prop -= effect.fValue;
            if (prop < 0.0f) prop = 0.0f;
            SetAddValue(target, type, -effect.fValue);
        }
        if (ApplyIsSkillLevelType(type)) m_bCanAddSkillLevel = 0;
        SetEffectProp(target, type, prop, mul, 0, -effect.fValue, recalc);
    }
    else if (IsSwitchEffect(type))
    {
        ChangeSwitchEffectProp(target, type, 0);
    }
    else if (IsLgcUseEffect(type))
    {
        person->OnEffectChangeLgc(effect.nEffectID, effect.nParam, 0);
    }
    else if (IsFireballEffect(type))
    {
        person->ClearFireballEffect(effect.nParam);
    }
    record->nMode = -1;
    return 1;
}

float CKVSubEffectNewMng::ChangeMultiToAdd(CKVObject* object, int type, float factor)
{
    CKVPerson* person = ApplyPerson(object);
    if (!person) return 0.0f;
    const float f = factor - 1.0f;
    const auto in = [type](int lo, int hi) { return type >= lo && type <= hi; };
    if (in(0, 2)) return f * person->GetFloat(type == 0 ? 4 : type == 1 ? 6 : 48);
    if (in(40, 73) || type == 78 || in(301, 304) || type == 307 || type == 308 || type == 410 || type == 411 ||
        in(516, 521))
        return f;
    switch (type)
    {
        case 74:
        case 76:
        case 77:
        case 84:
        case 92:
            return f * person->GetEffectPlainValue(type);
        case 75:
            return f * person->GetFloat(51);
        case 110:
            return f * static_cast<float>(person->GetInt(96));
        case 111:
            return f * static_cast<float>(person->GetInt(95));
        case 112:
        case 113:
        case 114:
        case 115:
        case 116:
            return f * (GetEffectProp(object, type, 0, 0) + GetEffectProp(object, type, 0, 1));
        case 500:
            return f * static_cast<float>(person->GetInt(138));
        case 522:
            return f * static_cast<float>(person->GetInt(154));
        default:
            return 0.0f;
    }
}

int CKVSubEffectNewMng::ChangeMutilTimeEffectToAdd(CKVObject* object, SKVPersonSubEffect* record,
                                                   unsigned char heroStars)
{
    CKVPerson* person = ApplyPerson(object);
    if (!person || !record) return 0;
    SKVSubEffect& effect = record->sEffect;
    if (!ApplyIsMultiplicative(effect) || record->nMode != 2) return 1;
    if (ApplyRecomputes(*record)) CalculateEffectValue(&effect, effect.nParam, effect.nEffectID, heroStars, 0, 0);
    int pool = -1;
    switch (effect.nEffectType)
    {
        case 0:
            pool = 4;
            break;
        case 1:
            pool = 6;
            break;
        case 2:
            pool = 48;
            break;
        case 75:
            pool = 51;
            break;
        default:
            return 0;
    }
    if (effect.fValue <= 0.001f) return 1;
    effect.fValue = (effect.fValue - 1.0f) * person->GetFloat(pool);
    effect.nValueKind = effect.nValueKind == 0 ? 2 : 3;
    record->byConverted = 1;
    return 1;
}

void CKVSubEffectNewMng::ChangeSwitchEffectProp(CKVObject* object, int type, int on)
{
    CKVPerson* person = ApplyPerson(object);
    if (!person) return;
    if (type == 143)
    {
        if (IsPlayerObject(person)) person->SetEffectSwitchStatus(0, on, 1);
    }
    else if (type >= 155 && type <= 158)
    {
        person->SetEffectSwitchStatus(type - 152, on, 1);
    }
    else if (type >= 159 && type <= 162)
    {
        if (on) person->SetEffectSwitchStatus(type - 152, 1, 0);
    }
}
