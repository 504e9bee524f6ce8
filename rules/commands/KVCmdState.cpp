// GM commands on the GM's character state, titles, praise entries, sub-effects, ghosts and
// skill debug switches, and the look-up of a character by global ID.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/records/TeamRecords.h"
#include "brelix/BXCutString.h"
#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/person/SubEffectRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr size_t kStateTokenText = 1024;
constexpr int kStateShortField = 64;
constexpr int kStateLongField = 1024;
constexpr int kStateSwitchNameSize = 64;

// The first token of the argument text (at most 1023 characters) at the separators.
std::string StateFirstToken(const char* args, const char* separators)
{
    char text[kStateTokenText] = {};
    if (args) std::strncpy(text, args, sizeof(text) - 1);
    char* rest = nullptr;
    const char* token = strtok_r(text, separators, &rest);
    return token ? std::string(token) : std::string();
}

// The GM's skill debug switches by name: need cooldown, cost, study, point, open all.
struct SStateSwitch
{
    const char* name;
    int index;
};
constexpr SStateSwitch kStateSwitches[] = {
    {"cooldown", CKVPlayer::SWITCH_COOL_DOWN}, {"cost", 0}, {"study", 2}, {"point", 3}, {"openall", 4}};

void StateGhostLog(const CKVPlayer* gm, const char* form)
{
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 53, 2, __LINE__, "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"%s\"指令 ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), form);
}
}  // namespace

int do_overwhelming(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11183, gm)) return 0;
    const std::string token = StateFirstToken(args, " \t\n-/\\");
    if (!token.empty())
    {
        gm->SetInt(110, std::atoi(token.c_str()) != 0 ? 2 : 0);
        const std::string name = kvcmd::NameOf(gm);
        kvcmd::GMLog(gm, 63, 2, __LINE__, "%s 使用 overwhelming 指令修改自己的无敌状态为%s", name.c_str(),
                     gm->GetInt(110) ? "overwhelming" : "normal");
    }
    kvcmd::Reply(gm, "you are %s", gm->GetInt(110) ? "overwhelming" : "normal");
    return 1;
}

int do_whois(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11184, gm)) return 0;
    const std::string token = StateFirstToken(args, " \t-/\\");
    if (token.empty())
    {
        kvcmd::Reply(gm, "please key in the gid which you want see");
        return 0;
    }
    const int globalID = std::atoi(token.c_str());
    if (globalID < 0)
    {
        kvcmd::Reply(gm, "invalid parameter(%d:%s), less 0", globalID, token.c_str());
        return 0;
    }
    std::string name;
    int scene = 0;
    int user = -1;
    if (CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(globalID))
    {
        name = kvcmd::NameOf(player);
        scene = player->GetSceneID();
        user = static_cast<int>(player->IDUser());
    }
    else
    {
        const SOnlineUserInfo* info = CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(globalID, 1);
        if (!info)
        {
            kvcmd::Reply(gm, "cann't find %d's info, may be not online", globalID);
            return 0;
        }
        name = quillet::Utf16ToGbk(info->strName.c_str());
        scene = info->nSceneID;
    }
    kvcmd::Reply(gm, "player(%d:%d) named(%s), at scene(%d)", user, globalID, name.c_str(), scene);
    kvcmd::GMLog(gm, 64, 1, __LINE__, "巫师(%d:%s)使用whois查询玩家(%d)所在位置及名字", gm->IDGlobal(),
                 kvcmd::NameOf(gm).c_str(), globalID);
    return 1;
}

int do_prolevel(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11186, gm)) return 0;
    ChangeProLevel(gm, std::atoi(args ? args : ""));
    const char* profession = GetProfessionName(gm->GetInt(137), gm->GetInt(211));
    kvcmd::Reply(gm, "您当前的职业为：%s", profession ? profession : "");
    return 1;
}

int do_addtitle(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11089, gm)) return 0;
    const int id = std::atoi(kvcmd::Field(args, 0, kStateLongField).c_str());
    if (id <= 0)
    {
        kvcmd::Reply(gm, "you are write wrong");
        return 0;
    }
    if (gm->AddOnePlayerPraisWithEffect(gm, static_cast<DWORD>(id)))
        kvcmd::Reply(gm, "你获得的称号id %d", id);
    else
        kvcmd::Reply(gm, "获取失败");
    return 1;
}

