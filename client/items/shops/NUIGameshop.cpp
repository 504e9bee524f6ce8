#include "client/items/shops/NUIGameshop.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/shops/NUIChangeGold.h"
#include "client/items/shops/NUIListConfirm.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/clock.h"

namespace
{
CNUIGameshop* g_pGameshop = nullptr;

constexpr int kShopTabIDs[CNUIGameshop::kPageCount] = {18, 19, 20, 14, 15, 16, 17, 21, 22};
constexpr int kShopTabGroup[CNUIGameshop::kPageCount] = {1, 1, 1, 0, 0, 0, 0, 1, 1};
constexpr int kShopListBar = 61;
constexpr int kShopOldBar = 60;
constexpr int kShopOldLabel = 62;
constexpr int kShopBalance0 = 43;
constexpr int kShopBalance1 = 42;
constexpr int kShopTotal0 = 44;
constexpr int kShopTotal1 = 41;
constexpr int kShopCheckout = 34;
constexpr int kShopReset = 35;
constexpr int kShopClose = 36;
constexpr int kShopGold = 101;
constexpr int kShopHidden = 25;
constexpr int kShopBadgeFirst = 83;
constexpr int kShopBadgeLast = 100;
constexpr int kShopSystemSlot = 20;
constexpr DWORD kShopNameColor = 0xFFE7CD7Eu;
constexpr DWORD kShopListColor = 0xFFB7B7B7u;

// Controls of a goods row.
enum EShopRow
{
    kShopRowQuantity = 0,
    kShopRowMinus = 1,
    kShopRowPlus = 2,
    kShopRowPrice0 = 3,
    kShopRowPrice1 = 4,
    kShopRowOwned = 5,
    kShopRowCost = 6,
    kShopRowName = 7,
    kShopRowPay0 = 8,
    kShopRowPay1 = 9,
    kShopRowPicture = 10,
    kShopRowItemFrame = 11,
    kShopRowItemGrid = 12,
    kShopRowList0 = 20,
    kShopRowList1 = 21,
    kShopRowReduced0 = 22,
    kShopRowReduced1 = 23,
    kShopRowStrike0 = 24,
    kShopRowStrike1 = 25,
    kShopRowBadge0 = 26,
    kShopRowBadge1 = 27,
};

bool ShopChildIs(CUIWndDialog* dlg, int number, bool (*test)(CUIWndBase*))
{
    CUIWndBase* child = dlg ? dlg->GetChild(number) : nullptr;
    return child && test(child);
}
bool IsShopLabel(CUIWndBase* w)
{
    return w->IsLabel() != 0;
}
void SetRowCaption(CUIWndDialog* row, int number, const char16_t* text)
{
    if (CUIWndBase* child = row->GetChild(number)) child->SetCaption(text ? text : u"");
}
void SetRowNumber(CUIWndDialog* row, int number, int64_t value)
{
    if (ShopChildIs(row, number, IsShopLabel)) row->GetLabel(static_cast<DWORD>(number)).SetLabelNumb64(value);
}
// The strike line over a list price: its colour, 0 for none.
void SetStrikeColor(CUIWndDialog* row, int number, DWORD color)
{
    if (ShopChildIs(row, number, IsShopLabel)) row->GetLabel(static_cast<DWORD>(number)).SetTextBkColor(color);
}
void ShowRowChild(CUIWndDialog* row, int number, int show)
{
    if (CUIWndBase* child = row->GetChild(number)) child->SetRenderState(show);
}
void ActivateRowChild(CUIWndDialog* row, int number, int active)
{
    if (CUIWndBase* child = row->GetChild(number)) child->SetWindowActive(active);
}
void SelectRowRadio(CUIWndDialog* row, int number)
{
    CUIWndBase* child = row->GetChild(number);
    if (child && child->IsRadioButton()) static_cast<CUICtrlRadioButton*>(child)->SetCurState(1);
}
CUICtrlEditBox* ShopRowEdit(CUIWndDialog* row)
{
    CUIWndBase* child = row ? row->GetChild(kShopRowQuantity) : nullptr;
    return child && child->IsEditBox() ? static_cast<CUICtrlEditBox*>(child) : nullptr;
}
CUICtrlGrid* ShopRowGrid(CUIWndDialog* row)
{
    CUIWndBase* child = row ? row->GetChild(kShopRowItemGrid) : nullptr;
    return child && child->IsGrid() ? static_cast<CUICtrlGrid*>(child) : nullptr;
}
void PlaceRowChild(CUIWndDialog* row, int number, LONG x, LONG y)
{
    if (CUIWndBase* child = row->GetChild(number)) child->SetWindowPosition(x, y);
}
// The largest quantity `free` allows at `unit` a piece when `quantity` is already counted in.
int64_t ShopMaxQuantity(int64_t free, int64_t quantity, int64_t unit)
{
    if (unit <= 0) return 0;
    return std::max<int64_t>(0, (free + quantity * unit) / unit);
}
}  // namespace

