// The GM command "activity": activity missions read from the activity mission files and sent
// to the other game servers, the random activity started through the reload command on every
// game server, and the team activities that the server configuration switches on.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "brelix/WinIniFile.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVPaths.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr DWORD kActivityCmd = 11185;
constexpr int kActivityTextSize = 1024;
constexpr int kActivityRangeEnd = 99;
// An activity count beyond this is read as this many: keys stay within reach of a file.
constexpr int kActivityMaxNumber = 10000;

// Appends `more` to `path` as the shell's path append does: one separator between, then "."
// dropped and "name\.." pairs removed; '/' counts as a separator too, so a host folder given
// with slashes works. False, with `path` unchanged, when the result and its terminator would
// not fit `limit` bytes.
bool ActivityPathAppend(std::string& path, const char* more, size_t limit)
{
    std::string joined = path;
    while (*more == '\\' || *more == '/') ++more;
    if (!joined.empty() && joined.back() != '\\' && joined.back() != '/') joined += '\\';
    joined += more;

    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t i = 0; i <= joined.size(); ++i)
    {
        if (i < joined.size() && joined[i] != '\\' && joined[i] != '/') continue;
        parts.push_back(joined.substr(begin, i - begin));
        begin = i + 1;
    }
    std::vector<std::string> kept;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const std::string& part = parts[i];
        if (part.empty())
        {
            if (i == 0) kept.push_back(part);  // an absolute path keeps its root
            continue;
        }
        if (part == ".") continue;
        if (part == ".." && !kept.empty() && kept.back() != "..")
        {
            // Above a root ("\" or a drive) stays at the root.
            const bool root = kept.size() == 1 && (kept[0].empty() || kept[0].back() == ':');
            if (!root) kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    std::string result;
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (i) result += '\\';
        result += kept[i];
    }
    if (kept.size() == 1 && kept[0].empty()) result = "\\";
    if (result.size() + 1 > limit) return false;
    path = result;
    return true;
}

void ActivityShow(const CKVPlayer* gm)
{
    const SServerCfgParams& server = gFormulaParaSet.m_ServerCfg;
    const STeamActivityConfig& team = gFormulaParaSet.m_TeamActivity;
    if (server.TuvikLingOpen != 0)
        kvcmd::Reply(gm, "Record of Emberhold Orders begins, records are %d", server.TuvikLingMaxLevel);
    if (team.AnWomanAndMan > 1.0f)
    {
        kvcmd::Reply(gm, "Woman & Man teamwork activity activited");
        kvcmd::Reply(gm, "\texperience : %f, activited in %d weekend per month (%d-%d min.). 组队差为%d时可以达成",
                     static_cast<double>(team.AnWomanAndMan), team.AnWomanAndManWeekCount, team.AnWomanAndManBeginTime,
                     team.AnWomanAndManEndTime, team.AnWomanAndManLevelAbs);
    }
    if (team.FifteenPlayerExp > 1.0f)
    {
        kvcmd::Reply(gm, "15 person teamwork activity activited");
        kvcmd::Reply(gm,
                     "\texperience : %f, activited in the %d weekend per month (%d-%d min.). "
                     "组队人数到%d时候等级超过%d的玩家可以达成",
                     static_cast<double>(team.FifteenPlayerExp), team.FifteenPlayerWeekCount,
                     team.FifteenPlayerBeginTime, team.FifteenPlayerEndTime, team.FifteenPlayerLowMember,
                     team.FifteenPlayerLowLevel);
    }
    if (team.TeamForLowLevelPlayerActivity != 0)
    {
        kvcmd::Reply(gm, "3 person teamwork activity activited");
        kvcmd::Reply(gm,
                     "\texperience %f, activited at (%d-%d min.), the total number that team member's level below %d "
                     "above %d can activited",
                     static_cast<double>(team.TeamForLowLevelPlayerActivityExpMultipleDec),
                     static_cast<int>(team.TeamForLowLevelPlayerActivityStartHourAndMin),
                     static_cast<int>(team.TeamForLowLevelPlayerActivityEndHourAndMin),
                     team.TeamForLowLevelPlayerActivityMaxPlayerLevel,
                     static_cast<int>(team.TeamForLowLevelPlayerActivityMinTeamPlayer));
    }
    kvcmd::Reply(gm, "End here. It haven't activity if you see noting without this.");
}

void ActivityRandom(CKVPlayer* gm, char* rest)
{
    int level = 0;
    int item = 0;
    for (int n = 0; n < 3; ++n)
    {
        const char* token = strtok_r(nullptr, " /-\\", &rest);
        if (!token) break;
        const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
        const int value = token[1] == 'm' || token[1] == 'M' ? 3 : 1;
        if (kind == 'i')
            item = value;
        else if (kind == 'l')
            level = value;
        else if (kind == 's')
            kvcmd::Reply(gm, "just now, activity id is %d", static_cast<int>(GetRandActivityState()));
        else
            kvcmd::Reply(gm, "invalid parameter: %c", token[0]);
    }
    if (!level && !item) return;
    char text[kActivityTextSize];
    std::snprintf(text, sizeof(text), "r %d,%d,%d,%d", gm->IDNet(), gm->IDGlobal(), level, item);
    do_reloadcfg(text);
}

