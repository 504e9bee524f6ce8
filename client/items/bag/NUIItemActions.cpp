// The bag's item actions: grid clicks, the right-click use of an item and equipping.

#include <algorithm>
#include <cstdint>
#include <new>

#include <algorithm>

#include "brelix/KBManager.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUISoul.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/items/trade/StallRestoreDlg.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "win32/clock.h"

namespace
{
constexpr int kActColumns = 10;
constexpr int kActRows = 6;
constexpr DWORD kActGridGap = 500;
constexpr WORD kActSoulSetRequest = 11998;
// Answers awaited at most: each request is answered once (twice when the piece is destroyed).
constexpr int kActStrengthenAskedMost = 16;
constexpr WORD kActTeleportRequest = 4601;
constexpr DWORD kActSplitText = 26788;
constexpr DWORD kActNoRideText = 15479;
constexpr DWORD kActRideWeaponText = 18340;
constexpr DWORD kActGhostAskText = 26586;
constexpr DWORD kActGhostCaptionText = 18536;
constexpr DWORD kActGhostCountText = 26585;
constexpr int kActBagPanels[] = {1, 2, 16, 17, 18};
constexpr int kActTabPanels[CNUIItem::kTabCount] = {1, 16, 17, 18, 2};

DWORD g_dwActGridStamp = 0;

template <class T>
bool ActShown(const T* dlg)
{
    return dlg && dlg->IsShown();
}

CSceneObj* ActPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}

bool ActDead(const CSceneObj* player)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(player);
    return unit && unit->GetBattleUnitLogic() == 8;
}

bool ActRiding(const CSceneObj* player)
{
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    return soldier && soldier->GetRideState() != 0;
}

int ActKeyHeld(uint32_t key)
{
    CKBManager* keys = GetAppKBMng();
    return keys && keys->IsKeyDown(key) ? 1 : 0;
}

void ActBall(const char16_t* text)
{
    ShowMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

void ActRefuseSound()
{
    PlaySoundInUI(570, 0, SORREL_PLAYMODE_ONCE);
}

bool ActIsBagPanel(int panel)
{
    for (int bag : kActBagPanels)
        if (bag == panel) return true;
    return false;
}

bool ActIsWhip(const SPDItem* item)
{
    return item && item->GetExcelID() >= 450027 && item->GetExcelID() <= 450029;
}

// Panel and slot of an item kind; panel 0 for kinds that are not equipped. Rings (slot -1)
// take slot 6 or 7 by the ring rule.
struct SActSlot
{
    int panel, slot;
};

SActSlot ActSlotOfKind(int kind)
{
    static constexpr SActSlot kPlayer[] = {{3, 0},  {3, 1},  {3, 2},  {3, 3},  {3, 4},  {3, 5},   {3, -1}, {3, 8},
                                           {3, 9},  {3, 10}, {0, 0},  {3, 13}, {3, 14}, {3, 15},  {3, 16}, {0, 0},
                                           {13, 0}, {13, 1}, {13, 5}, {13, 3}, {13, 4}, {13, -1}, {13, 8}, {0, 0},
                                           {37, 0}, {37, 2}, {37, 4}, {37, 6}, {37, 8}, {37, 10}};  // kinds 9 to 38
    if (kind < 9 || kind > 38) return {0, 0};
    return kPlayer[kind - 9];
}

// Slot 6 when empty, else 7 when empty, else the cheaper of the two.
int ActRingSlot(CPlayerData& data, int panel)
{
    SPDItem* first = data.GetPDItem(panel, 6, 0);
    if (!first) return 6;
    SPDItem* second = data.GetPDItem(panel, 7, 0);
    if (!second) return 7;
    return first->GetPrice(0) > second->GetPrice(0) ? 7 : 6;
}

int ActPut(CPlayerData& data, SPDItem* item, int panel, int x, int y)
{
    return item && data.PutPDItemTo(item, panel, static_cast<BYTE>(x), static_cast<BYTE>(y), nullptr, 1) == S_OK;
}

// Puts an item back where it was when it left that place.
void ActBack(CPlayerData& data, SPDItem* item, const SPDItemPos& where)
{
    if (!item) return;
    const SPDItemPos& now = item->GetConstCurPos();
    if (now.nPanel == where.nPanel && now.byX == where.byX && now.byY == where.byY) return;
    data.PutPDItemTo(item, where.nPanel, where.byX, where.byY, nullptr, 0);
}

// Holds the item position updates until it goes out of scope.
class CActHoldPositions
{
public:
    explicit CActHoldPositions(CPlayerData& data) : m_Data(data) { m_Data.SetUpdatePDItemPosMsg(0); }
    ~CActHoldPositions() { m_Data.SetUpdatePDItemPosMsg(1); }
    CActHoldPositions(const CActHoldPositions&) = delete;
    CActHoldPositions& operator=(const CActHoldPositions&) = delete;

private:
    CPlayerData& m_Data;
};
}  // namespace

