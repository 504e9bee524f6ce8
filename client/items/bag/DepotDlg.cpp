#include "client/items/bag/DepotDlg.h"

#include <cmath>

#include "brelix/KBManager.h"
#include "brelix/PointerArray.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/UISettingPWDStoragePinDlg.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/items/checks/KVCheckFunc_ItemCheck.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "vantor/TextureMng.h"
#include "win32/clock.h"

namespace
{
CDepotDlg* g_pDepotDlg = nullptr;

constexpr int kDepotPanels[CDepotDlg::kPageCount] = {9, 19, 20, 21, 33};
constexpr WORD kDepotPageRequest = 4576;
constexpr WORD kDepotSortRequest = 4367;
constexpr WORD kDepotHideRequest = 4215;
constexpr DWORD kDepotRefuseSound = 570;
constexpr DWORD kDepotRefuseText = 26789;
constexpr DWORD kDepotSplitText = 26788;
constexpr int kDepotMaxItems = CDepotDlg::kCells * CDepotDlg::kCells;

template <class T>
T* DepotChild(CUIWndDialog& dlg, int id, int (CUIWndBase::*is)() const)
{
    CUIWndBase* child = dlg.GetChild(id);
    return child && (child->*is)() ? static_cast<T*>(child) : nullptr;
}

void DepotRefuseSound()
{
    PlaySoundInUI(kDepotRefuseSound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

void DepotRefuseItem()
{
    DepotRefuseSound();
    ShowMsgBallText(Quillet_GetStringW(kDepotRefuseText), 0, -1);
}

// The item covering cell (x, y) of a panel, by the grid's record of the cell.
SPDItem* DepotItemAt(CUICtrlGrid* grid, int panel, int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || x < 0 || y < 0 || x >= CDepotDlg::kCells || y >= CDepotDlg::kCells) return nullptr;
    if (grid)
        if (const GridPropDesc* cell = grid->GetGridInfo(x, y))
        {
            x = cell->nColumn;
            y = cell->nRow;
        }
    return data->GetPDItem(panel, x, y);
}

int DepotMouseIconSize(int& width, int& height)
{
    const CUICore* core = CUICore::GetUICore();
    width = core ? static_cast<int>(core->GetMouseIconWidth()) : 24;
    height = core ? static_cast<int>(core->GetMouseIconHeight()) : 24;
    return 1;
}
}  // namespace

CDepotDlg::CDepotDlg()
{
    g_pDepotDlg = this;
}

CDepotDlg::~CDepotDlg()
{
    if (g_pDepotDlg == this) g_pDepotDlg = nullptr;
}

CDepotDlg* CDepotDlg::GetInstance()
{
    return g_pDepotDlg;
}

CUICtrlGrid* CDepotDlg::Grid()
{
    return DepotChild<CUICtrlGrid>(*this, kGridChild, &CUIWndBase::IsGrid);
}

int CDepotDlg::InitDialog()
{
    g_pDepotDlg = this;
    if (!InitUIWindow("DepotDlg")) return 0;
    m_bCreated = 1;
    SetScreenMoveRange();
    SetCaption(Quillet_GetStringW(2216));
    SetWindowPosition(50, 100);
    if (CUICtrlGrid* grid = Grid())
    {
        grid->SetGridSize(kCells, kCells);
        grid->SetGridTotal(kCells, kCells);
        grid->SetPanel(kDepotPanels[0]);
    }
    if (CUICtrlLabel* label = DepotChild<CUICtrlLabel>(*this, 7, &CUIWndBase::IsLabel))
        label->SetCaption(Quillet_GetStringW(2206));
    if (CUICtrlLabel* money = DepotChild<CUICtrlLabel>(*this, kMoneyLabel, &CUIWndBase::IsLabel))
        money->SetCaptionStyle(2);
    const int tips[][2] = {{kMoneyButton, 2214}, {kSortButton, 31767}, {kPinButton, 35002}};
    for (const auto& tip : tips)
        if (CUIWndBase* button = DepotChild<CUIWndBase>(*this, tip[0], &CUIWndBase::IsButton))
            button->SetTootips(Quillet_GetStringW(static_cast<DWORD>(tip[1])));
    for (int page = 0; page < kPageCount; ++page)
    {
        m_pPageButton[page] =
            DepotChild<CUICtrlRadioButton>(*this, kFirstPageButton + page, &CUIWndBase::IsRadioButton);
        if (!m_pPageButton[page]) continue;
        m_pPageButton[page]->SetTab(page + 1);
        if (page > 0 && m_pPageButton[0]) m_pPageButton[0]->AddChild(m_pPageButton[page]);
    }
    if (m_pPageButton[0])
    {
        for (int page = 2; page <= kPageCount; ++page) m_pPageButton[0]->ShowTab(page, 0);
        m_pPageButton[0]->ActiveTab(1);
    }
    m_bSkipCellRefresh = 1;
    const DWORD now = GetTickCount();
    m_dwLastSort = m_dwLastOtherClick = m_dwLastGridClick = now;
    m_nPage = 1;
    m_nPanel = kDepotPanels[0];
    return 1;
}

void CDepotDlg::Open()
{
    CloseAllDialogs(1);
    RefreshGrid();
    ShowWindow(1);
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->OpenAt(415, 100, 1, 0);
}

void CDepotDlg::RefreshPageTabs()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !m_pPageButton[0]) return;
    const int pages = data->GetNumSafeDepotBag();
    for (int page = 2; page <= kPageCount; ++page) m_pPageButton[0]->ShowTab(page, pages >= page ? 1 : 0);
}

