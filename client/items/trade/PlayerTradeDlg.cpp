#include "client/items/trade/PlayerTradeDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/records/ItemWholeInfo.h"
#include "client/common/ClientAccessors.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/hirelings/NUIHCEducate.h"
#include "client/social/hirelings/NUIHireling.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
CPlayerTradeDlg* g_pPlayerTradeDlg = nullptr;

constexpr WORD kTradeRequest = 4235;
constexpr WORD kTradeLock = 4;
constexpr WORD kTradeUnlock = 5;
constexpr WORD kTradeConfirm = 6;
constexpr WORD kTradeWithdraw = 7;
constexpr WORD kTradeCancel = 8;
constexpr WORD kTradeItemIn = 10;
constexpr WORD kTradeItemOut = 11;
constexpr WORD kTradeMoney = 12;
constexpr WORD kTradeGold = 13;
constexpr DWORD kTradeChangedText = 16074;
constexpr DWORD kTradeUntradableText = 16078;
constexpr DWORD kTradeWarningCaption = 34898;
constexpr DWORD kTradeWarningTime = 2000;
constexpr unsigned kTradeRecordMax = 6265;
constexpr const char16_t* kTradeGemText = u"道具有镶嵌宝石, 不能交易";
constexpr int kTradeFromPanels[] = {1, 2, 11, 12, 16, 17, 18, 32};

void TradeRequest(WORD code, WORD p2, WORD p3, const void* data, WORD length)
{
    SYS_Message(kTradeRequest, code, p2, p3, data, length);
}

void TradeRequestWord(WORD code, WORD p2, WORD p3, uint32_t value)
{
    unsigned char bytes[4];
    std::memcpy(bytes, &value, sizeof bytes);  // little-endian on every target
    TradeRequest(code, p2, p3, bytes, sizeof bytes);
}

void TradeBall(DWORD text)
{
    ShowMsgBallText(Quillet_GetStringW(text), 0, -1);
}

void FlushPositions()
{
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendUpdatePDItemPosMsgToServer();
}

template <class T>
bool HideShownDlg(T* dlg)
{
    if (!dlg || !dlg->IsShown()) return false;
    dlg->ShowWindow(0);
    return true;
}

// The drag path's trade test: the item's own flags byte, then the item table unless the
// player data lifts bindings.
int TradeDragAllowed(const SPDItem* item)
{
    if (!IsItemUnbound(item, 0)) return 0;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && data->GetUnBindFlag()) return 1;
    return IsItemTradable(item);
}
}  // namespace

int DrawItemCellIcon(CUICtrlGrid& grid, SPDItem* item, int x, int y)
{
    grid.DelItem(x, y);
    if (!item || item->GetExcelID() == 0xFFFFFFFFu) return 0;
    const SItemShape* shape = nullptr;
    SIcon* icon = GetItemIdIcon(static_cast<int32_t>(item->GetExcelID()), &shape);
    if (!icon) return 0;
    grid.SetItem(icon->GetTextureID(), 0, static_cast<int>(std::lround(icon->GetU())),
                 static_cast<int>(std::lround(icon->GetV())), static_cast<int>(std::lround(icon->GetW())),
                 static_cast<int>(std::lround(icon->GetH())), static_cast<DWORD>(item->GetKVID()), x, y, 0,
                 item->GetType());
    grid.SetItemGfxType(x, y, static_cast<int>(shape->GetBackIconID()));
    return 1;
}

void SetItemCellCount(CUICtrlGrid& grid, int type, int count, int x, int y)
{
    if (type == 7)
        grid.SetItemNumb(x, y, count - 1);
    else if (count > 1)
        grid.SetItemNumb(x, y, count);
}