CNUIGameshop::CNUIGameshop()
{
    g_pGameshop = this;
}

CNUIGameshop::~CNUIGameshop()
{
    if (g_pGameshop == this) g_pGameshop = nullptr;
    // The list's row dialogs call back into this window while they go.
    m_List.ClearDefDialog();
}

CNUIGameshop* CNUIGameshop::GetInstance()
{
    return g_pGameshop;
}

void CNUIGameshop::ResetCreated()
{
    if (!g_pGameshop) return;
    g_pGameshop->ClearGoodsNames();
    g_pGameshop->m_bCreatedDlg = 0;
}

bool CNUIGameshop::HasLayout(const char* name)
{
    CUIResourceFile* layouts = CUIResourceFile::GetUIResourceFile();
    return layouts && layouts->FindUILayoutByName(name) >= 0;
}

CUIWndBase* CNUIGameshop::NewWndBase(DWORD kind, int number)
{
    if (kind == 11 && number == kGoodsList) return &m_List;
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNUIGameshop::Create()
{
    if (m_bCreatedDlg) return 1;
    if (!HasLayout("GameShop_New") || !InitUIWindow("GameShop_New")) return 0;
    m_bCreatedDlg = 1;
    SetWindowPosition(UI_WNDPOS_CENTER);
    m_Tips.Create();

    m_List.AttachListBoxEvent(this);
    CUIWndBase* bar = GetChild(kShopListBar);
    if (bar && bar->IsScrollBar()) m_List.AttachScrollBar(static_cast<CUICtrlScrollBar*>(bar));
    if (GetChild(kGoodsList) == &m_List) m_List.AttachDialog("Gameshop_TGoods");
    SetChildWndRenderState(kShopOldBar, 0);
    SetChildWndRenderState(kShopOldLabel, 0);

    for (int i = 0; i < kPageCount; ++i)
    {
        CUIWndBase* child = GetChild(kShopTabIDs[i]);
        m_pTabs[i] = child && child->IsRadioButton() ? static_cast<CUICtrlRadioButton*>(child) : nullptr;
        if (!m_pTabs[i]) continue;
        m_pTabs[i]->SetCaption(FormatCheckedW(u"%s%d", {FmtText(Quillet_GetStringW(35701)), FmtInt(i + 1)}).c_str());
        m_pTabs[i]->SetTab(i);
        m_pTabs[i]->SetGroup(kShopTabGroup[i]);
    }
    for (int i = 1; i < kPageCount; ++i)
        if (m_pTabs[0] && m_pTabs[i] && !m_pTabs[i]->GetPrevious() && !m_pTabs[i]->GetNext())
            m_pTabs[0]->GetEnd()->AddChild(m_pTabs[i]);
    for (int i = 0; i < kPageCount; ++i)
        if (m_pTabs[i]) m_pTabs[i]->GetWindowPosition(m_nTabPos[i][0], m_nTabPos[i][1]);
    const int captions[][2] = {{0, 35700}, {1, 35701}, {7, 4928}, {8, 35702}};
    for (const auto& c : captions)
        if (m_pTabs[c[0]]) m_pTabs[c[0]]->SetCaption(Quillet_GetStringW(static_cast<uint32_t>(c[1])));

    const int texts[][2] = {{77, 2089},  {75, 34827}, {71, 7254},  {72, 35073}, {73, 34866},
                            {74, 35467}, {37, 35074}, {40, 35076}, {38, 35071}, {39, 35072}};
    for (const auto& t : texts)
        SetChildWndCaption(static_cast<DWORD>(t[0]), Quillet_GetStringW(static_cast<uint32_t>(t[1])));
    SetChildWndCaption(kShopCheckout, Quillet_GetStringW(19761));
    SetChildWndCaption(kShopClose, Quillet_GetStringW(11657));
    SetChildWndCaption(kShopReset, CaptionText(kShopCaptionReset, u"重置"));
    if (CUIWndBase* reset = GetChild(kShopReset))
        reset->SetTootips(CaptionText(kShopCaptionResetTip, u"重置当前分页的所有要购买道具的数量为零"));
    SetChildWndCaption(kShopGold, Quillet_GetStringW(56166));
    SetChildWndRenderState(kShopGold, gFormulaParaSet.Optimize.ChangeGoldSwitch == 1 ? 1 : 0);
    SetChildWndRenderState(kShopHidden, 0);

    for (int i = 0; i < m_List.GetDefaultDialogNumb(); ++i) InitRowDialog(m_List.GetDefaultDialog(i));

    for (int i = 0; i < kPageCount; ++i)
    {
        if (!m_pTabs[i]) continue;
        m_pTabs[i]->SetRenderState(1);
        m_pTabs[i]->SetWindowActive(1);
        m_pTabs[i]->DisableWindow(0);
        m_pTabs[i]->SetWindowPosition(m_nTabPos[i][0], m_nTabPos[i][1]);
    }
    if (m_pTabs[0])
        for (int i : {1, 2, 3, 4, 5, 6, 8}) m_pTabs[0]->ShowTab(i, 0);

    BuildExpansionPage();
    BuildTablePages();

    if (m_nCurPage >= 0 && m_nCurPage < kPageCount) m_nFirstRow[m_nCurPage] = m_List.GetFirstShowLine();
    SetChildWndCaption(72, Quillet_GetStringW(35073));
    if (m_pTabs[0]) m_pTabs[0]->ActiveTab(0);
    m_nCurPage = 0;
    m_List.ResetListItemNumb(static_cast<int>(m_Pages[0].size()), 0);
    m_List.SetFirstShowLine(m_nFirstRow[0]);
    RefreshRows();
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUIGameshop::ShowPageTab(int page, int show)
{
    if (page < 0 || page >= kPageCount || !m_pTabs[page]) return;
    if (m_pTabs[0])
        m_pTabs[0]->ShowTab(page, show);
    else
        m_pTabs[page]->SetRenderState(show);
}

void CNUIGameshop::SwitchTab(int page)
{
    if (page < 0 || page >= kPageCount) return;
    if (m_nCurPage >= 0 && m_nCurPage < kPageCount) m_nFirstRow[m_nCurPage] = m_List.GetFirstShowLine();
    if (m_bCreatedDlg) SetChildWndCaption(72, Quillet_GetStringW(page == kExpansionPage ? 35114 : 35073));
    if (m_pTabs[0]) m_pTabs[0]->ActiveTab(page);
    m_nCurPage = page;
    m_List.ResetListItemNumb(static_cast<int>(m_Pages[page].size()), 0);
    m_List.SetFirstShowLine(m_nFirstRow[page]);
    RefreshRows();
}

void CNUIGameshop::InitRowDialog(CUIWndDialog* row)
{
    if (!row || std::find(m_InitedRows.begin(), m_InitedRows.end(), row) != m_InitedRows.end()) return;
    m_InitedRows.push_back(row);
    ShowRowChild(row, kShopRowPicture, 0);
    if (CUIWndBase* name = row->GetChild(kShopRowName))
    {
        name->RegistryWindow();
        name->SetWindowActive(1);
    }
    if (CUICtrlGrid* grid = ShopRowGrid(row))
    {
        grid->SetGridTotal(1, 1);
        grid->SetGridSize(1, 1);
    }
    for (int n : {kShopRowList0, kShopRowList1})
        if (ShopChildIs(row, n, IsShopLabel)) row->GetLabel(static_cast<DWORD>(n)).SetTextColor(kShopListColor);
    CUIWndBase* pay0 = row->GetChild(kShopRowPay0);
    CUIWndBase* pay1 = row->GetChild(kShopRowPay1);
    if (pay0 && pay1 && pay0->IsRadioButton() && pay1->IsRadioButton())
    {
        auto* r0 = static_cast<CUICtrlRadioButton*>(pay0);
        auto* r1 = static_cast<CUICtrlRadioButton*>(pay1);
        r0->SetTab(0);
        r1->SetTab(1);
        r0->AddChild(r1);
    }
    if (CUICtrlEditBox* edit = ShopRowEdit(row))
    {
        edit->SetInputType(EDIT_INPUT_NUMBER);
        edit->AttachEditBoxEvent(this);
    }
    for (int n = kShopBadgeFirst; n <= kShopBadgeLast; ++n) ShowRowChild(row, n, 0);
}

void CNUIGameshop::UpdataListBox(DWORD, CUIWndDialog* row, int index)
{
    FillRow(row, index);
}

void CNUIGameshop::ClearListItem(DWORD, CUIWndDialog* row)
{
    if (!row) return;
    if (CUICtrlGrid* grid = ShopRowGrid(row)) grid->DelAll();
    for (int n : {kShopRowName, kShopRowReduced0, kShopRowList0, kShopRowPrice0, kShopRowReduced1, kShopRowList1,
                  kShopRowPrice1, kShopRowCost})
        SetRowCaption(row, n, u"");
    if (CUIWndBase* name = row->GetChild(kShopRowName)) name->SetTootips(u"");
    SetRowNumber(row, kShopRowOwned, 0);
    SetStrikeColor(row, kShopRowStrike0, 0);
    SetStrikeColor(row, kShopRowStrike1, 0);
    SelectRowRadio(row, kShopRowPay0);
    ActivateRowChild(row, kShopRowMinus, 0);
    ActivateRowChild(row, kShopRowPlus, 0);
    if (CUICtrlEditBox* edit = ShopRowEdit(row))
    {
        edit->SetNumb(0);
        edit->SetWindowActive(0);
    }
}

bool CNUIGameshop::IsExpansionBuyable(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Pages[kExpansionPage].size())) return false;
    const SGameshopGoods& goods = m_Pages[kExpansionPage][static_cast<size_t>(index)];
    const CPlayerData* data = CPlayerData::GetPlayerData();
    const int bags = data ? data->GetNumBagInHand() : 0;
    const int depots = data ? data->GetNumSafeDepotBag() : 0;
    switch (goods.dwItemID)
    {
        case 440010:
            return bags < 2;
        case 440013:
            return bags == 2;
        case 440015:
            return bags == 3;
        case 440017:
            return bags == 4;
        case 440011:
            return depots < 2;
        case 440014:
            return depots == 2;
        case 440016:
            return depots == 3;
        case 440018:
            return depots == 4;
        case 440012:
            return goods.wCounter == 0;
        default:
            return true;
    }
}

