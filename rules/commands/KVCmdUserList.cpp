// GM command "userlist": the online players and their rooms, the national power values,
// monster-sight counters, kicking and the size of the object list.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr DWORD kUserListID = 11051;
constexpr int kUserListField = 1024;
constexpr WORD kUserListKick = 1067;
constexpr int kUserListOtherKick = 3008;

// The object of a valid list entry: 0 <= id < 0xFFF00, inside the object list, and the
// object there carries that id.
CKVObject* UserListObject(int id)
{
    if (id < 0 || id >= 0xFFF00 || !gpKVObjList || static_cast<unsigned>(id) >= gpKVObjList->GetMaxMaxKvObjs())
        return nullptr;
    CKVObject* object = gpKVObjList->GetByIndex(id);
    return object && object->ID() == id ? object : nullptr;
}

std::vector<CKVObject*> UserListEntries(CKVObjIDList& list)
{
    std::vector<CKVObject*> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (CKVObject* object = UserListObject(list.GetNext(pos))) out.push_back(object);
    return out;
}

void UserListPowers(const CKVPlayer* gm)
{
    kvcmd::Reply(gm, "this server:魏<%d>,蜀<%d>,吴<%d>！", GetNationalPowerValue(0), GetNationalPowerValue(1),
                 GetNationalPowerValue(2));
}

void UserListSightLine(const CKVPlayer* gm, const std::vector<CKVObject*>& objects)
{
    int most = 0;
    int all = 0;
    int count = 0;
    for (CKVObject* object : objects)
    {
        const int n = GetMonsterSeePlayerNum(object);
        if (n > most) most = n;
        all += n;
        ++count;
    }
    kvcmd::Reply(gm, "=========MAX<%d> ALL<%d> AVE<%d>==========", most, all, count > 0 ? all / count : 0);
}

void UserListNotify(const CKVPlayer* gm)
{
    kvcmd::Reply(gm, "-----player------------------------------------");
    std::vector<CKVObject*> players;
    for (CKVObject* object : UserListEntries(gPlayerList))
        if (object->GetType() == KV_TYPE_PLAYER) players.push_back(object);
    UserListSightLine(gm, players);
    kvcmd::Reply(gm, "-----NPC------------------------------------");
    std::vector<CKVObject*> persons;
    for (CKVObject* object : UserListEntries(gPersonList))
        if (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER) persons.push_back(object);
    UserListSightLine(gm, persons);
}

void UserListKick(const CKVPlayer* gm, const std::string& how, const std::string& third, int b)
{
    if (third.empty() || b < 0 || (how != "g" && how != "n"))
    {
        kvcmd::Reply(gm, "invalid para");
        return;
    }
    CKVPlayer* player = how == "g" ? CKVOperatorMng::GetPlayerByGlobalID(b) : CKVOperatorMng::GetPlayerByIDNet(b);
    if (player)
    {
        int words[4] = {player->IDNet(), 0, 1, 1};
        if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kUserListKick, words, 4, nullptr, -1);
        if (how == "g")
            kvcmd::Reply(gm, "success. %d be kick out", b);
        else
            kvcmd::Reply(gm, "success");
        return;
    }
    if (how == "n")
    {
        kvcmd::Reply(gm, "lost found nid<%d>", b);
        return;
    }
    const int32_t globalID = b;
    if (CKVOperatorMng::SendMsgToOtherServer(kUserListOtherKick, MSG_TO_OTHER_SERVER_ALL, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                             0xFFFFFFFFu, static_cast<DWORD>(gm->GetSceneID()), &globalID, 4))
        kvcmd::Reply(gm, "lost: cann't find gid<%d>. but success to do route this cmd to other server", b);
    else
        kvcmd::Reply(gm, "lost: cann't find gid<%d>. and lost to do route this cmd to other server", b);
}

void UserListListing(const CKVPlayer* gm, int mode)
{
    kvcmd::Reply(gm, "total have %d online user", static_cast<int>(gPlayerList.GetCount()));
    std::vector<CKVObject*> rooms;
    for (CKVObject* object : UserListEntries(gPlayerList))
    {
        char name[512] = {};
        Quillet_WcsToMbcs(object->GetName(), name);
        if (mode == 1)
            kvcmd::Reply(gm, "    %s(%s) , Lv.%d", name, object->GetAlias(), object->GetInt(3));
        else if (mode == 0)
            kvcmd::Reply(gm, "    %s(%s)", name, object->GetAlias());
        // A player in no room is left out of the scene lines.
        CKVObject* room = Environment(object);
        if (room && std::find(rooms.begin(), rooms.end(), room) == rooms.end()) rooms.push_back(room);
    }
    std::vector<int> npcs;
    int total = 0;
    for (CKVObject* room : rooms)
    {
        int n = 0;
        POSITION pos = nullptr;
        for (CKVObject* child = FirstInventory(room, pos);; child = NextInventory(room, pos))
        {
            if (child && child->GetType() == KV_TYPE_PERSON) ++n;
            if (!pos) break;
        }
        npcs.push_back(n);
        total += n;
    }
    kvcmd::Reply(gm, "in %d scenes:", static_cast<int>(rooms.size()));
    for (size_t i = 0; i < rooms.size(); ++i) kvcmd::Reply(gm, "  %s : %d", rooms[i]->GetAlias(), npcs[i]);
    kvcmd::Reply(gm, "共有%d个激活的NPC", total);
    kvcmd::GMLog(
        gm, 3, 1, __LINE__,
        "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"userlist\"指令,查看所有玩家及NPC的信息 ]",
        gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
        static_cast<unsigned>(gm->IDGlobal()));
}
}  // namespace

int do_userlist(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(kUserListID, gm)) return 0;
    if (!args || !*args)
    {
        UserListListing(gm, 0);
        return 1;
    }
    const std::string word = kvcmd::Field(args, 0, kUserListField);
    const std::string second = kvcmd::Field(args, 1, kUserListField);
    const std::string third = kvcmd::Field(args, 2, kUserListField);
    const int a = std::atoi(second.c_str());
    const int b = std::atoi(third.c_str());
    if (word == "cp_m")
    {
        if (gm->GetRights() >= 8)
            SetNationalPowerValue(a, b);
        else
            kvcmd::Reply(gm, "refuse cmd");
        UserListPowers(gm);
    }
    else if (word == "cp_l")
        UserListPowers(gm);
    else if (word == "notify")
        UserListNotify(gm);
    else if (word == "kick")
        UserListKick(gm, second, third, b);
    else if (std::strcmp(args, "kvlist") == 0)
        kvcmd::Reply(gm, "MAX KVID<%u>, KV Item Count<%u>", gpKVObjList ? gpKVObjList->GetUpperBound() : 0u,
                     gpKVObjList ? gpKVObjList->Count() : 0u);
    else
        UserListListing(gm, std::strcmp(args, "all") == 0 ? 1 : std::strcmp(args, "none") == 0 ? -1 : 0);
    return 1;
}
