// GM commands "kill" (kills named persons of the GM's room) and "after" (moves the GM next to
// a named person of the room, or into the scene of an online user of that name).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/records/TeamRecords.h"
#include "base/time/GameClock.h"
#include "brelix/BXCutString.h"
#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_GameFactory.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kCmdKillCmdID = 11081;
constexpr DWORD kCmdAfterID = 11045;
constexpr int kCmdKillField = 1024;
constexpr int kCmdKillNameField = 20;
constexpr WORD kCmdKillHostNotice = 1011;
constexpr int kCmdKillNoticeValue = 15;
constexpr WORD kCmdKillHostPlace = 1025;
constexpr float kCmdKillHitHP = 100000.0f;
constexpr int kCmdKillCreditRights = 8;

// The listed object of a valid ID (0 <= ID < 0xFFF00, listed under that ID), else null.
CKVObject* CmdKillListed(int id)
{
    if (id < 0 || id >= 0xFFF00 || !gpKVObjList) return nullptr;
    return gpKVObjList->GetByID(id);
}

bool CmdKillIsPerson(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

// The objects of that name among the children of the GM's room; none without a room.
std::vector<int> CmdKillNamedInRoom(const char* name)
{
    std::vector<int> ids;
    CKVRoom* room = ThisRoom();
    if (room && gpKVObjList) gpKVObjList->FindByAliasEx(ids, name, 1, room);
    return ids;
}

// Position `n` of a list of `count` entries: a negative n is replaced by a random number,
// then taken as unsigned 32 bits modulo the count.
size_t CmdKillPick(int n, size_t count)
{
    if (n < 0) n = msvc_rand();
    return static_cast<uint32_t>(n) % count;
}

int CmdKillSend(WORD message, int a, int b, int target)
{
    int words[2] = {a, b};
    if (!gpKVCmdCentral) return 0;
    return gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, message, words, 2, nullptr, target);
}

std::string CmdKillDescribe(const CKVObject* victim)
{
    char text[512] = {};
    if (victim->GetType() == KV_TYPE_PLAYER)
    {
        const auto* player = static_cast<const CKVPlayer*>(victim);
        std::snprintf(text, sizeof(text), "Scene %u Player \"%s\"(Player ID:%u, User ID:%u)",
                      static_cast<unsigned>(player->GetSceneID()), kvcmd::NameOf(player).c_str(), player->IDUser(),
                      static_cast<unsigned>(player->IDGlobal()));
    }
    else
    {
        const auto* person = static_cast<const CKVPerson*>(victim);
        std::snprintf(text, sizeof(text), "NPC\"%s\"(Scene ID: %u,NPC ID:%u)'s Item:", person->GetAlias(),
                      static_cast<unsigned>(person->GetSceneID()), static_cast<unsigned>(person->GetInt(0)));
    }
    return text;
}

void CmdKillOne(CKVPlayer* gm, CKVPerson* victim)
{
    victim->SetFloat(4, 0.0f);
    CmdKillSend(kCmdKillHostNotice, kCmdKillNoticeValue, victim->GetActorCRID(), -1);
    const std::string description = CmdKillDescribe(victim);
    SBeAttackData& attack = victim->GetBeAttackData();
    attack.nAttackerID = gm->ID();
    attack.nAttackerGroup = gm->GetInt(168);
    attack.fAttackTime = CGameClock::m_pClock ? CGameClock::m_pClock->GetAppTime() : 0.0f;
    victim->SetHitPersonHPData(gm, kCmdKillHitHP);
    // The kill is credited to the GM only for high rights and another victim.
    const int kind = gm->GetRights() >= kCmdKillCreditRights && victim != gm ? 1 : 2;
    PersonKill(victim, kind, gm);
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 15, 4, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"kill\"指令, 杀死了%s ]", gm->IDUser(),
                 static_cast<unsigned>(gm->GetSceneID()), name.c_str(), static_cast<unsigned>(gm->IDGlobal()),
                 description.c_str());
}

std::string CmdAfterDescribe(const CKVObject* target)
{
    char text[512] = {};
    if (target->GetType() == KV_TYPE_PLAYER)
    {
        const auto* player = static_cast<const CKVPlayer*>(target);
        std::snprintf(text, sizeof(text), "sid %u player\"%s\"(uid:%u,gid:%u) ]",
                      static_cast<unsigned>(player->GetSceneID()), kvcmd::NameOf(player).c_str(), player->IDUser(),
                      static_cast<unsigned>(player->IDGlobal()));
    }
    else if (target->GetType() == KV_TYPE_PERSON)
    {
        const auto* person = static_cast<const CKVPerson*>(target);
        std::snprintf(text, sizeof(text), "NPC\"%s\"(sid: %u,NPC ID:%u)", person->GetAlias(),
                      static_cast<unsigned>(person->GetSceneID()), static_cast<unsigned>(person->GetInt(0)));
    }
    return text;
}

