#include "client/items/bag/NUIItem.h"

#include <cmath>
#include <cstring>
#include <new>

#include "base/records/StoreBoxRecords.h"
#include "base/tables/ExcelTableMng.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/UIEffectMng.h"
#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/items/KVFunc_StoreBox.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/TextureMng.h"
#include "win32/clock.h"

namespace
{
CNUIItem* g_pNUIItem = nullptr;
DWORD g_dwBagClickStamp = 0;

constexpr int kBagClose = 6;
constexpr int kBagButton9 = 9;
constexpr int kBagGrid = 12;
constexpr int kBagGrid13 = 13;
constexpr int kBagMoney = 14;
constexpr int kBagLabel15 = 15;
constexpr int kBagMoneyButton = 16;
constexpr int kBagCompound = 17;
constexpr int kBagHorse = 18;
constexpr int kBagSort = 21;
constexpr int kBagMoneyPoint = 27;
constexpr int kBagLabel28 = 28;
constexpr int kBagExtend = 29;
constexpr int kBagColumns = 10;
constexpr int kBagRows = 6;
constexpr int kBagMaxItems = 60;
constexpr WORD kSortRequest = 4367;
constexpr WORD kStoreBoxRequest = 4561;
constexpr WORD kGhostItemRequest = 4373;
constexpr DWORD kGreyMask = 0xFF4F4F4Fu;
constexpr DWORD kMoneyColour = 0xFF00FF00u;
// Tab order: controls and panels.
constexpr int kTabControls[CNUIItem::kTabCount] = {22, 23, 24, 25, 19};
constexpr int kTabPanels[CNUIItem::kTabCount] = {1, 16, 17, 18, 2};
constexpr uint32_t kBagGfx[] = {106, 107, 108};

template <class T>
T* BagChild(CUIWndDialog& dlg, int id, int (CUIWndBase::*is)() const)
{
    CUIWndBase* child = dlg.GetChild(id);
    return child && (child->*is)() ? static_cast<T*>(child) : nullptr;
}

template <class T>
bool DlgShown(T* dlg)
{
    return dlg && dlg->IsShown();
}
}  // namespace

CNUIItem::CNUIItem()
{
    g_pNUIItem = this;
}

CNUIItem::~CNUIItem()
{
    if (g_pNUIItem == this) g_pNUIItem = nullptr;
}

CNUIItem* CNUIItem::GetInstance()
{
    return g_pNUIItem;
}

float CNUIItem::GameSeconds()
{
    return static_cast<float>(GetTickCount()) / 1000.0f;
}

