#include "rules/functions/KVFunc_TrueKill.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "quillet/Convert.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemPacks.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kTrueKillSource = "KVFunc_GameFactory";

bool TrueKillIsPerson(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

bool TrueKillIsPlayer(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_PLAYER;
}

bool CarriesGhost(const CKVObject* object)
{
    return TrueKillIsPlayer(object) && static_cast<const CKVPlayer*>(object)->IsHaveGhostOnMe();
}

// A player killer that may take a share: have-kill flag clear and no ghost.
bool KillerMayShare(const CKVObject* killer)
{
    return TrueKillIsPlayer(killer) && !static_cast<const CKVPlayer*>(killer)->IsHaveKill() && !CarriesGhost(killer);
}

// Whether today lies in week `week` of the month, on a weekend, in [begin, end) minutes.
bool InWeekendWindow(int week, int begin, int end)
{
    const std::time_t now = plat::Time();
    std::tm local{};
    localtime_r(&now, &local);
    const int day = local.tm_mday;
    const int minute = local.tm_hour * 60 + local.tm_min;
    return 7 * week - 7 < day && day <= 7 * week && (local.tm_wday == 6 || local.tm_wday == 0) && minute >= begin &&
           minute < end;
}

struct STrueKillShare
{
    CKVPerson* victim;
    float E;
    int victimLevel;
    int victimKind;
    bool nationBattle;
    bool wantLog;
    int expOut[KV_TRUE_KILL_MAX_TEAM + 1] = {};
    int exploitOut[KV_TRUE_KILL_MAX_TEAM + 1] = {};

    // One receiver's share: kind and para of its DoGetExp; index -1 for other attackers (no
    // exploit, no log, nothing at or below 0).
    void Give(CKVObject* receiver, float base, ENUM_PERSON_GET_EXP_TYPE kind, const StructDoGetExpPara& para, int index,
              bool ownShare)
    {
        auto* person = static_cast<CKVPerson*>(receiver);
        const float rate = victim->GetHitPersonHPDataRate(person);
        float exp = static_cast<float>(KVF_Fight_Calc_Exp(person->GetInt(3), victimLevel, base, rate));
        float exploit = static_cast<float>(KVF_Fight_Calc_Exploit(person->GetInt(3), victimLevel, base, rate));
        if (TrueKillIsPlayer(person))
        {
            static_cast<CKVPlayer*>(person)->AddPraiseExp(victimKind, exp);
            if (index >= 0) static_cast<CKVPlayer*>(person)->AddPraiseExp(victimKind, exploit);
        }
        if (index >= 0)
        {
            expOut[index] = TruncToInt32(exp);
            exploitOut[index] = TruncToInt32(exploit);
        }
        float multiple = person->GetEffectExpMultiple();
        if (multiple < 0.0f)
        {
            OutputBadlyError(0xE0010000u, kTrueKillSource, __LINE__, "经验值的倍乘系数(%f)小于0，　谁干的？",
                             static_cast<double>(multiple));
            multiple = 1.0f;
        }
        const int addition = person->GetEffectExpAddition();
        if (addition < 0)
            OutputError(0xE0010000u, kTrueKillSource, __LINE__, "经验值的加成系数(%d)小于 0, 可能有问题吧？", addition);
        const int64_t amount =
            TruncToInt64((static_cast<double>(TruncToInt32(exp)) + addition) * static_cast<double>(multiple) + 0.5);
        if (index < 0 && amount <= 0) return;
        if (!(ownShare && nationBattle)) person->DoGetExp(amount, kind, para, 1, 0);
        CKVSubEffectNewMng::SendPropChangeMsg(4, person->GetActorCRID());
        if (index < 0 || !wantLog || !TrueKillIsPlayer(person)) return;
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (!mng) return;
        char16_t alias[256] = {};
        quillet::MbcsToWcs(victim->GetAlias(), alias, 256);
        char text[32];
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(amount));
        const auto* player = static_cast<CKVPlayer*>(person);
        mng->OutputOptLog(40012, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(),
                          static_cast<DWORD>(victimKind), alias, text);
    }
};

StructDoGetExpPara ExpPara(float rate, int source, int second)
{
    StructDoGetExpPara para;
    para.fFactor = rate;
    para.nSourceID = source;
    para.nReserved = second;
    return para;
}
}  // namespace

