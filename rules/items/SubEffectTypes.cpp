// The classes and names of effect types.
#include <algorithm>
#include <iterator>

#include "rules/items/SubEffectNewMng.h"

namespace
{
template <size_t N>
int InList(const int (&list)[N], int type)
{
    return std::find(std::begin(list), std::end(list), type) != std::end(list) ? 1 : 0;
}

constexpr int kItemOther[] = {10, 11, 12, 13, 14, 20, 21, 23, 24, 25, 26, 27, 28, 178};
constexpr int kSwitch[] = {143, 155, 156, 157, 158, 159, 160, 161, 162, 170, 171};

struct SEffectName
{
    int nType;
    const char* szName;
};

constexpr SEffectName kNames[] = {
    {0, "生命当前值"},
    {1, "魔法当前值"},
    {2, "体力当前值"},
    {10, "道具的等级需求"},
    {11, "道具的力量需求"},
    {12, "道具的智慧需求"},
    {13, "道具的敏捷需求"},
    {14, "道具的体质需求"},
    {20, "给予道具的耐久度当前值"},
    {21, "给予道具的锻造程度"},
    {22, "使道具耐久度最大值"},
    {40, "力量"},
    {41, "智慧"},
    {42, "敏捷"},
    {43, "体质"},
    {44, "物理攻击力"},
    {45, "物理防御力"},
    {46, "魔法攻击力"},
    {47, "魔法防御力"},
    {48, "命中率"},
    {49, "回避率"},
    {50, "生命最大值"},
    {51, "魔法最大值"},
    {52, "施法能力"},
    {53, "重伤缓冲"},
    {54, "僵化强度"},
    {55, "迟缓强度"},
    {56, "中毒强度"},
    {57, "僵化抗性"},
    {58, "迟缓抗性"},
    {59, "中毒抗性"},
    {60, "移动速度"},
    {61, "幸运值"},
    {62, "攻击速度"},
    {63, "攻击距离"},
    {64, "生命回复速度"},
    {65, "魔法回复速度"},
    {66, "体力最大值"},
    {67, "法术使用间隔"},
    {68, "格挡能力"},
    {69, "伤害吸收[盾牌]"},
    {70, "每杀一怪物获得的经验数值"},
    {71, "接受到的物理伤害值"},
    {72, "接受到的魔法伤害值"},
    {73, "自己给对方产生的伤害值[伤害加深]"},
    {74, "每次攻击会使对方耐久度额外消耗"},
    {75, "饥饿度"},
    {76, "击中后将对方的伤害值一定比例转化为自己的HP[%]"},
    {77, "将自己的伤害值一定比例转化为自己的MP损失[%]"},
    {78, "转身速度"},
    {79, "临时SET物理攻击力"},
    {80, "临时SET物理防御力"},
    {81, "临时SET魔法攻击力"},
    {82, "临时SET魔法防御力"},
    {83, "激将值"},
    {84, "击中后偷取对方的MP值"},
    {90, "技能当前等级"},
    {91, "子弹的半径"},
    {92, "%反弹子弹类型为近身的伤害[%]"},
    {93, "光环技能的子弹作用半径"},
    {94, "阵法技能的子弹作用半径"},
    {95, "按数据表的ID[参数]召唤出一只召唤兽"},
    {110, "击退几率[%]"},
    {111, "击倒几率[%]"},
    {112, "僵化机率"},
    {113, "迟缓机率"},
    {114, "中1毒机率"},
    {115, "中2毒机率"},
    {116, "中3毒机率"},
    {117, "碰到别人就放一个杀伤ID"},
    {140, "隐身"},
    {141, "查看指定半径范围内的是否有隐身"},
    {142, "取消隐身"},
    {143, "无法吃药的时间[秒]具体数值表示无法吃药的时间长短"},
    {144, "攻击时刻吓跑怪物[按几率%]"},
    {155, "使目标对状态免疫[指状态列表中的]"},
    {156, "使目标对良好状态免疫[指状态列表中的]"},
    {157, "使目标对中立状态免疫[指状态列表中的]"},
    {158, "使目标对恶性状态免疫[指状态列表中的]"},
    {159, "清除目标身上的状态[指状态列表中的]"},
    {160, "清除目标身上的良好状态[指状态列表中的]"},
    {161, "清除目标身上的中立状态[指状态列表中的]"},
    {162, "清除目标身上的恶性状态[指状态列表中的]"},
    {163, "任务检测用"},
    {170, "不能被任何攻击攻击到[无敌]"},
    {171, "无法攻击[使用技能不能]"},
    {172, "装备的属性在该时间内[秒]暂时失去作用"},
    {173, "取消角色身上的所有临时状态[指状态列表中的]"},
    {174, "吞噬某个敌人, 吸取的生命50%转化为自己的生命，参数是被吞噬后每秒掉血的速度[点/秒]"},
    {175, "吞噬某个敌人, 吸取的生命50%转化为自己的魔法，参数是被吞噬后每秒掉血的速度[点/秒]"},
    {176, "将地面上的价格系数小于该数值的道具转化为等于价格系数的钱币"},
    {177, "将价格系数小于该数值的怪物转化为等于价格系数的钱币"},
    {301, "攻击忽略对方减物理伤害百分比的比例"},
    {302, "攻击忽略对方减魔法伤害百分比的比例"},
    {303, "攻击忽略物理防御百分比"},
    {304, "攻击忽略魔法防御百分比"},
    {307, "触发无视物理防御"},
    {308, "触发无视魔法防御"},
    {410, "免疫所有伤害的几率"},
    {411, "反弹所有伤害"},
    {500, "抗击倒几率[%]"},
    {501, "凝结箭雨"},
    {502, "血腥之气"},
    {503, "傀魅炎击"},
    {504, "烈炎之阵"},
    {505, "八门金锁"},
    {506, "赤兔风烟"},
    {507, "金刚之躯"},
    {508, "暴击"},
    {509, "刀刃陷阱"},
    {510, "劲气撞击II"},
    {511, "忍吟之气II"},
    {512, "雷霆震击"},
    {513, "龙卷斩"},
    {514, "切裂突"},
    {515, "固若金汤"},
    {522, "抗击退几率[%]"},
};
}  // namespace

