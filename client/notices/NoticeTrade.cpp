// Trade, stall, NPC shop, talk, depot, box and game-shop notices.

#include <cstdint>

#include "base/math/TruncToInt.h"
#include "base/records/CommandInfo.h"
#include "base/records/CurrencyActivityInfo.h"
#include "base/records/StoreBoxRecords.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/prizes/NUITurnTable.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/team/NUICompetition.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/UIEnterStoragePinDlg.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIHuangBang.h"
#include "client/items/boards/NUIHuodongPaihang.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/shops/NUIRechargeActivity.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/shops/TalkDialogForSpeaker.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallInfoDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/items/trade/StallRestoreDlg.h"
#include "client/notices/Notice.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/notices/UIWindowMng.h"
#include "objects/playerdata/ClientStallMng.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/core/ModuleMng.h"
#include "system/scene/Scene.h"
#include "system/scene/StallMng.h"

namespace
{
constexpr int kStallNameUnits = CClientStall::SIGN_LEN;
constexpr int kStallBriefUnits = CClientStall::BRIEF_LEN;
// The depot status's answers to a PIN setting and their words.
constexpr int kPinSettingTaken = 2, kPinSettingRefused = 3;
constexpr uint32_t kPinTakenText = 60740, kPinRefusedText = 60741;

void ShowTradeBox(uint32_t text, uint32_t caption)
{
    ShowMessageBoxEx(nullptr, Quillet_GetStringW(text), caption ? Quillet_GetStringW(caption) : u"", 1);
}

template <class T>
T* Dlg()
{
    return T::GetInstance();
}

void OnStallBuy(const SNotice& n)
{
    CStallBuyItemsDlg* buy = Dlg<CStallBuyItemsDlg>();
    if (n.p1 == 1)
    {
        if (!n.Has(4)) return;
        if (buy) buy->Open(n.p2, n.F(0));
    }
    else if (n.p1 == 0)
    {
        if (n.p2 == 1) ShowPlainMsgBallText(2363);
        if (n.p2 == 2) ShowPlainMsgBallText(2364);
        if (buy) buy->Close();
    }
    else if (n.p1 == 2)
    {
        ShowTradeBox(35355, 18557);
    }
}

void OnTalk(const SNotice& n)
{
    if (n.p2 == 1)
    {
        if (!n.Has(4)) return;
        g_pTalkDialog = GetTalkDialogForSpeaker(n.D(0));
        if (g_pTalkDialog) g_pTalkDialog->AddOption(n.data, n.length);
        return;
    }
    if (!n.Has(4)) return;
    if (n.Has(16) && n.D(3) >= 11456 && n.D(3) <= 11465)
    {
        CNUIHuangBang* board = Dlg<CNUIHuangBang>();
        if (board) board->OnNotice(n.p1, n.data, n.length);
        g_pTalkDialog = board;
        return;
    }
    g_pTalkDialog = GetTalkDialogForSpeaker(n.D(0));
    if (g_pTalkDialog) g_pTalkDialog->ShowInquiry(n.p1, n.data, n.length);
}

void OnNpcTrade(const SNotice& n)
{
    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    if (n.p1 == 0)
    {
        if (!n.Has(4)) return;
        if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SetNpcTradePricePara(n.F(0));
        CNpcTradeDlg* trade = n.p3 ? Dlg<CNpcTradeDlg>() : Dlg<CNpcTradeBlacksmithDlg>();
        if (shell) shell->SetCurNpcTradeWnd(trade);
        if (trade) trade->OpenWithGoods(n.data + 4, n.length - 4, n.p2);
    }
    else if (n.p1 == 1)
    {
        if (shell && shell->GetCurNpcTradeWnd()) shell->GetCurNpcTradeWnd()->CloseTrade();
    }
}

// Whether the player's own stall is set up.
bool HasOwnStall()
{
    const CClientStallMng* stalls = CClientStallMng::GetInstance();
    return stalls && stalls->GetOwnStallIndex() != 0xFFFFFFFFu;
}

void OnStallOpen(const SNotice& n)
{
    CStallPrepareDlg* prepare = Dlg<CStallPrepareDlg>();
    // Back to setup and the stall's time answer a stall that is set up.
    if ((n.p1 == 2 || n.p1 == 3) && !HasOwnStall())
    {
        RefuseNotice(n, "no stall of the player's is set up");
        return;
    }
    switch (n.p1)
    {
        case 0:
            ShowPlainMsgBallText(2348);
            break;
        case 1:
        {
            // The two words are handed on but not used: a shorter body opens the stall all the same.
            ShowPlainMsgBallText(2357);
            if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendChangePlayerLieDownStateMsgToServer(1);
            CClientStallMng* stalls = CClientStallMng::GetInstance();
            if (stalls) stalls->SetOpenTime(static_cast<DWORD>(TruncToInt64(GetGameTime())));
            if (prepare)
            {
                prepare->Open(n.Has(4) ? static_cast<float>(n.D(0)) : 0.0f, n.Has(8) ? n.D(1) : 0);
                prepare->OnStallOpened();
            }
            if (stalls) stalls->SetOwnStallIndex(n.p2);
            break;
        }
        case 2:
            ShowPlainMsgBallText(2358);
            if (prepare) prepare->OnStallOpened();
            break;
        case 3:
            if (!n.Has(4)) return;
            if (prepare) prepare->SetState(static_cast<float>(n.D(0)));
            break;
        default:
            break;
    }
}

void OnPlayerTrade(const SNotice& n)
{
    const bool readsWord = n.p1 == 2 || n.p1 == 11 || n.p1 == 12 || n.p1 == 13;
    if (readsWord && !n.Has(4)) return;
    CPlayerTradeDlg* trade = Dlg<CPlayerTradeDlg>();
    // What happens inside a trade (locks, confirmations, offers, the cancel and the result)
    // needs the trade open.
    if (n.p1 >= 4 && n.p1 <= 13 && !(trade && trade->IsShown()))
    {
        RefuseNotice(n, "no trade is open");
        return;
    }
    switch (n.p1)
    {
        case 2:
            if (trade) trade->BeginTrade(static_cast<int>(n.D(0)));
            break;
        case 3:
            ShowPlainMsgBallText(26785);
            break;
        case 4:
            if (trade) trade->UpdateButtons();
            break;
        case 5:
            if (trade) trade->Refresh();
            break;
        case 6:
            if (trade) trade->LockConfirmButton();
            break;
        case 8:
            if (trade) trade->OnTradeCancelled();
            break;
        case 9:
            if (trade) trade->OnTradeResult(n.p2);
            break;
        case 10:
            if (trade) trade->OnPartnerItemAdded(n.p2, n.p3, n.data, n.length);
            break;
        case 11:
            if (trade) trade->OnPartnerItemRemoved(n.D(0));
            break;
        case 12:
            if (trade) trade->OnPartnerMoneyChanged(static_cast<int>(n.D(0)));
            break;
        case 13:
            if (trade) trade->OnPartnerGoldChanged(static_cast<int>(n.D(0)));
            break;
        default:
            break;
    }
}

bool IsInGame()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return !mng || mng->GetModuleState() == MODULE_GAME;
}