int CNUIItem::Create()
{
    if (m_bCreatedDlg) return 1;
    if (!InitUIWindow("NUI_ITEM")) return 0;
    m_bCreatedDlg = 1;
    LONG x = 0, y = 0;
    GetWindowPosition(x, y);
    if (x == 0 || y == 0) SetWindowPosition(410, 222);
    SetScreenMoveRange();

    m_pCloseButton = BagChild<CUICtrlButton>(*this, kBagClose, &CUIWndBase::IsButton);
    m_pButton9 = BagChild<CUICtrlButton>(*this, kBagButton9, &CUIWndBase::IsButton);
    m_pGrid = BagChild<CUICtrlGrid>(*this, kBagGrid, &CUIWndBase::IsGrid);
    m_pMoneyLabel = BagChild<CUICtrlLabel>(*this, kBagMoney, &CUIWndBase::IsLabel);
    m_pLabel15 = BagChild<CUICtrlLabel>(*this, kBagLabel15, &CUIWndBase::IsLabel);
    m_pMoneyPointLabel = BagChild<CUICtrlLabel>(*this, kBagMoneyPoint, &CUIWndBase::IsLabel);
    m_pLabel28 = BagChild<CUICtrlLabel>(*this, kBagLabel28, &CUIWndBase::IsLabel);
    m_pMoneyButton = BagChild<CUICtrlButton>(*this, kBagMoneyButton, &CUIWndBase::IsButton);
    m_pHorseBagButton = BagChild<CUICtrlButton>(*this, kBagHorse, &CUIWndBase::IsButton);
    m_pCompoundButton = BagChild<CUICtrlButton>(*this, kBagCompound, &CUIWndBase::IsButton);
    m_pExtendButton = BagChild<CUICtrlButton>(*this, kBagExtend, &CUIWndBase::IsButton);
    for (int tab = 0; tab < kTabCount; ++tab)
    {
        m_pTabs[tab] = BagChild<CUICtrlRadioButton>(*this, kTabControls[tab], &CUIWndBase::IsRadioButton);
        if (!m_pTabs[tab]) continue;
        m_pTabs[tab]->SetTab(tab);
        m_pTabs[tab]->SetCaptionColor(0xFF000000u, 0);
        if (tab > 0 && m_pTabs[tab - 1]) m_pTabs[tab - 1]->AddChild(m_pTabs[tab]);
    }
    if (m_pTabs[kSpecialTab]) m_pTabs[kSpecialTab]->SetCaption(Quillet_GetStringW(3710));
    if (m_pTabs[0])
    {
        for (int tab = 1; tab <= 3; ++tab) m_pTabs[0]->ShowTab(tab, 0);
        m_pTabs[0]->ActiveTab(0);
    }
    if (m_pGrid)
    {
        // Every cell of the field is shown, not only the first.
        m_pGrid->SetGridSize(kBagColumns, kBagRows);
        m_pGrid->SetGridTotal(kBagColumns, kBagRows);
        m_pGrid->SetPanel(1);
    }
    if (CUICtrlGrid* grid13 = BagChild<CUICtrlGrid>(*this, kBagGrid13, &CUIWndBase::IsGrid)) grid13->ShowWindow(0);
    if (m_pExtendButton)
    {
        m_pExtendButton->ShowWindow(0);
        m_pExtendButton->SetTootips(CaptionText(kCaptionExtendBag, u"扩展背包"));
    }
    for (CUICtrlLabel* label : {m_pMoneyLabel, m_pMoneyPointLabel})
    {
        if (!label) continue;
        label->SetCaptionStyle(2);
        label->SetTextColor(kMoneyColour);
    }
    if (m_pLabel15) m_pLabel15->SetCaption(Quillet_GetStringW(2206));
    if (m_pLabel28) m_pLabel28->SetCaption(CaptionText(kCaptionPoints, u"点"));
    if (m_pMoneyButton) m_pMoneyButton->SetTootips(Quillet_GetStringW(18239));
    if (m_pCompoundButton) m_pCompoundButton->SetTootips(Quillet_GetStringW(18240));
    if (m_pHorseBagButton) m_pHorseBagButton->SetTootips(Quillet_GetStringW(3711));
    if (CUICtrlButton* sort = BagChild<CUICtrlButton>(*this, kBagSort, &CUIWndBase::IsButton))
        sort->SetTootips(Quillet_GetStringW(31767));
    return 1;
}

void CNUIItem::RefreshPageTabs()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !m_pTabs[0]) return;
    const int bags = data->GetNumBagInHand();
    for (int tab = 1; tab <= 3; ++tab) m_pTabs[0]->ShowTab(tab, bags >= tab + 1 ? 1 : 0);
    if (m_pExtendButton) m_pExtendButton->ShowWindow(bags >= 5 ? 1 : 0);
}

void CNUIItem::ShowWindow(int show)
{
    if (!m_bCreatedDlg) return;
    RefreshPageTabs();
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (show)
    {
        if (gfx)
        {
            gfx->QueryGfx(kBagGfx, 3);
            gfx->QueryGfx(65, 92);
        }
    }
    else
    {
        if (CNUIShellDlg::GetShellDlg())
        {
            CNpcTradeDlg* shop = CNUIShellDlg::GetShellDlg()->GetCurNpcTradeWnd();
            if (DlgShown(shop))
            {
                m_bClosedByBag = 1;
                shop->EndTrading();
            }
            if (DlgShown(CDepotDlg::GetInstance()))
            {
                m_bClosedByBag = 1;
                if (data) data->SendUpdatePDItemPosMsgToServer();
            }
            if (DlgShown(CPlayerTradeDlg::GetInstance()))
            {
                m_bClosedByBag = 1;
                SendTradeCancelMsg();
            }
        }
        if (data)
            for (int panel : {1, 16, 17, 18, 32}) data->ClosePanel(panel);
        if (CNUIItemEx* ex = CNUIItemEx::GetInstance()) ex->ShowWindow(0);
        if (data) data->ClosePanel(2);
        if (gfx)
        {
            gfx->ReleaseGfx(kBagGfx, 3);
            gfx->ReleaseGfx(65, 92);
        }
    }
    CUIWndDialog::ShowWindow(show);
    if (show) RefreshAll(m_nTooltipMode);
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(2, show ? 0 : 1);
}

