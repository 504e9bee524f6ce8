#include "client/common/SetPicByItem.h"

#include "client/common/ClientAccessors.h"
#include "objects/playerdata/PDItem.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlPic.h"

void SetPicByItem(CUICtrlPic* pic, const SPDItem* item)
{
    if (!pic || !item) return;
    const DWORD shapeID = GetItemExcelDataDWORD(static_cast<int32_t>(item->GetExcelID()), 19, 0);
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    const SItemShape* shape = shapes ? shapes->GetSafeItemShape(shapeID) : nullptr;
    DWORD iconID = 0xFFFFFFFFu;
    if (shape)
    {
        iconID = shape->GetIconExID();
        if (iconID == 0xFFFFFFFFu || iconID == 0xFFFFFFFEu) iconID = shape->GetIconID();
    }
    CIconLib* icons = CIconLib::GetIconLib();
    SIcon* icon = icons ? icons->GetSafeIcon(iconID) : nullptr;
    if (!icon && icons) icon = icons->GetSafeIcon(static_cast<DWORD>(item->GetItemDefaultIconID()));
    if (!icon)
    {
        pic->SetPic(0xFFFFFFFFu, g_SysGobals.pUITexMng, 0, 0, 0, 0, 256, 256);
        return;
    }
    pic->SetPic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(icon->GetU()),
                static_cast<int>(icon->GetV()), static_cast<int>(icon->GetW()), static_cast<int>(icon->GetH()), 256,
                256);
}
