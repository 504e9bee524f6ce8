// CKVSubEffectNewMng: where each person-property effect type lives on a person, how it is
// read and written, and the property-change messages of the writes.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
enum class SubEffectPropsFamily : uint8_t
{
    Summed,       // base attribute, add attribute, sums M/C/P of the person
    PlainAttr,    // one attribute in any mode
    ByBaseFlag,   // base attribute with the base flag, else the add attribute
    Pool,         // current HP, MP, stamina (3-5 by percent of the maximum)
    Temporary,    // the person's temporary replacements
    Paired,       // the person's add slot and multiply slot
    MulOnly,      // a person value that only multiplicative effects change
    Plain,        // a person value
    SkillLevel,   // an int attribute handed to the player's skills, then cleared
    Requirement,  // the person's equipment requirement reductions
};

// An attribute of the rules object: id -1 for none.
struct SubEffectPropsAttr
{
    bool bFloat;
    int16_t nID;
    int16_t nCode;  // property-change code of a write; -1 sends nothing
};

struct SubEffectPropsRow
{
    int16_t nType;
    SubEffectPropsFamily eFamily;
    int8_t nSumIndex;  // index into the person's sum arrays; -1 outside the summed family
    SubEffectPropsAttr base;
    SubEffectPropsAttr add;
    float fThreshold;
};

constexpr SubEffectPropsAttr SubEffectPropsF(int id, int code)
{
    return {true, int16_t(id), int16_t(code)};
}
constexpr SubEffectPropsAttr SubEffectPropsI(int id, int code)
{
    return {false, int16_t(id), int16_t(code)};
}
constexpr SubEffectPropsAttr kSubEffectPropsNone{true, -1, -1};

