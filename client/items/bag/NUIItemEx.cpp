#include "client/items/bag/NUIItemEx.h"

#include <cmath>

#include "brelix/KBManager.h"
#include "brelix/PointerArray.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/forge/NUISoul.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/items/trade/StallRestoreDlg.h"
#include "client/social/chat/NUICharDlg.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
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
#include "ui/render/UIGfxMng.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBallMng.h"
#include "vantor/TextureMng.h"
#include "win32/clock.h"

namespace
{
CNUIItemEx* g_pItemEx = nullptr;

constexpr uint32_t kItemExGfx[] = {106, 107, 108};
constexpr DWORD kItemExClickGap = 500;
constexpr DWORD kItemExArrangeGap = 1000;
constexpr WORD kItemExArrangeRequest = 4367;
constexpr WORD kItemExEndNpcTrade = 4275;
constexpr WORD kItemExCancelTrade = 4235;
constexpr WORD kItemExTransferRequest = 4601;
constexpr DWORD kItemExSplitText = 26788;
constexpr DWORD kItemExRideText = 18340;
constexpr DWORD kItemExNoHorseText = 15479;

CPlayerData* ItemExData()
{
    return CPlayerData::GetPlayerData();
}

template <class T>
bool ItemExShown(const T* dlg)
{
    return dlg && dlg->IsShown();
}

bool ItemExPlayerDead(const CSceneObj* player)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(player);
    return unit && unit->GetBattleUnitLogic() == 8;
}

bool ItemExRiding(const CSceneObj* player)
{
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    return soldier && soldier->GetRideState() != 0;
}

void ItemExBall(const char16_t* text)
{
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
        balls->AddMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

// The place of an item type: (panel, slot); panel 0 for none.
struct SItemExPlace
{
    int panel, slot;
};

SItemExPlace ItemExPlaceOf(CPlayerData& data, int type)
{
    static constexpr int kEquipSlots[] = {0, 1, 2, 3, 4, 5, -1, 8, 9, 10, -1, 13, 14, 15, 16};  // types 9-23
    static constexpr int kHorseSlots[] = {0, 1, 5, 3, 4, -1, 8};                                // types 25-31
    auto lowerPrice = [&](int panel, int a, int b) -> int
    {
        SPDItem* first = data.GetPDItem(panel, a, 0);
        SPDItem* second = data.GetPDItem(panel, b, 0);
        if (!first) return a;
        if (!second) return b;
        return first->GetPrice(0) > second->GetPrice(0) ? b : a;
    };
    if (type == 15) return {3, lowerPrice(3, 6, 7)};
    if (type == 30) return {13, lowerPrice(13, 6, 7)};
    if (type >= 9 && type <= 23 && type != 19 && kEquipSlots[type - 9] >= 0) return {3, kEquipSlots[type - 9]};
    if (type >= 25 && type <= 31 && kHorseSlots[type - 25] >= 0) return {13, kHorseSlots[type - 25]};
    if (type >= 33 && type <= 39) return {37, (type - 33) * 2};
    return {0, 0};
}
bool ItemExPut(CPlayerData& data, SPDItem* item, int panel, int x, int y, int send)
{
    return data.PutPDItemTo(item, panel, static_cast<BYTE>(x), static_cast<BYTE>(y), nullptr, send) != E_FAIL;
}

// Back to where it was, without telling the server.
void ItemExBack(CPlayerData& data, SPDItem* item, const SPDItemPos& where)
{
    if (!item) return;
    const SPDItemPos& now = item->GetConstCurPos();
    if (now.nPanel == where.nPanel && now.byX == where.byX && now.byY == where.byY) return;
    data.PutPDItemTo(item, where.nPanel, where.byX, where.byY, nullptr, 0);
}
}  // namespace

CNUIItemEx::CNUIItemEx()
{
    if (!g_pItemEx) g_pItemEx = this;
}

CNUIItemEx::~CNUIItemEx()
{
    if (g_pItemEx == this) g_pItemEx = nullptr;
}

CNUIItemEx* CNUIItemEx::GetInstance()
{
    return g_pItemEx;
}

