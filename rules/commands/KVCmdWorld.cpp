// GM commands on the world around the GM: monsters made by name or path at the GM, the GM's
// room reset or its nationality state, the scene sent to the nations' centre cities, and the
// auto-kill tests.

#include <cstdlib>
#include <string>
#include <vector>

#include "brelix/BXCutString.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_GameFactory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/AutoKillLogic.h"

namespace
{
constexpr DWORD kWorldCreaterBoss = 11093;
constexpr DWORD kWorldCreaterMonster = 11095;
constexpr DWORD kWorldResetRoom = 11177;
constexpr DWORD kWorldChangeScene = 11178;
constexpr DWORD kWorldAutoKill = 11205;
constexpr int kWorldField = 1024;
// Longest object path a monster is made from.
constexpr size_t kWorldMaxPath = 255;
// Most monsters one createrboss makes: a larger count would hold the logic thread or exhaust
// the memory, so it is refused like a third word.
constexpr int kWorldMaxBossCount = 1000;
constexpr char kWorldBossFolder[] = "QuvOnline/场景/游戏世界/";
constexpr WORD kWorldNationalityMsg = 13560;
constexpr int kWorldAutoKillMaxNum = 10000000;

// The GM's room: the room whose ID is the GM's parent.
CKVRoom* WorldRoomOf(const CKVPlayer* gm)
{
    return CKVOperatorMng::GetRoomByID(gm->GetParent());
}

// One object of the path in the room at (x, y); a path too long for the object names makes
// nothing.
CKVObject* WorldPlace(CKVRoom* room, const std::string& path, float x, float y)
{
    if (path.size() > kWorldMaxPath) return nullptr;
    return SetObjectInRoomEx(room, path.c_str(), x, y, -1.0f, -1.0f, nullptr);
}

DWORD WorldCenterCity(int nation)
{
    switch (nation)
    {
        case 0:
            return gFormulaParaSet.CenterCitySceneID_Wei;
        case 1:
            return gFormulaParaSet.CenterCitySceneID_Shu;
        default:
            return gFormulaParaSet.CenterCitySceneID_Wu;
    }
}

void WorldAutoKillUsage(const CKVPlayer* gm, const char* addLine)
{
    static const char* const kLines[] = {"pause: index", "start: index",  "stop: index",     "clear: null",
                                         "look: null",   "detail: index", "create: strIndex"};
    kvcmd::Reply(gm, "Invalid input!");
    kvcmd::Reply(gm, "%s", addLine);
    for (const char* line : kLines) kvcmd::Reply(gm, "%s", line);
}

// One of the subcommands that take an index: pause, start, stop and detail.
void WorldAutoKillIndexed(CKVPlayer* gm, CAutoKillLogicMng& mng, const char* args, int n, const std::string& sub)
{
    if (n != 2)
    {
        kvcmd::Reply(gm, "failed:[%s: index]", sub.c_str());
        return;
    }
    const int index = KVCmd_GetIntField(args, 2, n, -1);
    int done = 0;
    const char* success = "";
    if (sub == "pause")
    {
        done = mng.AutoKill_PauseTest(index);
        success = "pause successfully!";
    }
    else if (sub == "start")
    {
        done = mng.AutoKill_StartTest(index);
        success = "start successfully!";
    }
    else if (sub == "stop")
    {
        done = mng.AutoKill_StopTest(index);
        success = "stop successfully!";
    }
    else
    {
        done = mng.AutoKill_WriteDropReport(index, gm);
        success = "show detail successfully!";
    }
    kvcmd::Reply(gm, "%s", done ? success : "failed: index do not exist!");
}

void WorldAutoKillAdd(CKVPlayer* gm, CAutoKillLogicMng& mng, const char* args, int n)
{
    std::string name;
    KVCmd_GetStringField(args, 2, n, name);
    const int numMax = KVCmd_GetIntField(args, 3, n, 0);
    const int rate = KVCmd_GetIntField(args, 4, n, 0);
    const int autoClear = KVCmd_GetIntField(args, 5, n, 1);
    const float range = KVCmd_GetFloatField(args, 6, n, 5.0f);
    const int showItem = KVCmd_GetIntField(args, 7, n, 1);
    // The negated range test also refuses a range that is not a number.
    if (n < 4 || n > 7 || numMax < 1 || numMax > kWorldAutoKillMaxNum || rate < 1 || autoClear < 0 ||
        !(range >= 0.0f) || showItem < 0)
    {
        kvcmd::Reply(gm, "failed:[add: strIndex numMax rate <autoClear range showItem>]");
        return;
    }
    const int index =
        mng.AutoKill_AddTest(gm->IDGlobal(), name.c_str(), numMax, rate, autoClear != 0, range, showItem != 0);
    if (index == -1)
        kvcmd::Reply(gm, "failed to add!");
    else
        kvcmd::Reply(gm, "successfully add kill logic, index = %d", index);
}
}  // namespace

namespace kvcmd
{
std::vector<CKVPlayer*> PlayersOfScene(int sceneID)
{
    std::vector<CKVPlayer*> out;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
        if (player && player->GetSceneID() == sceneID) out.push_back(player);
    }
    return out;
}
}  // namespace kvcmd