void CNUIItem::OnGridClick(DWORD button, int x, int y)
{
    const DWORD now = GetTickCount();
    if (now - g_dwActGridStamp < kActGridGap) return;
    g_dwActGridStamp = now;
    int panel = m_nCurPanel;
    if (m_pTabs[0])
    {
        CUICtrlRadioButton* active = m_pTabs[0]->GetActiveButton();
        if (!active) active = m_pTabs[0]->GetHead();
        const int tab = active ? active->GetTab() : -1;
        if (tab >= 0 && tab < kTabCount) panel = kActTabPanels[tab];
    }
    CSceneObj* player = ActPlayer();
    if (!player || ActDead(player)) return;
    if (button == 1)
        OnGridLeftClick(panel, x, y);
    else if (button == 3)
        OnGridRightClick(panel, x, y);
}

int CNUIItem::TakeStrengthenAnswer()
{
    if (m_nStrengthenAsked <= 0) return 0;
    --m_nStrengthenAsked;
    return 1;
}

void CNUIItem::OnGridLeftClick(int panel, int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* held = data ? data->GetMousePDItem() : nullptr;
    if (held && held->GetExcelID() == 0xFFFFFFFFu) held = nullptr;
    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    CNpcTradeDlg* shop = shell ? shell->GetCurNpcTradeWnd() : nullptr;
    if (shop && !held && (shop->IsItemActionMode1() || shop->IsItemActionMode2() || shop->IsItemActionMode3()))
    {
        SPDItem* item = GetItemAtScreenPos(x, y, panel);
        if (!item) return;
        if (shop->IsItemActionMode1())
            shop->RepairItem(panel, item, 0);
        else if (shop->IsItemActionMode2())
            shop->SellItem(panel, item, 1);
        else
            shop->SpecialRepairItem(item);
        return;
    }
    if (!data || !m_pGrid) return;
    const CUICore* core = CUICore::GetUICore();
    // A picture without a size counts as one cell.
    const int width = std::max(core ? static_cast<int>(core->GetMouseIconWidth()) : 0, 24);
    const int height = std::max(core ? static_cast<int>(core->GetMouseIconHeight()) : 0, 24);
    LONG gx = 0, gy = 0;
    m_pGrid->GetScreenPosition(gx, gy);
    int cx = x - static_cast<int>(gx), cy = y - static_cast<int>(gy);
    m_pGrid->WindowToGrid(cx, cy, width, height);
    const bool inGrid = cx >= 0 && cy >= 0 && cx < kActColumns && cy < kActRows;
    const GridPropDesc* cell = inGrid ? m_pGrid->GetGridInfo(cx, cy) : nullptr;
    SPDItem* cellItem = cell && cell->IsUsed() ? data->GetPDItem(panel, cell->nColumn, cell->nRow) : nullptr;
    if (held)
    {
        if (cellItem && cellItem->IsSoldiersoulSets() && held->IsJewelrySets_EnforceItem())
        {
            const uint32_t body[8] = {static_cast<uint32_t>(panel),
                                      static_cast<uint32_t>(cellItem->GetKVID()),
                                      static_cast<uint32_t>(cx),
                                      static_cast<uint32_t>(cy),
                                      0,
                                      static_cast<uint32_t>(held->GetKVID()),
                                      0,
                                      0};
            SYS_Message(kActSoulSetRequest, 0xFFFF, 0xFFFF, 0xFFFF, body, sizeof body);
            if (m_nStrengthenAsked < kActStrengthenAskedMost) ++m_nStrengthenAsked;
            return;
        }
        int px = cx, py = cy;
        if (!m_pGrid->IsCanPutDownItem(px, py, width / 24, height / 24))
        {
            ActRefuseSound();
            return;
        }
        if (px != -1)
        {
            if (!inGrid) return;
            SPDItem* displaced = data->GetPDItem(panel, px, py);
            if (!ActKeyHeld(0x10))
            {
                data->PutPDItemTo(held, panel, static_cast<BYTE>(cx), static_cast<BYTE>(cy), displaced, 1);
                m_pGrid->CancelSelect();
            }
            else if (displaced)
                data->UniteItem(held, displaced, 1);
            return;
        }
        data->PutPDItemTo(held, panel, static_cast<BYTE>(cx), static_cast<BYTE>(cy), nullptr, 1);
        m_pGrid->CancelSelect();
        return;
    }
    if (!inGrid || !cell || !cell->IsUsed()) return;
    if (ActKeyHeld(0x11))
    {
        if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
        {
            if (cellItem) chat->GetChatInput().InsertItemLink(cellItem);
            return;
        }
    }
    if (!cellItem) return;
    if (!ActKeyHeld(0x10))
        data->TakeupPDItem(cellItem, 1);
    else if (cellItem->IsItemCanSplit() && cellItem->GetContain() >= 2)
    {
        if (CInputNumDlg* input = CInputNumDlg::GetInstance()) input->OpenSplit(cellItem);
    }
    else
        data->SetRollMessage(8191, Quillet_GetStringW(kActSplitText), 0, -1, nullptr, 0);
}

