#include "client/items/trade/StallBuyItemsDlg.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "base/time/GameClock.h"
#include "client/common/ClientAccessors.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/NUIStallInput.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "objects/playerdata/ClientStall.h"
#include "objects/playerdata/ClientStallMng.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/core/UICore.h"

namespace
{
CStallBuyItemsDlg* g_pStallBuyItemsDlg = nullptr;

constexpr WORD kStallBuyRequest = 4266;
constexpr WORD kStallBuyLeaveRequest = 4269;

int GoodsMoneyPrice(const SSTOCUpdateItemWholeInfo& rec)
{
    return static_cast<int>(rec.sItemInfo.dwReserve1);
}

int GoodsPointPrice(const SSTOCUpdateItemWholeInfo& rec)
{
    return static_cast<int>(rec.sItemInfo.dwState);
}
}  // namespace

void SendStallBuyCloseMsg()
{
    SYS_Message(kStallBuyLeaveRequest, 1, 0xFFFF, 0xFFFF, nullptr, 0);
}

CStallBuyItemsDlg::CStallBuyItemsDlg()
{
    g_pStallBuyItemsDlg = this;
}

CStallBuyItemsDlg::~CStallBuyItemsDlg()
{
    if (g_pStallBuyItemsDlg == this) g_pStallBuyItemsDlg = nullptr;
}

CStallBuyItemsDlg* CStallBuyItemsDlg::GetInstance()
{
    return g_pStallBuyItemsDlg;
}

CUICtrlGrid* CStallBuyItemsDlg::Grid()
{
    CUIWndBase* wnd = GetChild(kGrid);
    return wnd && wnd->IsGrid() ? static_cast<CUICtrlGrid*>(wnd) : nullptr;
}

int CStallBuyItemsDlg::InitDialog()
{
    g_pStallBuyItemsDlg = this;
    if (!InitUIWindow("StallPlayerBuyDlg")) return 0;
    SetScreenMoveRange();
    SetCaption(Quillet_GetStringW(5051));
    SetWindowPosition(50, 100);
    if (CUICtrlGrid* grid = Grid())
    {
        grid->SetGridSize(kColumns, kRows);
        grid->SetGridTotal(kColumns, kRows);
        grid->EnbleMouseShawdow(0);
    }
    const DWORD texts[][2] = {{36, 5025}, {37, 5028}, {37, 16050}, {32, 5030}, {33, 31749}, {kLeaveButton, 5052}};
    for (const auto& t : texts)
        if (CUIWndBase* wnd = GetChild(static_cast<int>(t[0]))) wnd->SetCaption(Quillet_GetStringW(t[1]));
    for (int child : {32, 33, 31})
        if (CUIWndBase* wnd = GetChild(child)) wnd->ShowWindow(0);
    return 1;
}

void CStallBuyItemsDlg::ClealLogicData()
{
    if (CUICtrlGrid* grid = Grid()) grid->DelAll();
}

void CStallBuyItemsDlg::Open(int stallIndex, float time)
{
    if (CNUIItem* bag = CNUIItem::GetInstance())
    {
        bag->OpenAt(415, 100, 1, 0);
        bag->RefreshCurPage();
    }
    ShowWindow(1);
    m_fStallTime = time;
    if (CUIWndBase* label = GetChild(33)) label->SetCaption(Quillet_GetStringW(31749));
    m_nStallIndex = stallIndex;
    CClientStallMng* stalls = CClientStallMng::GetInstance();
    if (const CClientStall* stall = stalls ? stalls->GetStall(stallIndex) : nullptr)
    {
        if (CUIWndBase* name = GetChild(40)) name->SetCaption(stall->GetName());
        if (CUIWndBase* brief = GetChild(10)) brief->SetCaption(stall->GetBrief());
    }
}

void CStallBuyItemsDlg::Close()
{
    m_Goods.clear();
    if (CUICtrlGrid* grid = Grid()) grid->DelAll();
    ShowWindow(0);
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->OpenAt(415, 100, 0, 0);
}

void CStallBuyItemsDlg::LoadItems(const void* data, int length, int count)
{
    if (!data || length <= 0 || count < 1) return;
    m_LoadRec.Clear();
    const auto* bytes = static_cast<const uint8_t*>(data);
    unsigned used = 0;
    for (int i = 0; i < count && used < static_cast<unsigned>(length); ++i)
    {
        const unsigned left = std::min(static_cast<unsigned>(length) - used, kRecordMax);
        const int read = m_LoadRec.LoadFromBuffer(bytes + used, left);
        // A record that does not load, or claims more bytes than were there, ends the loading.
        if (read <= 0 || static_cast<unsigned>(read) > left) break;
        used += static_cast<unsigned>(read);
        m_Goods.push_back(m_LoadRec);
        ShowItemAt(m_LoadRec.sItemInfo.byPos[1], m_LoadRec.sItemInfo.byPos[2]);
    }
}

