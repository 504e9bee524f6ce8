#include "client/items/tooltips/ItemMessageFuncs.h"

#include <cmath>

#include "client/common/ClientAccessors.h"
#include "client/player/CheckerEx.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlGrid.h"
#include "vantor/TextureMng.h"
#include "win32/crt.h"

void ShowMsgBallText(const char16_t* text, int kind, int time)
{
    if (!text) return;
    ShowMsgBall(text, static_cast<uint32_t>(kind), static_cast<uint32_t>(time), nullptr, -1);
}

const char16_t* GetItemNameText(int32_t itemId)
{
    return Quillet_GetStringW(static_cast<uint32_t>(GetItemExcelDataInt(itemId, 2, -1)));
}

int IsItemIdUnbound(int32_t itemId, uint8_t flags)
{
    const uint32_t bits = flags ? flags : static_cast<uint32_t>(GetItemExcelDataInt(itemId, 21, 0));
    return (bits & 2u) ? 0 : 1;
}

int IsItemUnbound(const SPDItem* item, uint8_t flags)
{
    if (!item) return 0;
    const uint8_t bits = flags ? flags : item->m_byFlag[1];
    return (bits & 2u) ? 0 : 1;
}

void FormatNumberWithCommas(int64_t value, char16_t* out)
{
    if (!out) return;
    char16_t digits[32] = {};
    const int n = _snwprintf(digits, 31, u"%I64d", static_cast<long long>(value));
    out[0] = 0;
    if (n <= 0 || n > 20) return;
    const int sign = digits[0] == u'-' ? 1 : 0;
    const int count = n - sign;
    int pos = 0;
    if (sign) out[pos++] = u'-';
    for (int i = 0; i < count; ++i)
    {
        if (i > 0 && (count - i) % 3 == 0) out[pos++] = u',';
        out[pos++] = digits[sign + i];
    }
    out[pos] = 0;
}

int IsMarkupTagAt(const char16_t* text)
{
    if (!text || text[0] != u'&') return 0;
    int digits = 0;
    switch (text[1])
    {
        case u'&':
        case u'>':
            digits = 0;
            break;
        case u'0':
        case u'1':
            digits = 2;
            break;
        case u'2':
        case u'5':
            digits = 9;
            break;
        case u'3':
            digits = 10;
            break;
        case u'<':
            digits = 4;
            break;
        default:
            return 0;
    }
    for (int i = 0; i < digits; ++i)
        if (text[2 + i] < u'0' || text[2 + i] > u'9') return 0;
    return 1;
}

const SItemShape* GetItemIdShape(int32_t itemId)
{
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    return shapes ? shapes->GetSafeItemShape(GetItemExcelDataDWORD(itemId, 19, 0xFFFFFFFFu)) : nullptr;
}

SIcon* GetItemIdIcon(int32_t itemId, const SItemShape** shapeOut)
{
    const SItemShape* shape = GetItemIdShape(itemId);
    CIconLib* icons = CIconLib::GetIconLib();
    if (shapeOut) *shapeOut = shape;
    return shape && icons ? icons->GetSafeIcon(shape->GetIconID()) : nullptr;
}

SIcon* GetPDItemIcon(const SPDItem& item, const SItemShape** shapeOut)
{
    const SItemShape* shape = nullptr;
    SIcon* icon = GetItemIdIcon(static_cast<int32_t>(item.GetExcelID()), &shape);
    CIconLib* icons = CIconLib::GetIconLib();
    if (!icon && icons) icon = icons->GetSafeIcon(static_cast<DWORD>(item.GetItemDefaultIconID()));
    if (shapeOut) *shapeOut = shape;
    return icon;
}

DWORD GetItemIconPics(int32_t itemId, float& u, float& v, float& width, float& height, DWORD& texture,
                      DWORD& backTexture, float& backU, float& backV, float& backWidth, float& backHeight)
{
    u = v = width = height = 0.0f;
    backU = backV = backWidth = backHeight = 0.0f;
    texture = backTexture = 0xFFFFFFFFu;
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    CIconLib* icons = CIconLib::GetIconLib();
    if (!shapes || !icons) return 0;
    const SItemShape* shape = shapes->GetSafeItemShape(GetItemExcelDataDWORD(itemId, 19, 0xFFFFFFFFu));
    if (!shape) return 0;
    const bool large = shape->GetIconExID() != 0xFFFFFFFFu;
    const SIcon* icon = icons->GetSafeIcon(large ? shape->GetIconExID() : shape->GetIconID());
    if (const SIcon* back = icons->GetSafeIcon(large ? shape->GetBackIconExID() : shape->GetBackIconID()))
    {
        backTexture = back->GetTextureID();
        backU = back->GetU();
        backV = back->GetV();
        backWidth = back->GetW();
        backHeight = back->GetH();
    }
    CTextureMng* textures = g_SysGobals.pUITexMng;
    if (!icon || !textures || !textures->GetItem(icon->GetTextureID())) return 0;
    u = std::round(icon->GetU());
    v = std::round(icon->GetV());
    width = std::round(icon->GetW());
    height = std::round(icon->GetH());
    texture = icon->GetTextureID();
    return texture;
}

DWORD GetCursorCommand()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCmdSlot(1).cmd.m_dwCmdID : 0;
}

void SetRepairCursorMark(int on)
{
    if (auto* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker())) checker->SetItemCellHover(on ? 1 : 0);
}

void MarkRepairCursorItem(const SPDItem* item)
{
    const DWORD command = GetCursorCommand();
    if (command != 343 && command != 48) return;
    const bool provision = item && (item->IsFood() || item->IsAlcohol());
    const bool needs = item && item->IsNeedRepair();
    SetRepairCursorMark(command == 343 ? (needs && !provision) : (needs && provision));
}

SPDItem* GetGridItemAt(const CUICtrlGrid* grid, int panel, LONG x, LONG y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!grid || !data || x < grid->GetX() || y < grid->GetY()) return nullptr;
    int column = static_cast<int>(x - grid->GetX());
    int row = static_cast<int>(y - grid->GetY());
    grid->WindowToGrid(column, row);
    const GridPropDesc* cell = grid->GetGridInfo(column, row);
    return cell && cell->IsUsed() ? data->GetPDItem(panel, cell->nColumn, cell->nRow) : nullptr;
}
