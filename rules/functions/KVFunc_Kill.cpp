#include "rules/functions/KVFunc_Kill.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "base/records/TeamRecords.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/HirelingEducate.h"
#include "rules/front/hirelings/KVPlayerHireling.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/functions/KVFunc_TrueKill.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_Relation.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kKillRoleSource = "KVFunc_Role";
constexpr int kKillNoDropBit = 0x04;
constexpr int kKillPKFlagBit = 0x08;
constexpr int kKillHireling = 8;
constexpr int kKillGroupMax = 19;
constexpr int64_t kKillMaxPKExp = 10000;
constexpr WORD kKillNoticePack = 13702;
constexpr WORD kKillEnemyPack = 13349;
constexpr int kKillNationBattleScene = 170;
// Item panels whose items marked to drop on death (attribute 75 = 1) always drop.
constexpr int kKillForcedDropPanels[] = {1, 2, 15, 3, 12, 0};

bool KillIsPerson(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

bool KillIsPlayer(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_PLAYER;
}

CKVPlayer* KillAsPlayer(CKVObject* object)
{
    return KillIsPlayer(object) ? static_cast<CKVPlayer*>(object) : nullptr;
}

bool KillIsSummonKind(const CKVPerson* person)
{
    const int type = person->GetPersonType();
    return type == 3 || type == 4 || type == 5 || type == 7;
}

// A summon stands for its master, a hireling for its hirer.
CKVPerson* KillPrincipal(CKVPerson* person)
{
    if (!person) return nullptr;
    if (KillIsSummonKind(person)) return person->GetSummonMaster(1, 0);
    if (person->GetPersonType() == kKillHireling)
        if (CKVPlayer* hirer = person->GetHirer()) return hirer;
    return person;
}

// The items of the panels (a player's pages through its panel array).
std::vector<CKVItem*> KillPanelItems(CKVPerson* person, const int* panels, int count)
{
    std::vector<int> numbers;
    if (KillIsPlayer(person))
        static_cast<CKVPlayer*>(person)->GetItemPanelArray(panels, count, numbers, 0);
    else
        numbers.assign(panels, panels + count);
    std::vector<CKVItem*> items;
    for (int panel : numbers)
    {
        CAutoPanel handle = person->GetItemPanel(panel);
        if (!handle.get()) continue;
        for (CKVItem* item : ChildItems(*handle.get())) items.push_back(item);
    }
    return items;
}

void KillDrop(CKVPerson* victim, const std::vector<CKVItem*>& items)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng) return;
    std::vector<CKVItem*> dropped;
    for (CKVItem* item : items)
    {
        item->SetHaveDealEx(0);
        if (mng->DoDropItem(victim, item, 0, -1.0f, -1.0f) == 1) dropped.push_back(item);
    }
    for (CKVItem* item : dropped)
        CKVOperatorMng::OutputOperaLog(OPERA_LOG_DEATH_DROP, victim, item, "KVFunc_Role", __LINE__, 0);
}

// Kill notice 13702 of kind 1 or 2: the victim's global ID and the name with its terminator.
void KillSendNameNotice(CKVPlayer* to, WORD kind, int victimGlobalID, const char16_t* name)
{
    std::u16string text = name ? name : u"";
    const int32_t length = static_cast<int32_t>(text.size() + 1);
    std::vector<uint8_t> body(8 + static_cast<size_t>(length) * 2, 0);
    std::memcpy(body.data(), &victimGlobalID, 4);
    std::memcpy(body.data() + 4, &length, 4);
    std::memcpy(body.data() + 8, text.data(), text.size() * 2);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, to->IDNet(), kKillNoticePack, kind, 0xFFFF, 0xFFFF, body.data(),
                                       static_cast<WORD>(body.size()));
}

void KillSendNpcNotice(CKVPlayer* to, int victimGlobalID, int npcKind)
{
    uint8_t body[8];
    std::memcpy(body, &victimGlobalID, 4);
    std::memcpy(body + 4, &npcKind, 4);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, to->IDNet(), kKillNoticePack, 0, 0xFFFF, 0xFFFF, body,
                                       sizeof(body));
}

