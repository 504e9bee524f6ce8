#include "client/items/bag/NUIHorsePack.h"

#include <algorithm>

#include "brelix/KBManager.h"
#include "client/common/ClientAccessors.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/UICore.h"

namespace
{
CNUIHorsePack* g_pHorsePack = nullptr;

constexpr DWORD kHorsePackSpecialText = 35229;
constexpr DWORD kHorsePackSplitText = 26788;

bool HorsePackPlayerDead()
{
    CChecker* checker = CChecker::GetChecker();
    const auto* unit = dynamic_cast<const CBattleUnit*>(checker ? checker->GetCurrentPlayer() : nullptr);
    return unit && unit->GetBattleUnitLogic() == 8;
}

int HorsePackShift()
{
    CKBManager* keys = GetAppKBMng();
    return keys && keys->IsKeyDown(0x10) ? 1 : 0;
}
}  // namespace

CNUIHorsePack::CNUIHorsePack()
{
    g_pHorsePack = this;
}

CNUIHorsePack::~CNUIHorsePack()
{
    if (g_pHorsePack == this) g_pHorsePack = nullptr;
}

CNUIHorsePack* CNUIHorsePack::GetInstance()
{
    return g_pHorsePack;
}

int CNUIHorsePack::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("UIHorsePack")) return 0;
    m_bCreated = 1;
    LONG x = 0, y = 0;
    GetWindowPosition(x, y);
    if (x == 0 || y == 0) SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    CUIWndBase* child = GetChild(kGridChild);
    m_pGrid = child && child->IsGrid() ? static_cast<CUICtrlGrid*>(child) : nullptr;
    if (m_pGrid)
    {
        m_pGrid->SetGridSize(kColumns, kRows);
        m_pGrid->SetGridTotal(kColumns, kRows);
        m_pGrid->SetPanel(kPanel);
        m_pGrid->AttachGirdEvent(this);
    }
    return 1;
}

void CNUIHorsePack::ShowWindow(int show)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!show)
    {
        if (data) data->ClosePanel(kPanel);
        if (m_pGrid) m_pGrid->DelAll();
    }
    else if (data)
    {
        data->OpenPanel(kPanel);
        if (CPointerArray* list = data->GetPDItemPanel(kPanel))
            for (DWORD i = 0; i < list->GetLength(); ++i)
                if (const auto* item = static_cast<const SPDItem*>(list->GetPointer(i)))
                    RefreshCell(item->GetConstCurPos().byX, item->GetConstCurPos().byY);
    }
    CUIWndDialog::ShowWindow(show);
}

void CNUIHorsePack::RefreshCell(int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_pGrid || !data || x < 0 || y < 0 || x >= kColumns || y >= kRows) return;
    m_pGrid->DelItem(x, y);
    SPDItem* item = data->GetPDItem(kPanel, x, y);
    if (!item || item->GetExcelID() == 0xFFFFFFFFu) return;
    const SItemShape* shape = nullptr;
    SIcon* icon = GetPDItemIcon(*item, &shape);
    if (!icon) return;
    const SPDItemPos& pos = item->GetConstCurPos();
    m_pGrid->SetItem(icon->GetTextureID(), 0, static_cast<int>(icon->GetU()), static_cast<int>(icon->GetV()),
                     static_cast<int>(icon->GetW()), static_cast<int>(icon->GetH()),
                     static_cast<DWORD>(item->GetKVID()), pos.byX, pos.byY, 1, item->GetType());
    m_pGrid->SetItemGfxType(pos.byX, pos.byY, shape ? static_cast<int>(shape->GetBackIconID()) : 0);
    m_pGrid->SetInlayGamNumb(pos.byX, pos.byY, item->GetMaxStoneNun());
    if (item->GetType() == 7)
        m_pGrid->SetItemNumb(pos.byX, pos.byY, item->GetContain() - 1);
    else if (item->GetContain() > 1)
        m_pGrid->SetItemNumb(pos.byX, pos.byY, item->GetContain());
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(item, &desc, 0, 0, nullptr);
    m_pGrid->SetItemTootips(pos.byX, pos.byY, desc);
}

void CNUIHorsePack::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child == kCloseButton)
        ShowWindow(0);
    else if (child == kGridChild)
        OnGridClick(static_cast<int>(x), static_cast<int>(y));
}

void CNUIHorsePack::OnGridClick(int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !m_pGrid || HorsePackPlayerDead()) return;
    const CUICore* core = CUICore::GetUICore();
    // A picture without a size counts as one cell.
    const int width = std::max(core ? static_cast<int>(core->GetMouseIconWidth()) : 0, 24);
    const int height = std::max(core ? static_cast<int>(core->GetMouseIconHeight()) : 0, 24);
    int cx = x - static_cast<int>(m_pGrid->GetX());
    int cy = y - static_cast<int>(m_pGrid->GetY());
    m_pGrid->WindowToGrid(cx, cy, width, height);
    if (cx < 0 || cy < 0 || cx >= kColumns || cy >= kRows) return;
    SPDItem* held = data->GetMousePDItem();
    if (held && held->GetExcelID() != 0xFFFFFFFFu)
    {
        if (held->IsSpecialItem())
        {
            ShowMsgBall(Quillet_GetStringW(kHorsePackSpecialText), 0, 0xFFFFFFFFu, nullptr, -1);
            return;
        }
        int px = cx, py = cy;
        if (!m_pGrid->IsCanPutDownItem(px, py, width / 24, height / 24))
        {
            PlaySoundInUI(570, 0, SORREL_PLAYMODE_ONCE);
            return;
        }
        if (px == -1 && py == -1)
        {
            m_pGrid->CancelSelect();
            data->PutPDItemTo(held, kPanel, static_cast<BYTE>(cx), static_cast<BYTE>(cy), nullptr, 1);
            return;
        }
        SPDItem* displaced = data->GetPDItem(kPanel, px, py);
        if (!HorsePackShift())
        {
            m_pGrid->CancelSelect();
            data->PutPDItemTo(held, kPanel, static_cast<BYTE>(cx), static_cast<BYTE>(cy), displaced, 1);
        }
        else if (displaced)
            data->UniteItem(held, displaced, 1);
        return;
    }
    const GridPropDesc* cell = m_pGrid->GetGridInfo(cx, cy);
    if (!cell || !cell->IsUsed()) return;
    SPDItem* item = data->GetPDItem(kPanel, cell->nColumn, cell->nRow);
    if (!item) return;
    if (!HorsePackShift())
        data->TakeupPDItem(item, 1);
    else if (item->IsItemCanSplit() && item->GetContain() > 2)
    {
        if (CInputNumDlg* input = CInputNumDlg::GetInstance()) input->OpenSplit(item);
    }
    else
        data->SetRollMessage(8191, Quillet_GetStringW(kHorsePackSplitText), 0, -1, nullptr, 0);
}