void CNUIItem::OpenAt(int x, int y, int show, int tooltipMode)
{
    if (show)
    {
        if (CPlayerData* data = CPlayerData::GetPlayerData())
            for (int panel : {1, 16, 17, 18, 2}) data->OpenPanel(panel);
        SetWindowPosition(x, y);
        ShowWindow(1);
    }
    else if (m_bClosedByBag)
    {
        if (CPlayerData* data = CPlayerData::GetPlayerData())
        {
            data->ClosePanel(1);
            data->ClosePanel(2);
        }
        CUIWndDialog::ShowWindow(0);
        m_bClosedByBag = 0;
    }
    RefreshAll(tooltipMode);
}

void CNUIItem::HodKeyLogic()
{
    if (IsShown()) return;
    RefreshAll(0);
    if (CPlayerData* data = CPlayerData::GetPlayerData())
        for (int panel : {1, 16, 17, 18}) data->OpenPanel(panel);
    ShowWindow(1);
}

void CNUIItem::Render(LONG x, LONG y)
{
    if (CPlayerData* data = CPlayerData::GetPlayerData())
    {
        char16_t text[28] = {};
        const auto money = static_cast<uint32_t>(data->GetMoney());
        if (money != m_dwLastMoney && m_pMoneyLabel)
        {
            FormatNumberWithCommas(static_cast<int64_t>(money), text);
            m_pMoneyLabel->SetCaption(text);
            m_dwLastMoney = money;
        }
        const auto points = static_cast<uint32_t>(data->GetMoneyPoint());
        if (points != m_dwLastMoneyPoint && m_pMoneyPointLabel)
        {
            FormatNumberWithCommas(static_cast<int64_t>(points), text);
            m_pMoneyPointLabel->SetCaption(text);
            m_dwLastMoneyPoint = points;
        }
        const int bags = data->GetNumBagInHand();
        if (m_pTabs[0])
            for (int tab = 1; tab <= 3; ++tab)
                if (m_pTabs[tab] && !m_pTabs[tab]->IsRender() && bags >= tab + 1) m_pTabs[0]->ShowTab(tab, 1);
        if (m_pExtendButton && (bags >= 5) != (m_pExtendButton->IsRender() != 0))
            m_pExtendButton->ShowWindow(bags >= 5 ? 1 : 0);
    }
    if (m_dwEffect && m_fEffectTime > 0.0f)
    {
        m_fEffectTime -= GetClockDisplayElapsedTime();
        if (CUIEffectMng* effects = CUIEffectMng::GetCurrent())
        {
            LONG sx = 0, sy = 0;
            GetScreenPosition(sx, sy);
            effects->RenderEffect(this, m_dwEffect, sx + static_cast<int>(Width() / 2),
                                  sy + static_cast<int>(GetWindowHeight() / 3), static_cast<int>(Width()),
                                  static_cast<int>(GetWindowHeight()), 8.0f, 8.0f);
        }
    }
    CUIWndDialog::Render(x, y);
}

int CNUIItem::IsGreyItem(SPDItem* item) const
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (item->GetType() == 1 && data)
    {
        for (const SPDItemSingleUseState& state : data->GetDrugUseStateList())
        {
            const bool match = state.nByGroup == 0 ? state.dwExcelID == item->GetExcelID()
                                                   : static_cast<int32_t>(state.dwGroupID) == item->GetSuitID();
            if (match && (state.nState == 1 || state.nState == 2)) return 1;
        }
    }
    if (item->GetTrueItemType() == 1 && (item->GetSuitID() == 3 || item->GetSuitID() == 4) && item->GetWear() == 0)
        return 1;
    if (item->IsItemSkill() && !item->IsCanUse()) return 1;
    return 0;
}