int CNUIGameshop::GetShownItemCount(const SPDItem* item)
{
    if (!item) return 0;
    if (IsGhostItem(item->GetExcelID())) return item->GetContain() - 1;
    return std::max(item->GetContain(), 1);
}

void CNUIGameshop::ShowItemInGrid(CUICtrlGrid* grid, SPDItem* item, int x, int y)
{
    if (!grid || !item) return;
    const SItemShape* shape = nullptr;
    SIcon* icon = GetItemIdIcon(static_cast<int32_t>(item->GetExcelID()), &shape);
    if (!icon) return;
    grid->SetItem(icon->GetTextureID(), 0, static_cast<int>(std::lround(icon->GetU())),
                  static_cast<int>(std::lround(icon->GetV())), static_cast<int>(std::lround(icon->GetW())),
                  static_cast<int>(std::lround(icon->GetH())), static_cast<DWORD>(item->GetKVID()), x, y, 0, 0);
    grid->SetItemGfxType(x, y, static_cast<int>(shape->GetBackIconID()));
    grid->SetInlayGamNumb(x, y, item->GetMaxStoneNun());
    if (item->GetType() == 7)
        grid->SetItemNumb(x, y, item->GetContain() - 1);
    else if (item->GetContain() > 1)
        grid->SetItemNumb(x, y, item->GetContain());
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(item, &desc, 0, 0, nullptr);
    grid->SetItemTootips(x, y, desc);
}