void OnStallClosed(const SNotice& n)
{
    // Only a stall that is set up ends: nothing stands up, nothing is said for another.
    if (!HasOwnStall())
    {
        RefuseNotice(n, "no stall of the player's is set up");
        return;
    }
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendChangePlayerLieDownStateMsgToServer(0);
    CStallPrepareDlg* prepare = Dlg<CStallPrepareDlg>();
    if (prepare)
    {
        prepare->Close();
        prepare->ClearItems();
    }
    if (CClientStallMng* stalls = CClientStallMng::GetInstance()) stalls->SetOwnStallIndex(0xFFFFFFFFu);
    if (!IsInGame()) return;
    if (n.p1 == 0 || n.p1 == 1)
    {
        CStallRestoreDlg* restore = Dlg<CStallRestoreDlg>();
        CStallBuyItemsDlg* buy = Dlg<CStallBuyItemsDlg>();
        if (prepare && prepare->IsShown())
            prepare->ShowWindow(0);
        else if (restore && restore->IsShown())
            restore->ShowWindow(0);
        else if (buy && buy->IsShown())
            buy->ShowWindow(0);
        ShowTradeBox(n.p1 == 0 ? 26783 : 26784, 0);
    }
    else
    {
        ShowPlainMsgBallText(33008);
    }
}

CStallMng* ActiveStallMng()
{
    CScene* scene = GetActiveScene();
    return scene ? scene->GetStallMng() : nullptr;
}