// The victim's team members on this server, or the victim alone.
std::vector<CKVPlayer*> KillVictimSide(CKVPlayer* victim)
{
    std::vector<CKVPlayer*> out;
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(victim) : nullptr;
    if (team)
    {
        for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
        {
            const STeamMemberInfo& member = team->GetMemberList().GetNext(pos);
            if (CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(member.dwGlobleID)))
                out.push_back(player);
        }
    }
    if (out.empty()) out.push_back(victim);
    return out;
}

// Steps 4 to 6 of a player's death at a player's hand: notices, enemy list, crime, PK
// experience.
void KillByPlayer(CKVPlayer* victim, CKVPlayer* killer, CKVPerson* attacker, int sceneID, CKVRoom* room)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%d:场景ID(%d)", sceneID, sceneID);
        mng->OutputOptLog(40001, 0, static_cast<DWORD>(victim->IDGlobal()), victim->GetName(),
                          static_cast<DWORD>(killer->IDGlobal()), killer->GetName(), text);
    }
    for (CKVPlayer* member : KillVictimSide(victim))
        KillSendNameNotice(member, 1, victim->IDGlobal(), killer->GetName());
    KillSendNameNotice(killer, 2, victim->IDGlobal(), victim->GetName());

    const CCompetitionMng* competition = CCompetitionMng::GetCompetitionMng();
    const bool arena = (competition && competition->FindScene(sceneID)) || sceneID == 249 || sceneID == 253;
    if (!arena)
    {
        CKVFriendGroup& friends = victim->GetFriendGroup();
        const DWORD killerID = static_cast<DWORD>(killer->IDGlobal());
        if (!friends.IsHaveFriend(killerID, static_cast<FRIEND_LIST_TYPE>(0)))
        {
            SKVFriendInfo info(0, killerID, killer->IDUser(), 0, 0, 0.0f);
            const std::u16string name = killer->GetName();
            std::memcpy(info.byName, name.data(), std::min<size_t>(name.size(), SKVFriendInfo::NAME_LEN - 1) * 2);
            friends.AddFriend(info, static_cast<FRIEND_LIST_TYPE>(1), 0, 1);
            SSToCFriendInfo enemy;
            enemy.nCRID = killer->GetActorCRID();
            enemy.nGlobleID = killer->IDGlobal();
            enemy.nRelationValue = static_cast<int32_t>(killer->IDUser());
            enemy.byOnline = 1;
            enemy.byRelation = 0;
            enemy.byValue14 = 255;
            enemy.SetName(killer->GetName());
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, victim->IDNet(), kKillEnemyPack, 2, 0xFFFF, 1, &enemy,
                                               sizeof(enemy));
        }
    }

    SPKResultData result;
    EX_GetPKResult(killer->GetInt(203), victim->GetInt(203), (killer->GetCharacterStatus() & kKillPKFlagBit) ? 1 : 0,
                   (victim->GetCharacterStatus() & kKillPKFlagBit) ? 1 : 0, &result);
    (void)room;
    if (CompareNationOfObjects(killer, victim) == 2)
    {
        result.nAggression = 0;
        result.nPKExp = 1;
    }
    if (IsForbidProg(sceneID) || sceneID == kKillNationBattleScene) result.nAggression = 0;

    if (result.nAggression)
    {
        SPKData& pk = killer->GetPKData();
        if (!killer->GetBeAttackData().IsHaveAttacker(victim->IDGlobal(), 1))
        {
            if (victim->GetPKData().fPKValue <= 0.0f) pk.fPKValue += static_cast<float>(gFormulaParaSet.PKPointPerPK);
            killer->SetCriminalTime(killer->GetCriminalTime() + gFormulaParaSet.PlayerCriminalTimePK);
            CKVSubEffectNewMng::SendPropChangeMsg(134, killer->GetActorCRID());
            AddHighPKPlayer(killer);
        }
        if (killer->GetInt(135) == victim->GetInt(135) &&
            killer->GetInt(3) >= victim->GetInt(3) + gFormulaParaSet.KillPlayerReducePrestigeLevel)
            ChangePlayerPrestige(killer, -static_cast<double>(gFormulaParaSet.KillPlayerReducePrestigeValue), 1);
    }

    CKVPlayer* earner = KillAsPlayer(attacker);
    SPKData& last = victim->GetPKData();
    const float now = GetClockAppTime();
    const bool fresh = last.fLastKilledTime < 0.0f || now - last.fLastKilledTime > gFormulaParaSet.PlayerNoExpTimeForPK;
    if (earner && fresh && result.nPKExp)
    {
        int64_t exp =
            KVF_Fight_Calc_Exp(earner->GetInt(3), victim->GetInt(3), KVF_Fight_Calc_PKExpCoeff(victim->GetInt(3)),
                               victim->GetHitPersonHPDataRate(earner));
        if (exp > kKillMaxPKExp)
        {
            const std::string amount = std::to_string(exp);
            OutputError(0xE0010000u, kKillRoleSource, __LINE__, "杀一个人能得这么多经验值么！这绝对不可能！<%s>",
                        amount.c_str());
            exp = kKillMaxPKExp;
        }
        if (sceneID != kKillNationBattleScene)
        {
            StructDoGetExpPara para;
            para.fFactor = 1.0f;
            para.nSourceID = victim->IDGlobal();
            para.nReserved = earner->IDGlobal();
            earner->DoGetExp(exp, static_cast<ENUM_PERSON_GET_EXP_TYPE>(2), para, 1, 0);
        }
        else
        {
            GetExpNationBattle(victim);
        }
        CKVSubEffectNewMng::SendPropChangeMsg(4, earner->GetActorCRID());
        last.nLastKillerID = killer->ID();
        last.fLastKilledTime = now;
    }
}
}  // namespace