void SetItemCellGem(CUICtrlGrid& grid, SPDItem* gem, int checkIndex, int x, int y, int slot)
{
    if (!gem) return;
    DWORD pic = 0;
    SIcon* icon = GetItemIdIcon(static_cast<int32_t>(gem->GetExcelID()));
    if (icon && CUIDriver::s_pDriver)
    {
        const int w = static_cast<int>(std::lround(icon->GetW()));
        const int h = static_cast<int>(std::lround(icon->GetH()));
        pic = CUIDriver::s_pDriver->BuildPic(icon->GetTextureID(), g_SysGobals.pUITexMng,
                                             static_cast<int>(std::lround(icon->GetU())),
                                             static_cast<int>(std::lround(icon->GetV())), w, h, w, h);
    }
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(gem, &desc, 0x10, checkIndex, nullptr);
    grid.SetCamData(x, y, slot, pic, &desc);
}

void SetItemCellGems(CUICtrlGrid& grid, SPDItem* item, int x, int y)
{
    if (!item) return;
    const int check = GetGemEffectCheckIndex(static_cast<int>(item->GetExcelID()));
    for (int slot = 0; slot < 6; ++slot)
    {
        SPDItem* gem = item->GetInlaidItem(slot);
        if (gem && IsSPDItemValid(gem)) SetItemCellGem(grid, gem, check, x, y, slot);
    }
}

void DrawItemCell(CUICtrlGrid& grid, SPDItem* item, int x, int y)
{
    if (!DrawItemCellIcon(grid, item, x, y)) return;
    grid.SetInlayGamNumb(x, y, item->GetMaxStoneNun());
    SetItemCellCount(grid, item->GetType(), item->GetContain(), x, y);
    UI_ITEM_TOOTIPS_DESC desc;
    if (BuildItemTooltip(item, &desc, 0, 0, nullptr)) grid.SetItemTootips(x, y, desc);
}

void SendTradeCancelMsg()
{
    TradeRequest(kTradeCancel, 0xFFFF, 0xFFFF, nullptr, 0);
}

void ShowTradeNoticeText(int kind)
{
    DWORD text = kTradeChangedText;
    switch (kind)
    {
        case 0:
            return;
        case 1:
            text = 16068;
            break;
        case 2:
            text = 16069;
            break;
        case 3:
            text = 16070;
            break;
        case 7:
            text = 16071;
            break;
        case 8:
            text = 16072;
            break;
        default:
            break;
    }
    TradeBall(text);
}

CPlayerTradeDlg::CPlayerTradeDlg()
{
    g_pPlayerTradeDlg = this;
}

CPlayerTradeDlg::~CPlayerTradeDlg()
{
    if (g_pPlayerTradeDlg == this) g_pPlayerTradeDlg = nullptr;
}

CPlayerTradeDlg* CPlayerTradeDlg::GetInstance()
{
    return g_pPlayerTradeDlg;
}

CUICtrlButton* CPlayerTradeDlg::Button(int child)
{
    CUIWndBase* wnd = GetChild(child);
    return wnd && wnd->IsButton() ? static_cast<CUICtrlButton*>(wnd) : nullptr;
}

CUICtrlGrid* CPlayerTradeDlg::Grid(int child)
{
    CUIWndBase* wnd = GetChild(child);
    return wnd && wnd->IsGrid() ? static_cast<CUICtrlGrid*>(wnd) : nullptr;
}

void CPlayerTradeDlg::SetLabelText(int child, const char16_t* text)
{
    CUIWndBase* wnd = GetChild(child);
    if (wnd && wnd->IsLabel()) wnd->SetCaption(text);
}