void CNUIGameshop::ShowRowItem(CUICtrlGrid* grid, SPDItem* item)
{
    if (!grid) return;
    grid->DelAll();
    ShowItemInGrid(grid, item, 0, 0);
}

void CNUIGameshop::FillRow(CUIWndDialog* row, int index)
{
    if (!row || m_nCurPage < 0 || m_nCurPage >= kPageCount || index < 0 ||
        index >= static_cast<int>(m_Pages[m_nCurPage].size()))
        return;
    InitRowDialog(row);
    SGameshopGoods& goods = m_Pages[m_nCurPage][static_cast<size_t>(index)];
    const bool tablePage = m_nCurPage < kExpansionPage;

    SPDItem item;
    if (tablePage)
    {
        item.CreateGameshopItem(goods.wGoodsNumber);
        for (int n : {kShopRowItemFrame, kShopRowItemGrid})
        {
            ActivateRowChild(row, n, 1);
            ShowRowChild(row, n, 1);
        }
        ShowRowItem(ShopRowGrid(row), &item);
    }
    else
        for (int n : {kShopRowItemFrame, kShopRowItemGrid})
        {
            ActivateRowChild(row, n, 0);
            ShowRowChild(row, n, 0);
        }

    // Name.
    CUIWndBase* nameWnd = row->GetChild(kShopRowName);
    CUICtrlLabel* name = nameWnd && nameWnd->IsLabel() ? static_cast<CUICtrlLabel*>(nameWnd) : nullptr;
    if (name)
    {
        const char16_t* tips = goods.nTipsText != -1 && goods.nTipsText != 0
                                   ? Quillet_GetStringW(static_cast<uint32_t>(goods.nTipsText))
                                   : nullptr;
        if (m_nCurPage == kPackPage)
        {
            name->SetCaption(GetGoodsName(goods.nNameIndex));
            name->SetTextColor(kShopNameColor);
            tips = nullptr;
        }
        else if (goods.nNameText == -1 || goods.nNameText == 0)
        {
            if (!tablePage) item.CreateItemByExcelID(goods.dwItemID, 0);
            name->SetCaption(item.GetName());
            name->SetTextColor(
                GetItemNameColor(static_cast<int32_t>(item.GetExcelID()), item.GetType(), item.GetSonLevel()));
        }
        else
        {
            name->SetCaption(Quillet_GetStringW(static_cast<uint32_t>(goods.nNameText)));
            name->SetTextColor(kShopNameColor);
        }
        name->SetTootips(tips ? tips : u"");
    }

    // Owned count, or the end date of an expansion.
    if (m_nCurPage == kExpansionPage)
    {
        if (goods.n64Time == 0)
            SetRowCaption(row, kShopRowOwned, u"");
        else
        {
            std::tm local{};
            const time_t t = static_cast<time_t>(goods.n64Time);
            if (static_cast<int64_t>(t) != goods.n64Time || !plat::LocalTime(t, &local))
                SetRowCaption(row, kShopRowOwned, u"Erro time");
            else
                SetRowCaption(row, kShopRowOwned,
                              FormatCheckedW(u"%d--%d--%d", {FmtInt(local.tm_mon + 1), FmtInt(local.tm_mday),
                                                             FmtInt(local.tm_year + 1900)})
                                  .c_str());
        }
    }
    else
    {
        int64_t owned = 0;
        if (CPlayerData* data = CPlayerData::GetPlayerData())
        {
            CPointerArray& list = data->GetPDItemList();
            for (DWORD i = 0; i < list.GetLength(); ++i)
            {
                const auto* held = static_cast<const SPDItem*>(list[i]);
                if (held && held->GetExcelID() == goods.dwItemID) owned += GetShownItemCount(held);
            }
        }
        SetRowNumber(row, kShopRowOwned, owned);
    }

    for (int n : {kShopRowReduced0, kShopRowList0, kShopRowPrice0, kShopRowReduced1, kShopRowList1, kShopRowPrice1})
        SetRowCaption(row, n, u"");
    SetStrikeColor(row, kShopRowStrike0, 0);
    SetStrikeColor(row, kShopRowStrike1, 0);
    ShowRowChild(row, kShopRowPay0, 0);
    ShowRowChild(row, kShopRowPay1, 0);

    const int64_t unit = DiscountedPrice(goods);
    if (unit > 0)
    {
        if (unit == goods.nListPrice[0] || m_nDiscount == 0)
            SetRowNumber(row, kShopRowPrice0, unit);
        else
        {
            SetRowNumber(row, kShopRowReduced0, unit);
            SetRowNumber(row, kShopRowList0, goods.nListPrice[0]);
            SetStrikeColor(row, kShopRowStrike0, kShopListColor);
        }
        ShowRowChild(row, kShopRowPay0, 1);
    }
    if (goods.nPrice[1] < 1)
        SelectRowRadio(row, kShopRowPay0);
    else
    {
        if (goods.nPrice[1] == goods.nListPrice[1])
            SetRowNumber(row, kShopRowPrice1, goods.nPrice[1]);
        else
        {
            SetRowNumber(row, kShopRowReduced1, goods.nPrice[1]);
            SetRowNumber(row, kShopRowList1, goods.nListPrice[1]);
            SetStrikeColor(row, kShopRowStrike1, kShopListColor);
        }
        ShowRowChild(row, kShopRowPay1, 1);
    }

    // Badges.
    ShowRowChild(row, kShopRowBadge0, 0);
    ShowRowChild(row, kShopRowBadge1, 0);
    const bool flag0 = (goods.dwFlags & 1u) != 0, flag1 = (goods.dwFlags & 2u) != 0;
    if (flag0) ShowRowChild(row, kShopRowBadge0, 1);
    if (flag1) ShowRowChild(row, kShopRowBadge1, 1);
    const bool both = flag0 && flag1;
    if (tablePage)
    {
        PlaceRowChild(row, kShopRowBadge0, both ? 0 : 4, 8);
        PlaceRowChild(row, kShopRowBadge1, both ? 17 : 4, 8);
    }
    else
    {
        PlaceRowChild(row, kShopRowBadge0, both ? 22 : 44, 8);
        PlaceRowChild(row, kShopRowBadge1, 44, 8);
    }

    // What may be added or taken away.
    bool canAdd = unit > 0 || goods.nPrice[1] > 0;
    bool canRemove = goods.wQuantity != 0;
    int64_t total0 = 0, total1 = 0;
    ComputeTotals(total0, total1);
    std::u16string cost;
    if (goods.byCurrency == 0)
    {
        SelectRowRadio(row, kShopRowPay0);
        canAdd = canAdd && unit <= m_nBalance[0] - total0;
        cost = FormatCheckedW(u"%6I64d %s", {FmtInt64(goods.wQuantity * unit), FmtText(Quillet_GetStringW(34827))});
    }
    else if (goods.byCurrency == 1)
    {
        SelectRowRadio(row, kShopRowPay1);
        canAdd = canAdd && goods.nPrice[1] <= m_nBalance[1] - total1;
        cost = FormatCheckedW(u"%6I64d %s", {FmtInt64(static_cast<int64_t>(goods.wQuantity) * goods.nPrice[1]),
                                             FmtText(Quillet_GetStringW(7254))});
    }
    if (m_nCurPage == kExpansionPage)
    {
        if (!IsExpansionBuyable(index))
        {
            canAdd = canRemove = false;
            goods.wQuantity = 0;
        }
        else if (goods.wQuantity != 0)
            canAdd = false;
    }
    ActivateRowChild(row, kShopRowPlus, canAdd ? 1 : 0);
    ActivateRowChild(row, kShopRowMinus, canRemove ? 1 : 0);
    if (CUICtrlEditBox* edit = ShopRowEdit(row))
    {
        edit->SetNumb(goods.wQuantity);
        edit->SetWindowActive(m_nCurPage != kExpansionPage && (canAdd || canRemove) ? 1 : 0);
    }
    SetRowCaption(row, kShopRowCost, cost.c_str());
}

