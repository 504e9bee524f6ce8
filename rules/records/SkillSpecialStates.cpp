// The skill manager's side effects of a hit that are not HP: beat-back, beat-down and block,
// and the special states (stiffness, slowness, three poisons) laid on a person.
#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillObjects.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr float kSpecialStateResistCap = 5000.0f;

// A non-player target immune to beat-back takes neither beat-back nor special states.
bool IsBeatBackImmuneTarget(const CKVPerson* target)
{
    return target->GetType() != KV_TYPE_PLAYER && target->IsBeatBackImmune();
}

// Scenes where a player's blows beat nothing back or down.
bool IsNoBeatBackScene(int scene)
{
    return (scene >= 254 && scene <= 258) || (scene >= 284 && scene <= 293);
}

int SpecialStateTime(int strength, float resistance, int kind, float upper, float lower)
{
    return TruncToInt32(KVF_Fight_Calc_AttackEffectTime(strength, TruncToInt32(resistance), kind, upper, lower) + 0.5f);
}

void SendSpecialStatePack(CKVPerson* target, int param, int time)
{
    if (target->GetType() != KV_TYPE_PLAYER) return;
    const auto* player = static_cast<const CKVPlayer*>(target);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13391, static_cast<WORD>(param),
                                       static_cast<WORD>(time), 0xFFFF, nullptr, 0);
}
}  // namespace

void CKVSkillNewMng::CalcBeatBackDown(CKVObject* attacker, CKVObject* target, ENUM_PERSON_BEHIT_STATE& state,
                                      int hitValue, const CKVNewSkillDamage* damage)
{
    CKVPerson* from = SkillPersonOf(attacker);
    CKVPerson* to = SkillPersonOf(target);
    if (!from || !to || IsBeatBackImmuneTarget(to)) return;

    const bool quiet = from->GetType() == KV_TYPE_PLAYER && IsNoBeatBackScene(from->GetSceneID());
    int back = (quiet ? 0 : from->GetInt(96)) - to->GetInt(154);
    int down = (quiet ? 0 : from->GetInt(95)) - to->GetInt(138);
    if (back < 0) back = 0;
    if (down < 0) down = 0;
    const float fromMax = from->GetFloat(5) + from->GetFloat(70);
    const float toMax = to->GetFloat(5) + to->GetFloat(70);
    if (KVF_Fight_Dice_BeatBack(back, fromMax, toMax) == 1) state = PERSON_BEHIT_BACK;
    if (KVF_Fight_Dice_BeatDown(down, fromMax, toMax) == 1)
        state = state == PERSON_BEHIT_BACK ? PERSON_BEHIT_BACK_DOWN : PERSON_BEHIT_DOWN;

    int block = hitValue;
    if (block < 0)
    {
        block = TruncToInt32(from->GetFloat(16)) + TruncToInt32(from->GetFloat(68));
        if (block < 0) block = 0;
    }
    if (!damage || state != PERSON_BEHIT_HIT) return;
    const int hitKind = damage->GetData().byHitKind;
    if (hitKind != 1 && hitKind != 3) return;
    const CKVItem* shield = CKVOperatorMng::GetItemByPanelPos(to, 3, 4, 0);
    if (!shield) return;
    const int kind = GetItemKindByExcelID(shield->GetInt(3));
    if ((kind == 6 || kind == 7) && KVF_Fight_Dice_Block(block, TruncToInt32(to->GetFloat(52) + to->GetFloat(87))))
        state = PERSON_BEHIT_BLOCK;
}

void CKVSkillNewMng::CalcSpecialState(CKVObject* attacker, CKVObject* target)
{
    CKVPerson* from = SkillPersonOf(attacker);
    CKVPerson* to = SkillPersonOf(target);
    if (!from || !to || IsBeatBackImmuneTarget(to)) return;
    if (to->GetEffectSwitchStatus(3) || to->GetEffectSwitchStatus(6)) return;

    if (DiceProbability((from->GetFloat(113) + from->GetFloat(74)) * 0.01f) &&
        to->GetFloat(76) < kSpecialStateResistCap)
    {
        const int time = SpecialStateTime(TruncToInt32(from->GetEffectPlainValue(54)),
                                          to->GetFloat(76) + to->GetFloat(20), 0, 5.0f, 1.0f);
        SetSpecialState(attacker, target, PERSON_SPECIAL_STATE_STIFF, time);
    }
    if (DiceProbability((from->GetFloat(114) + from->GetFloat(75)) * 0.01f) &&
        to->GetFloat(77) < kSpecialStateResistCap)
    {
        const int time = SpecialStateTime(TruncToInt32(from->GetEffectPlainValue(55)),
                                          to->GetFloat(77) + to->GetFloat(21), 1, 5.0f, 1.0f);
        SetSpecialState(attacker, target, PERSON_SPECIAL_STATE_SLOW, time);
    }
    if (to->GetFloat(78) >= kSpecialStateResistCap) return;
    for (int k = 0; k < POISON_TYPE_COUNT; ++k)
    {
        if (!DiceProbability((from->GetFloat(115 + k) + from->GetFloat(118 + k)) * 0.01f)) continue;
        const SPoisonTab& poison = m_PoisonTab[k];
        const int time = SpecialStateTime(TruncToInt32(from->GetEffectPlainValue(56)),
                                          to->GetFloat(78) + to->GetFloat(22), 2, poison.fCol3, poison.fCol2);
        SetSpecialState(attacker, target, static_cast<ENUM_PERSON_SPECIAL_STATE>(PERSON_SPECIAL_STATE_POISON_1 + k),
                        time);
    }
}

int CKVSkillNewMng::SetSpecialState(CKVObject* attacker, CKVObject* target, ENUM_PERSON_SPECIAL_STATE state, int time)
{
    CKVPerson* to = SkillPersonOf(target);
    if (!to || time < 1) return 0;
    const CKVPerson* from = SkillPersonOf(attacker);
    const DWORD source = from ? static_cast<DWORD>(from->GetActorCRID()) : 0xFFFFFFFFu;
    const int self = attacker == target ? 1 : 0;
    // Only states 0 to 4 exist; others (negative ones too) change nothing.
    if (state < PERSON_SPECIAL_STATE_STIFF || state > PERSON_SPECIAL_STATE_POISON_3) return 1;

    to->SetSpecialStateTime(state, time);
    to->SetSpecialStatePersonCRID(state, source);
    const int held = to->GetSpecialStateTime(state);
    int flag = state - PERSON_SPECIAL_STATE_POISON_1;
    if (state == PERSON_SPECIAL_STATE_STIFF) flag = 4;
    if (state == PERSON_SPECIAL_STATE_SLOW)
    {
        flag = 3;
        to->SetFloat(106, gFormulaParaSet.FRZ_Speed_Rate);
        to->SetFloat(107, gFormulaParaSet.FRZ_FirghtSpeed_Rate);
    }
    to->GetSubEffectStatusInfo().SetFlag(flag, 1, self, 0, -1.0f, -1, 0);
    SendSpecialStatePack(to, flag, held);
    if (state == PERSON_SPECIAL_STATE_STIFF || state == PERSON_SPECIAL_STATE_SLOW)
    {
        for (int change : {44, 23, 25, 28}) CKVSubEffectNewMng::SendPropChangeMsg(change, to->GetActorCRID());
    }
    CKVSubEffectNewMng::SendPropChangeMsg(117, to->ID());
    return 1;
}