int CPlayerTradeDlg::InitDialog()
{
    g_pPlayerTradeDlg = this;
    if (!InitUIWindow("PlayerTradeDlg")) return 0;
    SetCaption(Quillet_GetStringW(16067));
    SetScreenMoveRange();
    for (int child : {kMyGrid, kPartnerGrid})
        if (CUICtrlGrid* grid = Grid(child))
        {
            grid->SetGridSize(kCells, kCells);
            grid->SetGridTotal(kCells, kCells);
        }
    if (CUICtrlGrid* mine = Grid(kMyGrid)) mine->SetPanel(11);
    if (CUICtrlGrid* partner = Grid(kPartnerGrid)) partner->EnbleMouseShawdow(0);
    const int tips[][2] = {{kMoneyButton, 35295}, {kMyMoneyLabel, 35298}, {kPartnerMoneyLabel, 35299},
                           {kGoldButton, 35296},  {kMyGoldLabel, 35300},  {kPartnerGoldLabel, 35301},
                           {kLockButton, 35294},  {kConfirmButton, 35297}};
    for (const auto& tip : tips)
        if (CUIWndBase* wnd = GetChild(tip[0])) wnd->SetTootips(Quillet_GetStringW(static_cast<DWORD>(tip[1])));
    for (int child : {47, 65, kPartnerLockButton, kPartnerConfirmButton})
        if (CUICtrlButton* button = Button(child)) button->SetWindowActive(0);
    for (int child : {kMyMoneyLabel, kPartnerMoneyLabel, kMyGoldLabel, kPartnerGoldLabel})
        SetLabelText(child, Quillet_GetStringW(5199));
    SetWindowPosition(300, 100);
    return 1;
}

void CPlayerTradeDlg::ClealLogicData()
{
    for (int child : {kMyGrid, kPartnerGrid})
        if (CUICtrlGrid* grid = Grid(child)) grid->DelAll();
}

void CPlayerTradeDlg::BeginTrade(int crid)
{
    if (crid < 0) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data)
    {
        data->RemoveApplyData(static_cast<DWORD>(crid), 2);
        data->SendUpdatePDItemPosMsgToServer();
    }
    ClealLogicData();
    m_nMyMoney = m_nMyGold = m_nPartnerMoney = m_nPartnerGold = 0;
    for (int child : {kMyMoneyLabel, kPartnerMoneyLabel, kMyGoldLabel, kPartnerGoldLabel})
        SetLabelText(child, Quillet_GetStringW(5199));
    if (CNUIItem* bag = CNUIItem::GetInstance())
    {
        bag->OpenAt(30, 100, 1, 0);
        bag->RefreshCurPage();
    }
    m_bMyConfirmed = m_bWarning = m_bMyLocked = m_bPartnerLocked = 0;
    m_dwWarningStart = 0;
    for (int child : {kConfirmButton, kPartnerConfirmButton})
        if (CUICtrlButton* button = Button(child))
        {
            button->UnLockPicState();
            button->ShowWindow(0);
        }
    for (int child : {kLockButton, kPartnerLockButton})
        if (CUICtrlButton* button = Button(child)) button->UnLockPicState();
    CChecker* checker = CChecker::GetChecker();
    if (const CSceneObj* me = checker ? checker->GetCurrentPlayer() : nullptr)
    {
        SetLabelText(50, me->GetNameText());
        char16_t id[16] = {};
        _snwprintf(id, 15, u"%u", me->GetGlobalID());
        SetLabelText(52, id);
    }
    const auto* partner = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(static_cast<DWORD>(crid)));
    if (!partner)
    {
        OutputWarning(0x50010005, "PlayerTradeDlg", 222, "The NPC is not found by CRID %d", crid);
        return;
    }
    SetLabelText(53, partner->GetNameText());
    char16_t id[16] = {};
    _snwprintf(id, 15, u"%u", partner->GetGlobalID());
    SetLabelText(54, id);
    ShowWindow(1);
}