void CNUIItem::PutIntoTreasureSlots(SPDItem* item)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !item) return;
    int slot = -1;
    if (IsFaBao(item->GetExcelID()))
        slot = 0;
    else
        for (int s = 1; s <= 6 && slot < 0; ++s)
            if (!data->GetPDItem(31, s, 0)) slot = s;
    // The item in the slot is the one displaced (the item itself would be moved onto itself).
    if (slot >= 0 && data->PutPDItemTo(item, 31, static_cast<BYTE>(slot), 0, data->GetPDItem(31, slot, 0), 1) == E_FAIL)
        ActRefuseSound();
    data->SendUpdatePDItemPosMsgToServer();
}

void CNUIItem::UseTeleportStone(SPDItem* item, int panel)
{
    CSceneObj* player = ActPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!player || !data || !item) return;
    const auto* unit = dynamic_cast<const CBattleUnit*>(player);
    const DWORD id = item->GetExcelID();
    if (ActDead(player))
        ActBall(CaptionText(kCaptionTeleportDead, u"死亡状态不能使用传送石"));
    else if (unit && unit->GetPlayerState() == 1)
        ActBall(CaptionText(kCaptionTeleportFight, u"战斗状态不能使用传送石"));
    else if (data->GetAutoKill())
        ActBall(CaptionText(kCaptionTeleportAway, u"挂机状态不能使用传送石"));
    else if ((id == 443514 || id == 443515) && player->GetLevel() < 210)
        ActBall(CaptionText(kCaptionLevelTooLow, u"等级不够"));
    else if (!ActShown(CPlayerTradeDlg::GetInstance()))
    {
        const SPDItemPos& pos = item->GetConstCurPos();
        const uint32_t body = id;
        SYS_Message(kActTeleportRequest, pos.byX, pos.byY, static_cast<WORD>(panel), &body, sizeof body);
    }
}

void CNUIItem::OnGridRightClick(int panel, int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    SPDItem* item = GetItemAtScreenPos(x, y, panel);
    if (CDepotDlg* depot = CDepotDlg::GetInstance(); ActShown(depot))
    {
        if (item) depot->QuickStore(item, 1);
        return;
    }
    if (ActShown(CNUIFaBaoDlg::GetInstance()))
    {
        PutIntoTreasureSlots(item);
        return;
    }
    if (CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance(); m_nCurTab != kSpecialTab && ActShown(trade))
    {
        if (!item) return;
        if (item->GetStoneItemNum() < 1)
            trade->QuickAddItem(item, 1);
        else
            ActBall(CaptionText(kCaptionGemsNoTrade, u"道具有镶嵌宝石, 不能交易"));
        return;
    }
    if (!item)
    {
        UseItemAt(panel, x, y);
        return;
    }
    const DWORD id = item->GetExcelID();
    if (CNUISoul* soul = CNUISoul::GetInstance(); soul && soul->PutItem(id, item->GetKVID())) return;
    if (id == 440002)
        if (CNUICompoundDlg* compound = CNUICompoundDlg::GetInstance()) compound->ShowWindow(1);
    const int amulet = item->GetAmuletType();
    const bool exempt =
        (id >= 440592 && id <= 440689) || (id >= 440693 && id <= 440700) || (id >= 442100 && id <= 442544);
    if ((amulet == -2 || amulet == -1 || amulet > 0) && !exempt)
    {
        data->SendChangetemActiveState(item);
        return;
    }
    if (item->IsStoreBox() == 1)
    {
        UseStoreBox(item);
        return;
    }
    if (IsTransfItem(id))
    {
        UseTeleportStone(item, panel);
        return;
    }
    const bool trading = ActShown(CPlayerTradeDlg::GetInstance());
    if (IsRepairItem(id) || id == 444002 || id == 444003 || id == 444008 || id == 444009)
    {
        if (!trading) data->UsePDItem(item);
        return;
    }
    if (id == 443508 || id == 443509)
    {
        if (trading) return;
        const auto* soldier = dynamic_cast<const CSoldier*>(ActPlayer());
        if (soldier && soldier->IsSpecialItemCooling())
            ActBall(CaptionText(kCaptionCoolingDown, u"冷却时间还没到"));
        else
            data->UsePDItem(item);
        return;
    }
    UseItemAt(panel, x, y);
    if (IsGhostItem(id)) UseGhostItem(item);
}