CUICtrlGrid* CNUIItemEx::Grid()
{
    return m_bCreated ? dynamic_cast<CUICtrlGrid*>(GetChild(kGridChild)) : nullptr;
}

int CNUIItemEx::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_ITEMEX")) return 0;
    if (auto* grid = dynamic_cast<CUICtrlGrid*>(GetChild(kGridChild)))
    {
        grid->SetGridSize(10, 6);
        grid->SetGridTotal(10, 6);
        grid->SetPanel(32);
    }
    if (CUIWndBase* hidden = GetChild(13)) hidden->ShowWindow(0);
    static constexpr struct
    {
        int child;
        DWORD text;
    } kTips[] = {{kMoneyButton, 18239}, {kCompoundButton, 18240}, {kHorsePackButton, 3711}, {kArrangeButton, 31767}};
    for (const auto& tip : kTips)
        if (CUIWndBase* button = GetChild(tip.child)) button->SetItemTips(Quillet_GetStringW(tip.text));
    if (auto* first = dynamic_cast<CUICtrlRadioButton*>(GetChild(kFirstPageRadio)))
    {
        first->SetTab(0);
        for (int i = 1; i < 4; ++i)
            if (auto* radio = dynamic_cast<CUICtrlRadioButton*>(GetChild(kFirstPageRadio + i)))
            {
                radio->SetTab(i);
                first->AddChild(radio);
            }
        first->SetCurState(1);
        for (int i = 1; i < 4; ++i) first->ShowTab(i, 0);
        first->SetCaptionColor(0xFF000000u, 0);
    }
    if (CUIWndBase* caption = GetChild(15)) caption->SetCaption(Quillet_GetStringW(2206));
    if (CUIWndBase* unit = GetChild(27)) unit->SetCaption(CaptionText(kCaptionPoints, u"点"));
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(410, 222);
    SetScreenMoveRange();
    m_bCreated = 1;
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUIItemEx::HodKeyLogic()
{
    if (IsRender()) return;
    RefreshAll(0);
    if (CPlayerData* data = ItemExData()) data->OpenPanel(32);
    ShowWindow(1);
}