int CNUIGameshop::RowIndexOf(DWORD dialog) const
{
    for (int j = 0; j < m_List.GetDefaultDialogNumb(); ++j)
    {
        const CUIWndDialog* row = m_List.GetDefaultDialog(j);
        if (row && row->GetWindowHandle() == dialog) return m_List.GetFirstShowLine() + j;
    }
    return -1;
}

void CNUIGameshop::Click_Ex(DWORD dialog, int control, DWORD)
{
    if (ChangeGoldShown()) return;
    OnRowControl(RowIndexOf(dialog), control);
    RefreshRows();
    RefreshTotals();
}

void CNUIGameshop::OnRowControl(int index, int control)
{
    if (m_nCurPage < 0 || m_nCurPage >= kPageCount || index < 0 ||
        index >= static_cast<int>(m_Pages[m_nCurPage].size()))
        return;
    const int j = index - m_List.GetFirstShowLine();
    CUIWndDialog* row = m_List.GetDefaultDialog(j);
    if (!row) return;
    CUIWndBase* child = row->GetChild(control);
    if (!child || !child->IsActive() || child->IsDisableWindow()) return;
    SGameshopGoods& goods = m_Pages[m_nCurPage][static_cast<size_t>(index)];
    int64_t total0 = 0, total1 = 0;
    ComputeTotals(total0, total1);
    const int64_t free0 = m_nBalance[0] - total0;
    const int64_t free1 = m_nBalance[1] - total1;
    const int64_t unit = DiscountedPrice(goods);
    switch (control)
    {
        case kShopRowMinus:
            if (goods.wQuantity > 0) --goods.wQuantity;
            break;
        case kShopRowPlus:
            if (goods.wQuantity < 0xFFFF) ++goods.wQuantity;
            break;
        case kShopRowPay0:
            // A free unit never divides; a quantity the balance cannot pay is cut to what it can.
            if (goods.wQuantity * unit > free0)
                goods.wQuantity = static_cast<uint16_t>(unit > 0 ? std::clamp<int64_t>(free0 / unit, 0, 0xFFFF) : 0);
            goods.byCurrency = 0;
            break;
        case kShopRowPay1:
        {
            const int64_t price = goods.nPrice[1];
            if (goods.wQuantity * price > free1)
                goods.wQuantity = static_cast<uint16_t>(price > 0 ? std::clamp<int64_t>(free1 / price, 0, 0xFFFF) : 0);
            goods.byCurrency = 1;
            break;
        }
        default:
            break;
    }
    if (m_nCurPage == kExpansionPage && goods.dwItemID >= 440010 && goods.dwItemID <= 440018 && goods.wQuantity > 1)
        goods.wQuantity = 1;
}