void ActivityMission(CKVPlayer* gm, const char* args, char* rest)
{
    int file = 0;
    int mission = 0;
    bool hasFile = false;
    bool hasMission = false;
    for (int n = 0; n < 3; ++n)
    {
        const char* token = strtok_r(nullptr, " /-\\", &rest);
        if (!token) break;
        if (token[0] == 'f' && std::isdigit(static_cast<unsigned char>(token[1])))
        {
            if (hasFile)
            {
                kvcmd::Reply(gm, "parameter -'%s' is repeat", token);
                return;
            }
            hasFile = true;
            file = std::atoi(token + 1);
            if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
                if (CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(mng->GetNationSceneID())) room->ParseCommand(args);
        }
        else if (token[0] == 'i' && token[1] == 'd' && std::isdigit(static_cast<unsigned char>(token[2])))
        {
            if (hasMission)
            {
                kvcmd::Reply(gm, "parameter -'%s' is repeat", token);
                return;
            }
            hasMission = true;
            mission = std::atoi(token + 2);
            if (mission < 0 || mission > kActivityRangeEnd) kvcmd::Reply(gm, "parameter -'%s' is out of range", token);
        }
        else
        {
            kvcmd::Reply(gm, "parameter -'%s' cann't be analyzed", token);
            return;
        }
    }
    if (!hasFile && !hasMission)
    {
        kvcmd::Reply(gm, "less parameter");
        return;
    }
    if (!hasFile || !hasMission) return;
    KVCmd_LoadActivityMission(gm, file, mission);
    kvcmd::GMLog(gm, 62, 3, __LINE__, "巫师　%s 在　%d 使用巫师指令　(activity %s) 发起活动", kvcmd::NameOf(gm).c_str(),
                 static_cast<int>(gm->GetSceneID()), args);
}
}  // namespace

bool KVCmd_BuildActivityMissionPath(const char* root, int file, std::string& out)
{
    if (file < 0 || file > kActivityRangeEnd) return false;
    std::string path = root ? root : "";
    if (path.size() + 1 > KV_ACTIVITY_PATH_SIZE) return false;
    char name[32];
    std::snprintf(name, sizeof(name), "activity_mission%02d.cfg", file);
    if (!ActivityPathAppend(path, "..\\data\\activity", KV_ACTIVITY_PATH_SIZE)) return false;
    if (!ActivityPathAppend(path, name, KV_ACTIVITY_PATH_SIZE)) return false;
    out = path;
    return true;
}

int KVCmd_LoadActivityMission(CKVPlayer* gm, int file, int mission)
{
    if (file < 0 || file > kActivityRangeEnd || mission < 0 || mission > kActivityRangeEnd) return -1;
    std::string path;
    if (!KVCmd_BuildActivityMissionPath(KV_GetRootPath(), file, path)) return -1;
    CWinIniFile ini;
    ini.Init(path.c_str());
    char section[32];
    std::snprintf(section, sizeof(section), "mission_%02d", mission);
    int number = ini.LoadProfileInt(section, "Activity_Number", 0);
    if (number > kActivityMaxNumber) number = kActivityMaxNumber;
    const int rights = gm ? gm->GetRights() : 0;
    for (int i = 0; i < number; ++i)
    {
        char key[64];
        std::snprintf(key, sizeof(key), "%s%02d", "Activity_Room", i);
        const int room = ini.LoadProfileInt(section, key, -1);
        if (room < 0) continue;
        std::snprintf(key, sizeof(key), "%s%02d", "Activity_Para", i);
        const int para = ini.LoadProfileInt(section, key, -1);
        KVCmd_SendActivityToServers(room, para, rights);
    }
    return 1;
}

int KVCmd_SendActivityToServers(int room, int para, int rights)
{
    const int32_t record[3] = {room, para, rights};
    CKVOperatorMng::SendMsgToOtherServer(3007, MSG_TO_OTHER_SERVER_ONE, static_cast<DWORD>(room),
                                         static_cast<DWORD>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1), record,
                                         static_cast<int>(sizeof(record)));
    return 1;
}

int do_activity(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kActivityCmd, gm)) return 0;
    const char* text = args ? args : "";
    char copy[kActivityTextSize] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    char* rest = nullptr;
    const char* first = strtok_r(copy, " /-\\", &rest);
    if (!first) return 0;
    switch (first[0])
    {
        case 'm':
            ActivityMission(gm, text, rest);
            return 1;
        case 'r':
            ActivityRandom(gm, rest);
            return 1;
        case 's':
            ActivityShow(gm);
            return 1;
        default:
            return 0;
    }
}