void NeedPersonKill(CKVPerson* victim, int killType, CKVPerson* killer, int delay)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->AddNeedKillPerson(victim, killer, killType, delay);
}

int PersonKill(CKVPerson* victim, int killType, CKVPerson* killer)
{
    CKVPerson* credit = killer;
    if (credit && credit->GetPersonType() == kKillHireling)
        if (CKVPlayer* hirer = credit->GetHirer()) credit = hirer;
    if (!KillIsPerson(victim)) return -1;
    if (victim->GetPersonType() != kKillHireling)
    {
        victim->SetFloat(4, 0.0f);
        CKVSubEffectNewMng::SendPropChangeMsg(15, victim->GetActorCRID());
    }
    const int parentID = victim->GetParent();
    CKVRoom* room = CKVOperatorMng::GetRoomByID(parentID);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    CKVPlayer* dead = KillAsPlayer(victim);

    if (victim->IsHaveKill())
    {
        if (dead)
        {
            if (mng)
            {
                mng->DoKillPlayer(dead, credit);
                mng->DoChangePlayerLieState(dead, 0);
            }
        }
        else
        {
            int words[2] = {victim->GetActorCRID(), 0};
            SendHostMessage(1004, words, 2, -1);
            DestroyObject(victim);
        }
        return -1;
    }

    victim->SetHaveKill(1);
    if (dead) WithdrawHireling(dead);
    if (credit && KillIsSummonKind(credit)) credit = credit->GetSummonMaster(1, 0);

    const bool mayDrop = !(victim->GetCharacterStatus() & kKillNoDropBit);
    if (room && mayDrop)
    {
        std::vector<CKVItem*> marked;
        for (CKVItem* item :
             KillPanelItems(victim, kKillForcedDropPanels, static_cast<int>(std::size(kKillForcedDropPanels))))
            if (item->GetInt(75) == 1) marked.push_back(item);
        KillDrop(victim, marked);
    }

    // The attacker and who shares the kill: at most 18 sharing members, so that the killer
    // still fits into the 19 entries of the kill arrays.
    CKVPerson* attacker = nullptr;
    if (killType == 1) attacker = KillPrincipal(CKVOperatorMng::GetPersonByCRID(victim->GetBeAttackData().nAttackerID));
    if (!attacker) killType = killType == 1 ? 0 : killType;
    CKVObject* team[kKillGroupMax] = {};
    CKVObject* hitters[kKillGroupMax] = {};
    int teamCount = 0;
    int hitterCount = 0;
    CKVPlayer* attackerPlayer = KillAsPlayer(attacker);
    if (attacker)
    {
        if (mng) mng->GetShareExpTeamNumber(attacker, victim);
        if (attackerPlayer)
        {
            for (const CKVPlayer::SShareExpMember& entry : attackerPlayer->GetShareExpList())
            {
                if (teamCount >= KV_TRUE_KILL_MAX_TEAM || hitterCount >= kKillGroupMax) break;
                CKVPlayer* member = KillAsPlayer(CKVOperatorMng::GetPersonByCRID(entry.nCRID));
                if (!member || member == attackerPlayer || member->IsHaveKill()) continue;
                if (entry.nShare == 1)
                    team[teamCount++] = member;
                else
                    hitters[hitterCount++] = member;
            }
            if (!attackerPlayer->IsHaveKill()) team[teamCount++] = attackerPlayer;
        }
    }
    const int sceneID = room ? room->GetInt(1) : -1;

    if (dead)
    {
        CCityBattleMng* battle = CCityBattleMng::GetCityBattleMng();
        if (battle && battle->GetState() == CITY_STATE_BATTLE && sceneID == CCityBattleMng::CITY_SCENE)
        {
            const int corps = dead->GetInt(136);
            if (corps == battle->GetWard().FactionID)
                battle->AtFirstSence(dead);
            else if (corps == battle->GetChallenger().FactionID)
                battle->AtSecondSence(dead);
            else
                battle->AtThirdSence(dead);
        }
        {
            CPersonStack current(dead);
            dead->OnKill(attacker, team, teamCount, killType);
        }
        if (mng)
        {
            mng->DoKillPlayer(dead, credit);
            mng->DoChangePlayerLieState(dead, 0);
        }
        CKVOperatorMng::OutputOperaLog(OPERA_LOG_DEATH, dead, static_cast<DWORD>(sceneID), "KVFunc_Role", __LINE__,
                                       static_cast<WORD>(killType));
        if (killType != 2)
        {
            const CCompetitionMng* competition = CCompetitionMng::GetCompetitionMng();
            const bool arena = competition && competition->FindScene(sceneID);
            if (!arena)
            {
                if (CKVPlayer* killerPlayer = KillAsPlayer(credit))
                {
                    KillByPlayer(dead, killerPlayer, attacker, sceneID, room);
                }
                else if (credit)
                {
                    for (CKVPlayer* member : KillVictimSide(dead))
                        KillSendNpcNotice(member, dead->IDGlobal(), credit->GetInt(0));
                }
            }
            const int chance =
                TruncToInt32(KVF_Item_Calc_DropItemProbWhenPlayerDie(TruncToInt32(dead->GetPKData().fPKValue)) * 100.0);
            if (mayDrop && chance > 0 && room)
            {
                const int bag[] = {1};
                std::vector<CKVItem*> chosen;
                for (CKVItem* item : KillPanelItems(dead, bag, 1))
                    if (!(item->GetInt(98) & 2) && msvc_rand() % 100 < chance) chosen.push_back(item);
                KillDrop(dead, chosen);
            }
        }
        if (sceneID == kKillNationBattleScene) GetPreNationBattle(dead, credit);
        dead->ClearHitPersonHPData();
        return 1;
    }

    if (victim->GetPersonType() == kKillHireling)
        if (CKVPlayer* owner = CKVOperatorMng::GetPlayerByCRID(victim->GetInt(128)))
            owner->RemoveHireling(static_cast<DWORD>(victim->ID()), killType);
    if (CKVPlayer* killerPlayer = KillAsPlayer(credit))
        if (victim->GetInt(121) != 1) killerPlayer->DoGhostKillNPC(static_cast<DWORD>(victim->GetInt(0)));
    const int r = victim->OnKill(attacker, team, teamCount, killType);
    KV_HCEducate_UpdateNormalPanelState(attackerPlayer);
    if (r == 1 || (room && !room->IsHaveDeadObj(victim)))
    {
        // The kill destroys the victim: the credited player is found before, never through a
        // victim that credits itself.
        CKVPlayer* creditPlayer = credit == victim ? nullptr : KillAsPlayer(credit);
        const int killed =
            TrueKill(victim, attacker, KillIsPerson(credit) ? credit : nullptr, team,
                     attacker && teamCount > 0 && team[teamCount - 1] == attacker ? teamCount - 1 : teamCount, hitters,
                     hitterCount);
        if (killed == 1 && creditPlayer) creditPlayer->UpdateActivityInfo(1200, 1);
    }
    return 1;
}