void CNUIGameshop::ChangeData()
{
    ClampTypedQuantities();
    RefreshRows();
    RefreshTotals();
}

void CNUIGameshop::ClampTypedQuantities()
{
    if (ChangeGoldShown() || m_nCurPage < 0 || m_nCurPage >= kPageCount) return;
    std::vector<SGameshopGoods>& page = m_Pages[m_nCurPage];
    for (int j = 0; j < m_List.GetDefaultDialogNumb(); ++j)
    {
        const int index = m_List.GetFirstShowLine() + j;
        if (index < 0 || index >= static_cast<int>(page.size())) break;
        CUICtrlEditBox* edit = ShopRowEdit(m_List.GetDefaultDialog(j));
        if (!edit) continue;
        SGameshopGoods& goods = page[static_cast<size_t>(index)];
        int64_t total0 = 0, total1 = 0;
        ComputeTotals(total0, total1);
        int64_t most = 0;
        if (goods.byCurrency == 0)
            most = ShopMaxQuantity(m_nBalance[0] - total0, goods.wQuantity, DiscountedPrice(goods));
        else if (goods.byCurrency == 1)
            most = ShopMaxQuantity(m_nBalance[1] - total1, goods.wQuantity, goods.nPrice[1]);
        most = std::min<int64_t>(most, 0xFFFF);
        int64_t typed = edit->GetNumbINT64();
        if (typed > most)
        {
            edit->SetNumb(most);
            typed = most;
        }
        goods.wQuantity = static_cast<uint16_t>(std::max<int64_t>(typed, 0));
    }
}