using SubEffectPropsKind = SubEffectPropsFamily;
constexpr SubEffectPropsRow kSubEffectPropsTable[] = {
    // summed, in the order of the person's sum arrays
    {40, SubEffectPropsKind::Summed, 0, SubEffectPropsI(157, 119), SubEffectPropsI(60, 120), 0.0f},
    {41, SubEffectPropsKind::Summed, 1, SubEffectPropsI(160, 121), SubEffectPropsI(61, 122), 0.0f},
    {42, SubEffectPropsKind::Summed, 2, SubEffectPropsI(159, 123), SubEffectPropsI(62, 124), 0.001f},
    {43, SubEffectPropsKind::Summed, 3, SubEffectPropsI(158, 125), SubEffectPropsI(63, 126), 0.001f},
    {60, SubEffectPropsKind::Summed, 4, SubEffectPropsI(11, 23), SubEffectPropsI(79, 24), 0.001f},
    {61, SubEffectPropsKind::Summed, 5, SubEffectPropsI(24, 42), SubEffectPropsI(82, 43), 0.001f},
    {62, SubEffectPropsKind::Summed, 6, SubEffectPropsI(10, 44), SubEffectPropsI(83, 45), 0.001f},
    {78, SubEffectPropsKind::Summed, 7, SubEffectPropsI(47, 28), SubEffectPropsI(81, 28), 0.001f},
    {44, SubEffectPropsKind::Summed, 8, SubEffectPropsF(12, 62), SubEffectPropsF(64, 63), 0.001f},
    {45, SubEffectPropsKind::Summed, 9, SubEffectPropsF(13, 64), SubEffectPropsF(65, 65), 0.001f},
    {46, SubEffectPropsKind::Summed, 10, SubEffectPropsF(14, 66), SubEffectPropsF(66, 67), 0.001f},
    {47, SubEffectPropsKind::Summed, 11, SubEffectPropsF(15, 68), SubEffectPropsF(67, 69), 0.001f},
    {48, SubEffectPropsKind::Summed, 12, SubEffectPropsF(16, 70), SubEffectPropsF(68, 71), 0.001f},
    {49, SubEffectPropsKind::Summed, 13, SubEffectPropsF(17, 72), SubEffectPropsF(69, 73), 0.001f},
    {50, SubEffectPropsKind::Summed, 14, SubEffectPropsF(5, 13), SubEffectPropsF(70, 14), 0.001f},
    {51, SubEffectPropsKind::Summed, 15, SubEffectPropsF(7, 16), SubEffectPropsF(71, 17), 0.001f},
    {52, SubEffectPropsKind::Summed, 16, SubEffectPropsF(18, 74), SubEffectPropsF(72, 75), 0.001f},
    {53, SubEffectPropsKind::Summed, 17, SubEffectPropsF(19, 76), SubEffectPropsF(73, 77), 0.001f},
    // 54 to 56 have no base and keep their value in the person
    {54, SubEffectPropsKind::Summed, 18, kSubEffectPropsNone, {true, -1, 94}, 0.001f},
    {55, SubEffectPropsKind::Summed, 19, kSubEffectPropsNone, {true, -1, 95}, 0.001f},
    {56, SubEffectPropsKind::Summed, 20, kSubEffectPropsNone, {true, -1, 96}, 0.001f},
    {57, SubEffectPropsKind::Summed, 21, SubEffectPropsF(20, 84), SubEffectPropsF(76, 85), 0.001f},
    {58, SubEffectPropsKind::Summed, 22, SubEffectPropsF(21, 86), SubEffectPropsF(77, 87), 0.001f},
    {59, SubEffectPropsKind::Summed, 23, SubEffectPropsF(22, 88), SubEffectPropsF(78, 89), 0.001f},
    {63, SubEffectPropsKind::Summed, 24, SubEffectPropsF(25, -1), SubEffectPropsF(84, -1), 0.001f},
    {64, SubEffectPropsKind::Summed, 25, SubEffectPropsF(8, -1), SubEffectPropsF(85, -1), 0.001f},
    {65, SubEffectPropsKind::Summed, 26, SubEffectPropsF(9, -1), SubEffectPropsF(86, -1), 0.001f},
    {66, SubEffectPropsKind::Summed, 27, SubEffectPropsF(49, 31), SubEffectPropsF(89, 32), 0.001f},
    {68, SubEffectPropsKind::Summed, 28, SubEffectPropsF(52, 54), SubEffectPropsF(87, 55), 0.001f},
    {69, SubEffectPropsKind::Summed, 29, SubEffectPropsF(53, 56), SubEffectPropsF(88, 57), 0.001f},
    // plain attributes
    {75, SubEffectPropsKind::PlainAttr, -1, kSubEffectPropsNone, SubEffectPropsF(51, 33), 0.0f},
    {110, SubEffectPropsKind::PlainAttr, -1, kSubEffectPropsNone, SubEffectPropsI(96, -1), 0.0f},
    {111, SubEffectPropsKind::PlainAttr, -1, kSubEffectPropsNone, SubEffectPropsI(95, -1), 0.0f},
    {500, SubEffectPropsKind::PlainAttr, -1, kSubEffectPropsNone, SubEffectPropsI(138, -1), 0.0f},
    {522, SubEffectPropsKind::PlainAttr, -1, kSubEffectPropsNone, SubEffectPropsI(154, -1), 0.0f},
    // by base flag
    {112, SubEffectPropsKind::ByBaseFlag, -1, SubEffectPropsF(113, -1), SubEffectPropsF(74, -1), 0.0f},
    {113, SubEffectPropsKind::ByBaseFlag, -1, SubEffectPropsF(114, 80), SubEffectPropsF(75, 81), 0.0f},
    {114, SubEffectPropsKind::ByBaseFlag, -1, SubEffectPropsF(115, 82), SubEffectPropsF(118, 83), 0.0f},
    {115, SubEffectPropsKind::ByBaseFlag, -1, SubEffectPropsF(116, 90), SubEffectPropsF(119, 91), 0.0f},
    {116, SubEffectPropsKind::ByBaseFlag, -1, SubEffectPropsF(117, 92), SubEffectPropsF(120, 93), 0.0f},
    // pools: the current value and its code
    {0, SubEffectPropsKind::Pool, -1, kSubEffectPropsNone, SubEffectPropsF(4, -1), 0.0f},
    {1, SubEffectPropsKind::Pool, -1, kSubEffectPropsNone, SubEffectPropsF(6, 18), 0.0f},
    {2, SubEffectPropsKind::Pool, -1, kSubEffectPropsNone, SubEffectPropsF(48, 30), 0.0f},
    {3, SubEffectPropsKind::Pool, -1, kSubEffectPropsNone, SubEffectPropsF(4, -1), 0.0f},
    {4, SubEffectPropsKind::Pool, -1, kSubEffectPropsNone, SubEffectPropsF(6, 18), 0.0f},
    {5, SubEffectPropsKind::Pool, -1, kSubEffectPropsNone, SubEffectPropsF(48, 30), 0.0f},
    // temporary replacements 0 to 3
    {79, SubEffectPropsKind::Temporary, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {80, SubEffectPropsKind::Temporary, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {81, SubEffectPropsKind::Temporary, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {82, SubEffectPropsKind::Temporary, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    // paired
    {67, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {70, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {71, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {72, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {73, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {301, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {302, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {303, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {304, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {516, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {517, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {518, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {519, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {520, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {521, SubEffectPropsKind::Paired, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    // multiply-only and plain person values
    {307, SubEffectPropsKind::MulOnly, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {308, SubEffectPropsKind::MulOnly, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {74, SubEffectPropsKind::Plain, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {76, SubEffectPropsKind::Plain, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {77, SubEffectPropsKind::Plain, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {84, SubEffectPropsKind::Plain, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {92, SubEffectPropsKind::Plain, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {410, SubEffectPropsKind::Plain, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {411, SubEffectPropsKind::Plain, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    // skill levels: I139 to I153
    {501, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(139, -1), 0.0f},
    {502, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(140, -1), 0.0f},
    {503, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(141, -1), 0.0f},
    {504, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(142, -1), 0.0f},
    {505, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(143, -1), 0.0f},
    {506, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(144, -1), 0.0f},
    {507, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(145, -1), 0.0f},
    {508, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(146, -1), 0.0f},
    {509, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(147, -1), 0.0f},
    {510, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(148, -1), 0.0f},
    {511, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(149, -1), 0.0f},
    {512, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(150, -1), 0.0f},
    {513, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(151, -1), 0.0f},
    {514, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(152, -1), 0.0f},
    {515, SubEffectPropsKind::SkillLevel, -1, kSubEffectPropsNone, SubEffectPropsI(153, -1), 0.0f},
    // requirement reductions
    {10, SubEffectPropsKind::Requirement, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {11, SubEffectPropsKind::Requirement, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {12, SubEffectPropsKind::Requirement, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {13, SubEffectPropsKind::Requirement, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
    {14, SubEffectPropsKind::Requirement, -1, kSubEffectPropsNone, kSubEffectPropsNone, 0.0f},
};

const SubEffectPropsRow* SubEffectPropsFind(int type)
{
    for (const SubEffectPropsRow& row : kSubEffectPropsTable)
        if (row.nType == type) return &row;
    return nullptr;
}

CKVPerson* SubEffectPropsPerson(CKVObject* object)
{
    return IsPersonObject(object) ? static_cast<CKVPerson*>(object) : nullptr;
}

float SubEffectPropsRead(const CKVPerson* person, const SubEffectPropsAttr& attr)
{
    if (attr.nID < 0) return 0.0f;
    return attr.bFloat ? person->GetFloat(attr.nID) : static_cast<float>(person->GetInt(attr.nID));
}

void SubEffectPropsWrite(CKVPerson* person, const SubEffectPropsAttr& attr, float value)
{
    if (attr.nID < 0) return;
    if (attr.bFloat)
        person->SetFloat(attr.nID, value);
    else
        person->SetInt(attr.nID, TruncToInt32(value));
}

void SubEffectPropsSend(const CKVPerson* person, int code)
{
    if (code >= 0) CKVSubEffectNewMng::SendPropChangeMsg(code, person->GetActorCRID());
}

float SubEffectPropsClean(float value)
{
    return std::fabs(value) < 0.0001f ? 0.0f : value;
}

// value held to [0, maximum]; a maximum below 0 gives 0.
float SubEffectPropsHold(float value, float maximum)
{
    if (value > maximum) value = maximum;
    return value < 0.0f ? 0.0f : value;
}
}  // namespace

void CKVSubEffectNewMng::SendPropChangeMsg(int code, int id)
{
    if (!gpKVCmdCentral) return;
    int words[2] = {code, id};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1011, words, 2, nullptr, -1);
}

float CKVSubEffectNewMng::GetEffectProp(CKVObject* object, int type, int mulFlag, int baseFlag)
{
    CKVPerson* person = SubEffectPropsPerson(object);
    const SubEffectPropsRow* row = SubEffectPropsFind(type);
    if (!person || !row) return 0.0f;
    switch (row->eFamily)
    {
        case SubEffectPropsKind::Summed:
            if (row->add.nID < 0) return person->GetEffectPlainValue(type);
            return SubEffectPropsRead(person, baseFlag ? row->base : row->add);
        case SubEffectPropsKind::ByBaseFlag:
            return SubEffectPropsRead(person, baseFlag ? row->base : row->add);
        case SubEffectPropsKind::PlainAttr:
            if ((type == 110 || type == 111) && person->GetType() == KV_TYPE_PLAYER)
            {
                const int scene = person->GetSceneID();
                if (scene >= 254 && scene <= 258) return 0.0f;
            }
            return SubEffectPropsRead(person, row->add);
        case SubEffectPropsKind::Pool:
            return type <= 2 ? SubEffectPropsRead(person, row->add) : 0.0f;
        case SubEffectPropsKind::Temporary:
            return person->GetEffectTempReplace(static_cast<ENUM_EFFECT_TEMP_ATT_TYPE>(type - 79));
        case SubEffectPropsKind::Paired:
            return mulFlag ? person->GetEffectPairMul(type) : person->GetEffectPairAdd(type);
        case SubEffectPropsKind::MulOnly:
        case SubEffectPropsKind::Plain:
            return person->GetEffectPlainValue(type);
        case SubEffectPropsKind::SkillLevel:
            return SubEffectPropsRead(person, row->add);
        case SubEffectPropsKind::Requirement:
            return static_cast<float>(person->GetEffectNeedReduce(type));
    }
    return 0.0f;
}

void CKVSubEffectNewMng::SetEffectProp(CKVObject* object, int type, float& value, int mulFlag, int baseFlag,
                                       float delta, int recalc)
{
    WriteEffectProp(object, type, value, mulFlag, baseFlag, delta, recalc, 0);
}

void CKVSubEffectNewMng::SetEffectPropEx(CKVObject* object, int type, float& value, int mulFlag, int baseFlag,
                                         float delta)
{
    WriteEffectProp(object, type, value, mulFlag, baseFlag, delta, 1, 1);
}

void CKVSubEffectNewMng::WriteEffectProp(CKVObject* object, int type, float& value, int mulFlag, int baseFlag,
                                         float delta, int recalc, int earlier)
{
    CKVPerson* person = SubEffectPropsPerson(object);
    const SubEffectPropsRow* row = SubEffectPropsFind(type);
    if (!person || !row) return;
    value = SubEffectPropsClean(value);
    delta = (mulFlag && !baseFlag) ? SubEffectPropsClean(delta) : 0.0f;

    switch (row->eFamily)
    {
        case SubEffectPropsKind::Summed:
        {
            const int i = row->nSumIndex;
            float& mulSum = person->GetEffectMulSum()[i];
            // HP and MP follow their maximum in proportion.
            const bool rescale = type == 50 || type == 51;
            const float oldTotal =
                rescale ? SubEffectPropsRead(person, row->base) + SubEffectPropsRead(person, row->add) : 0.0f;
            if (baseFlag)
            {
                if (row->base.nID < 0) return;
                if (type == 57 && value < 0.0f) value = mulSum;
                SubEffectPropsWrite(person, row->base, value);
                SubEffectPropsSend(person, row->base.nCode);
            }
            else
            {
                const float addSum = person->GetEffectAddSum()[i];
                mulSum += delta;
                if (mulSum <= 0.0f) mulSum = 0.0f;
                if (earlier)
                {
                    // The earlier form writes the caller's value as it stands.
                    if (row->add.nID < 0)
                        person->SetEffectPlainValue(type, value);
                    else
                        SubEffectPropsWrite(person, row->add, value);
                    SubEffectPropsSend(person, row->add.nCode);
                    if (type >= 40 && type <= 43) person->CalculateAttr();
                    return;
                }
                const float part = (SubEffectPropsRead(person, row->base) + addSum) * mulSum;
                person->GetEffectMulPart()[i] = part;
                value = part + addSum;
                if (value <= row->fThreshold) value = 0.0f;
                if (row->add.nID < 0)
                    person->SetEffectPlainValue(type, value);
                else
                    SubEffectPropsWrite(person, row->add, value);
                SubEffectPropsSend(person, row->add.nCode);
            }
            if (type >= 40 && type <= 43 && recalc) person->CalculateAttr();
            if (rescale && oldTotal > 0.0f)
            {
                const int current = type == 50 ? 4 : 6;
                const float newTotal = SubEffectPropsRead(person, row->base) + SubEffectPropsRead(person, row->add);
                person->SetFloat(current, person->GetFloat(current) * (newTotal / oldTotal));
                SubEffectPropsSend(person, type == 50 ? 15 : 18);
            }
            if (type == 60)
            {
                const int speed = person->GetInt(11);
                if (speed != 0)
                {
                    const float ratio = static_cast<float>(person->GetInt(79)) *
                                        static_cast<float>(person->GetInt(46)) / static_cast<float>(speed);
                    person->SetInt(80, RoundFloatToInt(ratio));
                    SubEffectPropsSend(person, 26);
                }
            }
            return;
        }
        case SubEffectPropsKind::PlainAttr:
            SubEffectPropsWrite(person, row->add, value);
            SubEffectPropsSend(person, row->add.nCode);
            return;
        case SubEffectPropsKind::ByBaseFlag:
        {
            const SubEffectPropsAttr& attr = baseFlag ? row->base : row->add;
            SubEffectPropsWrite(person, attr, value);
            SubEffectPropsSend(person, attr.nCode);
            return;
        }
        case SubEffectPropsKind::Pool:
        {
            if (person->IsHaveKill()) return;
            if (type == 0 || type == 3)
            {
                const float hp =
                    type == 0 ? value
                              : (person->GetFloat(5) + person->GetFloat(70)) * value * 0.01f + person->GetFloat(4);
                SetHPLgc(person, hp, nullptr, 0);
                return;
            }
            const bool mp = type == 1 || type == 4;
            const float maximum =
                mp ? person->GetFloat(7) + person->GetFloat(71) : person->GetFloat(49) + person->GetFloat(89);
            const int current = row->add.nID;
            const float next = type <= 2 ? value : person->GetFloat(current) + maximum * value * 0.01f;
            person->SetFloat(current, SubEffectPropsHold(next, maximum));
            SubEffectPropsSend(person, row->add.nCode);
            return;
        }
        case SubEffectPropsKind::Temporary:
            person->SetEffectTempReplace(static_cast<ENUM_EFFECT_TEMP_ATT_TYPE>(type - 79), value);
            return;
        case SubEffectPropsKind::Paired:
            if (mulFlag)
                person->SetEffectPairMul(type, earlier ? value : person->GetEffectPairMul(type) + delta);
            else
                person->SetEffectPairAdd(type, type == 70 ? static_cast<float>(TruncToInt32(value)) : value);
            return;
        case SubEffectPropsKind::MulOnly:
            person->SetEffectPlainValue(type, earlier ? value : person->GetEffectPlainValue(type) + delta);
            return;
        case SubEffectPropsKind::Plain:
            person->SetEffectPlainValue(type, value);
            return;
        case SubEffectPropsKind::SkillLevel:
            if (!earlier && person->GetType() == KV_TYPE_PLAYER)
                static_cast<CKVPlayer*>(person)->DealSkillLevelByAttr(m_bCanAddSkillLevel, type, 1);
            SubEffectPropsWrite(person, row->add, 0.0f);
            return;
        case SubEffectPropsKind::Requirement:
            person->SetEffectNeedReduce(type, RoundFloatToInt(value));
            person->SendEquipNeedAttChange();
            return;
    }
}

void CKVSubEffectNewMng::SetEffectProp(CKVObject* caster, CKVObject* target, int type, float& value, int mulFlag,
                                       int baseFlag, float delta)
{
    CKVPerson* victim = SubEffectPropsPerson(target);
    const float mpBefore = victim ? victim->GetFloat(6) : 0.0f;
    SetEffectProp(target, type, value, mulFlag, baseFlag, delta, 1);
    if (type != 1 || !victim || !SubEffectPropsPerson(caster) || caster == target) return;
    // What the write took off the MP; a write that was skipped took nothing.
    float lost = mpBefore - victim->GetFloat(6);
    if (lost < 0.0f) lost = 0.0f;
    value = lost;
    if (!gpKVCmdCentral) return;
    const float negative = -lost;
    int bits = 0;
    std::memcpy(&bits, &negative, sizeof(bits));
    int words[9] = {target->ID(), 2, bits, caster->ID(), 0, 1, 4, 0, 2};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1045, words, 9, nullptr, -1);
}

void CKVSubEffectNewMng::SetAddValue(CKVObject* object, int type, float value, int flag)
{
    (void)flag;
    CKVPerson* person = SubEffectPropsPerson(object);
    if (!person) return;
    const SubEffectPropsRow* row = SubEffectPropsFind(type);
    if (!row || row->eFamily != SubEffectPropsKind::Summed) return;
    float& sum = person->GetEffectAddSum()[row->nSumIndex];
    sum += value;
    if (sum < 0.001f) sum = 0.0f;
}

void CKVSubEffectNewMng::ReSetMultiValue(CKVObject* object, SKVPersonSubEffect* a, SKVPersonSubEffect* b, int flag)
{
    CKVPerson* person = SubEffectPropsPerson(object);
    if (!person || !a || !b) return;
    const int type = b->sEffect.nEffectType;
    if (type < 40 || type > 69) return;
    const SubEffectPropsRow* row = SubEffectPropsFind(type);
    if (!row || row->eFamily != SubEffectPropsKind::Summed) return;
    const bool personValue = row->add.nID < 0;
    const float add = personValue ? person->GetEffectPlainValue(type) : SubEffectPropsRead(person, row->add);
    const float total = SubEffectPropsRead(person, row->base) + add;
    float& mulSum = person->GetEffectMulSum()[row->nSumIndex];
    float other = b->sEffect.fValue;
    float rest = total - mulSum;
    if (flag)
    {
        rest -= other;
        other = 0.0f;
    }
    const float ratio = rest == 0.0f ? 1.0f : a->sEffect.fValue / rest;
    if (b->nCasterID == a->nCasterID) return;
    const float oldSum = mulSum;
    mulSum -= a->sEffect.fValue;
    if (mulSum <= 0.0f)
    {
        mulSum = 0.0f;
        if (type <= 43) return;
    }
    a->sEffect.fValue = (total - other - oldSum) * ratio;
    mulSum += a->sEffect.fValue;
    if (type == 50 && mulSum < 0.0f) mulSum = 0.0f;
    if (personValue)
    {
        SubEffectPropsSend(person, row->add.nCode);
        return;
    }
    SubEffectPropsWrite(person, row->add, add - oldSum + mulSum);
    SubEffectPropsSend(person, type == 63 ? 47 : row->add.nCode);
    if (type <= 43) person->CalculateAttr();
}