void CNUIItem::UseItemAt(int panel, int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bCreatedDlg || !data || !m_pGrid || data->GetMousePDItem()) return;
    LONG gx = 0, gy = 0;
    m_pGrid->GetScreenPosition(gx, gy);
    gx = x - gx;
    gy = y - gy;
    if (gx < 0 || gy < 0) return;
    const int column = static_cast<int>(gx) / 24, row = static_cast<int>(gy) / 24;
    if (column >= kActColumns || row >= kActRows) return;
    const GridPropDesc* cell = m_pGrid->GetGridInfo(column, row);
    if (!cell || !cell->IsUsed()) return;
    SPDItem* item = data->GetPDItem(panel, cell->nColumn, cell->nRow);
    if (!item) return;
    const int kind = item->GetType();
    if (kind == 1) data->UsePDItem(item);
    if (ActShown(CStallPrepareDlg::GetInstance()) || ActShown(CStallRestoreDlg::GetInstance()) ||
        ActShown(CStallBuyItemsDlg::GetInstance()) || ActShown(CPlayerTradeDlg::GetInstance()))
        return;
    CNUIEquip* equip = CNUIEquip::GetInstance();
    if (kind >= 9 && kind <= 31)
    {
        CHorseEquip* horse = CHorseEquip::GetInstance();
        if (equip && horse && (equip->IsShown() || horse->IsShown()) && !EquipItem(item)) ActRefuseSound();
        return;
    }
    CPlayerBingHunEquip* souls = CPlayerBingHunEquip::GetInstance();
    if (kind < 33 || kind > 38 || !souls) return;
    if (data->GetPDItem(37, 12 + (kind - 33) * 2, 0))
    {
        // Only a six-star soul of level 15 replaces a fitted one.
        const SKVSoldierSoul* soul = item->GetSoldierSoul();
        if (GetSoldierSoulTraitByID(static_cast<int>(item->GetExcelID())) != 6 || !soul || soul->nLevel != 15)
        {
            ShowMessageBox(CaptionText(kCaptionSoulTooWeak, u"此兵魂不足6星或等级不足15级,无法替换"));
            return;
        }
    }
    if (equip && equip->IsShown())
        ActRefuseSound();
    else if (souls->IsShown() && !EquipItem(item))
        ActRefuseSound();
}

