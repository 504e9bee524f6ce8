#include "client/items/tooltips/ItemColors.h"

#include "client/common/ClientAccessors.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/config/SystemConfig.h"

namespace
{
constexpr DWORD kItemSetColor = 0xFFFF3E00u;
}  // namespace

DWORD GetSonLevelColor(int level)
{
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    switch (level)
    {
        case 0:
            return ui.Level00_Color;
        case 1:
            return ui.Level01_Color;
        case 2:
            return ui.Level02_Color;
        case 3:
            return ui.Level03_Color;
        default:
            return 0xFFFFFFFFu;
    }
}

DWORD GetItemQualityColor(int32_t itemId, int quality)
{
    if (GetItemExcelDataInt(itemId, 17, -1) != -1)
    {
        const int type = GetUIItemTypeByID(itemId);
        if (type != 1 && type != 42) return kItemSetColor;
    }
    return GetSonLevelColor(quality);
}

DWORD GetItemNameColor(int32_t itemId, int uiItemType, int sonLevel)
{
    if (itemId == -1 || uiItemType == 1 || uiItemType == 8 || uiItemType == 42) return GetSonLevelColor(sonLevel);
    return sonLevel == 0 ? g_CfgMirvane.m_UI.Level00_Color : g_CfgMirvane.m_UI.Suit_Color;
}

const char16_t* GetCharGroupText(int group)
{
    if (group < 0 || group >= 64) return nullptr;
    if (group < 3) return Quillet_GetStringW(15573u + static_cast<uint32_t>(group));
    return Quillet_GetStringW(18433);
}