void CDepotDlg::ShowWindow(int show)
{
    RefreshPageTabs();
    CPlayerData* data = CPlayerData::GetPlayerData();
    CNUIItem* bag = CNUIItem::GetInstance();
    if (bag && bag->GetChild(16)) bag->GetChild(16)->SetWindowActive(1);
    if (!show)
    {
        if (data) data->SendUpdatePDItemPosMsgToServer();
        for (int panel : kDepotPanels) SYS_Message(kDepotHideRequest, static_cast<WORD>(panel), 0, 0xFFFF, nullptr, 0);
        CUIWndDialog::ShowWindow(0);
        return;
    }
    if (!m_bSkipCellRefresh && data)
        if (CPointerArray* list = data->GetPDItemPanel(m_nPanel))
            for (DWORD i = 0; i < list->GetLength(); ++i)
                if (const auto* item = static_cast<const SPDItem*>(list->GetPointer(i)))
                    RefreshCell(m_nPanel, item->GetConstCurPos().byX, item->GetConstCurPos().byY);
    m_bSkipCellRefresh = 0;
    CUIWndDialog::ShowWindow(1);
}

void CDepotDlg::SwitchPage(int page)
{
    if (m_pPageButton[0] && m_pPageButton[0]->ActiveTab(page))
    {
        CUICtrlRadioButton* active = m_pPageButton[0]->GetActiveButton();
        if (!active)
        {
            m_pPageButton[0]->ActiveTab(1);
            m_nPage = 1;
        }
        else
        {
            const int tab = active->GetTab();
            if (tab >= 1 && tab <= kPageCount)
            {
                m_nPage = tab;
                m_nPanel = kDepotPanels[tab - 1];
            }
        }
        if (CUICtrlGrid* grid = Grid()) grid->SetPanel(m_nPanel);
        RefreshGrid();
    }
    SYS_Message(kDepotPageRequest, static_cast<WORD>(page - 1), 0, 0, nullptr, 0);
}