void CStallBuyItemsDlg::ShowItemAt(int x, int y)
{
    CUICtrlGrid* grid = Grid();
    if (!grid || x < 0 || y < 0 || x >= kColumns || y >= kRows) return;
    grid->DelItem(x, y);
    const auto it = std::find_if(m_Goods.begin(), m_Goods.end(),
                                 [x, y](const SSTOCUpdateItemWholeInfo& r)
                                 { return r.sItemInfo.byPos[1] == x && r.sItemInfo.byPos[2] == y; });
    if (it == m_Goods.end()) return;
    SSTOCUpdateItemWholeInfo& rec = *it;
    m_Item.Init(rec);
    if (!DrawItemCellIcon(*grid, &m_Item, x, y)) return;
    const auto excel = static_cast<int32_t>(m_Item.GetExcelID());
    grid->SetItemGfxType(x, y, GetItemBackIconID(excel));
    UI_ITEM_TOOTIPS_DESC desc;
    if (BuildItemTooltip(&m_Item, &desc, 2, GoodsMoneyPrice(rec), nullptr)) grid->SetItemTootips(x, y, desc);
    grid->SetInlayGamNumb(x, y, std::max(0, GetItemExcelDataInt(excel, 16, 0)));
    const int count = rec.sItemInfo.nCurNum;
    if (GetUIItemTypeByID(excel) == 7)
        grid->SetItemNumb(x, y, count - 1);
    else if (count > 1)
        grid->SetItemNumb(x, y, count);
    const int check = GetGemEffectCheckIndex(excel);
    const int gems = std::min<int>(rec.sItemInfo.byChildNum, SSTOCUpdateItemChildInfo::MAX_CHILD_NUM);
    for (int i = 0; i < gems; ++i)
    {
        SPDItem gem;
        gem.Init(rec.sChildInfo[i]);
        SetItemCellGem(*grid, &gem, check, x, y, i);
    }
}

const SSTOCUpdateItemWholeInfo* CStallBuyItemsDlg::FindRecord(DWORD itemId) const
{
    for (const SSTOCUpdateItemWholeInfo& rec : m_Goods)
        if (rec.sItemInfo.dwKVID == itemId) return &rec;
    return nullptr;
}

void CStallBuyItemsDlg::RemoveItem(DWORD itemId)
{
    if (!IsShown()) return;
    const auto it = std::find_if(m_Goods.begin(), m_Goods.end(),
                                 [itemId](const SSTOCUpdateItemWholeInfo& r) { return r.sItemInfo.dwKVID == itemId; });
    if (it == m_Goods.end()) return;
    if (CUICtrlGrid* grid = Grid())
    {
        int x = 0, y = 0, w = 0, h = 0;
        if (grid->FindItem(itemId, x, y, w, h)) grid->DelItem(x, y);
    }
    m_Goods.erase(it);
}

SPDItem* CStallBuyItemsDlg::GetItemAsPDItem(int i)
{
    if (i < 0 || i >= GetItemCount()) return nullptr;
    m_Item.Init(m_Goods[static_cast<size_t>(i)]);
    return &m_Item;
}

int CStallBuyItemsDlg::GetItemCell(int i, int& x, int& y) const
{
    if (i < 0 || i >= GetItemCount()) return 0;
    x = m_Goods[static_cast<size_t>(i)].sItemInfo.byPos[1];
    y = m_Goods[static_cast<size_t>(i)].sItemInfo.byPos[2];
    return 1;
}

void CStallBuyItemsDlg::SendBuySelected()
{
    if (m_nSelectedItemId <= 0) return;
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendUpdatePDItemPosMsgToServer();
    const CNUIStallInput* input = CNUIStallInput::GetInstance();
    const int currency = input ? input->GetPayCurrency() : 0;
    const auto id = static_cast<uint32_t>(m_nSelectedItemId);
    uint8_t bytes[4];
    std::memcpy(bytes, &id, sizeof bytes);
    SYS_Message(kStallBuyRequest, static_cast<WORD>(currency), 0xFFFF, 0xFFFF, bytes, sizeof bytes);
    m_nSelectedItemId = -1;
}

void CStallBuyItemsDlg::OnChildClick(int child, int x, int y)
{
    if (child == kLeaveButton || child == 0)
    {
        SendStallBuyCloseMsg();
        return;
    }
    if (child != kGrid) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    CUICtrlGrid* grid = Grid();
    if (!data || !grid || data->GetMousePDItem()) return;
    if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return;
    const GridPropDesc* cell = grid->GetGridInfo(x, y);
    if (!cell) return;
    data->SendUpdatePDItemPosMsgToServer();
    m_nSelectedItemId = static_cast<int>(cell->dwItemID);
    const SSTOCUpdateItemWholeInfo* rec = FindRecord(cell->dwItemID);
    if (!rec) return;
    const int64_t money = GoodsMoneyPrice(*rec);
    const int64_t points = GoodsPointPrice(*rec);
    if (money > static_cast<int64_t>(data->GetMoney()) && points > static_cast<int64_t>(data->GetMoneyPoint()))
    {
        ShowMsgBallText(Quillet_GetStringW(5054), 0, -1);
        return;
    }
    if (CNUIStallInput* input = CNUIStallInput::GetInstance())
        input->Setup(1, static_cast<int>(money), static_cast<int>(points));
}

void CStallBuyItemsDlg::Render(LONG x, LONG y)
{
    if (IsShown())
    {
        const CGameClock* clock = CGameClock::GetClock();
        const float frame = clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
        m_fStallTime = std::max(0.0f, m_fStallTime - frame);
        if (CUIWndBase* label = GetChild(33)) label->SetCaption(Quillet_GetStringW(31749));
    }
    // The bag the stall opened beside it stays: B shows and hides it, and the buyer sees what was bought.
    RenderStallGuards();
    CUIWndDialog::Render(x, y);
}

void CStallBuyItemsDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button != 1) return;
    const int child = GetActiveChildWndIndex();
    int cx = 0, cy = 0;
    if (child == kGrid)
        if (CUICtrlGrid* grid = Grid())
        {
            cx = x - grid->GetX();
            cy = y - grid->GetY();
            grid->WindowToGrid(cx, cy);
        }
    OnChildClick(child, cx, cy);
}