void CNUIGameshop::RefreshTotals()
{
    if (!m_bCreatedDlg) return;
    int64_t total0 = 0, total1 = 0;
    ComputeTotals(total0, total1);
    GetLabel(kShopTotal0).SetLabelNumb64(total0);
    GetLabel(kShopTotal1).SetLabelNumb64(total1);
    RefreshBalanceLabels();
    const int64_t shown0 = total0 > m_nThreshold ? total0 * m_nDiscount / 10 : total0;
    SetChildWndActiveState(kShopCheckout, shown0 > 0 || total1 > 0 ? 1 : 0);
}

void CNUIGameshop::ShowDiscountBadge(int discount)
{
    if (!m_bCreatedDlg) return;
    if (discount >= 1 && discount <= 9)
    {
        SetChildWndRenderState(kShopBadgeFirst + 2 * (discount - 1), 1);
        SetChildWndRenderState(kShopBadgeFirst + 1 + 2 * (discount - 1), 1);
        return;
    }
    for (int n = kShopBadgeFirst; n <= kShopBadgeLast; ++n) SetChildWndRenderState(n, 0);
}

bool CNUIGameshop::ChangeGoldShown() const
{
    const CNUIChangeGold* gold = CNUIChangeGold::GetInstance();
    return gold && gold->IsShown();
}

