// GM command "summon" and its worker: a player, the player's team or an NPC is brought to
// the GM, on this server or, through command 4909, on every game server.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/math/TruncToInt.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/GMSummonInfo.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr DWORD kSummonCmdID = 11040;
constexpr size_t kSummonArgLimit = 1024;
constexpr int kSummonOtherServerCmd = 4909;
constexpr WORD kSummonHostPlace = 1025;
constexpr char kSummonSeparators[] = "\\-/:'\t\n ";

std::vector<std::string> SummonTokens(const char* text)
{
    std::vector<std::string> tokens;
    const char* p = text;
    while (*p)
    {
        const size_t skip = std::strspn(p, kSummonSeparators);
        p += skip;
        const size_t length = std::strcspn(p, kSummonSeparators);
        if (length > 0) tokens.emplace_back(p, length);
        p += length;
    }
    return tokens;
}

bool SummonBegins(const std::string& token, const char* word)
{
    return token.compare(0, std::strlen(word), word) == 0;
}

void SummonApplyToken(SGMSummonInfo& request, const std::string& token)
{
    const char* rest = token.c_str() + (token.size() >= 3 ? 3 : token.size());
    if (SummonBegins(token, "gid"))
        request.SetGlobalID(std::atoi(rest));
    else if (SummonBegins(token, "ali"))
        request.SetAlias(rest);
    else if (SummonBegins(token, "team"))
        request.dwFlags |= SGMSummonInfo::FLAG_TEAM;
    else if (SummonBegins(token, "all"))
        request.dwFlags |= SGMSummonInfo::FLAG_ALL;
    else if (SummonBegins(token, "ng"))
        request.dwFlags &= ~SGMSummonInfo::FLAG_OTHER_SERVERS;
    else if (SummonBegins(token, "sid"))
        request.nSceneID = std::atoi(rest);
    else if (SummonBegins(token, "pos"))
    {
        request.nX = std::atoi(rest);
        const size_t comma = token.find(',');
        request.nY = comma == std::string::npos ? request.nX : std::atoi(token.c_str() + comma + 1);
    }
}

void SummonHelp(const CKVPlayer* gm)
{
    kvcmd::Reply(gm, "summon -gidXXX [-team] [-all] [-sidYY] [-pos] [-ngs]");
    kvcmd::Reply(gm,
                 "summon -aliYYY [-team] [-all]   : YYY = person's alias, -team means summon a team(if person is "
                 "player)");
    kvcmd::Reply(gm, "-gidXXX : XXX = GlobalID; -all : summon all team member; -sidYY : summon to scene id->YY");
    kvcmd::Reply(gm, "-posXXX, YYY : XXX = X-Position, YYY = Y-Position; -ngs : summon during current GS");
}

// The target as the GM log shows it.
std::string SummonTargetText(const SGMSummonInfo& request)
{
    char text[64] = {};
    if (request.Has(SGMSummonInfo::FLAG_GLOBAL_ID))
        std::snprintf(text, sizeof(text), "<gid:%d>", request.GetGlobalID());
    else
        std::snprintf(text, sizeof(text), "<ali:%s>", request.GetAlias().c_str());
    return text;
}

void SummonPlace(const SGMSummonInfo& request, int actorCRID)
{
    int words[2] = {actorCRID, 1};
    if (gpKVCmdCentral)
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kSummonHostPlace, words, 2, nullptr, request.nGMNetID);
}

// Alias mode: the first player among the persons of that alias, or null when the worker
// ends here (nothing found, or an NPC placed next to the GM).
CKVPlayer* SummonByAlias(const SGMSummonInfo& request, bool fromOtherServer)
{
    const std::string alias = request.GetAlias();
    std::vector<int> candidates;
    if (request.Has(SGMSummonInfo::FLAG_ALL))
        FindPersonsByAlias(candidates, gPersonList, alias.c_str());
    else
    {
        CKVRoom* room =
            fromOtherServer ? CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(request.nSceneID)) : ThisRoom();
        if (room && gpKVObjList)
            gpKVObjList->FindByAliasEx(candidates, alias.c_str(), 1, room);
        else if (!room)
            WriteEx(request.nGMNetID, "opt. lost");
    }
    std::vector<CKVPerson*> persons;
    for (int id : candidates)
        if (CKVPerson* person = CKVOperatorMng::GetPersonByCRID(id)) persons.push_back(person);
    // Only items of that alias count as nothing found.
    if (persons.empty())
    {
        WriteEx(request.nGMNetID, "it cann't find any object named %s", alias.c_str());
        return nullptr;
    }
    for (CKVPerson* person : persons)
        if (person->GetType() == KV_TYPE_PLAYER) return static_cast<CKVPlayer*>(person);
    SummonPlace(request, persons.front()->GetActorCRID());
    return nullptr;
}