void CPlayerTradeDlg::EndTrade()
{
    ShowWindow(0);
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->OpenAt(30, 180, 0, 0);
    if (CUIWndBase* box = CUIWndBase::GetMessageBox(); box && box->GetFatherWnd() == this) box->ShowWindow(0);
    PlaySoundInUI(582, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

void CPlayerTradeDlg::RefreshCell(int x, int y)
{
    CUICtrlGrid* grid = Grid(kMyGrid);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!grid || !data || x < 0 || y < 0 || x >= kCells || y >= kCells) return;
    DrawItemCell(*grid, data->GetPDItem(11, x, y), x, y);
}

void CPlayerTradeDlg::Refresh()
{
    if (CUICtrlButton* button = Button(kPartnerLockButton)) button->UnLockPicState();
    if (CUICtrlButton* button = Button(kLockButton))
    {
        button->UnLockPicState();
        button->SetWindowActive(1);
    }
    ResetConfirm();
    for (int child : {kConfirmButton, kPartnerConfirmButton})
        if (CUICtrlButton* button = Button(child)) button->ShowWindow(0);
    m_bMyLocked = m_bPartnerLocked = 0;
}

void CPlayerTradeDlg::ResetConfirm()
{
    if (CUICtrlButton* button = Button(kPartnerConfirmButton)) button->UnLockPicState();
    if (CUICtrlButton* button = Button(kConfirmButton))
    {
        button->UnLockPicState();
        button->SetWindowActive(1);
    }
    m_bMyConfirmed = 0;
}

void CPlayerTradeDlg::LockConfirmButton()
{
    if (CUICtrlButton* button = Button(kPartnerConfirmButton)) button->LockPicState(1);
}

void CPlayerTradeDlg::ShowConfirmButtons()
{
    for (int child : {kConfirmButton, kPartnerConfirmButton})
        if (CUICtrlButton* button = Button(child))
        {
            button->ShowWindow(1);
            button->UnLockPicState();
        }
}

void CPlayerTradeDlg::UpdateButtons()
{
    if (CUICtrlButton* button = Button(kPartnerLockButton)) button->LockPicState(1);
    m_bPartnerLocked = 1;
    if (!m_bMyLocked) return;
    ShowConfirmButtons();
    m_bMyConfirmed = 0;
}

void CPlayerTradeDlg::OnTradeCancelled()
{
    EndTrade();
    TradeBall(16075);
}

void CPlayerTradeDlg::OnTradeResult(int code)
{
    switch (static_cast<uint16_t>(code))
    {
        case 0:
            TradeBall(16076);
            Refresh();
            break;
        case 1:
            TradeBall(16077);
            Refresh();
            break;
        case 2:
            // A trade is done only once the player has confirmed it: a server's word of a done trade before then
            // changes nothing.
            if (!m_bMyConfirmed) break;
            EndTrade();
            TradeBall(2324);
            break;
        default:
            break;
    }
}

void CPlayerTradeDlg::OnPartnerItemAdded(int x, int y, const void* data, int length)
{
    if (!data || length <= 0) return;
    static SSTOCUpdateItemWholeInfo s_record;
    static SPDItem s_item;
    CUICtrlGrid* grid = Grid(kPartnerGrid);
    s_record.Clear();
    const unsigned limit = std::min(static_cast<unsigned>(length), kTradeRecordMax);
    if (s_record.LoadFromBuffer(data, limit) < 0) return;
    // A record whose cell lies outside the grid or that claims more than six gems is dropped.
    if (x < 0 || y < 0 || x >= kCells || y >= kCells) return;
    const int gems = s_record.sItemInfo.byChildNum;
    if (gems > SSTOCUpdateItemChildInfo::MAX_CHILD_NUM) return;
    s_item.Init(s_record);
    if (grid)
    {
        DrawItemCellIcon(*grid, &s_item, x, y);
        grid->SetItemGfxType(x, y, GetItemBackIconID(static_cast<int32_t>(s_item.GetExcelID())));
        UI_ITEM_TOOTIPS_DESC desc;
        BuildItemTooltip(&s_item, &desc, 0, 0, nullptr);
        grid->SetItemTootips(x, y, desc);
        SetItemCellCount(*grid, s_item.GetType(), s_item.GetContain(), x, y);
        const int check = GetGemEffectCheckIndex(static_cast<int>(s_item.GetExcelID()));
        grid->SetInlayGamNumb(x, y, s_item.GetMaxStoneNun());
        for (int i = 0; i < gems; ++i)
        {
            SPDItem gem;
            gem.Init(s_record.sChildInfo[i]);
            SetItemCellGem(*grid, &gem, check, x, y, i);
        }
    }
    Refresh();
}

void CPlayerTradeDlg::OnPartnerItemRemoved(DWORD itemId)
{
    if (CUICtrlGrid* grid = Grid(kPartnerGrid))
    {
        int x = 0, y = 0, w = 0, h = 0;
        if (grid->FindItem(itemId, x, y, w, h)) grid->DelItem(x, y);
    }
    CUICtrlButton* confirmed = Button(kPartnerConfirmButton);
    if (confirmed && confirmed->IsLockPicState(1)) TradeBall(kTradeChangedText);
    Refresh();
    m_bWarning = 1;
    m_dwWarningStart = GetTickCount();
    SetCaption(Quillet_GetStringW(kTradeWarningCaption));
}

void CPlayerTradeDlg::OnPartnerMoneyChanged(int amount)
{
    if (amount < 0) return;
    if (CUIWndBase* wnd = GetChild(kPartnerMoneyLabel); wnd && wnd->IsLabel())
        static_cast<CUICtrlLabel*>(wnd)->SetLabelNumb(amount);
    CUICtrlButton* confirmed = Button(kPartnerConfirmButton);
    if (confirmed && confirmed->IsLockPicState(1)) TradeBall(kTradeChangedText);
    Refresh();
    m_nPartnerMoney = amount;
}

void CPlayerTradeDlg::OnPartnerGoldChanged(int amount)
{
    if (amount < 0) return;
    if (CUIWndBase* wnd = GetChild(kPartnerGoldLabel); wnd && wnd->IsLabel())
        static_cast<CUICtrlLabel*>(wnd)->SetLabelNumb(amount);
    CUICtrlButton* confirmed = Button(kPartnerConfirmButton);
    if (confirmed && confirmed->IsLockPicState(1)) TradeBall(kTradeChangedText);
    Refresh();
    m_nPartnerGold = amount;
}

void CPlayerTradeDlg::SetMyMoney(int amount)
{
    if (amount < 0 || amount == m_nMyMoney) return;
    if (CUIWndBase* wnd = GetChild(kMyMoneyLabel); wnd && wnd->IsLabel())
        static_cast<CUICtrlLabel*>(wnd)->SetLabelNumb(amount);
    Refresh();
    m_nMyMoney = amount;
    TradeRequestWord(kTradeMoney, 0xFFFF, 0xFFFF, static_cast<uint32_t>(amount));
}

void CPlayerTradeDlg::SetMyGold(int amount)
{
    if (amount < 0 || amount == m_nMyGold) return;
    Refresh();
    m_nMyGold = amount;
    if (CUIWndBase* wnd = GetChild(kMyGoldLabel); wnd && wnd->IsLabel())
        static_cast<CUICtrlLabel*>(wnd)->SetLabelNumb64(amount);
    TradeRequestWord(kTradeGold, 0xFFFF, 0xFFFF, static_cast<uint32_t>(amount));
}

void CPlayerTradeDlg::OnMoneyInput()
{
    CInputNumDlg* input = CInputNumDlg::GetInstance();
    if (!input) return;
    int64_t value = input->GetValue();
    if (value < 0) return;
    value = std::min(value, input->GetMax());
    SetMyMoney(static_cast<int>(std::min<int64_t>(value, INT32_MAX)));
}

void CPlayerTradeDlg::OnGoldInput()
{
    CInputNumDlg* input = CInputNumDlg::GetInstance();
    if (!input) return;
    int64_t value = input->GetValue();
    value = std::min(value, input->GetMax());
    SetMyGold(static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
}

int CPlayerTradeDlg::PutItemToTrade(SPDItem* item, int x, int y, int sound)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !item) return 0;
    if (data->PutPDItemTo(item, 11, static_cast<BYTE>(x), static_cast<BYTE>(y), nullptr, sound) != 0) return 0;
    Refresh();
    data->SendUpdatePDItemPosMsgToServer();
    TradeRequestWord(kTradeItemIn, static_cast<WORD>(x), static_cast<WORD>(y), static_cast<uint32_t>(item->GetKVID()));
    return 1;
}