// Steps 3 and 4 of the refill for one item; `testTexture` also asks the texture manager.
// 0 when the texture manager is missing (the refill stops).
void CDepotDlg::DrawCell(SPDItem* item, int testTexture)
{
    CUICtrlGrid* grid = Grid();
    if (!grid || !item || item->GetExcelID() == 0xFFFFFFFFu) return;
    const SPDItemPos& pos = item->GetConstCurPos();
    if (pos.byX >= kCells || pos.byY >= kCells) return;
    CIconLib* icons = CIconLib::GetIconLib();
    if (!CItemShapeLib::GetItemShapeLib() || !icons) return;
    const SItemShape* shape = nullptr;
    SIcon* icon = GetPDItemIcon(*item, &shape);
    if (!icon) return;
    if (testTexture && (!g_SysGobals.pUITexMng || !g_SysGobals.pUITexMng->GetTexture(icon->GetTextureID()))) return;
    grid->DelItem(pos.byX, pos.byY);
    grid->SetItem(icon->GetTextureID(), 0, static_cast<int>(std::lround(icon->GetU())),
                  static_cast<int>(std::lround(icon->GetV())), static_cast<int>(std::lround(icon->GetW())),
                  static_cast<int>(std::lround(icon->GetH())), static_cast<DWORD>(item->GetKVID()), pos.byX, pos.byY, 0,
                  item->GetType());
    grid->SetItemGfxType(pos.byX, pos.byY, shape ? static_cast<int>(shape->GetBackIconID()) : 0);
    grid->SetInlayGamNumb(pos.byX, pos.byY, item->GetMaxStoneNun());
    if (item->GetType() == 7)
        grid->SetItemNumb(pos.byX, pos.byY, item->GetContain() - 1);
    else if (item->GetContain() > 1)
        grid->SetItemNumb(pos.byX, pos.byY, item->GetContain());
    UI_ITEM_TOOTIPS_DESC desc;
    if (BuildItemTooltip(item, &desc, 0, 0, nullptr)) grid->SetItemTootips(pos.byX, pos.byY, desc);
}

void CDepotDlg::RefreshGrid()
{
    CUICtrlGrid* grid = Grid();
    if (!grid) return;
    grid->DelAll();
    CPlayerData* data = CPlayerData::GetPlayerData();
    CPointerArray* list = data ? data->GetPDItemPanel(m_nPanel) : nullptr;
    if (!list || !CItemShapeLib::GetItemShapeLib()) return;
    const DWORD count = list->GetLength() < kDepotMaxItems ? list->GetLength() : kDepotMaxItems;
    for (DWORD i = 0; i < count; ++i)
    {
        if (!g_SysGobals.pUITexMng) return;
        DrawCell(static_cast<SPDItem*>(list->GetPointer(i)), 1);
    }
}

void CDepotDlg::RefreshCell(int panel, int x, int y)
{
    CUICtrlGrid* grid = Grid();
    if (!grid || panel != m_nPanel || x < 0 || y < 0 || x >= kCells || y >= kCells) return;
    grid->DelItem(x, y);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data) DrawCell(data->GetPDItem(panel, x, y), 0);
}

void CDepotDlg::ClealLogicData()
{
    if (CUICtrlGrid* grid = Grid()) grid->DelAll();
}

void CDepotDlg::FlushItemPositions()
{
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendUpdatePDItemPosMsgToServer();
}

int CDepotDlg::QuickStore(SPDItem* item, int sound)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!item || !data) return 0;
    if (!EX_IsCanStoreInDepot(item->GetExcelID()))
    {
        DepotRefuseItem();
        return 0;
    }
    CUICtrlGrid* grid = Grid();
    int height = 1, width = 1;
    item->GetCubage(height, width);
    int x = 0, y = 0;
    if (!grid || !grid->FindEmptyGrid(x, y, width, height)) return 0;
    if (data->PutPDItemTo(item, m_nPanel, static_cast<BYTE>(x), static_cast<BYTE>(y), nullptr, sound) != 0) return 0;
    data->SendUpdatePDItemPosMsgToServer();
    return 1;
}

void CDepotDlg::Render(LONG x, LONG y)
{
    if (CPlayerData* data = CPlayerData::GetPlayerData())
        if (CUICtrlLabel* money = DepotChild<CUICtrlLabel>(*this, kMoneyLabel, &CUIWndBase::IsLabel))
        {
            char16_t text[28] = {};
            FormatNumberWithCommas(static_cast<int64_t>(data->GetDepotMoney()), text);
            money->SetCaption(text);
        }
    CUIWndDialog::Render(x, y);
}

void CDepotDlg::KeyDown(int a, int b, int previous, int d)
{
    CUIWndDialog::KeyDown(a, b, previous, d);
    if (!m_pPageButton[0]) return;
    const int page =
        previous ? m_pPageButton[0]->GetLastActiveTab(m_nPage) : m_pPageButton[0]->GetNextActiveTab(m_nPage);
    if (page != -1) SwitchPage(page);
}

int CDepotDlg::PageOfControl(int child) const
{
    for (int page = 0; page < kPageCount; ++page)
        if (child == kFirstPageButton + page && m_pPageButton[page]) return page + 1;
    return 0;
}