int GetHitMonsterPlayerList(CKVPerson* monster, CKVPlayer** out, int& count)
{
    if (!monster || !out || count <= 0) return 0;
    const int capacity = count;
    count = 0;
    const int sceneID = monster->GetInt(1);
    for (const SBeAttackerInfo& entry : monster->GetBeAttackData().PlayerList)
    {
        if (count >= capacity) break;
        CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(entry.nID);
        if (player && player->GetInt(1) == sceneID) out[count++] = player;
    }
    return 1;
}

namespace
{
void KillSoulDrop(CKVPlayer* player, int odds, int mission, int item)
{
    if (!player || !IsHaveMission(player, mission) || RandomInRange(1, odds) != 1) return;
    if (IsCanPutItem(player, item, 1, -1))
        player->AutoItemOn(item, -1, 1, 0, nullptr, 0, 0, 0);
    else
        ShowRollMsg(player, 16216, static_cast<ENUM_MSG_FUNC>(12), MSG_BALL_TYPE_0, 0);
}

constexpr int kKillLeadershipMission = 13100;
constexpr int kKillLeadershipMax = 36000000;

void KillGrowLeadership(CKVPlayer* player, int value)
{
    if (!player || !IsHaveMission(player, kKillLeadershipMission)) return;
    int current = GetPersonMissionValue(player, kKillLeadershipMission, 0);
    if (current < kKillLeadershipMax)
        current = static_cast<int>(static_cast<int64_t>(current) + value);
    else if (current > kKillLeadershipMax)
        current = kKillLeadershipMax;
    EditMissionValue(player, kKillLeadershipMission, current, 44219, 1);
}
}  // namespace

