#include "rules/functions/player/KVFunc_PersonValue.h"

#include <bit>
#include <cstdio>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/rooms/CityBattleMng.h"

namespace
{
constexpr const char* kPersonValueSource = "KVFunc_GameFactory";
constexpr int kRewardTaskLoopColumn = 34;

bool PersonValueIsPerson(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

bool PersonValueIsPlayer(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_PLAYER;
}

// A loop task has column 34 of its reward-task row other than -1 (a missing row counts as -1).
bool IsLoopTask(int taskID)
{
    int found = 0;
    const int value =
        GetExcelTextTableDataInt(ETT_REWARD_TASK, static_cast<DWORD>(taskID), kRewardTaskLoopColumn, &found);
    return found && value != -1;
}

void PutPersonValueWord(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

int ApplyHP(CKVPerson* person, float hp, CKVObject* source, int showDamage)
{
    const float old = person->GetFloat(4);
    const float maximum = person->GetFloat(5) + person->GetFloat(70);
    if (hp <= 0.0f) hp = 0.0f;
    if (hp > maximum) hp = maximum;
    person->SetFloat(4, hp);
    CKVSubEffectNewMng::SendPropChangeMsg(KV_PROP_HP, person->GetActorCRID());

    const float damage = old - hp;
    if (showDamage && source && damage >= 1.0f && gpKVCmdCentral)
    {
        int words[9] = {person->GetActorCRID(), 3, std::bit_cast<int>(damage), source->GetActorCRID(), 0, 1, 3, 0, 1};
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_SHOW_DAMAGE, words, 9, nullptr, -1);
    }
    if (hp < 1.01f)
    {
        CKVPerson* killer = PersonValueIsPerson(source) ? static_cast<CKVPerson*>(source) : nullptr;
        NeedPersonKill(person, 1, killer, -1);
    }
    return 1;
}

void SendPrestigeNotice(CKVPlayer* player, int kind, double value)
{
    std::vector<uint8_t> body;
    PutPersonValueWord(body, static_cast<uint32_t>(kind));
    PutPersonValueWord(body, static_cast<uint32_t>(RoundToInt(value)));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13372, 18, 0, 5, body.data(),
                                       static_cast<WORD>(body.size()));
}

// Notice 41, then the praises given to others withdrawn below the praise-editing level.
void AfterPrestigeChange(CKVPlayer* player)
{
    CKVSubEffectNewMng::SendPropChangeMsg(KV_PROP_PRESTIGE, player->GetActorCRID());
    if (player->GetPrestigeLevel() >= gFormulaParaSet.EditPraisePrestigeLevel) return;
    if (player->GetUserPraiseList().empty()) return;
    std::vector<DWORD> ids;
    for (const SUserPraiseInfo& praise : player->GetUserPraiseList()) ids.push_back(praise.dwPraiseID);
    for (DWORD id : ids) player->DelPraise(id);
}
}  // namespace

int SetHPLgc(CKVPerson* person, float hp, CKVObject* source, int showDamage)
{
    if (!person || person->IsHaveKill()) return 0;
    return ApplyHP(person, hp, source, showDamage);
}

int ChangeHPLgc(CKVPerson* person, float delta, CKVObject* source, int showDamage)
{
    if (!person || person->IsHaveKill()) return 0;
    return ApplyHP(person, person->GetFloat(4) + delta, source, showDamage);
}

void ChangeExp(CKVObject* object, int count, int, const StructDoGetExpPara& para, int logValue)
{
    if (!PersonValueIsPlayer(object) || count < 1) return;
    auto* player = static_cast<CKVPlayer*>(object);
    const int unit =
        IsLoopTask(para.nSourceID) ? sFormulaParamenter_PAOHUAN_EXP : gFormulaParaSet.TaskGuerdonMultiple_Exp;
    const int exp = static_cast<int>(static_cast<unsigned>(unit) * static_cast<unsigned>(count));
    player->DoGetExp(exp, static_cast<ENUM_PERSON_GET_EXP_TYPE>(4), para, 1, 0);
    CKVSubEffectNewMng::SendPropChangeMsg(KV_PROP_EXP, player->GetActorCRID());
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
    {
        char detail[64];
        std::snprintf(detail, sizeof(detail), "%d\t%d", exp, logValue);
        mng->OutputOptLog(40011, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(),
                          static_cast<DWORD>(para.nSourceID), u"", detail);
    }
}

void ChangeExp(CKVObject* victim, CKVObject* player, int count, int show, int sourceID, int logValue)
{
    if (!PersonValueIsPerson(victim) || !PersonValueIsPlayer(player)) return;
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
        mng->OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(10051), static_cast<CKVPerson*>(player), count,
                            victim->GetInt(0), kPersonValueSource, __LINE__, 0);
    StructDoGetExpPara para;
    para.fFactor = 1.0f;
    para.nSourceID = sourceID;
    para.nReserved = 0;
    ChangeExp(player, count, show, para, logValue);
}