void CNUIItem::SetActiveItemFrame(CUICtrlGrid* grid, const SPDItem* item, DWORD iconWidth, DWORD iconHeight)
{
    if (!grid || !item || !item->IsAmulet() || !item->IsActive()) return;
    const SPDItemPos& pos = item->GetConstCurPos();
    DWORD frame = 0;  // no frame for other sizes
    if (iconWidth == 24 && (iconHeight == 24 || iconHeight == 48 || iconHeight == 72))
        frame = iconHeight == 24 ? 108 : iconHeight == 48 ? 107 : 106;
    const GridPropDesc* cell = grid->GetGridInfo(pos.byX, pos.byY);
    grid->SetItemGfx(pos.byX, pos.byY, frame, cell ? cell->BackGfx.dwGfxID : 0);
}

// Steps 1 to 7 of the redraw for one item; `stopped` is set when its icon has no texture.
void CNUIItem::DrawItem(SPDItem* item, int& stopped)
{
    if (!m_pGrid || !item) return;
    const SPDItemPos& pos = item->GetConstCurPos();
    const SItemShape* shape = nullptr;
    SIcon* icon = GetPDItemIcon(*item, &shape);
    CTextureMng* textures = g_SysGobals.pUITexMng;
    if (!icon || !textures || !textures->GetItem(icon->GetTextureID()))
    {
        stopped = 1;
        return;
    }
    const int w = static_cast<int>(std::lround(icon->GetW()));
    const int h = static_cast<int>(std::lround(icon->GetH()));
    m_pGrid->SetItem(icon->GetTextureID(), 0, static_cast<int>(std::lround(icon->GetU())),
                     static_cast<int>(std::lround(icon->GetV())), w, h, static_cast<DWORD>(item->GetKVID()), pos.byX,
                     pos.byY, 0, 0);
    m_pGrid->SetItemGfxType(pos.byX, pos.byY, shape ? static_cast<int>(shape->GetBackIconID()) : 0);
    SetActiveItemFrame(m_pGrid, item, static_cast<DWORD>(w), static_cast<DWORD>(h));
    m_pGrid->SetInlayGamNumb(pos.byX, pos.byY, item->GetMaxStoneNun());
    if (item->GetType() == 7)
        m_pGrid->SetItemNumb(pos.byX, pos.byY, item->GetContain() - 1);
    else if (item->GetContain() > 1)
        m_pGrid->SetItemNumb(pos.byX, pos.byY, item->GetContain());
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(item, &desc, m_nTooltipMode, 0, nullptr);
    m_pGrid->SetItemTootips(pos.byX, pos.byY, desc);
    m_pGrid->SetItemEffectColor(pos.byX, pos.byY, IsGreyItem(item) ? kGreyMask : 0);
}

void CNUIItem::RefreshAll(int tooltipMode)
{
    if (!m_bCreatedDlg) return;
    m_nTooltipMode = tooltipMode;
    if (!IsShown() || !m_pGrid) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    m_pGrid->DelAll();
    CPointerArray* list = data->GetPDItemPanel(m_nCurPanel);
    const DWORD slots = list ? list->GetLength() : 0;
    int taken = 0;
    for (DWORD i = 0; i < slots && taken < kBagMaxItems; ++i)
    {
        auto* item = static_cast<SPDItem*>(list->GetPointer(i));
        if (!item) continue;
        ++taken;
        if (!item->IsValid() || item->GetConstCurPos().byX >= kBagColumns) continue;
        int stopped = 0;
        DrawItem(item, stopped);
        if (stopped) return;
    }
    RefreshCompoundButton();
}

void CNUIItem::RefreshCell(int panel, int x, int y, int)
{
    if (!m_bCreatedDlg || !IsShown() || !m_pGrid) return;
    if (x < 0 || y < 0 || x >= kBagColumns || y >= kBagRows || panel != m_nCurPanel) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    m_pGrid->DelItem(x, y);
    SPDItem* item = data->GetPDItem(panel, x, y);
    if (item && item->IsValid() && item->GetConstCurPos().byX < kBagColumns)
    {
        int stopped = 0;
        DrawItem(item, stopped);
        return;
    }
    if (panel == 2) RefreshCompoundButton();
}