void CDepotDlg::OnGridCell(int x, int y, int modifier)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CUICtrlGrid* grid = Grid();
    if (!data || !grid) return;
    if (SPDItem* held = data->GetMousePDItem())
    {
        if (!EX_IsCanStoreInDepot(held->GetExcelID()))
        {
            DepotRefuseItem();
            return;
        }
        int width = 24, height = 24;
        DepotMouseIconSize(width, height);
        int cx = x, cy = y;
        if (!grid->IsCanPutDownItem(cx, cy, width / 24, height / 24))
        {
            DepotRefuseSound();
            return;
        }
        if (cx == -1 && cy == -1)
        {
            grid->CancelSelect();
            data->PutPDItemTo(held, m_nPanel, static_cast<BYTE>(x), static_cast<BYTE>(y), nullptr, 1);
            return;
        }
        SPDItem* covered = data->GetPDItem(m_nPanel, cx, cy);
        if (!modifier)
        {
            grid->CancelSelect();
            data->PutPDItemTo(held, m_nPanel, static_cast<BYTE>(x), static_cast<BYTE>(y), covered, 1);
        }
        else if (covered)
            data->UniteItem(held, covered, 1);
        return;
    }
    SPDItem* item = DepotItemAt(grid, m_nPanel, x, y);
    if (!item) return;
    if (!modifier)
        data->TakeupPDItem(item, 1);
    else if (item->IsItemCanSplit() && item->GetContain() > 2)
    {
        if (CInputNumDlg* input = CInputNumDlg::GetInstance()) input->OpenSplit(item);
    }
    else
        data->SetRollMessage(0x1FFF, Quillet_GetStringW(kDepotSplitText), 0, -1, nullptr, 0);
}

void CDepotDlg::OnGridOtherClick(int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || data->GetMousePDItem()) return;
    SPDItem* item = DepotItemAt(Grid(), m_nPanel, x, y);
    CNUIItem* bag = CNUIItem::GetInstance();
    if (!item || !bag) return;
    bag->PutItemToFreeCell(item, 1);
    if (!bag->IsShown()) bag->ShowWindow(1);
}

void CDepotDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (const int page = PageOfControl(child); page && kDepotPanels[page - 1] != m_nPanel)
    {
        SwitchPage(page);
        return;
    }
    CPlayerData* data = CPlayerData::GetPlayerData();
    const bool emptyHand = !data || !data->GetMousePDItem();
    const DWORD now = GetTickCount();
    CUICtrlGrid* grid = Grid();
    int cx = 0, cy = 0;
    if (child == kGridChild && grid)
    {
        cx = x - grid->GetX();
        cy = y - grid->GetY();
        int width = 24, height = 24;
        DepotMouseIconSize(width, height);
        grid->WindowToGrid(cx, cy, width, height);
    }
    if (button != 1)
    {
        if (now - m_dwLastOtherClick <= 500) return;
        m_dwLastOtherClick = now;
        if (child == kGridChild && emptyHand) OnGridOtherClick(cx, cy);
        return;
    }
    switch (child)
    {
        case 0:
            ShowWindow(0);
            break;
        case kPinButton:
            if (emptyHand)
                if (CUISettingPWDStoragePinDlg* pin = CUISettingPWDStoragePinDlg::GetInstance()) pin->ShowWindow(1);
            break;
        case kMoneyButton:
            if (emptyHand && data)
                if (CInputNumDlg* input = CInputNumDlg::GetInstance())
                    input->Open(Quillet_GetStringW(1806), 1, 1, data->GetDepotMoney(), CInputNumDlg::PURPOSE_DEPOT_OUT);
            break;
        case kSortButton:
            if (emptyHand && now - m_dwLastSort > 1000)
            {
                SYS_Message(kDepotSortRequest, static_cast<WORD>(m_nPanel), 0xFFFF, 0xFFFF, nullptr, 0);
                m_dwLastSort = now;
            }
            break;
        case kGridChild:
            if (now - m_dwLastGridClick <= 500) return;
            m_dwLastGridClick = now;
            {
                CKBManager* keys = GetAppKBMng();
                OnGridCell(cx, cy, keys && keys->IsKeyDown(16) ? 1 : 0);
            }
            break;
        default:
            break;
    }
}