void CNUIItemEx::ShowWindow(int show)
{
    if (!m_bCreated) return;
    CPlayerData* data = ItemExData();
    if (!show && CNUIShellDlg::GetShellDlg())
    {
        if (ItemExShown(CNpcTradeDlg::GetInstance()))
        {
            SYS_Message(kItemExEndNpcTrade, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
            m_bHiddenByClose = 1;
        }
        if (ItemExShown(CDepotDlg::GetInstance()))
        {
            if (data) data->SendUpdatePDItemPosMsgToServer();
            m_bHiddenByClose = 1;
        }
        if (ItemExShown(CPlayerTradeDlg::GetInstance()))
        {
            SYS_Message(kItemExCancelTrade, 8, 0xFFFF, 0xFFFF, nullptr, 0);
            m_bHiddenByClose = 1;
        }
    }
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (show && gfx)
    {
        gfx->QueryGfx(kItemExGfx, 3);
        gfx->QueryGfx(65, 92);
    }
    if (!show)
    {
        if (data) data->ClosePanel(32);
        if (gfx)
        {
            gfx->ReleaseGfx(kItemExGfx, 3);
            gfx->ReleaseGfx(65, 92);
        }
    }
    CUIWndDialog::ShowWindow(show);
    if (show) RefreshAll(m_nTooltipMode);
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(2, show ? 0 : 1);
}

void CNUIItemEx::SelectPage(int index)
{
    auto* first = m_bCreated ? dynamic_cast<CUICtrlRadioButton*>(GetChild(kFirstPageRadio)) : nullptr;
    if (!first || !first->ActiveTab(index)) return;
    CUICtrlRadioButton* active = first->GetActiveButton();
    if (!active)
    {
        active = first;
        first->SetCurState(1);
    }
    // Only the first page has a panel of its own; the other tabs stay hidden.
    m_nPageIndex = active->GetTab();
    m_nPagePanel = 32;
    if (CUICtrlGrid* grid = Grid()) grid->SetPanel(m_nPagePanel);
    RefreshAll(m_nTooltipMode);
}

void CNUIItemEx::KeyDown(int a, int b, int c, int d)
{
    CUIWndDialog::KeyDown(a, b, c, d);
    auto* first = m_bCreated ? dynamic_cast<CUICtrlRadioButton*>(GetChild(kFirstPageRadio)) : nullptr;
    PlaySoundInUI(574, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    if (!first) return;
    const int page = c ? first->GetLastActiveTab(m_nPageIndex) : first->GetNextActiveTab(m_nPageIndex);
    if (page >= 0) SelectPage(page);
}

void CNUIItemEx::RefreshMoney()
{
    CPlayerData* data = ItemExData();
    if (!data || !m_bCreated) return;
    char16_t text[40] = {};
    if (static_cast<int64_t>(data->GetMoney()) != m_n64Money)
    {
        m_n64Money = data->GetMoney();
        FormatNumberWithCommas(m_n64Money, text);
        if (CUIWndBase* label = GetChild(14)) label->SetCaption(text);
    }
    if (static_cast<int64_t>(data->GetMoneyPoint()) != m_n64Point)
    {
        m_n64Point = data->GetMoneyPoint();
        FormatNumberWithCommas(m_n64Point, text);
        if (CUIWndBase* label = GetChild(26)) label->SetCaption(text);
    }
}

void CNUIItemEx::Render(LONG x, LONG y)
{
    if (!IsRender()) return;
    RefreshMoney();
    CUIWndDialog::Render(x, y);
}

void CNUIItemEx::RefreshAll(int mode)
{
    m_nTooltipMode = mode;
    if (!m_bCreated || !IsRender()) return;
    CUICtrlGrid* grid = Grid();
    CPlayerData* data = ItemExData();
    if (grid) grid->DelAll();
    if (!data) return;
    if (CPointerArray* list = grid ? data->GetPDItemPanel(m_nPagePanel, nullptr) : nullptr)
        for (DWORD i = 0, taken = 0; i < list->GetLength() && taken < 60; ++i)
            if (auto* item = static_cast<SPDItem*>(list->GetPointer(i)))
            {
                ++taken;
                DrawCell(*grid, item);
            }
    if (CUIWndBase* compound = GetChild(kCompoundButton))
        compound->DisableWindow(data->GetNumbCompoundItem() > 0 ? 0 : 1);
}

void CNUIItemEx::RefreshCell(int panel, int x, int y, int)
{
    if (!m_bCreated || !IsRender() || x < 0 || x >= 10 || y < 0 || y >= 6 || panel != m_nPagePanel) return;
    CUICtrlGrid* grid = Grid();
    if (!grid) return;
    grid->DelItem(x, y);
    if (CPlayerData* data = ItemExData()) DrawCell(*grid, data->GetPDItem(panel, x, y));
}

int CNUIItemEx::IsGreyItem(const SPDItem& item) const
{
    int grey = 0;
    if (item.GetType() == 1)
        if (CPlayerData* data = ItemExData())
            for (const SPDItemSingleUseState& state : data->GetDrugUseStateList())
            {
                const bool applies = state.nByGroup == 0 ? state.dwExcelID == item.GetExcelID()
                                                         : static_cast<int32_t>(state.dwGroupID) == item.GetSuitID();
                if (!applies) continue;
                grey = state.nState == 1 || state.nState == 2;
                break;
            }
    if ((item.IsFood() || item.IsAlcohol()) && item.GetWear() == 0) grey = 1;
    if (!grey && item.IsItemSkill() && !item.IsCanUse()) grey = 1;
    return grey;
}

void CNUIItemEx::DrawCell(CUICtrlGrid& grid, SPDItem* item)
{
    if (!item || item->GetExcelID() == 0xFFFFFFFFu) return;
    const SPDItemPos& pos = item->GetConstCurPos();
    if (pos.byX >= 10 || pos.byY >= 6) return;
    const SItemShape* shape = nullptr;
    const SIcon* icon = GetPDItemIcon(*item, &shape);
    CTextureMng* textures = g_SysGobals.pUITexMng;
    if (!icon || !textures || !textures->GetItem(icon->GetTextureID())) return;
    const int x = pos.byX, y = pos.byY;
    grid.DelItem(x, y);
    grid.SetItem(icon->GetTextureID(), 0, static_cast<int>(std::lround(icon->GetU())),
                 static_cast<int>(std::lround(icon->GetV())), static_cast<int>(std::lround(icon->GetW())),
                 static_cast<int>(std::lround(icon->GetH())), item->GetExcelID(), x, y, 1, item->GetType());
    grid.SetItemGfxType(x, y, shape ? static_cast<int>(shape->GetBackIconID()) : 0);
    grid.SetInlayGamNumb(x, y, item->GetMaxStoneNun());
    if (item->GetType() == 7)
        grid.SetItemNumb(x, y, item->GetContain() - 1);
    else if (item->GetContain() >= 2)
        grid.SetItemNumb(x, y, item->GetContain());
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(item, &desc, m_nTooltipMode, 0, nullptr);
    grid.SetItemTootips(x, y, desc);
    grid.SetItemEffectColor(x, y, IsGreyItem(*item) ? 0xFF4F4F4Fu : 0u);
}

void CNUIItemEx::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    CPlayerData* data = ItemExData();
    CUICtrlGrid* grid = Grid();
    if (!m_bCreated || !data) return;
    const int child = GetActiveChildWndIndex();
    CUICore* core = CUICore::GetUICore();
    if (core && core->IsPicOnMouse())
    {
        SPDItem* hand = data->GetMousePDItem();
        if (!hand || hand->GetType() < 0 || hand->GetType() > 39 || !grid) return;
        if (child == kFirstPageRadio)
        {
            grid->CancelSelect();
            SelectPage(0);
        }
        else if (child == kGridChild && hand->IsSpecialItem() && m_nPagePanel != 2)
            grid->CancelSelect();
        return;
    }
    MarkRepairCursorItem(child == kGridChild ? GetGridItemAt(grid, m_nPagePanel, x, y) : nullptr);
}

void CNUIItemEx::MouseOut()
{
    CUIWndDialog::MouseOut();
    if (GetCursorCommand() == 343) SetRepairCursorMark(0);
}

void CNUIItemEx::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child != kGridChild)
    {
        OnChildClick(child, button);
        return;
    }
    CUICtrlGrid* grid = Grid();
    CKBManager* keys = GetAppKBMng();
    if (!grid) return;
    int cx = x - grid->GetX();
    int cy = y - grid->GetY();
    grid->WindowToGrid(cx, cy, 24, 24);
    const DWORD now = GetTickCount();
    if (m_bClicked && now - m_dwLastClick < kItemExClickGap) return;
    m_bClicked = 1;
    m_dwLastClick = now;
    OnGridCell(button, cx, cy, keys && keys->IsKeyDown(16), keys && keys->IsKeyDown(17));
}