void CNUIItem::RefreshCurPage()
{
    SwitchPage(m_nCurTab == kSpecialTab ? 0 : m_nCurTab);
}

void CNUIItem::RefreshTabPage()
{
    SwitchPage(kSpecialTab);
}

void CNUIItem::SwitchPage(int tab)
{
    if (!m_pTabs[0] || !m_pTabs[0]->ActiveTab(tab)) return;
    CUICtrlRadioButton* active = m_pTabs[0]->GetActiveButton();
    if (!active)
    {
        active = m_pTabs[0]->GetHead();
        active->ActiveTab(active->GetTab());
    }
    const int activeTab = active->GetTab();
    m_nCurTab = activeTab >= 0 && activeTab < kTabCount ? activeTab : 0;
    m_nCurPanel = kTabPanels[m_nCurTab];
    if (m_pGrid) m_pGrid->SetPanel(m_nCurPanel);
    RefreshAll(m_nTooltipMode);
}

void CNUIItem::KeyDown(int a, int b, int c, int d)
{
    CUIWndDialog::KeyDown(a, b, c, d);
    if (!m_pTabs[0]) return;
    PlaySoundInUI(574, 0, SORREL_PLAYMODE_ONCE);
    SwitchPage(c ? m_pTabs[0]->GetLastActiveTab(m_nCurTab) : m_pTabs[0]->GetNextActiveTab(m_nCurTab));
}

int CNUIItem::TabOfControl(int control) const
{
    for (int tab = 0; tab < kTabCount; ++tab)
        if (kTabControls[tab] == control) return tab;
    return -1;
}

void CNUIItem::SortPage()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || data->GetMousePDItem()) return;
    const DWORD now = GetTickCount();
    if (now - m_dwLastSortTime <= 1000) return;
    SYS_Message(kSortRequest, static_cast<WORD>(m_nCurPanel), 0xFFFF, 0xFFFF, nullptr, 0);
    m_bSortFlag = 0;
    m_dwLastSortTime = now;
}

void CNUIItem::OpenMoneyInput()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CInputNumDlg* input = CInputNumDlg::GetInstance();
    if (!data || data->GetMousePDItem()) return;
    const int64_t money = data->GetMoney();
    if (DlgShown(CDepotDlg::GetInstance()))
    {
        if (input) input->Open(Quillet_GetStringW(30692), 0, 1, money, CInputNumDlg::PURPOSE_DEPOT_IN);
        return;
    }
    const bool busy = DlgShown(CPlayerTradeDlg::GetInstance()) || DlgShown(CNpcTradeDlg::GetInstance()) ||
                      DlgShown(CNpcTradeBlacksmithDlg::GetInstance()) || DlgShown(CStallPrepareDlg::GetInstance()) ||
                      DlgShown(CStallBuyItemsDlg::GetInstance());
    if (!busy)
    {
        if (input) input->Open(Quillet_GetStringW(30694), 0, 0, money, CInputNumDlg::PURPOSE_MONEY);
        return;
    }
    ShowMsgBallText(Quillet_GetStringW(30693), 0, -1);
}