int do_createrboss(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kWorldCreaterBoss, gm)) return 0;
    if (!args || !args[0])
    {
        kvcmd::Reply(gm, "incorrect cmd fmt");
        return 0;
    }
    const int fields = GetSegmentCount(args, ' ');
    int count = 1;
    if (fields == 0)
    {
        kvcmd::Reply(gm, "what?");
        return 0;
    }
    if (fields == 2) count = std::atoi(kvcmd::Field(args, 1, kWorldField).c_str());
    if (fields > 2 || count > kWorldMaxBossCount)
    {
        kvcmd::Reply(gm, "invalide argument");
        return 0;
    }
    const std::string path = kWorldBossFolder + kvcmd::Field(args, 0, kWorldField);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    GetPersonPosByPerson(gm, x, y, z);
    CKVRoom* room = WorldRoomOf(gm);
    for (int i = 0; i < count; ++i)
        if (!WorldPlace(room, path, x, y)) kvcmd::Reply(gm, "该场景中不允许该怪出现!!!");
    kvcmd::GMLog(gm, 68, 5, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"createrboss\"指令,创建怪物%s",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), path.c_str());
    return 1;
}

int do_creatermonster(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kWorldCreaterMonster, gm)) return 0;
    float x = 0.0f;
    float y = 0.0f;
    if (CKVOperatorMng::m_pKVOperatorMng) CKVOperatorMng::GetPersonPos(gm, x, y);
    return WorldPlace(WorldRoomOf(gm), args ? args : "", x, y) ? 1 : 0;
}

int do_resetroom(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kWorldResetRoom, gm)) return 0;
    CKVRoom* room = ThisRoom();
    if (!room)
    {
        kvcmd::Reply(gm, "ThisRoom() == null");
        return 0;
    }
    const char* text = args ? args : "";
    if (GetSegmentCount(text, ' ') > 1) return 0;
    kvcmd::GMLog(gm, 57, 4, __LINE__, "resetroom:巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u),指令内容:%s",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), text);
    const int value = std::atoi(text);
    if (value == 1001 || value == 1002)
    {
        const int state = value == 1001 ? 0 : 1;
        room->SetNationalityState(state);
        for (CKVPlayer* player : kvcmd::PlayersOfScene(room->GetInt(1)))
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kWorldNationalityMsg,
                                               static_cast<WORD>(state), 0xFFFF, 0xFFFF, nullptr, 0);
        return 1;
    }
    room->RoomReset(value, gm->GetRights());
    return 1;
}

void KVCmd_SendSceneToCenterCity(int sceneID)
{
    const CKVPlayer* gm = ThisPlayer();
    const std::string gmName = kvcmd::NameOf(gm);
    // The IDs first: a move may change the list.
    std::vector<int> ids;
    for (CKVPlayer* player : kvcmd::PlayersOfScene(sceneID)) ids.push_back(player->ID());
    for (int id : ids)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (!player) continue;
        const int nation = player->GetInt(135);
        bool done = false;
        if (nation >= 0 && nation <= 2)
        {
            const DWORD target = WorldCenterCity(nation);
            SetResurrectPoint(player, target, 0, 1);
            done = ChangeRoomEx(player, target, 0.0f, 0.0f, 20.0f, 1, -1) == 0;
        }
        if (!gm) continue;
        kvcmd::GMLog(gm, 60, 3, __LINE__,
                     "changescene:巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: "
                     "%u)使用\"changescene\"指令,被操作的用户ID:%d(角色ID: %u), sceneid:%d  %s",
                     gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), gmName.c_str(),
                     static_cast<unsigned>(gm->IDGlobal()), static_cast<int>(player->IDUser()),
                     static_cast<unsigned>(player->IDGlobal()), sceneID, done ? "ok" : "failed");
    }
}

int do_changescene(const char*)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kWorldChangeScene, gm)) return 0;
    CKVRoom* room = ThisRoom();
    if (!room)
    {
        kvcmd::Reply(gm, "ThisRoom() == null");
        return 0;
    }
    kvcmd::GMLog(gm, 60, 4, __LINE__, "changescene:巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()));
    KVCmd_SendSceneToCenterCity(room->GetInt(1));
    return 1;
}

int do_autokill(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kWorldAutoKill, gm)) return 0;
    CAutoKillLogicMng* mng = g_pAutoKillLogicMng;
    if (!mng)
    {
        kvcmd::Reply(gm, "自动杀怪管理器不存在！");
        return 0;
    }
    const char* text = args ? args : "";
    const int n = GetSegmentCount(text, ' ');
    if (n == 0)
    {
        WorldAutoKillUsage(gm, "add: strIndex numMax rate <autoClear range bShowItem>");
        return 0;
    }
    std::string sub;
    KVCmd_GetStringField(text, 1, n, sub);
    if (sub == "add")
    {
        WorldAutoKillAdd(gm, *mng, text, n);
    }
    else if (sub == "pause" || sub == "start" || sub == "stop" || sub == "detail")
    {
        WorldAutoKillIndexed(gm, *mng, text, n, sub);
    }
    else if (sub == "clear")
    {
        if (n != 1)
            kvcmd::Reply(gm, "failed:[clear: null]");
        else
            kvcmd::Reply(gm, "%s", mng->AutoKill_ClearTests() ? "clear successfully!" : "failed to clear!");
    }
    else if (sub == "look")
    {
        if (n != 1)
            kvcmd::Reply(gm, "failed:[look: null]");
        else
            kvcmd::Reply(gm, "%s", mng->AutoKill_WriteTotals(gm) ? "look successfully!" : "failed to look!");
    }
    else if (sub == "create")
    {
        std::string name;
        KVCmd_GetStringField(text, 2, n, name);
        if (n != 2)
            kvcmd::Reply(gm, "failed:[create: strIndex]");
        else
            kvcmd::Reply(gm, "%s",
                         mng->AutoKill_CheckPlayer(name.c_str(), gm) ? "create monster successfully!"
                                                                     : "failed to create monster!");
    }
    else
    {
        WorldAutoKillUsage(gm, "add: strIndex numMax rate <autoClear range showItem>");
        return 0;
    }
    return 1;
}
