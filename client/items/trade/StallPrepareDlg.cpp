#include "client/items/trade/StallPrepareDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "brelix/WordFilter.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/data/GlbData.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/NUIStallInput.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/hirelings/NUIHCEducate.h"
#include "client/social/hirelings/NUIHireling.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICore.h"
#include "win32/crt.h"

namespace
{
CStallPrepareDlg* g_pStallPrepareDlg = nullptr;

constexpr WORD kStallSetupRequest = 4265;
constexpr WORD kStallEditRequest = 4267;
constexpr WORD kStallLeaveRequest = 4269;
constexpr int kStallBufferUnits = 200;
constexpr const char16_t* kStallGemText = u"道具有镶嵌宝石, 不能交易";
constexpr int kStallFromPanels[] = {1, 2, 10, 12, 16, 17, 18, 32};
constexpr int kStallBagPanels[] = {1, 2, 12, 16, 17, 18, 32};

void StallBall(DWORD text)
{
    ShowMsgBallText(Quillet_GetStringW(text), 0, -1);
}

template <class T>
void HideStallShown(T* dlg)
{
    if (dlg && dlg->IsShown()) dlg->ShowWindow(0);
}

bool InPanels(const int* begin, const int* end, int panel)
{
    return std::find(begin, end, panel) != end;
}

std::u16string TrimmedText(CUIWndBase* edit)
{
    const char16_t* raw = edit ? edit->GetCaption() : nullptr;
    std::u16string text = raw ? raw : u"";
    const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; };
    while (!text.empty() && space(text.back())) text.pop_back();
    size_t first = 0;
    while (first < text.size() && space(text[first])) ++first;
    return text.substr(first);
}

// 2 when the word filter refuses the text; the filtered text then goes back into the box.
int FilterStallText(CUIWndBase* edit, const std::u16string& text)
{
    IWordFilter* filter = g_pGlbData ? g_pGlbData->m_pWordFilter : nullptr;
    if (!filter || text.empty()) return 0;
    std::vector<char16_t> cleaned(text.size() * 2 + 512, 0);
    int length = static_cast<int>(text.size() * 2);
    if (filter->CheckText(text.c_str(), &length, cleaned.data()) != 2) return 0;
    cleaned.back() = 0;
    if (edit) edit->SetCaption(cleaned.data());
    return 2;
}

template <class T>
void BindBoxOK(CUICtrlMessageBox* box, T* object, void (T::*func)())
{
    if (!box) return;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<T>(object, func));
}
}  // namespace

void RenderStallGuards()
{
    if (const CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance(); trade && trade->IsShown()) SendTradeCancelMsg();
    HideStallShown(CHousecarlDlg::GetInstance());
    HideStallShown(CNUIHireling::GetInstance());
    HideStallShown(CNUIHCEducate::GetInstance());
    HideStallShown(CNUIHorsePack::GetInstance());
    HideStallShown(CNUICompoundDlg::GetInstance());
    if (CNUIEquip* equip = CNUIEquip::GetInstance(); equip && equip->IsShown())
        equip->Open(0);
    else
        HideStallShown(CHorseEquip::GetInstance());
}

void SendStallEditMsg()
{
    SYS_Message(kStallEditRequest, 1, 0xFFFF, 0xFFFF, nullptr, 0);
}

CStallPrepareDlg::CStallPrepareDlg()
{
    g_pStallPrepareDlg = this;
}

CStallPrepareDlg::~CStallPrepareDlg()
{
    if (g_pStallPrepareDlg == this) g_pStallPrepareDlg = nullptr;
}

CStallPrepareDlg* CStallPrepareDlg::GetInstance()
{
    return g_pStallPrepareDlg;
}

CUICtrlGrid* CStallPrepareDlg::Grid()
{
    CUIWndBase* wnd = GetChild(kGrid);
    return wnd && wnd->IsGrid() ? static_cast<CUICtrlGrid*>(wnd) : nullptr;
}

void CStallPrepareDlg::SetChildText(int child, const char16_t* text)
{
    if (CUIWndBase* wnd = GetChild(child)) wnd->SetCaption(text);
}