void CNUIItem::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const DWORD now = GetTickCount();
    if (now - g_dwBagClickStamp < 500) return;
    g_dwBagClickStamp = now;
    if (!m_bCreatedDlg) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    const bool holding = data && data->GetMousePDItem();
    const int child = GetActiveChildWndIndex();
    const int tab = TabOfControl(child);
    if (tab >= 0)
    {
        if (kTabPanels[tab] != m_nCurPanel) SwitchPage(tab);
        return;
    }
    switch (child)
    {
        case kBagSort:
            SortPage();
            break;
        case kBagMoneyButton:
            if (button == 1) OpenMoneyInput();
            break;
        case kBagCompound:
            if (!holding && CNUIShellDlg::GetShellDlg())
                if (CNUICompoundDlg* compound = CNUICompoundDlg::GetInstance())
                    compound->ShowWindow(compound->IsShown() ? 0 : 1);
            break;
        case kBagHorse:
            if (!holding)
                if (CNUIHorsePack* horse = CNUIHorsePack::GetInstance()) horse->ShowWindow(horse->IsShown() ? 0 : 1);
            break;
        case kBagClose:
            ShowWindow(0);
            break;
        case kBagExtend:
            if (CNUIItemEx* ex = CNUIItemEx::GetInstance()) ex->ShowWindow(ex->IsShown() ? 0 : 1);
            break;
        case kBagGrid:
        {
            LONG sx = 0, sy = 0;
            GetScreenPosition(sx, sy);
            OnGridClick(button, static_cast<int>(sx + x), static_cast<int>(sy + y));
            break;
        }
        default:
            break;  // button 9
    }
}

void CNUIItem::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* held = data ? data->GetMousePDItem() : nullptr;
    if (m_bCreatedDlg && data && !held)
    {
        MarkRepairCursorItem(ItemUnderMouse(x, y));
        return;
    }
    if (!m_bCreatedDlg || !held || held->GetType() < 0 || held->GetType() > 39) return;
    const int child = GetActiveChildWndIndex();
    const int tab = TabOfControl(child);
    if (tab >= 0)
    {
        if (kTabPanels[tab] == m_nCurPanel) return;
        if (m_pGrid) m_pGrid->CancelSelect();
        SwitchPage(tab);
    }
    else if (child == kBagGrid)
    {
        if (!held->IsSpecialItem() && m_nCurTab == kSpecialTab)
            SwitchPage(0);
        else if (held->IsSpecialItem() && m_nCurTab != kSpecialTab)
            SwitchPage(kSpecialTab);
    }
}

void CNUIItem::MouseOut()
{
    CUIWndDialog::MouseOut();
    if (GetCursorCommand() == 343) SetRepairCursorMark(0);
}

SPDItem* CNUIItem::ItemUnderMouse(LONG x, LONG y)
{
    return GetActiveChildWndIndex() == kBagGrid ? GetGridItemAt(m_pGrid, m_nCurPanel, x, y) : nullptr;
}

int CNUIItem::TryPutOnPage(int tab, SPDItem* item, int width, int height, int send)
{
    SwitchPage(tab);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_pGrid || !data || m_nCurTab != tab) return 0;
    int column = 0, row = 0;
    if (!m_pGrid->FindEmptyGrid(column, row, width, height)) return 0;
    if (data->PutPDItemTo(item, m_nCurPanel, static_cast<BYTE>(column), static_cast<BYTE>(row), nullptr, send) != 0)
        return 0;
    data->SendUpdatePDItemPosMsgToServer();
    return 1;
}

int CNUIItem::PutItemToFreeCell(SPDItem* item, int send)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!item || !data || !m_bCreatedDlg) return 0;
    int height = 1, width = 1;
    item->GetCubage(height, width);
    const int savedTab = m_nCurTab;
    if (item->IsSpecialItem())
    {
        if (TryPutOnPage(kSpecialTab, item, width, height, send)) return 1;
    }
    else
    {
        if (m_nCurTab != kSpecialTab && TryPutOnPage(m_nCurTab, item, width, height, send)) return 1;
        const int bags = data->GetNumBagInHand();
        for (int tab = 0; tab < bags && tab < kSpecialTab; ++tab)
            if (tab != savedTab && TryPutOnPage(tab, item, width, height, send)) return 1;
    }
    SwitchPage(savedTab);
    return 0;
}

SPDItem* CNUIItem::GetItemAtScreenPos(int x, int y, int panel)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bCreatedDlg || !m_pGrid || !data) return nullptr;
    LONG gx = 0, gy = 0;
    m_pGrid->GetScreenPosition(gx, gy);
    gx = x - gx;
    gy = y - gy;
    if (gx < 0 || gy < 0) return nullptr;
    const int column = static_cast<int>(gx) / 24;
    const int row = static_cast<int>(gy) / 24;
    if (column >= kBagColumns || row >= kBagRows) return nullptr;
    const GridPropDesc* cell = m_pGrid->GetGridInfo(column, row);
    if (!cell || !cell->IsUsed()) return nullptr;
    return data->GetPDItem(panel, cell->nColumn, cell->nRow);
}