// The players to move: the summoned player's team members on this server (with the team
// flag and a team), else the player alone.
std::vector<int> SummonMoving(const SGMSummonInfo& request, CKVPlayer* summoned)
{
    std::vector<int> ids;
    CTeam* team = request.Has(SGMSummonInfo::FLAG_TEAM) && CTeamMng::m_pTeamMng
                      ? CTeamMng::m_pTeamMng->GetTeamByMember(summoned)
                      : nullptr;
    if (!team)
    {
        ids.push_back(summoned->ID());
        return ids;
    }
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        const STeamMemberInfo& member = team->GetMemberList().GetNext(pos);
        if (CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(member.dwGlobleID)))
            ids.push_back(player->ID());
    }
    return ids;
}
}  // namespace

void FindPersonsByAlias(std::vector<int>& ids, CKVObjIDList& persons, const char* alias)
{
    if (!alias || !alias[0]) return;
    std::vector<int> matched;
    CAliasMatches matches(matched, alias, 1);
    for (POSITION pos = persons.GetHeadPosition(); pos;)
        if (CKVPerson* person = CKVOperatorMng::GetPersonByCRID(persons.GetNext(pos))) matches.Offer(person);
    ids.insert(ids.end(), matched.begin(), matched.end());
}

int DoGMSummon(const SGMSummonInfo* request, bool fromOtherServer)
{
    if (!request) return 0;
    if (!fromOtherServer && request->Has(SGMSummonInfo::FLAG_OTHER_SERVERS))
    {
        CKVOperatorMng::SendMsgToOtherServer(kSummonOtherServerCmd, MSG_TO_OTHER_SERVER_ALL, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                             0xFFFFFFFFu, static_cast<DWORD>(request->nSceneID), request,
                                             static_cast<int>(sizeof(SGMSummonInfo)));
        return 0;
    }
    CKVPlayer* summoned = nullptr;
    if (request->Has(SGMSummonInfo::FLAG_ALIAS) && !request->Has(SGMSummonInfo::FLAG_GLOBAL_ID))
        summoned = SummonByAlias(*request, fromOtherServer);
    else
        summoned = CKVOperatorMng::GetPlayerByGlobalID(request->GetGlobalID());
    if (!summoned) return 0;
    for (int id : SummonMoving(*request, summoned))
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (!player) continue;
        if (player->GetSceneID() == request->nSceneID)
            SummonPlace(*request, player->GetActorCRID());
        else if (request->Has(SGMSummonInfo::FLAG_ALL))
            ChangeRoomEx(player, static_cast<DWORD>(request->nSceneID), static_cast<float>(request->nX),
                         static_cast<float>(request->nY), 0.0f, 1, -1);
    }
    return 0;
}

int do_summon(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kSummonCmdID, gm)) return 0;
    if (!args || !*args)
    {
        kvcmd::Reply(gm, "who is you want summoning");
        return 0;
    }
    if (strnlen(args, kSummonArgLimit) >= kSummonArgLimit) return 0;
    const std::vector<std::string> tokens = SummonTokens(args);
    if (tokens.empty()) return 0;
    SGMSummonInfo request;
    request.nGMNetID = gm->IDNet();
    for (const std::string& token : tokens) SummonApplyToken(request, token);
    if (request.nSceneID < 0) request.nSceneID = gm->GetSceneID();
    float x = 0.0f;
    float y = 0.0f;
    if (CKVOperatorMng::GetPersonPos(gm, x, y))
    {
        if (request.nX < 0) request.nX = TruncToInt32(x);
        if (request.nY < 0) request.nY = TruncToInt32(y);
    }
    if (request.nX < 0 || request.nY < 0)
    {
        kvcmd::Reply(gm, "Invalid Position");
        return 0;
    }
    if (!request.Has(SGMSummonInfo::FLAG_GLOBAL_ID) && !request.Has(SGMSummonInfo::FLAG_ALIAS))
    {
        SummonHelp(gm);
        return 0;
    }
    const std::string name = kvcmd::NameOf(gm);
    const std::string target = SummonTargetText(request);
    kvcmd::GMLog(gm, 42, 4, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"summon\"指令%s抓人 ]", gm->IDUser(),
                 static_cast<unsigned>(gm->GetSceneID()), name.c_str(), static_cast<unsigned>(gm->IDGlobal()),
                 target.c_str());
    DoGMSummon(&request, false);
    return 1;
}