int CPlayerTradeDlg::QuickAddItem(SPDItem* item, int sound)
{
    if (!item) return 0;
    if (!IsItemUnbound(item, 0))
    {
        TradeBall(kTradeUntradableText);
        return 0;
    }
    CUICtrlGrid* grid = Grid(kMyGrid);
    int height = 1, width = 1;
    item->GetCubage(height, width);
    int x = 0, y = 0;
    if (!grid || !grid->FindEmptyGrid(x, y, width, height)) return 0;
    PutItemToTrade(item, x, y, sound);
    return 1;
}

void CPlayerTradeDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    // Every frame after the warning time the caption is cleared (with no warning running too).
    if (GetTickCount() - m_dwWarningStart > kTradeWarningTime)
    {
        m_bWarning = 0;
        m_dwWarningStart = 0;
        SetCaption(nullptr);
    }
    else if (CUIDriver::s_pDriver)
    {
        LONG sx = 0, sy = 0;
        GetScreenPosition(sx, sy);
        CUIDriver::s_pDriver->FillScreen(sx + 3, sy + 3, static_cast<int>(Width()) - 6,
                                         static_cast<int>(GetWindowHeight()) - 6, kWarningColour, 0.0f);
    }
    if (CNpcTradeDlg* shop = CNpcTradeDlg::GetInstance(); shop && shop->IsShown()) shop->ShowWindow(0);
    if (CNpcTradeBlacksmithDlg* smith = CNpcTradeBlacksmithDlg::GetInstance(); smith && smith->IsShown())
        smith->ShowWindow(0);
    HideShownDlg(CStallBuyItemsDlg::GetInstance());
    HideShownDlg(CStallPrepareDlg::GetInstance());
    if (CHousecarlDlg* guard = CHousecarlDlg::GetInstance(); guard && guard->IsShown())
    {
        SendTradeCancelMsg();
        guard->ShowWindow(0);
        TradeBall(51007);
    }
    HideShownDlg(CNUIHireling::GetInstance());
    HideShownDlg(CNUIHCEducate::GetInstance());
    HideShownDlg(CNUIHorsePack::GetInstance());
    HideShownDlg(CNUICompoundDlg::GetInstance());
    if (CNUIEquip* equip = CNUIEquip::GetInstance(); equip && equip->IsShown())
        equip->Open(0);
    else
        HideShownDlg(CHorseEquip::GetInstance());
}