void OnStallAppeared(const SNotice& n)
{
    // The owner, then the sign and the description, each terminated inside the data.
    if (!n.Has(4)) return;
    const int nameUnits = n.WideLength(4);
    if (nameUnits < 0) return;
    const int briefOffset = 4 + 2 * (nameUnits + 1);
    const int briefUnits = n.WideLength(briefOffset);
    if (briefUnits < 0) return;

    if (CStallMng* scene = ActiveStallMng()) scene->UpdateStallPos(n.p1);
    CClientStallMng* stalls = CClientStallMng::GetInstance();
    CClientStall* stall = stalls ? stalls->GetStall(n.p1) : nullptr;
    if (!stall) return;
    stall->SetOwner(static_cast<int32_t>(n.D(0)));
    if (CStallMng* scene = ActiveStallMng())
    {
        SStallEx* sceneStall = scene->GetStall(n.p1);
        if (!sceneStall) return;
        sceneStall->SetUser(n.D(0));
    }
    char16_t name[kStallNameUnits] = {};
    char16_t brief[kStallBriefUnits] = {};
    n.CopyWide(4, nameUnits, name, kStallNameUnits);
    n.CopyWide(briefOffset, briefUnits, brief, kStallBriefUnits);
    stall->SetNameAndBrief(name, brief);
}

void OnStallChange(const SNotice& n)
{
    switch (n.p2)
    {
        case 0:
            OnStallAppeared(n);
            break;
        case 1:
            if (CStallBuyItemsDlg* buy = Dlg<CStallBuyItemsDlg>()) buy->LoadItems(n.data, n.length, n.p3);
            break;
        case 2:
        {
            if (!n.Has(4)) return;
            CClientStallMng* stalls = CClientStallMng::GetInstance();
            if (stalls && stalls->GetOwnStallIndex() == n.p1)
            {
                if (CStallPrepareDlg* prepare = Dlg<CStallPrepareDlg>())
                {
                    prepare->SetNumberText(n.p3);
                    prepare->SetState(n.F(0));
                }
            }
            CClientStall* stall = stalls ? stalls->GetStall(n.p1) : nullptr;
            if (stall) stall->SetTime(n.F(0));
            break;
        }
        case 3:
            if (!n.Has(4)) return;
            if (CStallPrepareDlg* prepare = Dlg<CStallPrepareDlg>()) prepare->RemoveItemPrice(n.D(0));
            if (CStallBuyItemsDlg* buy = Dlg<CStallBuyItemsDlg>()) buy->RemoveItem(n.D(0));
            break;
        case 6:
            if (CClientStallMng* stalls = CClientStallMng::GetInstance()) stalls->SetStallNum(n.p3);
            break;
        default:
            break;
    }
}

void OnCurrencyActivity(const SNotice& n, bool refresh)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data) data->GetCurrencyActivityList().clear();
    STOC_CurrencyActivityInfo info;
    // A list cut short still brings the whole entries it holds.
    if (n.data) info.LoadFromBuffer(n.data, static_cast<unsigned>(n.length));
    CNUIRechargeActivity* dlg = Dlg<CNUIRechargeActivity>();
    if (dlg)
    {
        if (refresh)
            dlg->RefreshActivityList(info);
        else
            dlg->SetActivityList(info);
    }
    if (data)
        for (const SCurrencyActivityEntry& entry : info.lstActivity) data->GetCurrencyActivityList().push_back(entry);
    if (dlg && !refresh) dlg->ShowWindow(info.lstActivity.empty() ? 0 : 1);
}

void OnTradeStart(const SNotice& n)
{
    if (n.p1 == 2)
    {
        if (n.p2 == 0) ShowTradeNoticeText(n.p3);
        if (n.p2 == 1)
        {
            if (!n.Has(4)) return;
            if (CPlayerTradeDlg* trade = Dlg<CPlayerTradeDlg>()) trade->BeginTrade(static_cast<int>(n.D(0)));
        }
    }
    else if (n.p1 == 8)
    {
        if (CPlayerTradeDlg* trade = Dlg<CPlayerTradeDlg>()) trade->EndTrade();
    }
}