int CNUIItem::EquipItem(SPDItem* item)
{
    const float now = GameSeconds();
    if (now < m_fNextEquipTime) return 0;
    if (const CNUIPropPickUp* pickUp = CNUIPropPickUp::GetInstance(); pickUp && !pickUp->IsPickUpReady()) return 0;
    m_fNextEquipTime = now + 0.5f;
    m_fLastUseTime = now;
    CSceneObj* player = ActPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!player || ActDead(player)) return 0;
    if (!item || item->GetExcelID() == 0xFFFFFFFFu || !data || !item->IsCanUse()) return 0;
    CNUIEquip* equip = CNUIEquip::GetInstance();
    if (CNUIShellDlg::GetShellDlg() && equip && !equip->IsShown()) equip->Open(1);
    const SPDItemPos source = item->GetConstCurPos();
    const int fromBag = ActIsBagPanel(source.nPanel) ? 1 : 0;
    const DWORD id = item->GetExcelID();
    const int kind = item->GetType();
    const bool riding = ActRiding(player);
    if (riding && id >= 450001 && id <= 450035)
    {
        ActBall(CaptionText(kCaptionNoRideChange, u"骑乘时无法更换骑乘！"));
        return 0;
    }
    bool horseFitted = false;
    for (int slot = 0; slot <= 8 && !horseFitted; ++slot) horseFitted = data->GetPDItem(13, slot, 0) != nullptr;
    if (horseFitted && id >= 450027 && id <= 450029)
    {
        ActBall(CaptionText(kCaptionNoWhipChange, u"装备马装无法换鞭！"));
        return 0;
    }
    const bool whip = ActIsWhip(data->GetPDItem(3, 9, 0));
    if (whip && id >= 500011 && id <= 560014)
    {
        ActBall(CaptionText(kCaptionWhipNoHorseGear, u"装备虎鞭无法装备马装！"));
        return 0;
    }
    if (whip && kind == 31)
    {
        ActBall(CaptionText(kCaptionWhipNoFodder, u"装备虎鞭无法装备食料！"));
        return 0;
    }
    data->SendUpdatePDItemPosMsgToServer();
    const SActSlot place = ActSlotOfKind(kind);
    if (place.panel == 0) return 0;
    if (place.panel == 13 && equip) equip->SelectTab(2);
    int slot = place.slot;
    if (kind == 30) slot = ActRingSlot(*data, 13);
    if (place.panel == 13 && !data->GetRideItem())
    {
        ShowMsgBallText(Quillet_GetStringW(kActNoRideText), 0, -1);
        return 0;
    }
    if (place.panel == 3 && (slot == 13 || slot == 14) && riding && !IsCanUsedWeaponStateInRide(id, 0xFFFFFFFFu))
    {
        ShowMsgBallText(Quillet_GetStringW(kActRideWeaponText), 0, -1);
        return 0;
    }
    if (kind == 15) slot = ActRingSlot(*data, 3);
    if (kind == 13 || kind == 14)
    {
        const int result = EquipWeapon(item, slot, source, fromBag);
        if (result >= 0) return result;
    }
    return EquipSwap(item, place.panel, slot, data->GetPDItem(place.panel, slot, 0), source, fromBag);
}

// The two-slot-weapon and hand-class rules; -1 when neither applies.
int CNUIItem::EquipWeapon(SPDItem* item, int slot, const SPDItemPos& source, int fromBag)
{
    CPlayerData& data = *CPlayerData::GetPlayerData();
    CNUIEquip* equip = CNUIEquip::GetInstance();
    SPDItem* main = data.GetPDItem(3, 4, 0);
    SPDItem* off = data.GetPDItem(3, 5, 0);
    const DWORD id = item->GetExcelID();
    const SPDItemPos mainPos = main ? main->GetConstCurPos() : SPDItemPos();
    const SPDItemPos offPos = off ? off->GetConstCurPos() : SPDItemPos();
    if (slot == 4 && off && !main && equip && CNUIEquip::IsTwoSlotWeapon(off->GetExcelID()))
    {
        if (!PutItemToFreeCell(off, 1)) return 0;
        if (fromBag) data.TakeupPDItem(item, 1);
        if (ActPut(data, item, 3, 4, 0)) return 1;
        ActBack(data, off, offPos);
        ActBack(data, item, source);
        return 0;
    }
    if (slot == 5 && equip && CNUIEquip::IsTwoSlotWeapon(id))
    {
        if (!main && !off) return ActPut(data, item, 3, 5, 0) ? 1 : 0;
        if (off && !PutItemToFreeCell(off, 1))
        {
            ActBack(data, item, source);
            return 0;
        }
        if (fromBag) data.TakeupPDItem(item, 1);
        if (main && !PutItemToFreeCell(main, 1))
        {
            ActBack(data, off, offPos);
            ActBack(data, item, source);
            return 0;
        }
        if (ActPut(data, item, 3, 5, 0)) return 1;
        ActBack(data, off, offPos);
        ActBack(data, main, mainPos);
        ActBack(data, item, source);
        return 0;
    }
    if (slot == 5 && equip && equip->IsTwoHandedDrawn())
    {
        if (!off || main) return 0;
        if (!PutItemToFreeCell(off, 1))
        {
            ActBack(data, item, source);
            return 0;
        }
        if (fromBag) data.TakeupPDItem(item, 1);
        if (ActPut(data, item, 3, 5, 0)) return 1;
        ActBack(data, off, offPos);
        ActBack(data, item, source);
        return 0;
    }
    const int cls = GetItemKindByID(id);
    if (slot == 4 && off)
    {
        const int offCls = GetItemKindByID(off->GetExcelID());
        const bool clash = (cls == 2 && offCls != 5) || (cls == 3 && offCls != 4) ||
                           (cls != 2 && cls != 3 && (offCls == 4 || offCls == 5));
        if (!clash) return -1;
        if (main && !PutItemToFreeCell(main, 1)) return 0;
        data.TakeupPDItem(off, 1);
        if (ActPut(data, item, 3, 4, 0)) return 1;
        ActBack(data, off, offPos);
        ActBack(data, main, mainPos);
        return 0;
    }
    if (slot == 5 && main)
    {
        const int mainCls = GetItemKindByID(main->GetExcelID());
        const bool clash = (cls == 5 && mainCls != 2) || (cls == 4 && mainCls != 3) ||
                           (cls != 4 && cls != 5 && (mainCls == 2 || mainCls == 3));
        if (!clash) return -1;
        if (off && !PutItemToFreeCell(off, 1)) return 0;
        data.TakeupPDItem(main, 1);
        if (ActPut(data, item, 3, 5, 0)) return 1;
        ActBack(data, main, mainPos);
        ActBack(data, off, offPos);
        return 0;
    }
    return -1;
}