void CNUIGameshop::Click(DWORD button, LONG x, LONG y)
{
    if (ChangeGoldShown()) return;
    CUIWndDialog::Click(button, x, y);
    if (!m_bCreatedDlg) return;
    const int child = GetActiveChildWndIndex();
    int page = m_nCurPage;
    for (int i = 0; i < kPageCount; ++i)
        if (kShopTabIDs[i] == child && m_pTabs[i]) page = m_pTabs[i]->GetTab();
    switch (child)
    {
        case kShopCheckout:
        {
            int64_t total0 = 0, total1 = 0;
            ComputeTotals(total0, total1);
            if (m_nBalance[0] < total0 || m_nBalance[1] < total1)
                ShowMsgBall(Quillet_GetStringW(35322), 0, 0, nullptr, 0);
            else
                ShowConfirm();
            break;
        }
        case kShopReset:
            if (m_nCurPage >= 0 && m_nCurPage < kPageCount)
                for (SGameshopGoods& goods : m_Pages[m_nCurPage]) goods.wQuantity = 0;
            RefreshRows();
            // The totals show what is left to buy: nothing on this page.
            RefreshTotals();
            break;
        case kShopClose:
            ShowWindow(0);
            break;
        case kShopGold:
            if (CNUIChangeGold* gold = CNUIChangeGold::GetInstance()) gold->ShowWindow(1);
            SYS_Message(4215, 83, 1, 0xFFFF, nullptr, 0);
            break;
        default:
            break;
    }
    if (page != m_nCurPage) SwitchTab(page);
}

void CNUIGameshop::KeyDown(int a, int b, int c, int d)
{
    if (!m_pTabs[0])
    {
        CUIWndDialog::KeyDown(a, b, c, d);
        return;
    }
    const int tab = c ? m_pTabs[0]->GetLastActiveTab(m_nCurPage) : m_pTabs[0]->GetNextActiveTab(m_nCurPage);
    if (tab != -1) SwitchTab(tab);
}

void CNUIGameshop::MouseOn_Ex(DWORD dialog, int control)
{
    if (m_nCurPage != kPackPage || control != kShopRowName) return;
    const int index = RowIndexOf(dialog);
    if (index < 0 || index >= static_cast<int>(m_Pages[kPackPage].size())) return;
    CUIWndDialog* row = m_List.GetDefaultDialog(index - m_List.GetFirstShowLine());
    CUIWndBase* label = row ? row->GetChild(kShopRowName) : nullptr;
    const SGameshopGoods& goods = m_Pages[kPackPage][static_cast<size_t>(index)];
    m_Tips.SetPackItems(goods.nPackCount, goods.dwPackItems);
    LONG rowX = 0, rowY = 0, labelX = 0, labelY = 0, listX = 0, listY = 0;
    DWORD labelW = 0, labelH = 0;
    if (row && label)
    {
        row->GetWindowPosition(rowX, rowY);
        label->GetWindowPosition(labelX, labelY);
        label->GetWindowSize(labelW, labelH);
    }
    else if (CUICore* core = CUICore::GetUICore())
    {
        const SMOUSEINFO m = core->GetMouseInfo();
        rowX = m.x;
        rowY = m.y;
    }
    m_List.GetWindowPosition(listX, listY);
    m_Tips.SetWindowPosition(m_nX + rowX + listX + labelX + static_cast<LONG>(labelW), m_nY + rowY + listY + labelY);
    m_Tips.SetPreviewRect(this, static_cast<int>(rowX + listX + labelX) - 4,
                          static_cast<int>(rowY + listY + labelY) - 4, static_cast<int>(labelW) + 8,
                          static_cast<int>(labelH) + 8);
    m_Tips.ShowWindow(1);
}

void CNUIGameshop::ShowWindow(int show)
{
    show = show ? 1 : 0;
    if (show == m_bShown) return;
    if (!show)
    {
        SYS_Message(4215, 75, 0, 0xFFFF, nullptr, 0);
        if (m_Tips.IsShown()) m_Tips.Hide();
        if (CNUIChangeGold* gold = CNUIChangeGold::GetInstance()) gold->ShowWindow(0);
    }
    else
    {
        RefreshRows();
        RefreshTotals();
    }
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(kShopSystemSlot, show ? 0 : 1);
    m_bShown = show;
    CUIWndDialog::ShowWindow(show);
}