// "after" for a name that is not in the room: the GM goes into the scene of the online user
// of that name, at the user's place when that player is on this server.
void CmdAfterOnlineUser(CKVPlayer* gm, const std::string& name)
{
    const std::u16string wide = quillet::GbkToUtf16(name);
    const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoByName(wide.c_str(), 0);
    if (!user) return;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    if (CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(user->nGlobleID)) GetPersonPosByPerson(player, x, y, z);
    ChangeRoomEx(gm, static_cast<DWORD>(user->nSceneID), x, y, 1.0f, 1, 0);
}
}  // namespace

int do_kill(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kCmdKillCmdID, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields == 0)
    {
        kvcmd::Reply(gm, "who is you want to kill");
        return 0;
    }
    if (fields > 3)
    {
        kvcmd::Reply(gm, "note , this func only support 1,2 or 3 parameters, but you key in too many parameters");
        return 0;
    }
    const int n = fields == 3 ? std::atoi(kvcmd::Field(args, 2, kCmdKillField).c_str()) : 0;
    const bool all = fields >= 2 && kvcmd::Field(args, 1, kCmdKillField)[0] == '!';
    const std::string name = kvcmd::Field(args, 0, kCmdKillNameField);
    if (name.empty())
    {
        kvcmd::Reply(gm, "who is you want to kill");
        return 0;
    }
    const std::vector<int> found = CmdKillNamedInRoom(name.c_str());
    if (found.empty())
    {
        kvcmd::Reply(gm, "the object named (%s) isn't near here", name.c_str());
        return 0;
    }
    std::vector<int> persons;
    for (int id : found)
        if (CmdKillIsPerson(CmdKillListed(id))) persons.push_back(id);
    if (persons.empty())
    {
        kvcmd::Reply(gm, "you can do only kill person");
        return 0;
    }
    if (!all)
    {
        CmdKillOne(gm, static_cast<CKVPerson*>(CmdKillListed(persons[CmdKillPick(n, persons.size())])));
        return 1;
    }
    // A kill may remove objects: each victim is looked up again by its ID.
    int killed = 0;
    for (int id : persons)
    {
        if (n >= 0 && killed >= n) break;
        CKVObject* victim = CmdKillListed(id);
        if (!CmdKillIsPerson(victim)) continue;
        CmdKillOne(gm, static_cast<CKVPerson*>(victim));
        ++killed;
    }
    return 1;
}

int do_after(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kCmdAfterID, gm)) return 0;
    if (!args || !*args)
    {
        kvcmd::Reply(gm, "incorrect cmd fmt");
        return 0;
    }
    const int fields = GetSegmentCount(args, ' ');
    if (fields == 0)
    {
        kvcmd::Reply(gm, "who?");
        return 0;
    }
    if (fields > 2)
    {
        kvcmd::Reply(gm, "invalide argument");
        return 0;
    }
    const int n = fields == 2 ? std::atoi(kvcmd::Field(args, 1, kCmdKillField).c_str()) : 0;
    const std::string name = kvcmd::Field(args, 0, kCmdKillNameField);
    const std::vector<int> found = CmdKillNamedInRoom(name.c_str());
    if (found.empty())
    {
        CmdAfterOnlineUser(gm, name);
        kvcmd::Reply(gm, "fount %s lost", name.c_str());
        return 0;
    }
    std::vector<CKVObject*> objects;
    for (int id : found)
        if (CKVObject* object = CmdKillListed(id)) objects.push_back(object);
    if (objects.empty())
    {
        kvcmd::Reply(gm, "fount %s lost", name.c_str());
        return 0;
    }
    CKVObject* target = objects[CmdKillPick(n, objects.size())];
    const CKVObject* room = Environment(target);
    if (!room || room->GetType() != KV_TYPE_ROOM || room != ThisRoom()) return 0;
    CmdKillSend(kCmdKillHostPlace, target->GetActorCRID(), 0, gm->IDNet());
    const std::string description = CmdAfterDescribe(target);
    const std::string gmName = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 21, 3, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"after\"指令,跟踪%s", gm->IDUser(),
                 static_cast<unsigned>(gm->GetSceneID()), gmName.c_str(), static_cast<unsigned>(gm->IDGlobal()),
                 description.c_str());
    return 1;
}