void CNUIItem::UseStoreBox(SPDItem* box)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!box || !data) return;
    CNUITreasureBoxDlg* treasure = CNUITreasureBoxDlg::GetInstance();
    auto refuse = [treasure](int code)
    {
        uint16_t notice[4] = {13793, 0, static_cast<uint16_t>(code), 0};  // p2 is the reason
        if (treasure) treasure->OpenBox(notice);
    };
    if (treasure && treasure->IsOpening())
    {
        refuse(15);
        return;
    }
    CChecker* checker = CChecker::GetChecker();
    if (!checker || !checker->GetCurrentPlayer())
    {
        refuse(26);
        return;
    }
    DWORD id = 0, key = 0, uniKey1 = 0, uniKey2 = 0;
    WORD row = 0, uniRow1 = 0, uniRow2 = 0;
    GetKeyOrStoreBoxByItemId(box->GetExcelID(), id, key, uniKey1, uniKey2, row, uniRow1, uniRow2);
    const DWORD keys[3] = {key, uniKey1, uniKey2};
    const WORD counts[3] = {row, uniRow1, uniRow2};
    SPDItem keyItem;
    int keyPanel = -1;
    WORD keyCount = 0;
    for (int i = 0; i < 3 && keyPanel < 0; ++i)
    {
        if (keys[i] == 0 || keys[i] == 0xFFFFFFFFu) continue;
        keyPanel = data->GetItemPanelByExcelId(keys[i], keyItem);
        keyCount = counts[i];
    }
    if (keyPanel < 0)
    {
        refuse(1);
        return;
    }
    // The box's level and its row in "StoreBox"; a box the table does not list sends -1 and
    // 0xFFFF.
    DWORD level = 0, bind = 0;
    WORD propRow = 0;
    if (!GetStoreBoxPropById(box->GetExcelID(), level, bind, propRow))
    {
        level = 0xFFFFFFFFu;
        propRow = 0xFFFF;
    }
    int target = -1;
    const int bags = data->GetNumBagInHand();
    static constexpr int kBoxPanels[] = {1, 16, 17, 18};
    for (int i = 0; i < 4 && i < bags && target < 0; ++i)
        if (data->ComputeCanPutPDItemInPanel(kBoxPanels[i], 2, 4)) target = kBoxPanels[i];
    if (target < 0)
    {
        refuse(14);
        return;
    }
    if (treasure) treasure->SetOpening(1, box->GetExcelID());
    CTOS_CStoreBox record;
    record.dwValue[0] = box->GetExcelID();
    record.dwValue[1] = static_cast<DWORD>(box->GetKVID());
    record.dwValue[2] = level;
    record.dwValue[3] = keyItem.GetExcelID();
    record.dwValue[4] = static_cast<DWORD>(keyItem.GetKVID());
    record.wValue[0] = static_cast<WORD>(target);
    record.wValue[1] = propRow;
    record.wValue[2] = keyCount;
    record.wValue[3] = static_cast<WORD>(box->GetConstCurPos().nPanel);
    record.wValue[4] = static_cast<WORD>(keyPanel);
    char bytes[512] = {};
    const int length = record.SaveToBuffer(bytes, sizeof bytes);
    if (length > 0) SYS_Message(kStoreBoxRequest, 0xFFFF, 0xFFFF, 0xFFFF, bytes, static_cast<WORD>(length));
}

void CNUIItem::OnNotice(int id, int p1, int p2, int, const void*)
{
    if (!m_bCreatedDlg) Create();
    if (id != 13516 || p1 == 1) return;
    static constexpr uint32_t kInlayResultTexts[3] = {26580, 26585, 26582};
    if (p2 >= 1 && p2 <= 3) ShowMsgBallText(Quillet_GetStringW(kInlayResultTexts[p2 - 1]), 0, -1);
}

int CNUIItem::IsInUseDelay() const
{
    const float since = GameSeconds() - m_fLastUseTime;
    return since >= 0.0f && since < 3.0f ? 1 : 0;
}

