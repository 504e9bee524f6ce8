// The custom-log picture of a player whose added physical attack grew implausibly large:
// attributes, sub-effects, equipment and the effects of each equipped item.

#include <cstdio>
#include <iterator>
#include <string>

#include "base/log/ErrorReport.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr int kAddedAttackAttr = 64;
constexpr double kAddedAttackLimit = 23000.0;
constexpr DWORD kAtkLogIntervalMs = 6000;
constexpr const char* kTabs15 = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

// One tick for the whole server.
DWORD s_dwLastAtkLogTick = 0;

// Every stored text ends with fifteen tabs.
void AtkLogLine(const std::string& text)
{
    OutputCustomLog((text + kTabs15).c_str(), "", __LINE__);
}

template <class... Args>
std::string AtkLogFormat(const char* format, Args... args)
{
    char buffer[1024];
    snprintf(buffer, sizeof(buffer), format, args...);
    return buffer;
}

struct SAtkLogPair
{
    const char* format;
    int base;
    int added;  // -1: one value
    bool asFloat;
};

// The base value and then the added value of each line.
constexpr SAtkLogPair kAtkLogAttrs[] = {
    {"力量        : %d,\t\t附加力量: %d", 157, 60, false},
    {"智慧        : %d,\t\t附加智慧: %d", 160, 61, false},
    {"敏捷        : %d,\t\t附加敏捷: %d", 159, 62, false},
    {"体质        : %d,\t\t附加体质: %d", 158, 63, false},
    {"剩余属性点数: %d", 164, -1, false},
    {"剩余技能点数: %d", 172, -1, false},
    {"最大生命值  : %0.2f,\t\t附加最大生命值  : %0.2f", 5, 70, true},
    {"最大魔法值  : %0.2f,\t\t附加最大魔法值  : %0.2f", 7, 71, true},
    {"物理攻击速度: %d,\t\t附加物理攻击速度: %d", 10, 83, false},
    {"跑动速度    : %d,\t\t附加跑动速度    : %d", 11, 79, false},
    {"物理攻击力  : %0.2f,\t\t附加物理攻击力  : %0.2f", 12, 64, true},
    {"物理防御力  : %0.2f,\t\t附加物理防御力  : %0.2f", 13, 65, true},
    {"魔法攻击力  : %0.2f,\t\t附加魔法攻击力  : %0.2f", 14, 66, true},
    {"魔法防御力  : %0.2f,\t\t附加魔法防御力  : %0.2f", 15, 67, true},
    {"命中率      : %0.2f,\t\t附加命中率      : %0.2f", 16, 68, true},
    {"回避率      : %0.2f,\t\t附加回避率      : %0.2f", 17, 69, true},
    {"施法能力    : %0.2f,\t\t附加施法能力    : %0.2f", 18, 72, true},
    {"重伤缓冲    : %0.2f,\t\t附加重伤缓冲    : %0.2f", 19, 73, true},
    {"僵化抗性    : %0.2f,\t\t附加僵化抗性    : %0.2f", 20, 76, true},
    {"冰冻抗性    : %0.2f,\t\t附加冰冻抗性    : %0.2f", 21, 77, true},
    {"中毒抗性    : %0.2f,\t\t附加中毒抗性    : %0.2f", 22, 78, true},
    {"视野        : %0.2f", 23, -1, true},
    {"幸运值      : %0.2f,\t\t附加幸运值      : %0.2f", 24, 82, true},
    {"攻击距离    : %0.2f,\t\t附加攻击距离    : %0.2f", 25, 84, true},
    {"追击范围    : %0.2f", 32, -1, true},
    {"经验系数    : %0.2f", 33, -1, true},
};

struct SAtkLogSlot
{
    int column;
    const char* label;  // "%d(%d)" follows
    const char* empty;
    const char* header;
};

constexpr SAtkLogSlot kAtkLogSlots[] = {
    {0, "头    : ", "头    : -", "\r\n头:"},     {1, "颈    : ", "颈    : -", "\r\n颈:"},
    {2, "躯干  : ", "躯干  : -", "\r\n躯干:"},   {3, "腕    : ", "腕    : -", "\r\n腕:"},
    {4, "左手1 : ", "左手1 : -", "\r\n左手1:"},  {11, "左手2 : ", "左手2 : -", "\r\n左手2:"},
    {5, "右手1 : ", "右手1 : -", "\r\n右手1:"},  {12, "右手2 : ", "右手2 : -", "\r\n右手2:"},
    {6, "左手指: ", "左手指: -", "\r\n左手指:"}, {7, "右手指: ", "右手指: -", "\r\n右手指:"},
    {8, "脚    : ", "脚    : -", "\r\n脚:"},     {10, "背旗  : ", "背旗  : -", "\r\n背旗:"},
    {13, "法宝  : ", "法宝 : -", "\r\n法宝:"},
};
}  // namespace