int CNUIItemEx::OnChildClick(int child, DWORD button)
{
    const DWORD now = GetTickCount();
    if (m_bClicked && now - m_dwLastClick < kItemExClickGap) return 0;
    m_bClicked = 1;
    m_dwLastClick = now;
    if (!m_bCreated) return 1;
    CPlayerData* data = ItemExData();
    const bool emptyHand = !data || !data->GetMousePDItem();
    if (child == kArrangeButton && emptyHand)
    {
        if (m_bArrangeAllowed || now - m_dwArrangeTime > kItemExArrangeGap)
        {
            SYS_Message(kItemExArrangeRequest, static_cast<WORD>(m_nPagePanel), 0xFFFF, 0xFFFF, nullptr, 0);
            m_bArrangeAllowed = 0;
            m_dwArrangeTime = now;
        }
    }
    else if (child == kMoneyButton && button == 1 && emptyHand && data)
    {
        CInputNumDlg* input = CInputNumDlg::GetInstance();
        if (ItemExShown(CDepotDlg::GetInstance()))
        {
            if (input) input->Open(Quillet_GetStringW(30692), data->GetMoney(), 0, data->GetMoney(), 1);
        }
        else if (!ItemExShown(CPlayerTradeDlg::GetInstance()) && !ItemExShown(CNpcTradeDlg::GetInstance()) &&
                 !ItemExShown(CNpcTradeBlacksmithDlg::GetInstance()) && !ItemExShown(CStallPrepareDlg::GetInstance()) &&
                 !ItemExShown(CStallBuyItemsDlg::GetInstance()))
        {
            if (input) input->Open(Quillet_GetStringW(30694), data->GetMoney(), 0, data->GetMoney(), 3);
        }
        else
            ShowMsgBall(Quillet_GetStringW(30693), 0, 0xFFFFFFFFu, nullptr, -1);
    }
    else if (child == kCompoundButton && emptyHand && CNUIShellDlg::GetShellDlg())
    {
        if (CNUICompoundDlg* compound = CNUICompoundDlg::GetInstance())
            compound->ShowWindow(compound->IsShown() ? 0 : 1);
    }
    else if (child == kHorsePackButton && emptyHand)
    {
        if (CNUIHorsePack* pack = CNUIHorsePack::GetInstance()) pack->ShowWindow(pack->IsShown() ? 0 : 1);
    }
    else if (child == kCloseButton)
        ShowWindow(0);
    return 1;
}