int TrueKill(CKVPerson* victim, CKVObject* killer, CKVObject* lastAttacker, CKVObject** team, int teamCount,
             CKVObject** hitters, int hitterCount)
{
    if (!victim) return -1;
    victim->SuckGhostFormNpc();
    const bool nationBattle = victim->GetInt(1) == KV_NATION_BATTLE_SCENE;
    if (nationBattle)
    {
        GetExpNationBattle(victim);
        GetPreNationBattle(victim, lastAttacker);
    }

    if (killer && team && teamCount >= 0)
    {
        if (teamCount > KV_TRUE_KILL_MAX_TEAM) teamCount = KV_TRUE_KILL_MAX_TEAM;
        STrueKillShare share{victim,       victim->GetFloat(33),    victim->GetInt(3), victim->GetInt(0),
                             nationBattle, victim->GetInt(122) >= 0};
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        CKVPlayer* killerPlayer = TrueKillIsPlayer(killer) ? static_cast<CKVPlayer*>(killer) : nullptr;
        if (killerPlayer && killerPlayer->IsStimulationState(0) && mng)
        {
            int counter = 0;
            mng->DoChangeTeamRewardMissionByKillNPC(killerPlayer, victim, counter);
            mng->DoChangeIdioRewardMissionByKillNPC(killerPlayer, victim, counter);
            if (killer == lastAttacker) mng->DoChangeSortMissionByKillNPC(killerPlayer, victim, counter);
        }
        const bool victimIsPlayer = TrueKillIsPlayer(victim);
        const int victimSource = victimIsPlayer ? static_cast<CKVPlayer*>(victim)->IDGlobal() : victim->GetActorCRID();
        const auto killerKind = victimIsPlayer ? PERSON_GET_EXP_NATION_BATTLE : PERSON_GET_EXP_KILL;
        bool hittersShare = true;

        if (teamCount == 0)
        {
            if (KillerMayShare(killer))
                share.Give(killer, share.E, killerKind, ExpPara(1.0f, victimSource, 0), 0, true);
            hittersShare = killerPlayer != nullptr;
        }
        else
        {
            team[teamCount] = killer;
            const float newServerRate = NewServerActivity(team, teamCount + 1);
            const STeamActivityConfig& cfg = gFormulaParaSet.m_TeamActivity;
            float pair = 1.0f;
            float crowd = 1.0f;
            const CTeam* party =
                killerPlayer && CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(killerPlayer) : nullptr;
            if (party)
            {
                const int members = party->GetMemberNum();
                if (members == 2)
                {
                    const CKVObject* mate = team[0];
                    if (teamCount == 1 && cfg.AnWomanAndMan > 1.0f && mate &&
                        killer->GetInt(173) + mate->GetInt(173) == 1 &&
                        (killer->GetInt(173) == 0 || killer->GetInt(173) == 1) &&
                        std::abs(killer->GetInt(3) - mate->GetInt(3)) < cfg.AnWomanAndManLevelAbs &&
                        InWeekendWindow(cfg.AnWomanAndManWeekCount, cfg.AnWomanAndManBeginTime,
                                        cfg.AnWomanAndManEndTime))
                        pair = cfg.AnWomanAndMan;
                }
                else if (cfg.FifteenPlayerExp > 1.0f && members >= cfg.FifteenPlayerLowMember &&
                         InWeekendWindow(cfg.FifteenPlayerWeekCount, cfg.FifteenPlayerBeginTime,
                                         cfg.FifteenPlayerEndTime))
                    crowd = cfg.FifteenPlayerExp;
            }
            auto rateOf = [&](const CKVObject* receiver)
            {
                float rate = 1.0f;
                const int level = receiver->GetInt(3);
                if (level < cfg.TeamForLowLevelPlayerActivityMaxPlayerLevel) rate = newServerRate;
                if (level > cfg.FifteenPlayerLowLevel) rate *= crowd;
                return rate * pair;
            };
            const bool killerShares = KillerMayShare(killer);
            if (killerShares)
                share.Give(killer, KVF_Fight_Calc_TeammateExpCoeff(1, share.E, teamCount + 1, 0), killerKind,
                           ExpPara(rateOf(killer), victimSource, 0), teamCount, true);
            const int n = killerShares ? teamCount + 1 : teamCount;
            const int second = killerPlayer ? killerPlayer->IDGlobal() : -1;
            for (int i = 0; i < teamCount; ++i)
            {
                CKVObject* mate = team[i];
                if (!TrueKillIsPerson(mate) || CarriesGhost(mate)) continue;
                share.Give(mate, KVF_Fight_Calc_TeammateExpCoeff(0, share.E, n, 0),
                           victimIsPlayer ? static_cast<ENUM_PERSON_GET_EXP_TYPE>(3) : PERSON_GET_EXP_TEAM_KILL,
                           ExpPara(rateOf(mate), victimSource, second), i, false);
            }
        }

        if (hittersShare && hitters)
        {
            for (int i = 0; i < hitterCount; ++i)
            {
                CKVObject* hitter = hitters[i];
                if (!TrueKillIsPerson(hitter) || CarriesGhost(hitter)) continue;
                share.Give(hitter, KVF_Fight_Calc_TeammateExpCoeff(0, share.E, 1, 1), PERSON_GET_EXP_TEAM_KILL,
                           ExpPara(1.0f, victim->GetActorCRID(), -1), -1, false);
            }
        }

        if (!CarriesGhost(killer) && mng && TrueKillIsPerson(killer))
            for (int i = 0; i < gFormulaParaSet.MonstDropItemMult; ++i)
                mng->BirthItemFromPerson(victim, static_cast<CKVPerson*>(killer));
        if (teamCount + 1 >= sFormulaParamenter_DropMoreItemWhileKillByTeam_MemberNum &&
            static_cast<float>(msvc_rand()) / 32767.0f < sFormulaParamenter_DropMoreItemWhileKillByTeam_DropProp)
        {
            const int pack = sFormulaParamenter_DropMoreItemWhileKillByTeam_ItemExcelID;
            const int one = 1;
            CKVObject* room = CKVOperatorMng::GetRoomByID(killer->GetParent());
            if (room) DropPackItemsToRoom(&pack, &one, 1, victim, room, killer);
        }
        team[teamCount] = killer;
        victim->OnDeadGetExp(killer, team, share.expOut, teamCount + 1, share.exploitOut);
    }

    if (gpKVCmdCentral)
    {
        int died[2] = {victim->GetActorCRID(), 0};
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_OBJECT_DIED, died, 2, nullptr, -1);
    }
    DestroyObject(victim);
    return 1;
}
