#include "brelix/BXSafeStr.h"
#include "client/console/ConsoleTestCmd.h"
#include "rules/data/items/ItemIdentifiers.h"

namespace
{
struct SItemTypeText
{
    int32_t type;
    const char16_t* text;
};

constexpr SItemTypeText kItemTypeTexts[] = {
    {-1, u"无效值"},
    {0, u"(道具)普通"},
    {1, u"(道具)药品"},
    {2, u"(道具)原料"},
    {3, u"(道具)宝石"},
    {4, u"(道具)保值类道具"},
    {5, u"(道具)钱"},
    {6, u"(道具)复活类道具"},
    {7, u"(道具)灵魂罐道具"},
    {9, u"(装备)头部"},
    {10, u"(装备)颈部"},
    {11, u"(装备)躯干部"},
    {12, u"(装备)腕部"},
    {13, u"(装备)左手手持"},
    {14, u"(装备)右手手持"},
    {15, u"(装备)手指"},
    {16, u"(装备)脚部"},
    {17, u"(道具)乘骑"},
    {25, u"(装备)马的头饰"},
    {26, u"(装备)马的脖子"},
    {27, u"(装备)马的胸"},
    {28, u"(装备)马鞍[带马镫]"},
    {29, u"(装备)马的护屁屁甲"},
    {30, u"(装备)马掌"},
    {31, u"(装备)马的食料"},
    {40, u"(表情)普通"},
    {41, u"(技能)普通"},
    {42, u"(快捷方式)普通"},
};
}  // namespace

const char16_t* GetItemTypeTextOfType(int32_t type)
{
    for (const SItemTypeText& entry : kItemTypeTexts)
        if (entry.type == type) return entry.text;
    return u"未知";
}

void GetItemTypeText(int32_t itemID, char16_t* text)
{
    if (!text) return;
    BX_SafeStrCpyW(text, 100, GetItemTypeTextOfType(GetUIItemTypeByID(itemID)));
}