void CNUIItemEx::OnGridCell(DWORD button, int x, int y, int shift, int ctrl)
{
    const DWORD now = GetTickCount();
    if (m_bGridClicked && now - m_dwLastGridClick < kItemExClickGap) return;
    m_bGridClicked = 1;
    m_dwLastGridClick = now;
    CSceneObj* player = GetLocalPlayer();
    CPlayerData* data = ItemExData();
    if (!player || ItemExPlayerDead(player) || !data) return;
    const int panel = m_nPagePanel;
    const bool inGrid = x >= 0 && x < 10 && y >= 0 && y < 6;
    SPDItem* item = inGrid ? data->GetPDItem(panel, x, y) : nullptr;
    SPDItem* hand = data->GetMousePDItem();
    if (hand && hand->GetExcelID() == 0xFFFFFFFFu) hand = nullptr;
    CNpcTradeDlg* npc = CNUIShellDlg::GetShellDlg() ? CNpcTradeDlg::GetInstance() : nullptr;
    if (button == 1)
    {
        if (!hand && npc && (npc->IsItemActionMode1() || npc->IsItemActionMode2() || npc->IsItemActionMode3()))
        {
            if (!item) return;
            if (npc->IsItemActionMode1())
                npc->RepairItem(panel, item, 0);
            else if (npc->IsItemActionMode2())
                npc->SellItem(panel, item, 1);
            else
                npc->SpecialRepairItem(item);
            return;
        }
        if (hand)
        {
            if (!inGrid || !data->TryPutPDItemTo(hand, panel, static_cast<BYTE>(x), static_cast<BYTE>(y), item))
            {
                PlaySoundInUI(570, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
                return;
            }
            if (item && shift)
                data->UniteItem(hand, item, 1);
            else
                data->PutPDItemTo(hand, panel, static_cast<BYTE>(x), static_cast<BYTE>(y), item, 1);
            return;
        }
        if (!item) return;
        if (ctrl)
            if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
            {
                chat->GetChatInput().InsertItemLink(item);
                return;
            }
        if (!shift)
            data->TakeupPDItem(item, 1);
        else if (item->IsItemCanSplit() && item->GetCurNum() >= 2)
        {
            if (CInputNumDlg* input = CInputNumDlg::GetInstance()) input->OpenSplit(item);
        }
        else
            data->SetRollMessage(8191, Quillet_GetStringW(kItemExSplitText), 0, -1, nullptr, 0);
        return;
    }
    if (button != 3) return;
    if (ItemExShown(CDepotDlg::GetInstance()))
    {
        if (item) CDepotDlg::GetInstance()->QuickStore(item, 1);
        return;
    }
    if (ItemExShown(CPlayerTradeDlg::GetInstance()) && panel != 2)
    {
        if (item) CPlayerTradeDlg::GetInstance()->QuickAddItem(item, 1);
        return;
    }
    if (!item)
    {
        UseAtCursor(panel, x, y);
        return;
    }
    const DWORD id = item->GetExcelID();
    if (CNUISoul* soul = CNUISoul::GetInstance(); soul && soul->PutItem(id, item->GetKVID())) return;
    if (id == 440002)
        if (CNUICompoundDlg* compound = CNUICompoundDlg::GetInstance()) compound->ShowWindow(1);
    const int active = item->IsActive();
    const bool exempt =
        (id >= 440592 && id <= 440689) || (id >= 440693 && id <= 440700) || (id >= 442100 && id < 442545);
    if ((active == -2 || active == -1 || active > 0) && !exempt)
    {
        data->SendChangetemActiveState(item);
        return;
    }
    if (item->IsStoreBox() == 1)
    {
        if (CNUIItem* bag = CNUIItem::GetInstance()) bag->UseStoreBox(item);
        return;
    }
    if (IsTransfItem(id))
    {
        const auto* soldier = dynamic_cast<const CSoldier*>(player);
        if (ItemExPlayerDead(player))
            ItemExBall(CaptionText(kCaptionTeleportDead, u"死亡状态不能使用传送石"));
        else if (soldier && soldier->GetPlayerState() == 1)
            ItemExBall(CaptionText(kCaptionTeleportFight, u"战斗状态不能使用传送石"));
        else if ((id == 443514 || id == 443515) && player->GetLevel() < 210)
            ItemExBall(CaptionText(kCaptionLevelTooLow, u"等级不够"));
        else if (!ItemExShown(CPlayerTradeDlg::GetInstance()))
        {
            const uint32_t excel = id;
            SYS_Message(kItemExTransferRequest, static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(panel),
                        &excel, sizeof excel);
        }
        return;
    }
    if (IsRepairItem(id) || id == 444002 || id == 444003 || id == 444008 || id == 444009)
    {
        if (!ItemExShown(CPlayerTradeDlg::GetInstance())) data->UsePDItem(item);
        return;
    }
    if (id == 443508 || id == 443509)
    {
        if (ItemExShown(CPlayerTradeDlg::GetInstance())) return;
        const auto* soldier = dynamic_cast<const CSoldier*>(player);
        if (soldier && soldier->IsSpecialItemCooling())
            ItemExBall(CaptionText(kCaptionCoolingDown, u"冷却时间还没到"));
        else
            data->UsePDItem(item);
        return;
    }
    UseAtCursor(panel, x, y);
    // The use may have moved the item; the ghost rules read the one still in the cell.
    if (IsGhostItem(id) && data->GetPDItem(panel, x, y) == item)
        if (CNUIItem* bag = CNUIItem::GetInstance()) bag->UseGhostItem(item);
}

void CNUIItemEx::UseAtCursor(int panel, int x, int y)
{
    CPlayerData* data = ItemExData();
    if (!m_bCreated || !data || data->GetMousePDItem() || x < 0 || x >= 10 || y < 0 || y >= 6) return;
    SPDItem* item = data->GetPDItem(panel, x, y);
    if (!item) return;
    if (item->GetType() == 1) data->UsePDItem(item);
    if (ItemExShown(CStallPrepareDlg::GetInstance()) || ItemExShown(CStallRestoreDlg::GetInstance()) ||
        ItemExShown(CStallBuyItemsDlg::GetInstance()) || ItemExShown(CPlayerTradeDlg::GetInstance()))
        return;
    const int type = item->GetType();
    CNUIEquip* equip = CNUIEquip::GetInstance();
    CHorseEquip* horse = CHorseEquip::GetInstance();
    if (type < 9 || type > 31 || !equip || !horse) return;
    if (!equip->IsShown() && !horse->IsShown() && !equip->IsRender()) return;
    if (!EquipByUse(item)) PlaySoundInUI(570, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

int CNUIItemEx::EquipByUse(SPDItem* item)
{
    const float now = GetGameTime();
    if (now < m_fNextEquipTime) return 0;
    if (const CNUIPropPickUp* pickUp = CNUIPropPickUp::GetInstance(); pickUp && !pickUp->IsPickUpReady()) return 0;
    m_fNextEquipTime = now + 0.5f;
    m_fLastEquipTime = now;
    CSceneObj* player = GetLocalPlayer();
    CPlayerData* data = ItemExData();
    if (!player || ItemExPlayerDead(player) || !item || item->GetExcelID() == 0xFFFFFFFFu || !data || !item->IsCanUse())
        return 0;
    CNUIEquip* equip = CNUIEquip::GetInstance();
    if (CNUIShellDlg::GetShellDlg() && equip && !equip->IsShown()) equip->Open(1);
    const SPDItemPos source = item->GetConstCurPos();
    const DWORD id = item->GetExcelID();
    const bool riding = ItemExRiding(player);
    SPDItem* horseItem = data->GetRideItem();
    const bool tigerWhip = horseItem && (horseItem->GetExcelID() >= 450027 && horseItem->GetExcelID() <= 450029);
    bool horseFitted = false;
    for (int slot = 0; slot < 9 && !horseFitted; ++slot) horseFitted = data->GetPDItem(13, slot, 0) != nullptr;
    if (riding && id >= 450001 && id < 450036)
    {
        ItemExBall(CaptionText(kCaptionRideNoRideChange, u"骑乘时无法更换骑乘！"));
        return 0;
    }
    if (horseFitted && id >= 450027 && id <= 450029)
    {
        ItemExBall(CaptionText(kCaptionHorseGearNoWhip, u"装备马装无法换鞭！"));
        return 0;
    }
    if (tigerWhip && id >= 500011 && id <= 560014)
    {
        ItemExBall(CaptionText(kCaptionTigerNoGear, u"装备虎鞭无法装备马装！"));
        return 0;
    }
    if (tigerWhip && item->GetType() == 31)
    {
        ItemExBall(CaptionText(kCaptionTigerNoFodder, u"装备虎鞭无法装备食料！"));
        return 0;
    }
    data->SendUpdatePDItemPosMsgToServer();
    const SItemExPlace place = ItemExPlaceOf(*data, item->GetType());
    if (place.panel == 0) return 0;
    if (place.panel == 13 && equip) equip->SelectTab(2);
    if (place.panel == 3 && riding && (place.slot == 13 || place.slot == 14) &&
        !IsCanUsedWeaponStateInRide(id, 0xFFFFFFFFu))
    {
        ShowMsgBallText(Quillet_GetStringW(kItemExRideText), 0, -1);
        return 0;
    }
    if (place.panel == 13 && !horseItem)
    {
        ShowMsgBallText(Quillet_GetStringW(kItemExNoHorseText), 0, -1);
        return 0;
    }
    if (place.panel == 3 && (place.slot == 4 || place.slot == 5) && equip)
    {
        const int result = EquipWeapon(item, place.slot, source);
        if (result >= 0) return result;
    }
    const BYTE slot = static_cast<BYTE>(place.slot);
    SPDItem* target = data->GetPDItem(place.panel, slot, 0);
    if (!target) return ItemExPut(*data, item, place.panel, slot, 0, 1) ? 1 : 0;
    const SPDItemPos targetPos = target->GetConstCurPos();
    const bool fromBag = source.nPanel == m_nPagePanel;
    data->SetUpdatePDItemPosMsg(0);
    // Swapped in place when the displaced item fits the cell the item leaves.
    CUICtrlGrid* grid = Grid();
    if (fromBag && grid && (target->IsSpecialItem() != 0) == (item->IsSpecialItem() != 0))
    {
        int height = 1, width = 1;
        target->GetCubage(height, width);
        int px = source.byX, py = source.byY;
        // The item leaves its cell, so it alone may lie under the area.
        if (grid->IsCanPutDownItem(px, py, width, height) &&
            ((px == -1 && py == -1) || (px == source.byX && py == source.byY)))
        {
            data->TakeupPDItem(item, 1);
            if (ItemExPut(*data, target, source.nPanel, source.byX, source.byY, 0) &&
                ItemExPut(*data, item, place.panel, slot, 0, 1))
            {
                data->SetUpdatePDItemPosMsg(1);
                return 1;
            }
            ItemExBack(*data, target, targetPos);
            ItemExBack(*data, item, source);
            data->SetUpdatePDItemPosMsg(1);
            return 0;
        }
    }
    if (PutItemToFreeCell(target, 0))
    {
        if (ItemExPut(*data, item, place.panel, slot, 0, 1))
        {
            data->SetUpdatePDItemPosMsg(1);
            return 1;
        }
        ItemExBack(*data, target, targetPos);
    }
    ItemExBack(*data, item, source);
    data->SetUpdatePDItemPosMsg(1);
    return 0;
}

// The weapon-slot rules: two-handed weapons and ammunition pairing; -1 when none applies.
int CNUIItemEx::EquipWeapon(SPDItem* item, int slot, const SPDItemPos& source)
{
    CPlayerData& data = *ItemExData();
    CNUIEquip* equip = CNUIEquip::GetInstance();
    SPDItem* four = data.GetPDItem(3, 4, 0);
    SPDItem* five = data.GetPDItem(3, 5, 0);
    const SPDItemPos fourPos = four ? four->GetConstCurPos() : SPDItemPos();
    const SPDItemPos fivePos = five ? five->GetConstCurPos() : SPDItemPos();
    const DWORD id = item->GetExcelID();
    const bool fromBag = source.nPanel == m_nPagePanel;
    // Puts everything moved so far back and fails.
    auto undo = [&](bool movedFive, bool movedFour)
    {
        if (movedFive) ItemExBack(data, five, fivePos);
        if (movedFour) ItemExBack(data, four, fourPos);
        ItemExBack(data, item, source);
        return 0;
    };
    if (slot == 4 && five && !four && IsTwoHandedWeaponID(five->GetExcelID()))
    {
        if (!PutItemToFreeCell(five, 0)) return 0;
        data.TakeupPDItem(item, 1);
        return ItemExPut(data, item, 3, 4, 0, 1) ? 1 : undo(true, false);
    }
    if (slot == 5 && IsTwoHandedWeaponID(id))
    {
        if (!four && !five) return ItemExPut(data, item, 3, 5, 0, 1) ? 1 : 0;
        if (fromBag) data.TakeupPDItem(item, 1);
        if (five && !PutItemToFreeCell(five, 0)) return undo(false, false);
        if (four && !PutItemToFreeCell(four, 0)) return undo(five != nullptr, false);
        return ItemExPut(data, item, 3, 5, 0, 1) ? 1 : undo(five != nullptr, four != nullptr);
    }
    if (slot == 5 && equip->IsTwoHandedDrawn())
    {
        if (!five || four) return 0;
        if (fromBag) data.TakeupPDItem(item, 1);
        if (!PutItemToFreeCell(five, 0)) return undo(false, false);
        return ItemExPut(data, item, 3, 5, 0, 1) ? 1 : undo(true, false);
    }
    const int kind = GetItemKindByID(id);
    if (slot == 4 && five)
    {
        const int fiveKind = GetItemKindByID(five->GetExcelID());
        const bool clash = (kind == 2 && fiveKind != 5) || (kind == 3 && fiveKind != 4) ||
                           (kind != 2 && kind != 3 && (fiveKind == 5 || fiveKind == 4));
        if (!clash) return -1;
        if (four && !PutItemToFreeCell(four, 0)) return 0;
        data.TakeupPDItem(five, 1);
        return ItemExPut(data, item, 3, 4, 0, 1) ? 1 : undo(true, four != nullptr);
    }
    if (slot == 5 && four)
    {
        const int fourKind = GetItemKindByID(four->GetExcelID());
        const bool clash = (kind == 5 && fourKind != 2) || (kind == 4 && fourKind != 3) ||
                           (kind != 5 && kind != 4 && (fourKind == 2 || fourKind == 3));
        if (!clash) return -1;
        if (five && !PutItemToFreeCell(five, 0)) return 0;
        data.TakeupPDItem(four, 1);
        return ItemExPut(data, item, 3, 5, 0, 1) ? 1 : undo(five != nullptr, true);
    }
    return -1;
}

int CNUIItemEx::PutItemToFreeCell(SPDItem* item, int send)
{
    CPlayerData* data = ItemExData();
    if (!m_bCreated || !item || !data || m_nPagePanel == 2) return 0;
    for (BYTE y = 0; y < 6; ++y)
        for (BYTE x = 0; x < 10; ++x)
            if (!data->GetPDItem(m_nPagePanel, x, y) && data->TryPutPDItemTo(item, m_nPagePanel, x, y, nullptr) &&
                data->PutPDItemTo(item, m_nPagePanel, x, y, nullptr, send) != E_FAIL)
            {
                data->SendUpdatePDItemPosMsgToServer();
                return 1;
            }
    return 0;
}
