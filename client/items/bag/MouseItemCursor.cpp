#include "client/items/bag/MouseItemCursor.h"

#include <cmath>

#include "base/tables/ExcelTableMng.h"
#include "client/common/ClientAccessors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysGlobals.h"
#include "ui/core/UICore.h"

namespace
{
constexpr DWORD kNoIcon = 0xFFFFFFFFu;

DWORD ShapeSmallIcon(int32_t itemId)
{
    const SItemShape* shape = GetItemIdShape(itemId);
    return shape ? shape->GetIconID() : kNoIcon;
}

// The icon of a reference (kind 42) record; false when the cursor stays as it is.
bool ReferenceIcon(CPlayerData* data, SPDItem* held, DWORD& icon)
{
    const SPDItemPos& pos = held->GetConstServerPos();
    SPDItem* target = data->GetTruePDItem(pos.nPanel, pos.byX, pos.byY);
    const int trueType = held->GetTrueItemType();
    if (!target && trueType != 1 && trueType != 7) return false;
    if (trueType == 41)
    {
        icon = held->GetSkillIconID();
        return true;
    }
    const int32_t id = static_cast<int32_t>((target ? target : held)->GetExcelID());
    if (trueType == 40)
    {
        const int pro = data->GetPro();
        int col = -1;
        if (pro == 0 || pro == 2 || pro == 5) col = 4;
        if (pro == 1 || pro == 3 || pro == 4) col = 3;
        CExcelTableMng* table = GetExcelTextTableFromType(static_cast<ENUM_EXCELTEXTTABLETYPE>(18), nullptr);
        if (col < 0 || !table) return false;
        const int row = table->FindLn(0, id);
        DWORD value = kNoIcon;
        if (row >= 0) table->Get(row, col, value, kNoIcon);
        icon = value;
        return true;
    }
    icon = ShapeSmallIcon(id);
    return true;
}
}  // namespace

int& MouseItemCursorUpdates()
{
    static int count = 0;
    return count;
}

void UpdateMouseItemCursor()
{
    ++MouseItemCursorUpdates();
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* held = data ? data->GetMousePDItem() : nullptr;
    if (!held || held->GetExcelID() == kNoIcon) return;
    DWORD iconId = kNoIcon;
    if (held->GetType() != 42)
        iconId = ShapeSmallIcon(static_cast<int32_t>(held->GetExcelID()));
    else if (!ReferenceIcon(data, held, iconId))
        return;
    CIconLib* icons = CIconLib::GetIconLib();
    if (!icons) return;
    const SIcon* icon = icons->GetSafeIcon(iconId);
    if (!icon) icon = icons->GetSafeIcon(static_cast<DWORD>(held->GetItemDefaultIconID()));
    CUICore* core = CUICore::GetUICore();
    if (!icon || !core) return;
    core->SetMousePic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(std::lround(icon->GetU())),
                      static_cast<int>(std::lround(icon->GetV())), static_cast<int>(std::lround(icon->GetW())),
                      static_cast<int>(std::lround(icon->GetH())), 256, 256);
}