int CStallPrepareDlg::InitDialog()
{
    g_pStallPrepareDlg = this;
    m_bEditing = 0;
    m_nStallNumber = 0;
    m_pPendingItem = nullptr;
    m_nLastPrice = 0;
    m_fStallTime = 0.0f;
    if (!InitUIWindow("StallPrepareDlg")) return 0;
    m_RestoreDlg.InitDialog();
    SetScreenMoveRange();
    SetCaption(Quillet_GetStringW(5033));
    SetWindowPosition(50, 100);
    if (CUICtrlGrid* grid = Grid())
    {
        grid->SetGridSize(kColumns, kRows);
        grid->SetGridTotal(kColumns, kRows);
        grid->SetPanel(10);
    }
    if (CUIWndBase* name = GetChild(kNameEdit); name && name->IsEditBox())
    {
        static_cast<CUICtrlEditBox*>(name)->SetInputRange(0, 31, 0);
        // A stall name is words ("Rowan's stall"): spaces and marks are typed as in any text.
        static_cast<CUICtrlEditBox*>(name)->SetInputType(EDIT_INPUT_TEXT);
    }
    if (CUIWndBase* advert = GetChild(kAdvertEdit); advert && advert->IsEditBox())
        static_cast<CUICtrlEditBox*>(advert)->SetInputRange(0, 120, 0);
    SetChildText(39, Quillet_GetStringW(5025));
    SetChildText(35, Quillet_GetStringW(5027));
    SetChildText(kModeLabel, Quillet_GetStringW(16050));
    SetChildText(kCloseButton, Quillet_GetStringW(5032));
    SetChildText(kSellButton, Quillet_GetStringW(5031));
    for (int child : {35, kTimeLabel, 28})
        if (CUIWndBase* wnd = GetChild(child)) wnd->ShowWindow(0);
    if (CUIWndBase* hidden = GetChild(34)) hidden->SetRenderState(0);
    return 1;
}

void CStallPrepareDlg::Open(float, DWORD)
{
    if (CNUIItem* bag = CNUIItem::GetInstance())
    {
        bag->OpenAt(415, 100, 1, 0);
        bag->RefreshCurPage();
    }
    ShowWindow(1);
    if (m_fStallTime >= 60.0f)
    {
        char16_t text[64] = {};
        const char16_t* unit = Quillet_GetStringW(5049);
        _snwprintf(text, 63, u"%d %s", static_cast<int>(std::lround(m_fStallTime / 60.0f)), unit ? unit : u"");
        SetChildText(kTimeLabel, text);
    }
    else
        SetChildText(kTimeLabel, Quillet_GetStringW(16054));
}

void CStallPrepareDlg::Close()
{
    ShowWindow(0);
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->OpenAt(415, 100, 0, 0);
}

void CStallPrepareDlg::SetNumberText(int n)
{
    m_nStallNumber = n;
    SetCountCaption();
}

void CStallPrepareDlg::SetCountCaption()
{
    char16_t text[64] = {};
    const char16_t* unit = Quillet_GetStringW(5059);
    _snwprintf(text, 63, u"%d %s", m_nStallNumber, unit ? unit : u"");
    if (CUIWndBase* advert = GetChild(kAdvertEdit))
    {
        advert->SetCaption(text);
        advert->SetWindowActive(0);
    }
    CUIWndBase::SetCurEditBox(nullptr);
}

void CStallPrepareDlg::OnStallOpened()
{
    m_bEditing = 1;
    RefreshMode();
}

void CStallPrepareDlg::OnStallClosed()
{
    m_nStallNumber = 0;
    m_bEditing = 0;
    RefreshMode();
}

