// GM commands on other players and the whole server: muting, the ban on the guard functions,
// announcements, the kill-experience multiplier and the fault test.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "brelix/BXCutString.h"
#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kSwitchAnExcuse = 11097;
constexpr DWORD kSwitchGMForbid = 11098;
constexpr DWORD kSwitchSendMessage = 11094;
constexpr DWORD kSwitchMultiple = 11092;
constexpr DWORD kSwitchCrash = 11192;
constexpr int kSwitchWideUnits = 1000;  // 999 characters and the terminator
constexpr int kSwitchField = 64;

void SwitchNoRights(const CKVPlayer* gm)
{
    ShowRollMsg(gm, u"你的权限不够!", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
}
}  // namespace

int do_AnExcuse(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !args) return 0;
    if (!YouHaveRights(kSwitchAnExcuse, gm))
    {
        SwitchNoRights(gm);
        return 0;
    }
    if (GetSegmentCountTable(args, ' ') != 2)
    {
        WriteMsg("[u信息数量错误！]");
        return 0;
    }
    const std::string name = kvcmd::Field(args, 0, kSwitchWideUnits);
    const std::string hoursText = kvcmd::Field(args, 1, kSwitchField);
    const int hours = std::atoi(hoursText.c_str());
    char16_t wide[kSwitchWideUnits] = {};
    Quillet_MbcsToWcs(name.c_str(), wide);
    CKVPlayer* target = FindPlayerByName(wide, 1);
    if (!target || target->GetType() != KV_TYPE_PLAYER)
    {
        kvcmd::Reply(gm, "%s isn't near by here", name.c_str());
        return 0;
    }
    // Held in the 32-bit duration whatever the hours.
    int64_t seconds = static_cast<int64_t>(hours) * 3600;
    if (seconds > INT32_MAX) seconds = INT32_MAX;
    if (seconds < INT32_MIN) seconds = INT32_MIN;
    target->SetAnExcuseTime(static_cast<int>(seconds));
    target->SetAnExcuseDate(static_cast<int>(plat::Time()));
    char16_t notice[64] = {};
    char text[64];
    std::snprintf(text, sizeof(text), "你被禁言%d个小时！", hours);
    Quillet_MbcsToWcs(text, notice);
    ShowRollMsg(target, notice, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
    const std::string targetName = kvcmd::NameOf(target);
    kvcmd::Reply(gm, "对%s禁言%d个小时！", targetName.c_str(), hours);
    kvcmd::GMLog(gm, 68, 5, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"AnExcuse\"指令,对%s禁言%s小时",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), targetName.c_str(), hoursText.c_str());
    return 1;
}

int do_gmforbid(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !args) return 0;
    if (!YouHaveRights(kSwitchGMForbid, gm))
    {
        SwitchNoRights(gm);
        return 0;
    }
    if (GetSegmentCountTable(args, ' ') != 2)
    {
        WriteMsg("[u信息数量错误！]");
        return 0;
    }
    const int type = std::atoi(kvcmd::Field(args, 0, kSwitchField).c_str());
    const int state = std::atoi(kvcmd::Field(args, 1, kSwitchField).c_str());
    if (type != 1)
    {
        WriteMsg("[u操作类型不对！]");
        return 0;
    }
    if (state == 0)
    {
        WriteMsg("[uGM禁令：侍卫功能打开！]");
        kvcmd::Reply(gm, "GM禁令：侍卫功能打开！");
        gGMForbidGuard = 0;
    }
    else
    {
        WriteMsg("[uGM禁令：侍卫功能关闭！]");
        kvcmd::Reply(gm, "GM禁令：侍卫功能关闭");
        gGMForbidGuard = 1;
    }
    return 1;
}

int do_SendMessage(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !args || !YouHaveRights(kSwitchSendMessage, gm)) return 0;
    if (GetSegmentCountTable(args, ' ') != 1) return 0;
    char16_t wide[kSwitchWideUnits] = {};
    Quillet_MbcsToWcs(args, wide);
    AddPublicMessage(nullptr, wide, 0, 2);
    return 1;
}

int do_multiple(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm) return 0;
    if (GetSegmentCountTable(args ? args : "", ' ') != 1)
    {
        kvcmd::Reply(gm, "格式不对 ");
        return 0;
    }
    if (!YouHaveRights(kSwitchMultiple, gm)) return 0;
    const int factor = std::atoi(kvcmd::Field(args, 0, kSwitchField).c_str());
    if (factor < 0)
    {
        kvcmd::Reply(gm, "参数错误");
        return 0;
    }
    SetMultipleExp(factor == 0 ? 1 : factor);
    if (factor == 0)
        kvcmd::GMLog(gm, 67, 4, __LINE__, "%s关闭杀怪经验倍增指令%d", kvcmd::NameOf(gm).c_str(), gm->IDGlobal());
    else
        kvcmd::GMLog(gm, 67, 4, __LINE__, "%s激活杀怪%d倍经验倍增指令%d", kvcmd::NameOf(gm).c_str(), factor,
                     gm->IDGlobal());
    return 1;
}

int do_crash(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(kSwitchCrash, gm)) return 0;
    if (gm->GetRights() != 9)
    {
        kvcmd::Reply(gm, "您没有权限执行该指令！");
        return 0;
    }
    if (!args || GetSegmentCountTable(args, ' ') != 1)
    {
        static const char* const kCrashUsage[] = {
            " crash <crash type> ", " 1: null pointer write", " 2: division by zero",
            " 3: stack overflow",   " 4: heap overrun",       " 5: double free",
            " 6: endless loop",     " 7: uncaught exception", " 8: abort"};
        for (const char* line : kCrashUsage) kvcmd::Reply(gm, "%s", line);
        return 0;
    }
    const int type = std::atoi(args);
    if (type < 0 || type > 10)
    {
        kvcmd::Reply(gm, "您设置的的参数为%d参数设置错误", type);
        return 0;
    }
    kvcmd::GMLog(gm, 2006, 4, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"crash_%d\"指令,让服务器崩溃]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), type);
    // The fault tests stay harmless: the log line is all they leave.
    return 1;
}