int CPlayerTradeDlg::HeldIconSize(int& width, int& height) const
{
    const CUICore* core = CUICore::GetUICore();
    width = core ? static_cast<int>(core->GetMouseIconWidth()) : 24;
    height = core ? static_cast<int>(core->GetMouseIconHeight()) : 24;
    return 1;
}

SPDItem* CPlayerTradeDlg::OwnItemAt(int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || x < 0 || y < 0 || x >= kCells || y >= kCells) return nullptr;
    if (CUICtrlGrid* grid = Grid(kMyGrid))
        if (const GridPropDesc* cell = grid->GetGridInfo(x, y))
        {
            x = cell->nColumn;
            y = cell->nRow;
        }
    return data->GetPDItem(11, x, y);
}

void CPlayerTradeDlg::OnGridClick(DWORD button, int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CUICtrlGrid* grid = Grid(kMyGrid);
    if (!data || !grid) return;
    SPDItem* held = data->GetMousePDItem();
    if (button == 1 && held)
    {
        const int from = data->GetMouseItemOldPos().nPanel;
        if (std::find(std::begin(kTradeFromPanels), std::end(kTradeFromPanels), from) == std::end(kTradeFromPanels))
            return;
        if (!TradeDragAllowed(held))
        {
            TradeBall(kTradeUntradableText);
            return;
        }
        if (held->GetStoneItemNum() > 0)
        {
            ShowMsgBallText(CaptionText(kCaptionGemsNoTrade, kTradeGemText), 0, -1);
            return;
        }
        int width = 24, height = 24;
        HeldIconSize(width, height);
        int cx = x, cy = y;
        const int w = width / 24, h = height / 24;
        if (cx < 0 || cy < 0 || cx + w > kCells || cy + h > kCells) return;
        int px = cx, py = cy;
        if (!grid->IsCanPutDownItem(px, py, w, h) || px != -1 || py != -1) return;
        grid->CancelSelect();
        PutItemToTrade(held, cx, cy, 0);
        return;
    }
    if (held) return;
    SPDItem* item = OwnItemAt(x, y);
    if (!item) return;
    const SPDItemPos from = item->GetConstCurPos();
    const DWORD id = static_cast<DWORD>(item->GetKVID());
    if (button == 1)
        data->TakeupPDItem(item, 1);
    else
    {
        CNUIItem* bag = CNUIItem::GetInstance();
        if (!bag || !bag->PutItemToFreeCell(item, 1)) return;
    }
    Refresh();
    data->SendUpdatePDItemPosMsgToServer();
    TradeRequestWord(kTradeItemOut, from.byX, from.byY, id);
    if (button != 1)
        if (CNUIItem* bag = CNUIItem::GetInstance()) bag->ShowWindow(1);
}