void CStallPrepareDlg::RefreshMode()
{
    SetChildText(kCloseButton, Quillet_GetStringW(5032));
    if (m_bEditing)
    {
        SetCaption(Quillet_GetStringW(5033));
        SetChildText(kModeLabel, Quillet_GetStringW(16050));
        SetChildText(kSellButton, Quillet_GetStringW(5031));
        for (int child : {kNameEdit, kAdvertEdit})
            if (CUIWndBase* edit = GetChild(child)) edit->SetWindowActive(1);
        SetChildText(kAdvertEdit, m_strBrief.c_str());
        return;
    }
    SetCaption(Quillet_GetStringW(5024));
    SetChildText(kModeLabel, Quillet_GetStringW(16058));
    SetChildText(kSellButton, Quillet_GetStringW(5033));
    if (CUIWndBase* name = GetChild(kNameEdit)) name->SetWindowActive(0);
    CUIWndBase::SetCurEditBox(nullptr);
    SetCountCaption();
}

void CStallPrepareDlg::ClearItems()
{
    if (CUICtrlGrid* grid = Grid()) grid->DelAll();
    m_PriceList.clear();
}

void CStallPrepareDlg::ClealLogicData()
{
    if (CUICtrlGrid* grid = Grid()) grid->DelAll();
}

void CStallPrepareDlg::RefreshCell(int x, int y)
{
    CUICtrlGrid* grid = Grid();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!grid || !data || x < 0 || y < 0 || x >= kColumns || y >= kRows) return;
    SPDItem* item = data->GetPDItem(10, x, y);
    if (!DrawItemCellIcon(*grid, item, x, y)) return;
    UI_ITEM_TOOTIPS_DESC desc;
    if (BuildItemTooltip(item, &desc, 2, GetItemPrice(static_cast<DWORD>(item->GetKVID())), nullptr))
        grid->SetItemTootips(x, y, desc);
    grid->SetInlayGamNumb(x, y, item->GetMaxStoneNun());
    SetItemCellCount(*grid, item->GetType(), item->GetContain(), x, y);
    SetItemCellGems(*grid, item, x, y);
}

int CStallPrepareDlg::AddItemPrice(DWORD itemId, int price)
{
    m_PriceList.push_back({static_cast<int32_t>(itemId), price, 0});
    return 1;
}

int CStallPrepareDlg::RemoveItemPrice(DWORD itemId)
{
    const auto it = std::find_if(m_PriceList.begin(), m_PriceList.end(),
                                 [itemId](const SPriceEntry& e) { return e.itemId == static_cast<int32_t>(itemId); });
    if (it == m_PriceList.end()) return 1;
    m_nLastPrice = it->money;
    m_PriceList.erase(it);
    return 1;
}

int CStallPrepareDlg::GetItemPrice(DWORD itemId) const
{
    for (const SPriceEntry& e : m_PriceList)
        if (e.itemId == static_cast<int32_t>(itemId)) return e.money;
    return 0;
}

void CStallPrepareDlg::ApplyInputPrice()
{
    const CNUIStallInput* input = CNUIStallInput::GetInstance();
    if (input) SetLastPrices(input->GetMoneyPrice(), input->GetPointPrice());
}

void CStallPrepareDlg::SetLastPrices(int money, int points)
{
    if (m_PriceList.empty()) return;  // nothing to price
    m_PriceList.back().money = money;
    m_PriceList.back().points = points;
    if (!m_pPendingItem) return;
    m_pPendingItem->SetPricePoint(points);
    const SPDItemPos& pos = m_pPendingItem->GetConstCurPos();
    if (CUICtrlGrid* grid = Grid(); grid && pos.byX < kColumns && pos.byY < kRows)
    {
        UI_ITEM_TOOTIPS_DESC desc;
        if (BuildItemTooltip(m_pPendingItem, &desc, 2, money, nullptr)) grid->SetItemTootips(pos.byX, pos.byY, desc);
    }
}

void CStallPrepareDlg::TakeBackPendingItem()
{
    if (!m_pPendingItem) return;
    SPDItem* item = m_pPendingItem;
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->TakeupPDItem(item, 1);
    RemoveItemPrice(static_cast<DWORD>(item->GetKVID()));
    m_nLastPrice = 0;
    m_pPendingItem = nullptr;
}

