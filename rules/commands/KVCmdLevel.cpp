// GM commands on the GM's own level, tasks, save file and stimulation.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/math/TruncToInt.h"
#include "brelix/BXCutString.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/services/KVAttribute.h"

namespace
{
constexpr int kLevelFieldSize = 1024;
constexpr int kLevelMaxTarget = 250;
// The stimulation argument is copied into this many bytes.
constexpr size_t kLevelStimulateText = 1024;

int LevelInt(const char* args, int index)
{
    return std::atoi(kvcmd::Field(args, index, kLevelFieldSize).c_str());
}

void LevelTaskLog(const CKVPlayer* gm, const std::string& detail)
{
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 39, 3, 5156, "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"task\"指令,%s ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), detail.c_str());
}

void LevelTaskLine(const CKVPlayer* gm, const CKVAttributeMission& task)
{
    kvcmd::Reply(gm, "Task ID<%d>; Value<%d>; Name ID<%d>; Info ID<%d>; BeFinished<%d>; Begin<%d>; End<%d>; ",
                 task.GetID(), task.GetValue(), static_cast<int>(task.GetNameID()), static_cast<int>(task.GetInfoID()),
                 task.IsComplete(), static_cast<int>(task.GetBeginTime()), static_cast<int>(task.GetEndTime()));
}

// The task of that ID in the list, or null.
const CKVAttributeMission* LevelFindTask(CKVPlayer* gm, int id, int list)
{
    for (POSITION pos = gm->GetHeadPosMission(list); pos;)
    {
        const CKVAttributeMission& task = gm->GetNextMission(pos, list);
        if (task.GetID() == id) return &task;
    }
    return nullptr;
}

std::string LevelDetail(const char* format, unsigned a, unsigned b = 0)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

void LevelStimulateHelp(const CKVPlayer* gm)
{
    kvcmd::Reply(gm, "stimulate + [time] : enter stimulate state and continue the [time] sec, null for max times.");
    kvcmd::Reply(gm,
                 "stimulate - [time] : leave stimulate state and set next brust less time. null for default times.");
    kvcmd::Reply(gm, "stimulate # killcount: will be refrush client after kill one more");
    kvcmd::Reply(gm, "stimulate * : list state info");
}
}  // namespace

int do_levelup(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11083, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields != 1 && fields != 2)
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    const int levels = LevelInt(args, 0);
    const int flag = LevelInt(args, 1);
    if (levels <= 0)
    {
        kvcmd::Reply(gm, "out of range");
        return 0;
    }
    const int ignoreCap = flag == 1 && gm->GetRights() >= 8 ? 1 : 0;
    const int old = gm->GetInt(3);
    const int target = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(old) + levels, kLevelMaxTarget));
    const int64_t amount = KVD_GetExpByLevel(target) + gm->GetDebtExp() - gm->GetExp();
    gm->DoGetExp(amount, static_cast<ENUM_PERSON_GET_EXP_TYPE>(5), StructDoGetExpPara{1.0f, gm->IDGlobal(), 0}, 1,
                 ignoreCap);
    SendPropChangeMsg(4, gm->GetActorCRID());
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 40, 4, 5248,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"levelup\"指令,生了%d 级(升级前等级%u,"
                 "升级后等级%u) ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), levels, static_cast<unsigned>(old),
                 static_cast<unsigned>(target));
    return 1;
}