int do_deletetitle(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11019, gm)) return 0;
    const int id = std::atoi(kvcmd::Field(args, 0, kStateLongField).c_str());
    if (id <= 0)
    {
        kvcmd::Reply(gm, "you are write wrong");
        return 0;
    }
    gm->DelPraise(static_cast<DWORD>(id));
    return 1;
}

int do_getsyspraise(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11175, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    auto field = [args](int i) { return kvcmd::Field(args, i, kStateLongField); };
    if (fields == 1)
    {
        if (args[0] != '*') return 0;
        kvcmd::Reply(gm, "%8s%8s%8s%8s------------", "praise ID", "name ID", "info ID", "less time");
        for (const SPraiseInfo& p : gm->GetPraiseList())
            kvcmd::Reply(gm, "%8d%8d%8d%8d ", static_cast<int>(p.dwPraiseID), static_cast<int>(p.dwTextID),
                         static_cast<int>(p.dwInfoID), p.nMinutes);
        kvcmd::Reply(gm, "-----称号ID----------名字---------");
        for (const SUserPraiseInfo& p : gm->GetUserPraiseList())
            kvcmd::Reply(gm, "%8d,%20s", static_cast<int>(p.dwPraiseID), quillet::Utf16ToGbk(p.strText).c_str());
        return 1;
    }
    if (fields == 2)
    {
        if (field(0)[0] == '-') gm->DelPraise(static_cast<DWORD>(std::atoi(field(1).c_str())));
        kvcmd::Reply(gm, "opt success");
        return 1;
    }
    if (fields >= 4 && fields <= 7)
    {
        const int npc = fields > 4 ? std::atoi(field(4).c_str()) : -1;
        const int add = fields > 5 ? std::atoi(field(5).c_str()) : -1;
        const float mul = fields > 6 ? static_cast<float>(std::atof(field(6).c_str())) : 1.0f;
        gm->AddPraise(static_cast<DWORD>(std::atoi(field(0).c_str())), static_cast<DWORD>(std::atoi(field(1).c_str())),
                      static_cast<DWORD>(std::atoi(field(2).c_str())), std::atoi(field(3).c_str()), npc, add, mul);
        kvcmd::Reply(gm, "opt success");
        return 1;
    }
    kvcmd::Reply(gm, "参数数量错误, 请查询帮助文档以获得very详细的在线信息");
    return 0;
}

int do_subeffect(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11053, gm)) return 0;
    if (kvcmd::Field(args, 0, kStateLongField) == "clear")
    {
        gm->SetEffectSwitchStatus(7, 1, 0);
        kvcmd::Reply(gm, "clear state on player");
        return 1;
    }
    auto& list = gm->GetPersonSubEffectList();
    if (list.empty()) kvcmd::Reply(gm, "none effect");
    int number = 0;
    for (const SKVPersonSubEffect& entry : list)
    {
        const char* type = CKVSubEffectNewMng::GetEffectNameByType(entry.sEffect.nEffectType);
        kvcmd::Reply(gm, "No.%2d    %12s   %6.2f    EffectID: %4d    Level: %4d    RandSeed: %d", number++,
                     type ? type : "", static_cast<double>(entry.sEffect.fValue), entry.sEffect.nEffectID,
                     entry.sEffect.nParam, entry.sEffect.cSeed);
    }
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 35, 1, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"subeffect\"指令查看在场景 %u "
                 "内的玩家\"%s\"(用户ID:%u,角色ID:%u)的附加效果 ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 gm->IDUser(), static_cast<unsigned>(gm->IDGlobal()));
    return 1;
}