int CKVSubEffectNewMng::IsItemAttrEffectExp(int type)
{
    return type == 6 ? 1 : 0;
}

int CKVSubEffectNewMng::IsItemAttrEffectErp(int type)
{
    return type == 7 ? 1 : 0;
}

int CKVSubEffectNewMng::IsItemAttrEffectSelf(int type)
{
    return type == 22 ? 1 : 0;
}

int CKVSubEffectNewMng::IsItemAttrEffectOther(int type)
{
    return InList(kItemOther, type);
}

int CKVSubEffectNewMng::IsItemAttrEffect(int type)
{
    return IsItemAttrEffectSelf(type) || IsItemAttrEffectOther(type) ? 1 : 0;
}

int CKVSubEffectNewMng::IsSwitchEffect(int type)
{
    return InList(kSwitch, type);
}

int CKVSubEffectNewMng::IsLgcUseEffect(int type)
{
    return type == 163 ? 1 : 0;
}

int CKVSubEffectNewMng::IsSummonEffect(int type)
{
    return type == 95 ? 1 : 0;
}

int CKVSubEffectNewMng::IsFireballEffect(int type)
{
    return type == 117 ? 1 : 0;
}

int CKVSubEffectNewMng::IsSkillforReinforce(int type)
{
    return type >= 183 && type <= 186 ? 1 : 0;
}

int CKVSubEffectNewMng::IsPersonAttrEffect(int type)
{
    const auto in = [type](int lo, int hi) { return type >= lo && type <= hi; };
    return in(0, 5) || in(10, 14) || in(40, 84) || in(90, 94) || in(110, 116) || in(301, 304) || type == 307 ||
                   type == 308 || type == 410 || type == 411 || in(500, 522)
               ? 1
               : 0;
}

int CKVSubEffectNewMng::IsUndoAttrEffect(int type)
{
    if (type == 75 || type == 95) return 0;
    return type < 0 || type >= 8 ? 1 : 0;
}

int CKVSubEffectNewMng::IsUseSkillEffect(int)
{
    return 0;
}

int CKVSubEffectNewMng::IsSkillAttrEffect(int)
{
    return 0;
}

const char* CKVSubEffectNewMng::GetEffectNameByType(int type)
{
    for (const SEffectName& name : kNames)
        if (name.nType == type) return name.szName;
    return "未知属性类型";
}