void OnDeadGetMingJiangSoul(CKVPlayer* player, int odds)
{
    KillSoulDrop(player, odds, 18114, 441453);
}

void OnDeadGetShenBingSoul(CKVPlayer* player, int odds)
{
    KillSoulDrop(player, odds, 26101, 443326);
}

int OnDeadGetMoonCakeMetrails(CKVPerson* victim, int index, int base)
{
    if (!victim || base == 0) return 0;
    const int level = victim->GetInt(3);
    int factor = 0;
    if (level < 50)
        factor = 5;
    else if (level < 70)
        factor = 4;
    else if (level < 90)
        factor = 3;
    else if (level < 110)
        factor = 2;
    else
        return 0;
    if (index < 0 || index > 8) return 0;
    return RandomInRange(1, base * factor) == 1 ? 440681 + index : 0;
}

void OnDeadGetLeadershipOfShiWei(CKVPlayer* player, CTeam* team, int count, int value)
{
    if (!player || !IsHaveMission(player, kKillLeadershipMission)) return;
    KillGrowLeadership(player, value);
    if (count <= 1 || !team) return;
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& member = team->GetMemberList().GetNext(pos);
        CKVPlayer* other = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(member.dwGlobleID));
        if (other && other != player) KillGrowLeadership(other, value / count);
    }
}

void _DropItemBaoBaoJiHua(CKVPerson* victim, CKVRoom* room, CKVPlayer* player)
{
    if (!victim || !player) return;
    const double gap = 0.004 * std::abs(player->GetInt(3) - victim->GetInt(3));
    const double f = 1.0 - gap * gap;
    // A level gap of 250 or more makes the factor 0 or negative: nothing drops.
    if (f <= 0.0) return;
    const int mode = victim->GetInt(210);
    const double m = mode == 1 ? 2.0 : (mode == 2 ? 0.0 : 1.0);
    const int items[4] = {440508, 440509, 440528, 440542};
    const double odds[4] = {2100.0, 2100.0, 3500.0, 7000.0};
    for (int i = 0; i < 4; ++i)
    {
        const int n = TruncToInt32(odds[i] / f * m);
        if (RandomInRange(0, n) == 1) BirthItemToRoom(room, victim, items[i], 1, 1, player, nullptr);
    }
}
