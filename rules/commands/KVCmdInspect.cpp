// GM commands that only show information or test the GM's rights.

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/math/TruncToInt.h"
#include "brelix/BXCutString.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr int kInspectRightsFields = 16;
constexpr int kInspectFieldSize = 1024;
// The first field of the address list of "rights log".
constexpr int kInspectFirstAddress = 4;

void InspectQueue(const char* format, ...) __attribute__((format(printf, 1, 2)));
void InspectQueue(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CMD_ReplyPrintf(format, args);
    va_end(args);
}

void InspectInts(const CKVPlayer* gm, const CKVObject* subject, std::initializer_list<int> numbers)
{
    for (int n : numbers) kvcmd::Reply(gm, "%8d : %d", n, subject->GetInt(n));
}

void InspectFloats(const CKVPlayer* gm, const CKVObject* subject, const char* format,
                   std::initializer_list<int> numbers)
{
    for (int n : numbers) kvcmd::Reply(gm, format, n, static_cast<double>(subject->GetFloat(n)));
}
}  // namespace

int do_help(const char*)
{
    return 0;
}

int do_listcmd(const char*)
{
    return YouHaveRights(11073, ThisPlayer());
}

int do_hp(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11030, gm) || gm->IsGraphMode()) return 0;
    CKVObject* subject = gm;
    if (args && *args)
    {
        subject = FindInventoryByAlias(gm, args);
        if (!subject) subject = FindObjectByAlias(args, 1);
        if (!subject) subject = FindRoomByAlias(args);
        if (!subject)
        {
            InspectQueue("This Player or Items(%s) isn't near by.", args);
            return 0;
        }
    }
    if (!YouHaveRights(11035, gm)) return 1;
    kvcmd::Reply(gm, "%s(%s:%d)", kvcmd::NameOf(subject).c_str(), subject->GetAlias(), subject->ID());
    kvcmd::Reply(gm, "attribute INT: ");
    InspectInts(gm, subject, {157, 160, 159, 158});
    InspectFloats(gm, subject, "%8d : %.2f", {12, 13, 14, 15});
    for (int n : {16, 17}) kvcmd::Reply(gm, "%8d : %d", n, TruncToInt32(subject->GetFloat(n)));
    InspectFloats(gm, subject, "%8d : %.0f", {5, 7});
    InspectFloats(gm, subject, "%8d : %.2f", {18, 19});
    return 1;
}

int do_who(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11043, gm)) return 0;
    if (args && std::strncmp(args, "win", 3) == 0)
    {
        if (CCityBattleMng* battle = CCityBattleMng::GetCityBattleMng())
        {
            const auto& ward = battle->GetWard();
            const auto& challenger = battle->GetChallenger();
            kvcmd::Reply(gm, "Ward:ConID(%d), FacID(%d), GID(%d)", ward.Country, ward.FactionID, ward.GlobalPlayerID);
            kvcmd::Reply(gm, "Attc:ConID(%d), FacID(%d), GID(%d)", challenger.Country, challenger.FactionID,
                         challenger.GlobalPlayerID);
        }
        return 0;
    }
    CKVPlayer* subject = gm;
    if (args && *args)
    {
        subject = FindPlayerByAlias(args, 1);
        if (!subject)
        {
            kvcmd::Reply(gm, "%s isn't online", args);
            return 0;
        }
    }
    kvcmd::Reply(gm, "%s(%s)", kvcmd::NameOf(subject).c_str(), subject->GetAlias());
    kvcmd::Reply(gm, "attribute INT : ");
    InspectInts(gm, subject, {157, 160, 159, 158});
    InspectFloats(gm, subject, "%8d : %.2f", {12, 13, 14, 15, 16, 17, 5, 7, 18, 19});
    return 1;
}

int do_findbuff(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11100, gm)) return 0;
    CKVPlayer* subject = CKVOperatorMng::GetPlayerByGlobalID(std::atoi(args ? args : ""));
    if (!subject)
    {
        kvcmd::Reply(gm, "没有找到角色");
        return 0;
    }
    auto f = [subject](int n) { return static_cast<double>(subject->GetFloat(n)); };
    auto v = [](float value) { return static_cast<double>(value); };
    kvcmd::Reply(gm, "最大血量: %f", f(70) + f(5));
    kvcmd::Reply(gm, "物理攻击力: %f", f(64) + f(12));
    kvcmd::Reply(gm, "魔法攻击力: %f", f(66) + f(14));
    kvcmd::Reply(gm, "击倒几率: %d", subject->GetInt(95));
    kvcmd::Reply(gm, "击退几率: %d", subject->GetInt(96));
    kvcmd::Reply(gm, "抗击倒: %d", subject->GetInt(138));
    kvcmd::Reply(gm, "抗击退: %d", subject->GetInt(154));
    // The person's combat values: damage deepening (type 73), the final damage of and against
    // players (516, 517), life stealing (76) and the immunity (410).
    kvcmd::Reply(gm, "伤害加深(百比): %f", v(subject->GetEffectPairMul(73)));
    kvcmd::Reply(gm, "伤害加深(绝对值): %f", v(subject->GetEffectPairAdd(73)));
    kvcmd::Reply(gm, "受到来自玩家的最终伤害减免百比: %f", v(subject->GetEffectPairMul(516)));
    kvcmd::Reply(gm, "受到来自玩家的最终伤害减免数字: %f", v(subject->GetEffectPairAdd(516)));
    kvcmd::Reply(gm, "对所有类型敌人造成的最终伤害百比: %f", v(subject->GetEffectPairMul(517)));
    kvcmd::Reply(gm, "对所有类型敌人造成的最终伤害数字: %f", v(subject->GetEffectPairAdd(517)));
    kvcmd::Reply(gm, "吸血: %f", v(subject->GetEffectPlainValue(76)));
    kvcmd::Reply(gm, "生命回复速度: %f", f(85));
    kvcmd::Reply(gm, "幸运值: %d", subject->GetInt(82));
    kvcmd::Reply(gm, "免疫抗性: %f", v(subject->GetEffectPlainValue(410)));
    return 1;
}

int do_rights(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm) return 0;
    if (GetSegmentCount(args, ' ') == 0)
    {
        int level = gm->GetRights();
        if (level < 0 || level > 9) level = 0;
        kvcmd::Reply(gm, "your rights: <%d><%s>", level, g_szRightsName[level]);
        kvcmd::Reply(gm, "@ rights [key]  : change rights");
        return 1;
    }
    if (kvcmd::Field(args, 0, kInspectFieldSize) != "log") return 0;
    const std::string user = kvcmd::Field(args, 1, kInspectFieldSize);
    const std::string host = kvcmd::Field(args, 2, kInspectFieldSize);
    const int count = std::atoi(kvcmd::Field(args, 3, kInspectFieldSize).c_str());
    // Only the fields the text holds, and at most the fields it is cut into (4 to 15), give
    // addresses.
    const int fields = std::min(GetSegmentCount(args, ' '), kInspectRightsFields);
    std::string list;
    for (int i = 0; i < count && kInspectFirstAddress + i < fields; ++i)
        list += kvcmd::Field(args, kInspectFirstAddress + i, kInspectFieldSize) + "\n";
    std::string report =
        "\nUserName:" + user + ",\nHostName:" + host + " \nIP Num " + std::to_string(count) + ",\nIP List:\n" + list;
    kvcmd::GMLog(gm, 18, 4, __LINE__, "%s ]", report.c_str());
    return 1;
}