void CNUIItem::RefreshHorseBagButton()
{
    if (!m_pHorseBagButton) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* ride = data ? data->GetPDItem(3, 9, 0) : nullptr;
    // The player owns a horse while the mount's equipment slot holds one.
    const bool enabled = data && data->IsHaveItemInEquip(9) && ride && ride->GetWear() >= 1;
    if (!enabled)
        if (CNUIHorsePack* horse = CNUIHorsePack::GetInstance(); horse && horse->IsShown()) horse->ShowWindow(0);
    m_pHorseBagButton->DisableWindow(enabled ? 0 : 1);
}

void CNUIItem::RefreshCompoundButton()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (m_pCompoundButton) m_pCompoundButton->DisableWindow(data && data->GetNumbCompoundItem() > 0 ? 0 : 1);
}

int CNUIItem::TryInlayGem(SPDItem* equip, SPDItem* gem)
{
    if (!equip || !gem) return 0;
    if (gem->GetType() != 3 && gem->GetType() != 19) return 0;
    if (equip->GetType() < 9 || equip->GetType() > 23) return 0;
    const DWORD gemID = gem->GetExcelID();
    const DWORD equipID = equip->GetExcelID();
    if (IsScrollItem(equipID) ? !IsStampItem(gemID) : IsStampItem(gemID)) return 0;
    if (IsFuWenItem(gemID) || FuMoShu(gemID)) return 0;
    if (gemID == 431744 || gemID == 431763)
    {
        // A table that was never loaded counts as missing.
        int allowed = -1;
        const CExcelTableMng* limits = GetExcelTextTableFromType(ETT_HAVE_BESET_LIMIT, nullptr);
        if (limits && limits->IsLoaded())
        {
            allowed = 0;
            GetExcelTextTableDataInt(ETT_HAVE_BESET_LIMIT, equipID, 0, &allowed);
        }
        if (allowed < 0)
        {
            ShowMsgBallText(CaptionText(kCaptionNoInlayTable, u"没有镶嵌限制表"), 0, -1);
            return -5;
        }
        if (!allowed)
        {
            ShowMsgBallText(CaptionText(kCaptionGemNotForEquip, u"宝石不能镶嵌到该装备"), 0, -1);
            return 0;
        }
    }
    const int sockets = equip->GetMaxStoneNun();
    int free = -1;
    for (int i = 0; i < sockets && i < SPDItem::MAX_INLAID; ++i)
    {
        const SPDItem* inlaid = equip->GetInlaidItem(i);
        if (!inlaid || !inlaid->IsValid())
        {
            free = i;
            break;
        }
    }
    if (free < 0) return 0;
    m_pInlayEquip = equip;
    m_pInlayGem = gem;
    if (CUICore* core = CUICore::GetUICore()) core->SetPickItemWnd(nullptr);
    const bool bindsEquip =
        IsItemIdUnbound(static_cast<int32_t>(equipID), 0) && !IsItemIdUnbound(static_cast<int32_t>(gemID), 0);
    const char16_t* text = bindsEquip ? CaptionText(kCaptionInlayBinds, u"非绑定物品变成绑定物品，是否确定镶嵌")
                                      : Quillet_GetStringW(26584);
    if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
        boxes->MessageBoxA(this, 0, this, text, nullptr, 0);
    return 1;
}

void CNUIItem::OnMessageBoxOK(CUICtrlMessageBox*)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && m_pInlayEquip && m_pInlayGem)
    {
        data->SendInlayStoneToServer(m_pInlayEquip, m_pInlayGem);
        data->PlayItemSound(m_pInlayGem);
    }
    m_pInlayEquip = m_pInlayGem = nullptr;
}

void CNUIItem::OnMessageBoxCancel(CUICtrlMessageBox*)
{
    m_pInlayEquip = m_pInlayGem = nullptr;
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->UINotice(2, 0, 0, 0);
}

void CNUIItem::SendUseGhostItem(DWORD kvid)
{
    const uint32_t body = kvid;
    SYS_Message(kGhostItemRequest, 0xFFFF, 0xFFFF, 0xFFFF, &body, sizeof body);
}