void ChangeMoney(int taskID, CKVPlayer* player, int count, int show)
{
    if (!player) return;
    const bool loop = IsLoopTask(taskID);
    const int unit = loop ? sFormulaParamenter_PAOHUAN_MONEY : gFormulaParaSet.TaskGuerdonMultiple_Money;
    const int cause = loop ? 3 : 2;
    const int money = static_cast<int>(static_cast<unsigned>(unit) * static_cast<unsigned>(count));
    SChangeMoneyPara para{money, static_cast<ENUM_CHANGE_MONEY_CAUSE>(2), cause, taskID};
    player->DoGetMoney(para, true);
    if (!show) return;
    const int dropMode = player->GetInt(210);
    if (dropMode == 2) return;
    const int shown = dropMode == 1 ? money / 2 : money;
    if (shown != 0) CKVOperatorMng::SendItemRollMsg(player, static_cast<DWORD>(shown), 6, 0, -1);
}

void ChangeMoney(CKVPlayer* player, int amount, uint8_t byteValue, int cause, uint16_t shortValue, int, int)
{
    if (!player) return;
    if (cause == 0)
    {
        SChangeMoneyPara para{amount, static_cast<ENUM_CHANGE_MONEY_CAUSE>(6), 0, -1};
        player->DoGetMoney(para, true);
    }
    else if (cause == 1)
    {
        player->SetPendingMoneyChange(amount, byteValue, shortValue);
    }
}

double GetPlayerPrestige(CKVObject* player)
{
    return PersonValueIsPlayer(player) ? static_cast<CKVPlayer*>(player)->GetPrestige() : 0.0;
}

void SetPlayerPrestige(CKVObject* object, double value, int notify)
{
    if (!PersonValueIsPlayer(object)) return;
    auto* player = static_cast<CKVPlayer*>(object);
    if (notify) SendPrestigeNotice(player, 1, value);
    player->SetPrestige(value);
    AfterPrestigeChange(player);
}

void ChangePlayerPrestige(CKVObject* object, double delta, int notify)
{
    if (!PersonValueIsPlayer(object)) return;
    auto* player = static_cast<CKVPlayer*>(object);
    if (notify) SendPrestigeNotice(player, 2, delta);
    if (delta > 100000.0)
    {
        OutputError(0xE0010000u, kPersonValueSource, __LINE__, "玩家得到的声望异常%f, 强制重置为 10000.f", delta);
        delta = 10000.0;
    }
    else if (delta < -10000.0)
    {
        OutputError(0xE0010000u, kPersonValueSource, __LINE__, "玩家得到的声望异常%f, 强制重置为-10000.f", delta);
        delta = -10000.0;
    }
    player->SetPrestige(player->GetPrestige() + delta);
    AfterPrestigeChange(player);
}

int ChangePersonNationID(CKVObject* person, int nation)
{
    if (!PersonValueIsPerson(person)) return -1;
    if (person->GetInt(135) == nation) return 1;
    if (nation < 0 && PersonValueIsPlayer(person))
    {
        const auto* player = static_cast<const CKVPlayer*>(person);
        OutputBadlyError(0xE0010015u, kPersonValueSource, __LINE__,
                         "角色UserID: <%d> 或 GlobleID: <%d> 国家ID: <%d> (ChangePersonNationID())此角色存档有误!",
                         static_cast<int>(player->IDUser()), player->IDGlobal(), nation);
        nation = -2;
    }
    person->SetInt(135, nation);
    CKVSubEffectNewMng::SendPropChangeMsg(KV_PROP_NATION, person->GetActorCRID());
    return 1;
}

int SetNationPricePara(int country, float factor)
{
    if (country < 0 || country > 2) return 0;
    if (factor < 0.1f) factor = 0.1f;
    gFormulaParaSet.m_fNationPricePara[country] = factor;
    const struct
    {
        int32_t nCountry;
        float fFactor;
    } record{country, factor};
    static_assert(sizeof(record) == 8);
    CKVOperatorMng::SendMsgToOtherServer(KV_MSG_NATION_PRICE, MSG_TO_OTHER_SERVER_KIND5, GetFirstRoomSceneID(),
                                         0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, &record, sizeof(record));
    return 1;
}

int SetFlagBloodHP(float rate, int value)
{
    if (!(rate > 0.0f && rate < 1.0f)) return 0;
    CCityBattleMng* battle = CCityBattleMng::GetCityBattleMng();
    return battle && battle->SetFlagBlood(nullptr, rate, value) ? 1 : 0;
}

int GetLevel(const CKVObject* object)
{
    return PersonValueIsPerson(object) ? object->GetInt(3) : -1;
}

int GetPlayerPKValue(const CKVPlayer* player)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return 0;
    return TruncToInt32(player->GetPKData().fPKValue);
}

void AddPlayerPKValue(CKVPlayer* player, float amount)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return;
    float& value = player->GetPKData().fPKValue;
    value += amount;
    if (value < 1.0f) value = 0.0f;
}