void CKVPerson::OutPutLogWhenPATK0Exception(int nResPanel, int nResPosX, int nResPosY, int nDesPanel, int nDesPosX,
                                            int nDesPosY)
{
    if (GetType() != KV_TYPE_PLAYER) return;
    if (static_cast<double>(GetFloat(kAddedAttackAttr)) - kAddedAttackLimit < 0.000001) return;
    const DWORD now = GetTickCount();
    if (now - s_dwLastAtkLogTick < kAtkLogIntervalMs) return;
    s_dwLastAtkLogTick = now;
    CKVPlayer* player = static_cast<CKVPlayer*>(this);

    AtkLogLine(
        "\r\n==============================\r\n玩家附加物理攻击力异常信息\r\n==============================\r\n\r\n"
        "\r\n------------------------------\r\n属性信息\r\n");
    AtkLogLine(
        AtkLogFormat("GlobleID: %d, 权限: %d, 等级: %d, nResPanel: %d, nResPosX: %d, nResPosY: %d, nDesPanel: "
                     "%d, nDesPosX: %d, nDesPosY: %d, Time: %u.\r\n",
                     player->IDGlobal(), player->GetRights(), GetInt(3), nResPanel, nResPosX, nResPosY, nDesPanel,
                     nDesPosX, nDesPosY, static_cast<unsigned>(now)));
    for (const SAtkLogPair& line : kAtkLogAttrs)
    {
        if (!line.asFloat)
            AtkLogLine(line.added < 0 ? AtkLogFormat(line.format, GetInt(line.base))
                                      : AtkLogFormat(line.format, GetInt(line.base), GetInt(line.added)));
        else if (line.added < 0)
            AtkLogLine(AtkLogFormat(line.format, static_cast<double>(GetFloat(line.base))));
        else
            AtkLogLine(AtkLogFormat(line.format, static_cast<double>(GetFloat(line.base)),
                                    static_cast<double>(GetFloat(line.added))));
    }

    AtkLogLine(
        AtkLogFormat("\r\n------------------------------\r\n附加属性信息\r\n\r\n当前玩家身上共有%d条附加属性\r\n",
                     static_cast<int>(GetPersonSubEffectList().size())));
    for (const SKVPersonSubEffect& r : GetPersonSubEffectList())
    {
        const SKVSubEffect& e = r.sEffect;
        if (e.nEffectID == -1) continue;
        AtkLogLine(AtkLogFormat(
            "EffectSource:%d \t Index: %d\tUsage: %d\tIsCalcedValue: %d\tEffectTime: %0.1f\tEffectEffectType: "
            "%d\tReleaserID: %d\tSubEffectIndex: %d\tReleaserSkillID: %d\tReleaserSkillDamageID: %d\tEffectId: "
            "%d\tLevel: %d\tRandSeed: %d\tFormulaID: %d\tPropType: %d\tEffectType: %d\tEffectValueType: %d\tDesValue: "
            "%0.2f",
            r.nSource, r.cSlot, r.byApplied, r.byConverted, static_cast<double>(r.fRemainTime), r.nMode, r.nCasterID,
            r.cSlot, r.nID[0], r.nID[1], e.nEffectID, e.nParam, e.cSeed, e.nValueKind, e.nEffectType, e.nCompare[0],
            e.nCompare[1], static_cast<double>(e.fValue)));
    }

    AtkLogLine(
        AtkLogFormat("\r\n------------------------------\r\n装备信息\r\n\r\n当前正使用第%d套武器\r\n", GetInt(205)));
    CKVItem* worn[std::size(kAtkLogSlots)] = {};
    for (size_t i = 0; i < std::size(kAtkLogSlots); ++i)
    {
        worn[i] = CKVOperatorMng::GetItemByPanelPos(this, 3, kAtkLogSlots[i].column, 0);
        AtkLogLine(worn[i] ? AtkLogFormat("%s%d(%d)", kAtkLogSlots[i].label, worn[i]->GetInt(3), worn[i]->ID())
                           : std::string(kAtkLogSlots[i].empty));
    }

    AtkLogLine("\r\n------------------------------\r\n单件装备附加属性信息");
    for (size_t i = 0; i < std::size(kAtkLogSlots); ++i)
    {
        if (!worn[i]) continue;
        AtkLogLine(kAtkLogSlots[i].header);
        const DWORD bits = static_cast<DWORD>(worn[i]->GetInt(66));
        for (int bit = 0; bit < 32; ++bit)
        {
            const SKVSubEffect* e = (bits >> bit) & 1u ? worn[i]->GetItemEffect(bit) : nullptr;
            if (!e) continue;
            AtkLogLine(
                AtkLogFormat("Index: %d\tEffectId: %d\tLevel: %d\tRandSeed: %d\tFormulaID: %d\tPropType: "
                             "%d\tEffectType: %d\tEffectValueType: %d\tDesValue: %0.2f",
                             bit, e->nEffectID, e->nParam, e->cSeed, e->nValueKind, e->nEffectType, e->nCompare[0],
                             e->nCompare[1], static_cast<double>(e->fValue)));
        }
    }
    AtkLogLine("\r\nInformation End\r\n------------------------------");
}

void CKVPerson::OutPutLogWhenLevelupException(int, int, DWORD) {}