// The general case: into an empty slot, or swapped with the fitted item.
int CNUIItem::EquipSwap(SPDItem* item, int panel, int slot, SPDItem* fitted, const SPDItemPos& source, int fromBag)
{
    CPlayerData& data = *CPlayerData::GetPlayerData();
    if (!fitted) return ActPut(data, item, panel, slot, 0) ? 1 : 0;
    const CActHoldPositions hold(data);
    const SPDItemPos fittedPos = fitted->GetConstCurPos();
    bool fits = false;
    if ((fitted->IsSpecialItem() != 0) == (item->IsSpecialItem() != 0) && fromBag && m_pGrid &&
        source.nPanel == m_nCurPanel)
    {
        int height = 1, width = 1;
        fitted->GetCubage(height, width);
        int px = source.byX, py = source.byY;
        // The new item leaves its cell, so only it may lie under the place.
        fits = m_pGrid->IsCanPutDownItem(px, py, width, height) &&
               ((px == -1 && py == -1) || (px == source.byX && py == source.byY));
    }
    if (fits)
    {
        data.TakeupPDItem(item, 1);
        if (ActPut(data, fitted, source.nPanel, source.byX, source.byY) && ActPut(data, item, panel, slot, 0)) return 1;
        ActBack(data, fitted, fittedPos);
        ActBack(data, item, source);
        return 0;
    }
    if (PutItemToFreeCell(fitted, 1))
    {
        if (ActPut(data, item, panel, slot, 0)) return 1;
        ActBack(data, fitted, fittedPos);
    }
    if (fromBag) ActBack(data, item, source);
    return 0;
}

void CNUIItem::UseGhostItem(SPDItem* item)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!item || !data) return;
    int first = 0, mode = 0, needed = 0, fourth = 0;
    GetGhostItemData(item->GetExcelID(), first, mode, needed, fourth);
    if (item->GetContain() >= needed)
    {
        if (mode != 2)
        {
            ShowMsgBallText(Quillet_GetStringW(kActGhostCountText), 0, -1);
            return;
        }
        CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, Quillet_GetStringW(kActGhostAskText),
                                                  Quillet_GetStringW(kActGhostCaptionText), 0);
        BindMessageBoxOK(box, &CNUIItem::SendUseGhostItem, static_cast<DWORD>(item->GetKVID()));
        return;
    }
    for (const SPDItemSingleUseState& state : data->GetDrugUseStateList())
    {
        const bool match = state.nByGroup == 0 ? state.dwExcelID == item->GetExcelID()
                                               : static_cast<int32_t>(state.dwGroupID) == item->GetSuitID();
        if (match && state.nState != 0 && state.nState != 4)
        {
            ShowResultCodeMsgBall(0xA201, 0, 0xFFFFFFFFu, nullptr, 0);
            return;
        }
    }
    if (CChecker* checker = CChecker::GetChecker()) checker->UseItemForPlayerData(item);
}

void CNUIItem::BindMessageBoxOK(CUICtrlMessageBox* box, void (CNUIItem::*member)(DWORD), DWORD arg)
{
    if (!box) return;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_1<CNUIItem, DWORD>(arg, this, member));
}