int do_ghostopt(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11067, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields == 0)
    {
        kvcmd::Reply(gm, "ghostopt <list | flush | clear> [person]");
        return 0;
    }
    if (fields > 2)
    {
        kvcmd::Reply(gm, "@_@, you give too many para @_@");
        return 0;
    }
    CKVPlayer* target = gm;
    if (fields == 2)
    {
        const std::string name = kvcmd::Field(args, 1, kStateLongField);
        CKVObject* object = FindObjectByAlias(name.c_str(), 1);
        if (!object || object->GetType() != KV_TYPE_PLAYER)
        {
            kvcmd::Reply(gm, "%s cann't be found", name.c_str());
            return 0;
        }
        target = static_cast<CKVPlayer*>(object);
    }
    auto& jar = target->GetGhostKillNPCInfoMap();
    if (std::strncmp(args, "list", 4) == 0)
    {
        StateGhostLog(gm, "gostopt list");
        if (target->IsHaveGhostOnMe())
            kvcmd::Reply(gm, "GhostID:%d, Time:%d s, Type:%d", static_cast<int>(target->GetGhostOnMeNPCExcelID()),
                         target->GetGhostOnMeTime(), static_cast<int>(target->GetGhostOnMeType()));
        else
            kvcmd::Reply(gm, "暂时没有灵魂附身");
        if (!jar.empty())
        {
            kvcmd::Reply(gm, "存在灵魂        数量");
            for (const auto& [ghost, entries] : jar)
                kvcmd::Reply(gm, "%-16d%d", static_cast<int>(ghost), static_cast<int>(entries.size()));
        }
        else
            kvcmd::Reply(gm, "灵魂队列暂时为空");
        return 1;
    }
    if (std::strncmp(args, "flush", 5) == 0)
    {
        StateGhostLog(gm, "gostopt flush");
        if (!target->IsHaveGhostOnMe() && jar.empty())
        {
            kvcmd::Reply(gm, "暂时没有灵魂附身");
            return 1;
        }
        const int result = target->UndoGhostOnMe(static_cast<ENUM_UNDO_GHOST_TYPE>(3), 1);
        switch (result)
        {
            case 0:
                kvcmd::Reply(gm, "解除失败");
                break;
            case 1:
                kvcmd::Reply(gm, "解除灵魂成功");
                break;
            case 2:
                kvcmd::Reply(gm, "解除成功，但是灵魂罐满，未能放入");
                break;
            default:
                kvcmd::Reply(gm, "解除灵魂返回值异常:%d", result);
                break;
        }
        return 1;
    }
    if (std::strcmp(args, "clear") == 0)
    {
        StateGhostLog(gm, "gostopt clear");
        target->DestroyGhost();
        return 1;
    }
    kvcmd::Reply(gm, "这个:%s 似乎错了啊，再确认下吧", args);
    return 0;
}

int do_skillflag(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11078, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields != 0 && fields != 2)
    {
        kvcmd::Reply(gm, "incorrect cmd fmt");
        return 0;
    }
    std::string name;
    int value = 0;
    bool set = false;
    bool flush = false;
    if (fields == 2)
    {
        name = kvcmd::Field(args, 0, kStateSwitchNameSize);
        value = std::atoi(kvcmd::Field(args, 1, kStateShortField).c_str());
        flush = name == "flushcd";
        for (const SStateSwitch& s : kStateSwitches)
            if (name == s.name)
            {
                gm->SetTestSwitch(s.index, static_cast<uint8_t>(value));
                set = true;
            }
        if (!set && !flush)
        {
            kvcmd::Reply(gm, "unknow flag!!!");
            return 0;
        }
    }
    kvcmd::Reply(gm, "Need CoolDown: %d", gm->GetTestSwitch(CKVPlayer::SWITCH_COOL_DOWN));
    kvcmd::Reply(gm, "Need Cost:     %d", gm->GetTestSwitch(0));
    kvcmd::Reply(gm, "Need study:    %d", gm->GetTestSwitch(2));
    kvcmd::Reply(gm, "Need point:    %d", gm->GetTestSwitch(3));
    kvcmd::Reply(gm, "Open All Skill:%d", gm->GetTestSwitch(4));
    if (flush)
    {
        kvcmd::Reply(gm, "flushcd");
        gm->ClearSkillCoolDown();
    }
    if (set)
    {
        const std::string gmName = kvcmd::NameOf(gm);
        kvcmd::GMLog(
            gm, 37, 3, __LINE__,
            "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"killflag\"改变技能的 %s 标志为 %u ]",
            gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), gmName.c_str(),
            static_cast<unsigned>(gm->IDGlobal()), name.c_str(), static_cast<unsigned>(value & 0xFF));
    }
    return 1;
}