void CPlayerTradeDlg::OnChildClick(int child, DWORD button, int x, int y)
{
    if (m_bWarning) return;
    if (button == 3)
    {
        if (child == kMyGrid) OnGridClick(3, x, y);
        return;
    }
    if (button != 1) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    CInputNumDlg* input = CInputNumDlg::GetInstance();
    switch (child)
    {
        case 0:
            SendTradeCancelMsg();
            break;
        case kLockButton:
            if (m_bMyLocked)
            {
                m_bMyLocked = 0;
                TradeRequest(kTradeUnlock, 0xFFFF, 0xFFFF, nullptr, 0);
                if (CUICtrlButton* button67 = Button(kLockButton)) button67->UnLockPicState();
                Refresh();
            }
            else
            {
                m_bMyLocked = 1;
                if (CUICtrlButton* button67 = Button(kLockButton)) button67->LockPicState(1);
                if (m_bPartnerLocked) ShowConfirmButtons();
                FlushPositions();
                TradeRequest(kTradeLock, 0xFFFF, 0xFFFF, nullptr, 0);
            }
            break;
        case kConfirmButton:
            if (m_bMyConfirmed)
            {
                m_bMyConfirmed = 0;
                TradeRequest(kTradeWithdraw, 0xFFFF, 0xFFFF, nullptr, 0);
                if (CUICtrlButton* button46 = Button(kConfirmButton)) button46->UnLockPicState();
            }
            else
            {
                m_bMyConfirmed = 1;
                if (CUICtrlButton* button46 = Button(kConfirmButton)) button46->LockPicState(1);
                FlushPositions();
                TradeRequest(kTradeConfirm, 0xFFFF, 0xFFFF, nullptr, 0);
            }
            break;
        case kMoneyButton:
            if (input && data)
            {
                const int64_t held = static_cast<int64_t>(data->GetMoney()) + m_nMyMoney;
                const int64_t max = std::min<int64_t>(held, gFormulaParaSet.MaxMoneyInTrade);
                input->SetOKHandler(this, &CPlayerTradeDlg::OnMoneyInput);
                input->Open(Quillet_GetStringW(2327), 0, 0, max, 0);
            }
            break;
        case kGoldButton:
            if (input && data)
            {
                const int64_t max = std::min<int64_t>(data->GetMoneyPoint(), gFormulaParaSet.MaxPointInTrade);
                input->SetOKHandler(this, &CPlayerTradeDlg::OnGoldInput);
                input->Open(Quillet_GetStringW(35302), 0, 0, max, 0);
            }
            break;
        case kMyGrid:
            OnGridClick(1, x, y);
            break;
        default:
            break;
    }
}

void CPlayerTradeDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    int cx = 0, cy = 0;
    if (child == kMyGrid)
        if (CUICtrlGrid* grid = Grid(kMyGrid))
        {
            cx = x - grid->GetX();
            cy = y - grid->GetY();
            int width = 24, height = 24;
            HeldIconSize(width, height);
            grid->WindowToGrid(cx, cy, width, height);
        }
    OnChildClick(child, button, cx, cy);
}