int do_task(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11082, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields > 5)
    {
        kvcmd::Reply(gm, "invalide para");
        return 0;
    }
    const std::string sub = kvcmd::Field(args, 0, kLevelFieldSize);
    const int id = LevelInt(args, 1);
    const int value = LevelInt(args, 2);
    const int nameID = LevelInt(args, 3);
    const int infoID = LevelInt(args, 4);
    const auto uid = static_cast<unsigned>(id);
    if (sub == "list")
    {
        const int count = gm->GetAllMissionCount();
        if (count < 1)
            kvcmd::Reply(gm, "no task");
        else
            kvcmd::Reply(gm, "%d tasks", count);
        kvcmd::Reply(gm, "-----------------------task----------------------------");
        for (POSITION pos = gm->GetHeadPosMission(0); pos;) LevelTaskLine(gm, gm->GetNextMission(pos, 0));
        kvcmd::Reply(gm, "-----------------------recode----------------------------");
        for (POSITION pos = gm->GetHeadPosMission(1); pos;) LevelTaskLine(gm, gm->GetNextMission(pos, 1));
        LevelTaskLog(gm, "show all task");
        return 1;
    }
    if (sub == "del" || sub == "finish" || sub == "add" || sub == "modi")
    {
        int done = 0;
        std::string detail;
        if (sub == "del")
        {
            done = DelMission(gm, id, 1, 1, 0);
            detail = LevelDetail("del task(%u)", uid);
        }
        else if (sub == "finish")
        {
            done = CompleteMission(gm, id, -1, 1);
            detail = LevelDetail("finish(%u)", uid);
        }
        else if (sub == "add")
        {
            done = AddMission(gm, id, nameID, infoID, value, 1);
            detail = LevelDetail("add task(%u)", uid);
        }
        else
        {
            done = EditMissionValue(gm, id, value, -2, 0);
            detail = LevelDetail("modi(%u:%u)", uid, static_cast<unsigned>(value));
        }
        if (done != 1)
        {
            kvcmd::Reply(gm, "lost");
            return 0;
        }
        if (sub == "modi")
        {
            if (const CKVAttributeMission* task = LevelFindTask(gm, id, 0)) LevelTaskLine(gm, *task);
        }
        else
            kvcmd::Reply(gm, sub == "finish" ? "ok" : "success");
        LevelTaskLog(gm, detail);
        return 1;
    }
    if (sub == "reward")
    {
        if (id == 1)
        {
            CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(gm) : nullptr;
            if (!team)
                kvcmd::Reply(gm, "no team");
            else
            {
                team->ChangePrestige(value);
                team->UpdateOtherServerTeam(1, static_cast<DWORD>(-1));
                if (CKVOperatorMng::m_pKVOperatorMng)
                    CKVOperatorMng::m_pKVOperatorMng->DoSendTeamInfoToClient(-1, team, 1, 1);
                kvcmd::Reply(gm, "success for change team's prestige<%d>", team->GetPrestige());
            }
        }
        LevelTaskLog(gm, "");
        return 1;
    }
    if (fields == 0 || sub == "?")
    {
        kvcmd::Reply(gm, "list\t: show all task");
        kvcmd::Reply(gm, "del <ID>");
        kvcmd::Reply(gm, "finish <ID>");
        kvcmd::Reply(gm, "add <ID> <Value> <NameID> <InfoID>");
        kvcmd::Reply(gm, "modi <ID> <Value>");
        kvcmd::Reply(gm, "reward 1 <Value> change team's prestige");
        return 0;
    }
    kvcmd::Reply(gm, "invalid para");
    return 0;
}

int do_save(const char*)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11084, gm)) return 0;
    int words[2] = {0, 0};
    if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1029, words, 2, nullptr, gm->IDNet());
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(
        gm, 47, 2, 5286, "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"save\"指令,存盘自己的存档 ]",
        gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(), static_cast<unsigned>(gm->IDGlobal()));
    return 1;
}

int do_stimulate(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11179, gm)) return 0;
    char text[kLevelStimulateText] = {};
    if (args) std::strncpy(text, args, sizeof(text) - 1);
    const int fields = GetSegmentCount(args, ' ');
    const char* separators = " \n\t\\/";
    char* rest = nullptr;
    const char* first = strtok_r(text, separators, &rest);
    const char* second = first ? strtok_r(nullptr, separators, &rest) : nullptr;
    const auto& para = gFormulaParaSet.KVF_Attrib_Stimulation;
    if (!first)
    {
        LevelStimulateHelp(gm);
        return 0;
    }
    switch (first[0])
    {
        case '#':
            if (second)
                gm->SetStimulationKillPerson(std::atoi(second));
            else
                LevelStimulateHelp(gm);
            break;
        case '+':
        {
            const int time = fields == 2 && second ? std::atoi(second) : para.StimulationMaxEndureTime;
            gm->BeginStimulate();
            gm->SetStimulationLeftoverTime(static_cast<float>(time));
            break;
        }
        case '-':
        {
            gm->EndStimulate(4);
            const int time = fields == 2 && second ? std::atoi(second) : gm->GetStimulationBurstTime();
            gm->SetStimulationBurstTime(time);
            break;
        }
        case '*':
            switch (gm->GetStimulationState())
            {
                case 0:
                    kvcmd::Reply(gm, "normal state, less %d sec. to enter begin state.",
                                 gm->GetStimulationBurstTime() - para.StimulationBeginTime);
                    break;
                case 1:
                    kvcmd::Reply(gm, "begin state, less %d sec. to enter bust state.", gm->GetStimulationBurstTime());
                    break;
                case 2:
                    kvcmd::Reply(gm, "bust state, less %d sec. to enter normal state.",
                                 TruncToInt32(gm->GetStimulationLeftoverTime()));
                    break;
                default:
                    kvcmd::Reply(gm, "unknow error");
                    break;
            }
            break;
        case '?':
            kvcmd::Reply(gm, "Type : %d, Need : %d, Left : %d", gm->GetStimulationState(),
                         gm->GetStimulationBurstTime(), TruncToInt32(gm->GetStimulationLeftoverTime()));
            break;
        default:
            break;
    }
    return 1;
}