void OnCallboard(const SNotice& n)
{
    CCallboardDlg* board = Dlg<CCallboardDlg>();
    if (!board) return;
    if (n.p1 == 20)
    {
        if (n.p2 == 1) board->ShowBoard(n.p3);
        if (n.p2 == 0) board->ShowOnFirstTab(0);
    }
    else if (n.p1 == 21)
    {
        board->UpdateBulletin(n.p2, n.data, n.length > 0 ? static_cast<uint32_t>(n.length) : 0);
    }
    else if (n.p1 == 22)
    {
        board->AppendBulletinInfo(n.p2, n.data, n.length > 0 ? static_cast<uint32_t>(n.length) : 0);
    }
}

void OnWindowNotice(const SNotice& n)
{
    switch (n.p1)
    {
        case 9:
        case 19:
        case 20:
        case 21:
        case 33:
            if (!n.Has(4)) return;
            if (n.D(0) == 0)
            {
                if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SetNumSafeDepotBag(static_cast<BYTE>(n.p2));
                if (CUIEnterStoragePinDlg* pin = Dlg<CUIEnterStoragePinDlg>()) pin->PinAccepted();
                if (CDepotDlg* depot = Dlg<CDepotDlg>()) depot->Open();
            }
            else if (n.D(0) == 1)
            {
                if (CUIEnterStoragePinDlg* pin = Dlg<CUIEnterStoragePinDlg>()) pin->ShowWindow(1);
            }
            else if (n.D(0) == kPinSettingTaken || n.D(0) == kPinSettingRefused)
            {
                // The answer to the PIN setting.
                ShowTradeBox(n.D(0) == kPinSettingTaken ? kPinTakenText : kPinRefusedText, 0);
            }
            break;
        case 74:
            // The server's list of events opens the event ranking on the first of them.
            if (CNUIHuodongPaihang* rank = Dlg<CNUIHuodongPaihang>())
            {
                rank->SetRankList(n.p2, n.p3, n.data, n.length);
                if (n.p3 > 0 && n.length >= 8) rank->ShowWindow(1);
            }
            break;
        case 75:
            if (CNUIGameshop* shop = Dlg<CNUIGameshop>()) shop->ShowWindow(1);
            break;
        case 76:
            if (CNUICompetition* competition = Dlg<CNUICompetition>()) competition->ShowWindow(1);
            break;
        case 77:
            if (CNUITurnTable* table = Dlg<CNUITurnTable>()) table->ShowWindow(1);
            break;
        case 79:
            if (CNUIRechargeActivity* recharge = Dlg<CNUIRechargeActivity>()) recharge->ShowWindow(1);
            break;
        default:
            break;
    }
}

void OnShopMoney(const SNotice& n)
{
    CGetMoneyInfo info;
    if (!n.data || info.LoadFromBuffer(n.data, static_cast<unsigned>(n.length)) == -1) return;
    CNUIGameshop* shop = Dlg<CNUIGameshop>();
    if (!shop) return;
    if (CPlayerData* data = CPlayerData::GetPlayerData())
    {
        data->SetMoneyPoint(static_cast<uint32_t>(info.nValue[0]));
        data->SetMoneyScore(static_cast<uint32_t>(info.nValue[1]));
    }
    shop->SetBalance(static_cast<DWORD>(info.nValue[0]), static_cast<DWORD>(info.nValue[1]),
                     static_cast<DWORD>(info.nValue[2]));
}

void OnShopGoods(const SNotice& n)
{
    CBuyGoodsInfo info;
    if (!n.data || info.LoadFromBuffer(n.data, static_cast<unsigned>(n.length)) == -1) return;
    SGameshopGoods entry;
    entry.dwItemID = static_cast<uint32_t>(info.nGoodsID);
    entry.wGoodsNumber = static_cast<uint16_t>(info.nCount);
    entry.wQuantity = n.p3;
    entry.byPage = static_cast<uint8_t>(n.p2 & 0xFF);
    if (n.p3 != 0)
    {
        const int32_t unit = info.nMoney / static_cast<int32_t>(n.p3);
        entry.nPrice[0] = unit;
        entry.nPrice[1] = unit;
    }
    CNUIGameshop* shop = Dlg<CNUIGameshop>();
    if (shop && !shop->IsPurchaseAwaited())
    {
        RefuseNotice(n, "no purchase awaits its answer");
        return;
    }
    if (shop) shop->OnGoodsData(n.p1, entry);
}

void OpenBoxNotice(uint16_t* box, const SNotice& n)
{
    box[0] = static_cast<uint16_t>(n.id);
    box[1] = n.p1;
    box[2] = n.p2;
    box[3] = n.p3;
}