void CStallPrepareDlg::RequestOpenStall(const SDefaultCommand& cmd)
{
    if (IsShown()) return;
    CChecker* checker = CChecker::GetChecker();
    if (const auto* player = checker ? dynamic_cast<const CSoldier*>(checker->GetCurrentPlayer()) : nullptr)
        if (player->GetRideState() || player->GetBattleUnitState() == 17 || player->GetBattleUnitState() == 18)
        {
            StallBall(18525);
            return;
        }
    m_StallCmd = cmd;
    CloseAllDialogs(1);
    const int doShop = gFormulaParaSet.PLAYERSHOP.DoShop;
    if (doShop == 1)
        BindBoxOK(ShowMessageBoxEx(nullptr, Quillet_GetStringW(16051), Quillet_GetStringW(18557), 0), this,
                  &CStallPrepareDlg::ExecuteStallCommand);
    else if (doShop == 0)
        ShowMessageBoxEx(nullptr, Quillet_GetStringW(35355), Quillet_GetStringW(18557), 1);
}

void CStallPrepareDlg::ExecuteStallCommand()
{
    if (CChecker* checker = CChecker::GetChecker()) checker->ExecuteCmd(&m_StallCmd);
}

void CStallPrepareDlg::SendStallCloseMsg()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && data->GetMousePDItem()) return;
    if (data) data->SendUpdatePDItemPosMsgToServer();
    SYS_Message(kStallLeaveRequest, 1, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CStallPrepareDlg::StartSelling()
{
    CUIWndBase* nameEdit = GetChild(kNameEdit);
    CUIWndBase* advertEdit = GetChild(kAdvertEdit);
    const std::u16string name = TrimmedText(nameEdit);
    if (name.empty())
    {
        StallBall(5046);
        if (nameEdit) CUIWndBase::SetCurEditBox(nameEdit);
        return;
    }
    if (FilterStallText(nameEdit, name) == 2)
    {
        StallBall(26786);
        return;
    }
    m_strBrief = TrimmedText(advertEdit);
    if (FilterStallText(advertEdit, m_strBrief) == 2)
    {
        StallBall(31747);
        return;
    }
    if (m_PriceList.empty())
    {
        StallBall(5048);
        return;
    }
    // One message carries at most 39 entries: a longer list is refused before anything goes.
    if (m_PriceList.size() > static_cast<size_t>(kMaxSentEntries)) return;
    char16_t buffer[kStallBufferUnits] = {};
    const size_t nameUnits = std::min(name.size(), static_cast<size_t>(kStallBufferUnits));
    std::copy_n(name.begin(), nameUnits, buffer);
    size_t advertUnits = 0;
    if (name.size() + 1 < static_cast<size_t>(kStallBufferUnits))
    {
        advertUnits = std::min(m_strBrief.size(), kStallBufferUnits - name.size() - 1);
        std::copy_n(m_strBrief.begin(), advertUnits, buffer + name.size() + 1);
    }
    const size_t units = std::min(name.size() + advertUnits + 2, static_cast<size_t>(kStallBufferUnits));
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendUpdatePDItemPosMsgToServer();
    SYS_Message(kStallSetupRequest, 0xFFFF, 0, 0xFFFF, buffer, static_cast<WORD>(units * 2));

    std::vector<uint8_t> entries;
    entries.reserve(m_PriceList.size() * 12);
    for (const SPriceEntry& e : m_PriceList)
        for (int32_t v : {e.itemId, e.money, e.points})
        {
            uint8_t bytes[4];
            std::memcpy(bytes, &v, sizeof bytes);
            entries.insert(entries.end(), bytes, bytes + 4);
        }
    m_bEditing = 0;
    SYS_Message(kStallSetupRequest, 0xFFFF, 1, static_cast<WORD>(m_PriceList.size()), entries.data(),
                static_cast<WORD>(entries.size()));
}

void CStallPrepareDlg::OnGridCell(int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CUICtrlGrid* grid = Grid();
    if (!data || !grid || !m_bEditing) return;
    SPDItem* held = data->GetMousePDItem();
    if (!held)
    {
        if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return;
        if (const GridPropDesc* cell = grid->GetGridInfo(x, y))
        {
            x = cell->nColumn;
            y = cell->nRow;
        }
        SPDItem* item = data->GetPDItem(10, x, y);
        if (!item) return;
        RemoveItemPrice(static_cast<DWORD>(item->GetKVID()));
        data->TakeupPDItem(item, 1);
        return;
    }
    const int from = data->GetMouseItemOldPos().nPanel;
    if (!InPanels(std::begin(kStallFromPanels), std::end(kStallFromPanels), from)) return;
    if (!IsItemIdUnbound(static_cast<int32_t>(held->GetExcelID()), held->m_byFlag[1]))
    {
        StallBall(16053);
        return;
    }
    if (held->GetStoneItemNum() > 0)
    {
        ShowMsgBallText(CaptionText(kCaptionGemsNoTrade, kStallGemText), 0, -1);
        return;
    }
    const CUICore* core = CUICore::GetUICore();
    const int w = (core ? static_cast<int>(core->GetMouseIconWidth()) : 24) / 24;
    const int h = (core ? static_cast<int>(core->GetMouseIconHeight()) : 24) / 24;
    int cx = x, cy = y;
    if (!grid->IsCanPutDownItem(cx, cy, w, h)) return;
    const DWORD heldId = static_cast<DWORD>(held->GetKVID());
    if (cx == -1 && cy == -1)
    {
        AddItemPrice(heldId, m_nLastPrice);
        grid->CancelSelect();
        data->PutPDItemTo(held, 10, static_cast<BYTE>(x), static_cast<BYTE>(y), nullptr, 1);
        if (InPanels(std::begin(kStallBagPanels), std::end(kStallBagPanels), from) || m_nLastPrice <= 0)
        {
            m_pPendingItem = held;
            if (CNUIStallInput* input = CNUIStallInput::GetInstance()) input->Setup(0, held->GetPrice(1), 1);
        }
        else
            m_pPendingItem = nullptr;
        return;
    }
    if (from != 10) return;
    SPDItem* covered = data->GetPDItem(10, cx, cy);
    AddItemPrice(heldId, m_nLastPrice);
    if (covered) RemoveItemPrice(static_cast<DWORD>(covered->GetKVID()));
    grid->CancelSelect();
    data->PutPDItemTo(held, 10, static_cast<BYTE>(x), static_cast<BYTE>(y), covered, 1);
}

void CStallPrepareDlg::OnChildClick(int child, int x, int y)
{
    switch (child)
    {
        case kCloseButton:
            BindBoxOK(ShowMessageBoxEx(nullptr, Quillet_GetStringW(16052), Quillet_GetStringW(18557), 0), this,
                      &CStallPrepareDlg::SendStallCloseMsg);
            break;
        case kMinimiseButton:
        {
            ShowWindow(0);
            m_RestoreDlg.ShowWindow(1);
            CNUIItem* bag = CNUIItem::GetInstance();
            if (bag && bag->IsShown()) bag->ShowWindow(0);
            break;
        }
        case kSellButton:
            if (m_bEditing)
                StartSelling();
            else
                SendStallEditMsg();
            break;
        case kGrid:
            OnGridCell(x, y);
            break;
        default:
            break;
    }
}

void CStallPrepareDlg::Render(LONG x, LONG y)
{
    RenderStallGuards();
    CUIWndDialog::Render(x, y);
}

void CStallPrepareDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button != 1) return;
    const int child = GetActiveChildWndIndex();
    int cx = 0, cy = 0;
    if (child == kGrid)
        if (CUICtrlGrid* grid = Grid())
        {
            const CUICore* core = CUICore::GetUICore();
            cx = x - grid->GetX();
            cy = y - grid->GetY();
            grid->WindowToGrid(cx, cy, core ? static_cast<int>(core->GetMouseIconWidth()) : 24,
                               core ? static_cast<int>(core->GetMouseIconHeight()) : 24);
        }
    OnChildClick(child, cx, cy);
}