void OnStoreBox(const SNotice& n)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    STOC_CStoreBoxGoods& goods = data->GetStoreBoxGoods();
    if (n.data) goods.LoadFromBuffer(n.data, static_cast<unsigned>(n.length));
    uint16_t* box = data->GetBoxNotice();
    OpenBoxNotice(box, n);
    CNUITreasureBoxDlg* dlg = Dlg<CNUITreasureBoxDlg>();
    if ((n.p1 == 0 || n.p1 == 1) && !(dlg && dlg->TakesServerNotice(box)))
        RefuseNotice(n, "no treasure box is opened or shown");
    else
    {
        if (n.p1 == 1) OnTreasureBoxNotice(goods);
        if ((n.p1 == 0 || n.p1 == 1) && dlg) dlg->OpenBox(box);
    }
    goods.Clear();
    for (int i = 0; i < 4; ++i) box[i] = 0;
}

void OnBoxNotice(const SNotice& n)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    uint16_t local[4] = {};
    uint16_t* box = data ? data->GetBoxNotice() : local;
    OpenBoxNotice(box, n);
    if (CNUITreasureBoxDlg* dlg = Dlg<CNUITreasureBoxDlg>())
    {
        if (dlg->TakesServerNotice(box))
            dlg->OpenBox(box);
        else if (n.id == 13795 || n.id == 13797 || n.id == 13800)
            RefuseNotice(n, "the treasure box asked for no such result");
    }
    for (int i = 0; i < 4; ++i) box[i] = 0;
}
}  // namespace

bool HandleTradeNotice(const SNotice& n)
{
    switch (n.id)
    {
        case 13015:
            OnStallBuy(n);
            return true;
        case 13017:
            if (g_pTalkDialog)
            {
                g_pTalkDialog->ClearAndHide();
                g_pTalkDialog = nullptr;
            }
            return true;
        case 13019:
            OnTalk(n);
            return true;
        case 13121:
            OnNpcTrade(n);
            return true;
        case 13125:
            OnStallOpen(n);
            return true;
        case 13126:
            if (!HasOwnStall())
                RefuseNotice(n, "no stall of the player's is set up");
            else if (CStallPrepareDlg* prepare = Dlg<CStallPrepareDlg>())
                prepare->OnStallClosed();
            return true;
        case 13129:
            if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg(); shell && shell->GetCurNpcTradeWnd())
                ShowNpcTradeErrorBox(static_cast<int16_t>(n.p1));
            return true;
        case 13175:
            OnPlayerTrade(n);
            return true;
        case 13176:
            OnStallClosed(n);
            return true;
        case 13179:
            OnStallChange(n);
            return true;
        case 13283:
            OnCurrencyActivity(n, false);
            return true;
        case 13284:
            OnCurrencyActivity(n, true);
            return true;
        case 13286:
            if (CNUIRechargeActivity* recharge = Dlg<CNUIRechargeActivity>())
            {
                if (!recharge->IsPending(n.p1))
                {
                    RefuseNotice(n, "no redemption or purchase of that reward was asked");
                    return true;
                }
                recharge->ShowResult(n.p2);
                recharge->ClearPendingBuy(n.p1);
            }
            return true;
        case 13314:
            OnTradeStart(n);
            return true;
        case 13361:
            if (CStallInfoDlg* info = Dlg<CStallInfoDlg>())
            {
                if (n.p1 == 1)
                    info->Open();
                else
                    info->ShowWindow(0);
            }
            return true;
        case 13376:
            OnCallboard(n);
            return true;
        case 13523:
            OnWindowNotice(n);
            return true;
        case 13701:
            OnShopMoney(n);
            return true;
        case 13705:
            OnShopGoods(n);
            return true;
        case 13754:
            if (CNUIGameshop* shop = Dlg<CNUIGameshop>()) shop->SetGoodsList(n.p1, n.p2, n.p3, n.data, n.length);
            return true;
        case 13793:
            OnStoreBox(n);
            return true;
        case 13805:
            OnTurnTableNotice(n.p1, n.p2, n.p3, n.data, n.length, n.pack);
            return true;
        case 13819:
            if (CNUIGameshop* shop = Dlg<CNUIGameshop>()) shop->SetDiscount(n.p1, n.p2);
            return true;
        default:
            if (n.id >= 13794 && n.id <= 13800)
            {
                OnBoxNotice(n);
                return true;
            }
            return false;
    }
}
