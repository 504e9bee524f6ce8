// A player's trade with another player (requests, offers, locks, the commit and the end), the
// managers behind panels 10 and 11, the player's side of stalls and purchases, and the
// placement and money calls the trade makes.

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogOutputHelp.h"
#include "base/log/OperaLog.h"
#include "base/records/ItemWholeInfo.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/trade/KVStall.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/services/CheckGuid.h"

namespace
{
constexpr const char* kTradeSource = "KVPlayer";
constexpr DWORD kTradeErr = 0xE0010000u;
constexpr DWORD kTradeInfo = 0x60010000u;
constexpr DWORD kTradeWarn = 0x50010000u;
constexpr WORD kTradeNone = 0xFFFF;
constexpr WORD kTradeNoticeMsg = 13175;
constexpr WORD kTradeAnswerMsg = 13314;
constexpr WORD kTradeRefuseMsg = 13128;
constexpr WORD kTradeStallEndMsg = 13176;
constexpr WORD kTradeStallLeaveMsg = 13015;
constexpr WORD kTradeHostUpdate = 1029;
constexpr WORD kTradeStallLeftHost = 1028;
constexpr int kTradeStoreBoxRequest = 4561;
constexpr DWORD kTradeNoTradeZone = 8;
constexpr int kTradeMoneyAttr = 156;
constexpr int kTradeStateAttr = 98;
constexpr int kTradeExcelAttr = 3;
constexpr int kTradeStallAttr = 171;
constexpr unsigned kTradeRecordRoom = 6265;
constexpr int kTradeMaxLoggedItems = 36;
constexpr DWORD kTradeOperaLevel = 4;
constexpr auto kTradeCommitLog = static_cast<ENUM_OPERA_LOG_TYPE>(10002);
constexpr auto kTradePointLog = static_cast<ENUM_OPERA_LOG_TYPE>(50020);

enum : int
{
    STEP_NONE = 0,
    STEP_EDIT = 2,
    STEP_LOCKED = 3,
    STEP_CONFIRMED = 4,
};

void TradeSend(CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data = nullptr, WORD length = 0)
{
    if (player) ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data, length);
}

void TradeNotice(CKVPlayer* player, WORD action, const void* data = nullptr, WORD length = 0)
{
    TradeSend(player, kTradeNoticeMsg, action, kTradeNone, kTradeNone, data, length);
}

void TradeNoticeInt(CKVPlayer* player, WORD action, int32_t value)
{
    TradeNotice(player, action, &value, sizeof(value));
}

void TradeRefuse(CKVPlayer* player, WORD reason)
{
    TradeSend(player, kTradeRefuseMsg, reason, kTradeNone, kTradeNone);
}

void TradeHostUpdate(const CKVPlayer* player)
{
    int words[2] = {0, 0};
    SendHostMessage(kTradeHostUpdate, words, 2, player->IDNet());
}

bool AbovePlayerLimit(int64_t sum)
{
    return sum > static_cast<int64_t>(gFormulaParaSet.MaxMoneyInPlayer);
}

std::vector<int> TradeBags(const CKVPlayer* player)
{
    const int bag = UI_PANEL_ITEM_1;
    std::vector<int> bags;
    player->GetItemPanelArray(&bag, 1, bags, 0);
    return bags;
}

void TradeUpdatePanel(CKVPlayer* player, int panel)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
}
}  // namespace

// The rules of a trade between two players, with access to both players' trade fields.
class CKVP2PTradeRules
{
public:
    static CKVPlayer* Partner(const CKVPlayer& me)
    {
        return me.m_nP2PTradePartner == -1 ? nullptr : CKVOperatorMng::GetPlayerByCRID(me.m_nP2PTradePartner);
    }
    static bool Trading(const CKVPlayer* player) { return player && player->GetInt(kTradeStateAttr) == 3; }
    static void ReleaseLock(CKVPlayer& me, CKVPlayer* partner)
    {
        if (me.m_TradeLock.nLockID != -1)
            if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->UnLockTradPoint(me.m_TradeLock);
        me.m_TradeLock.nLockID = -1;
        if (partner) partner->m_TradeLock.nLockID = -1;
    }

    static int Ask(CKVPlayer& me, int targetID)
    {
        if (me.m_nP2PTradeRequest != -1 || me.m_nP2PTradePartner != -1)
        {
            OutputWarning(kTradeWarn, kTradeSource, __LINE__, "%s",
                          "Can't request player's trade for already have a request");
            return 0;
        }
        const auto& asked = me.m_P2PTradeRequests;
        if (std::find(asked.begin(), asked.end(), targetID) != asked.end()) return 0;
        CKVPlayer* target = CKVOperatorMng::GetPlayerByCRID(targetID);
        // Nobody trades with himself.
        if (!target || target == &me) return 0;
        if (!target->GetTradeState() || me.m_nStoreBoxRequest == kTradeStoreBoxRequest ||
            target->m_nStoreBoxRequest == kTradeStoreBoxRequest)
        {
            TradeRefuse(&me, 7);
            return 0;
        }
        if (CheckTradeCopyItem(&me, target)) return 0;
        CKVPlayer* both[] = {&me, target};
        if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng; mng && mng->CheckCopyItem_OperatorMng(both, 2))
            return 0;
        if (CCheckGuid* guids = GetCheckGuid())
        {
            guids->CheckAndPushPlayerData(&me, 6);
            guids->CheckAndPushPlayerData(target, 6);
        }
        me.m_nP2PTradeRequest = target->ID();
        target->m_P2PTradeRequests.push_back(me.ID());
        TradeNoticeInt(target, P2PTRADE_ASK, me.ID());
        return 1;
    }

    static int Withdraw(CKVPlayer& me)
    {
        if (me.m_nP2PTradeRequest == -1 || me.m_nP2PTradePartner != -1) return 0;
        CKVPlayer* target = CKVOperatorMng::GetPlayerByCRID(me.m_nP2PTradeRequest);
        if (!target)
        {
            me.m_nP2PTradeStep = STEP_NONE;
            me.m_nP2PTradeRequest = -1;
            me.m_nP2PTradePartner = -1;
            return 0;
        }
        std::erase(target->m_P2PTradeRequests, me.ID());
        TradeNoticeInt(target, P2PTRADE_WITHDRAW_REQUEST, me.ID());
        me.m_nP2PTradeRequest = -1;
        return 1;
    }

    static int Accept(CKVPlayer& me, int requesterID)
    {
        auto& asked = me.m_P2PTradeRequests;
        CKVPlayer* requester = CKVOperatorMng::GetPlayerByCRID(requesterID);
        if (me.IsHaveKill() || me.GetInt(kTradeStateAttr) != 0 || me.m_nP2PTradePartner != -1 ||
            std::find(asked.begin(), asked.end(), requesterID) == asked.end() || !requester || requester == &me ||
            (me.GetSceneZone().dwZoneFlags & kTradeNoTradeZone) ||
            (requester->GetSceneZone().dwZoneFlags & kTradeNoTradeZone))
            return 0;
        if (requester->m_nP2PTradePartner != -1 || requester->IsHaveKill() || requester->GetInt(kTradeStateAttr) != 0)
        {
            TradeSend(&me, kTradeAnswerMsg, 2, 0, static_cast<WORD>(requester->GetInt(kTradeStateAttr)));
            return 0;
        }
        if (me.m_nStoreBoxRequest == kTradeStoreBoxRequest || requester->m_nStoreBoxRequest == kTradeStoreBoxRequest)
        {
            TradeRefuse(requester, 7);
            return 0;
        }
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (gFormulaParaSet.TradeUpdate.TradeUpdateSwitch2 != 0 && mng)
        {
            mng->UpdateConstPanelItem(&me);
            mng->UpdateConstPanelItem(requester);
        }
        std::erase(asked, requesterID);
        me.SetState(PERSON_STATE_PLAYER_TRADE);
        requester->SetState(PERSON_STATE_PLAYER_TRADE);
        me.m_nP2PTradePartner = requester->ID();
        requester->m_nP2PTradePartner = me.ID();
        me.m_nP2PTradeStep = requester->m_nP2PTradeStep = STEP_EDIT;
        const int32_t toRequester[2] = {me.ID(), requester->m_nCurrentPoint};
        TradeNotice(requester, P2PTRADE_ACCEPT, toRequester, sizeof(toRequester));
        const int32_t toMe[2] = {requester->ID(), me.m_nCurrentPoint};
        TradeSend(&me, kTradeAnswerMsg, 2, 1, kTradeNone, toMe, sizeof(toMe));
        me.m_TradePanelMng.Begin(&me);
        requester->m_TradePanelMng.Begin(requester);
        me.m_bReflushRemnantMoney = requester->m_bReflushRemnantMoney = 1;
        me.m_nTradeMoney = 0;
        me.m_nTradePoint = 0;
        return 1;
    }

    static int Refuse(CKVPlayer& me, int requesterID)
    {
        auto& asked = me.m_P2PTradeRequests;
        if (std::find(asked.begin(), asked.end(), requesterID) == asked.end()) return 0;
        std::erase(asked, requesterID);
        CKVPlayer* requester = CKVOperatorMng::GetPlayerByCRID(requesterID);
        if (!requester) return 0;
        me.m_nP2PTradeStep = STEP_NONE;
        requester->m_nP2PTradeRequest = -1;
        requester->m_nP2PTradeStep = STEP_NONE;
        TradeNotice(requester, P2PTRADE_REFUSE);
        return 1;
    }

    static int ShowItem(CKVPlayer& me, int itemID, WORD column, WORD row)
    {
        if (!Trading(&me)) return 0;
        me.m_nP2PTradeStep = STEP_EDIT;
        CKVPlayer* partner = Partner(me);
        if (!Trading(partner)) return 0;
        if (!me.IsItemExist(itemID, UI_PANEL_TRADE))
        {
            OutputInformation(kTradeInfo, kTradeSource, __LINE__,
                              "CKVPlayer::DealP2PTradeAction() : 玩家(%u - %d)想交易的道具(%d)在交易面板不存在，"
                              "无法显示给别人看",
                              static_cast<unsigned>(me.IDGlobal()), me.ID(), itemID);
            return 0;
        }
        CKVItem* item = CKVOperatorMng::GetItemByID(itemID);
        if (!item)
        {
            OutputInformation(kTradeInfo, kTradeSource, __LINE__,
                              "CKVPlayer::DealP2PTradeAction() : 玩家(%u - %d)想交易的道具(%d)无法找到",
                              static_cast<unsigned>(me.IDGlobal()), me.ID(), itemID);
            return 0;
        }
        if (CheckItemStateFlags(itemID) == 0)
        {
            OutputInformation(kTradeInfo, kTradeSource, __LINE__,
                              "CKVPlayer::DealP2PTradeAction() : 玩家(%u - %d)想交易的道具(%d)不可交易给别人",
                              static_cast<unsigned>(me.IDGlobal()), me.ID(), itemID);
            return 0;
        }
        SSTOCUpdateItemWholeInfo info;
        if (!item->FillSTOCWholeData(info))
            OutputError(kTradeErr, kTradeSource, __LINE__, "交易：道具填充有误[1]！道具ID<%d>",
                        item->GetInt(kTradeExcelAttr));
        std::vector<uint8_t> buffer(kTradeRecordRoom);
        const int saved = info.SaveToBuffer(buffer.data(), kTradeRecordRoom);
        if (saved < 0)
        {
            OutputError(kTradeErr, kTradeSource, __LINE__, "交易：道具填充有误[2]！道具ID<%d>",
                        item->GetInt(kTradeExcelAttr));
            return 0;
        }
        partner->IncP2PTradeCheckNumber();
        partner->m_nP2PTradeStep = STEP_EDIT;
        TradeSend(partner, kTradeNoticeMsg, P2PTRADE_SHOW_ITEM, column, row, buffer.data(), static_cast<WORD>(saved));
        return 1;
    }

    static int WithdrawItem(CKVPlayer& me, int itemID)
    {
        if (!Trading(&me)) return 0;
        me.m_nP2PTradeStep = STEP_EDIT;
        if (me.IsItemExist(itemID, UI_PANEL_TRADE)) return 0;
        CKVPlayer* partner = Partner(me);
        if (!Trading(partner)) return 0;
        partner->m_nP2PTradeStep = STEP_EDIT;
        TradeNoticeInt(partner, P2PTRADE_WITHDRAW_ITEM, itemID);
        return 1;
    }

    static int SetMoney(CKVPlayer& me, int amount)
    {
        CKVPlayer* partner = Partner(me);
        if (amount == me.m_nTradeMoney || amount < 0 ||
            static_cast<int64_t>(amount) > static_cast<int64_t>(gFormulaParaSet.MaxMoneyInTrade) || !partner)
            return 0;
        me.m_nP2PTradeStep = partner->m_nP2PTradeStep = STEP_EDIT;
        if (static_cast<int64_t>(me.GetInt(kTradeMoneyAttr)) + me.m_nTradeMoney < amount) return 0;
        SChangeMoneyPara change{me.m_nTradeMoney - amount, CHANGE_MONEY_TRADE_PREPARE, partner->IDGlobal(), -1};
        me.DoGetMoney(change, true);
        me.m_nTradeMoney = amount;
        TradeNoticeInt(partner, P2PTRADE_SET_MONEY, amount);
        return 1;
    }

    static int SetPoint(CKVPlayer& me, int amount)
    {
        CKVPlayer* partner = Partner(me);
        if (amount == me.m_nTradePoint || amount < 0 ||
            static_cast<int64_t>(amount) > static_cast<int64_t>(gFormulaParaSet.MaxPointInTrade) || !partner)
            return 0;
        me.m_nP2PTradeStep = partner->m_nP2PTradeStep = STEP_EDIT;
        if (static_cast<int64_t>(me.m_nCurrentPoint) + me.m_nTradePoint < amount) return 0;
        me.m_nCurrentPoint = me.m_nCurrentPoint + me.m_nTradePoint - amount;
        me.m_nTradePoint = amount;
        TradeNoticeInt(partner, P2PTRADE_SET_POINT, amount);
        return 1;
    }

    static int Lock(CKVPlayer& me)
    {
        CKVPlayer* partner = Partner(me);
        if (!Trading(&me) || me.m_nP2PTradeStep != STEP_EDIT || !Trading(partner)) return 0;
        if (AbovePlayerLimit(static_cast<int64_t>(partner->m_nCurrentPoint) + me.m_nTradePoint))
        {
            TradeNoticeInt(&me, P2PTRADE_SET_POINT, partner->m_nTradePoint);
            TradeRefuse(&me, 9);
            return 0;
        }
        if (AbovePlayerLimit(static_cast<int64_t>(me.m_nCurrentPoint) + partner->m_nTradePoint))
        {
            partner->m_nP2PTradeStep = STEP_EDIT;
            TradeNoticeInt(&me, P2PTRADE_SET_POINT, partner->m_nTradePoint);
            TradeRefuse(partner, 9);
            return 0;
        }
        ReturnUntradeable(me);
        if (partner->m_nP2PTradeStep == STEP_LOCKED)
        {
            CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
            if (!mng) return 0;
            if (mng->LockTradePoint(&me, partner, me.m_nTradePoint, partner->m_nTradePoint) != -2) return 1;
            me.m_TradeLock.nLockID = partner->m_TradeLock.nLockID = -1;
        }
        me.m_nP2PTradeStep = STEP_LOCKED;
        TradeNotice(partner, P2PTRADE_LOCK);
        return 1;
    }

    // Items that may not go to others leave panel 11 for the bag when they fit.
    static void ReturnUntradeable(CKVPlayer& me)
    {
        for (int id : PanelChildIDs(&me, UI_PANEL_TRADE))
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item || CheckItemStateFlags(id) != 0) continue;
            const int bag = IsSpecialBagItem(static_cast<CKVObject*>(item)) ? UI_PANEL_ITEM_SPECIAL : UI_PANEL_ITEM_1;
            if (!me.TestAutoItemPutEx(item, bag, nullptr, nullptr)) continue;
            const int placed = me.AutoItemPutEx(item, bag, nullptr, 1);
            if (!placed) continue;
            me.RemoveItem(item, UI_PANEL_TRADE);
            // Merged wholly into a held stack: the emptied object would stay in no panel, so it
            // goes here, as a stall purchase's merged item does.
            if (placed == 1)
            {
                if (CKVItemMng::m_pKVItemMng)
                    CKVItemMng::m_pKVItemMng->DelItem(&me, item, 0xFFFF);
                else
                    DestroyObject(item);
            }
            TradeUpdatePanel(&me, bag);
            TradeUpdatePanel(&me, UI_PANEL_TRADE);
        }
    }

    static void LockReturn(CKVPlayer& me, int success, const CP2PTradeDBLockReturnInfo& lock)
    {
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        CKVPlayer* partner = Partner(me);
        if (!Trading(&me) || !Trading(partner))
        {
            if (success && mng) mng->UnLockTradPoint(lock);
            return;
        }
        if (!success)
        {
            me.m_nP2PTradeStep = partner->m_nP2PTradeStep = STEP_EDIT;
            TradeNotice(&me, P2PTRADE_UNLOCK);
            TradeNotice(partner, P2PTRADE_UNLOCK);
            return;
        }
        if (me.m_nP2PTradeStep != STEP_LOCKED && partner->m_nP2PTradeStep != STEP_LOCKED)
        {
            if (mng) mng->UnLockTradPoint(lock);
            return;
        }
        me.m_TradeLock = partner->m_TradeLock = lock;
        me.m_nP2PTradeStep = partner->m_nP2PTradeStep = STEP_LOCKED;
        TradeNotice(partner, P2PTRADE_LOCK);
        TradeNotice(&me, P2PTRADE_LOCK);
    }

    static int Unlock(CKVPlayer& me)
    {
        CKVPlayer* partner = Partner(me);
        if (!Trading(&me) || me.m_nP2PTradeStep != STEP_LOCKED || !Trading(partner)) return 0;
        me.m_nP2PTradeStep = STEP_EDIT;
        if (partner->m_nP2PTradeStep == STEP_LOCKED) partner->m_nP2PTradeStep = STEP_EDIT;
        TradeNotice(partner, P2PTRADE_UNLOCK);
        ReleaseLock(me, partner);
        return 1;
    }

    static int WithdrawConfirm(CKVPlayer& me)
    {
        CKVPlayer* partner = Partner(me);
        if (!Trading(&me) || !Trading(partner)) return 0;
        if (me.m_nP2PTradeStep == STEP_CONFIRMED)
        {
            me.m_nP2PTradeStep = STEP_LOCKED;
            if (partner->m_nP2PTradeStep == STEP_CONFIRMED) partner->m_nP2PTradeStep = STEP_LOCKED;
            TradeNotice(partner, P2PTRADE_WITHDRAW_CONFIRM);
        }
        return 1;
    }

    static int Confirm(CKVPlayer& me)
    {
        CKVPlayer* partner = Partner(me);
        if (!Trading(&me) || me.m_nP2PTradeStep != STEP_LOCKED || !Trading(partner) ||
            (partner->m_nP2PTradeStep != STEP_LOCKED && partner->m_nP2PTradeStep != STEP_CONFIRMED) ||
            CheckTradeCopyItem(&me, partner))
            return 0;
        if (AbovePlayerLimit(static_cast<int64_t>(partner->GetInt(kTradeMoneyAttr)) + me.m_nTradeMoney))
        {
            me.m_nP2PTradeStep = STEP_EDIT;
            TradeNoticeInt(&me, P2PTRADE_SET_MONEY, partner->m_nTradeMoney);
            TradeRefuse(&me, 4);
            return 0;
        }
        if (AbovePlayerLimit(static_cast<int64_t>(me.GetInt(kTradeMoneyAttr)) + partner->m_nTradeMoney))
        {
            partner->m_nP2PTradeStep = STEP_EDIT;
            TradeNoticeInt(partner, P2PTRADE_SET_MONEY, me.m_nTradeMoney);
            TradeRefuse(partner, 4);
            return 0;
        }
        if (partner->m_nP2PTradeStep == STEP_LOCKED)
        {
            me.m_nP2PTradeStep = STEP_CONFIRMED;
            TradeNotice(partner, P2PTRADE_CONFIRM);
            return 1;
        }
        return Commit(me, *partner);
    }

    static bool AnyBagTakes(CKVPlayer& player, CKVChildren& list)
    {
        if (list.ChildCount() == 0) return true;
        for (int bag : TradeBags(&player))
            if (player.TestItemPut(&list, bag, 1)) return true;
        return false;
    }

    static void MoveList(CKVPlayer& to, CKVChildren& list, int mode)
    {
        for (int bag : TradeBags(&to))
        {
            if (list.ChildCount() == 0) break;
            to.AutoItemListPut(&list, bag, 1, mode);
        }
    }

    // The side's panel-11 items: up to 36 IDs for the log, deal locks released, table IDs.
    static std::vector<int> CollectOffer(CKVPlayer& side, std::vector<int>& excelIDs)
    {
        std::vector<int> logged;
        for (int id : PanelChildIDs(&side, UI_PANEL_TRADE))
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item) continue;
            if (static_cast<int>(logged.size()) < kTradeMaxLoggedItems) logged.push_back(id);
            if (item->GetHaveDealEx()) item->SetHaveDealEx(0);
            const int excelID = item->GetInt(kTradeExcelAttr);
            if (std::find(excelIDs.begin(), excelIDs.end(), excelID) == excelIDs.end()) excelIDs.push_back(excelID);
        }
        return logged;
    }

    static int Commit(CKVPlayer& me, CKVPlayer& partner)
    {
        CKVChildren mine;
        for (int id : me.m_TradePanelMng.GetItems()) mine.AddChild(id);
        me.m_TradePanelMng.SortItems();
        if (!AnyBagTakes(partner, mine))
        {
            me.m_nP2PTradeStep = partner.m_nP2PTradeStep = STEP_EDIT;
            TradeSend(&partner, kTradeNoticeMsg, P2PTRADE_NOTHING, 0, kTradeNone);
            TradeSend(&me, kTradeNoticeMsg, P2PTRADE_NOTHING, 1, kTradeNone);
            return 0;
        }
        {
            CAutoPanel panel = partner.GetItemPanel(UI_PANEL_TRADE);
            if (panel.get()) CKVPlayer::ArrangePanel(*panel.get());
        }
        CKVChildren theirs;
        for (int id : partner.m_TradePanelMng.GetItems()) theirs.AddChild(id);
        if (!AnyBagTakes(me, theirs))
        {
            me.m_nP2PTradeStep = partner.m_nP2PTradeStep = STEP_EDIT;
            TradeSend(&partner, kTradeNoticeMsg, P2PTRADE_NOTHING, 1, kTradeNone);
            TradeSend(&me, kTradeNoticeMsg, P2PTRADE_NOTHING, 0, kTradeNone);
            return 0;
        }
        std::vector<int> excelIDs;
        const std::vector<int> myLogged = CollectOffer(me, excelIDs);
        const std::vector<int> theirLogged = CollectOffer(partner, excelIDs);
        const bool partnerGave = theirs.ChildCount() > 0;

        MoveList(partner, mine, 2);
        me.m_TradePanelMng.GetItems().clear();
        MoveList(me, theirs, 3);
        partner.m_TradePanelMng.GetItems().clear();

        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (me.m_TradeLock.nLockID != -1)
        {
            if (mng) mng->PointTRade2DB(me.m_TradeLock);
            me.m_TradeLock.nLockID = partner.m_TradeLock.nLockID = -1;
            me.m_bReflushRemnantMoney = partner.m_bReflushRemnantMoney = 1;
            const CLogPara params[] = {CLogPara::Int(me.IDGlobal()), CLogPara::Int(partner.IDGlobal()),
                                       CLogPara::Int(me.m_nTradePoint), CLogPara::Int(partner.m_nTradePoint),
                                       CLogPara::Int(0)};
            OutputOperaLog(kTradePointLog, kTradeOperaLevel, params, 5, kTradeSource, __LINE__);
        }
        else
        {
            // Equal offers need no lock: each side gets the other's points at once.
            me.m_nCurrentPoint += partner.m_nTradePoint;
            partner.m_nCurrentPoint += me.m_nTradePoint;
        }
        me.m_nTradePoint = partner.m_nTradePoint = 0;

        const int myMoney = me.m_nTradeMoney;
        const int theirMoney = partner.m_nTradeMoney;
        if (theirMoney > 0)
        {
            SChangeMoneyPara gain{theirMoney, CHANGE_MONEY_TRADE, me.IDGlobal(), -1};
            me.DoGetMoney(gain, true);
        }
        if (myMoney > 0)
        {
            SChangeMoneyPara gain{myMoney, CHANGE_MONEY_TRADE, partner.IDGlobal(), -1};
            partner.DoGetMoney(gain, true);
        }
        for (int excelID : excelIDs)
        {
            partner.MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
            me.MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
        }

        std::vector<CLogPara> params;
        const auto side = [&params](const CKVPlayer& player, const std::vector<int>& ids, int money)
        {
            params.push_back(CLogPara::Int(player.IDGlobal()));
            for (int id : ids) params.push_back(CLogPara::Int(id));
            params.push_back(CLogPara::Int(static_cast<int>(ids.size())));
            params.push_back(CLogPara::Int(money));
        };
        side(me, myLogged, myMoney);
        side(partner, theirLogged, theirMoney);
        OutputOperaLog(kTradeCommitLog, kTradeOperaLevel, params.data(), static_cast<int>(params.size()), kTradeSource,
                       __LINE__);

        me.m_TradePanelMng.Clear();
        partner.m_TradePanelMng.Clear();
        me.m_nTradeMoney = partner.m_nTradeMoney = 0;
        me.SetState(PERSON_STATE_IDLE);
        partner.SetState(PERSON_STATE_IDLE);
        me.m_nP2PTradeStep = partner.m_nP2PTradeStep = STEP_NONE;
        if (me.m_nP2PTradeRequest == partner.ID())
            me.m_nP2PTradeRequest = -1;
        else
            partner.m_nP2PTradeRequest = -1;
        me.m_nP2PTradePartner = partner.m_nP2PTradePartner = -1;

        TradeSend(&me, kTradeNoticeMsg, P2PTRADE_NOTHING, 2, kTradeNone);
        TradeSend(&partner, kTradeNoticeMsg, P2PTRADE_NOTHING, 2, kTradeNone);
        if (partnerGave)
        {
            TradeUpdatePanel(&partner, UI_PANEL_TRADE);
            for (int bag : TradeBags(&me)) TradeUpdatePanel(&me, bag);
        }
        TradeUpdatePanel(&me, UI_PANEL_TRADE);
        for (int bag : TradeBags(&partner)) TradeUpdatePanel(&partner, bag);

        CKVPlayer* both[] = {&me, &partner};
        const bool tradeCopy = CheckTradeCopyItem(&me, &partner);
        if (tradeCopy || (mng && mng->CheckCopyItem_OperatorMng(both, 2))) return 0;
        if (CCheckGuid* guids = GetCheckGuid())
        {
            guids->CheckAndPushPlayerData(&me, 7);
            guids->CheckAndPushPlayerData(&partner, 7);
        }
        TradeHostUpdate(&me);
        TradeHostUpdate(&partner);
        return 1;
    }

    static int End(CKVPlayer& me)
    {
        if (!Trading(&me) || me.m_nP2PTradePartner == -1) return 0;
        CKVPlayer* partner = Partner(me);
        if (me.m_nP2PTradeRequest == me.m_nP2PTradePartner)
            me.m_nP2PTradeRequest = -1;
        else if (partner)
            partner->m_nP2PTradeRequest = -1;
        me.CancelP2PTrade();
        if (partner) partner->CancelP2PTrade();
        if (me.m_nTradeMoney > 0)
        {
            SChangeMoneyPara refund{me.m_nTradeMoney, CHANGE_MONEY_TRADE_PREPARE, partner ? partner->IDGlobal() : 0,
                                    -1};
            me.DoGetMoney(refund, true);
        }
        me.m_nTradeMoney = 0;
        me.m_nCurrentPoint += me.m_nTradePoint;
        me.m_nTradePoint = 0;
        if (partner)
        {
            if (partner->m_nTradeMoney > 0)
            {
                SChangeMoneyPara refund{partner->m_nTradeMoney, CHANGE_MONEY_TRADE_PREPARE, me.IDGlobal(), -1};
                partner->DoGetMoney(refund, true);
            }
            partner->m_nTradeMoney = 0;
            partner->m_nCurrentPoint += partner->m_nTradePoint;
            partner->m_nTradePoint = 0;
        }
        ReleaseLock(me, partner);
        me.m_nP2PTradePartner = -1;
        me.SetState(PERSON_STATE_IDLE);
        me.m_nP2PTradeStep = STEP_NONE;
        TradeSend(&me, kTradeAnswerMsg, P2PTRADE_END, kTradeNone, kTradeNone);
        if (partner)
        {
            partner->m_nP2PTradePartner = -1;
            partner->SetState(PERSON_STATE_IDLE);
            partner->m_nP2PTradeStep = STEP_NONE;
            TradeNotice(partner, P2PTRADE_END);
            if (CheckTradeCopyItem(&me, partner)) return 0;
        }
        return 1;
    }
};

int CKVPlayer::DealP2PTradeAction(int action, int arg, WORD p2, WORD p3)
{
    switch (action)
    {
        case P2PTRADE_ASK:
            return CKVP2PTradeRules::Ask(*this, arg);
        case P2PTRADE_WITHDRAW_REQUEST:
            return CKVP2PTradeRules::Withdraw(*this);
        case P2PTRADE_ACCEPT:
            return CKVP2PTradeRules::Accept(*this, arg);
        case P2PTRADE_REFUSE:
            return CKVP2PTradeRules::Refuse(*this, arg);
        case P2PTRADE_LOCK:
            return CKVP2PTradeRules::Lock(*this);
        case P2PTRADE_UNLOCK:
            return CKVP2PTradeRules::Unlock(*this);
        case P2PTRADE_CONFIRM:
            return CKVP2PTradeRules::Confirm(*this);
        case P2PTRADE_WITHDRAW_CONFIRM:
            return CKVP2PTradeRules::WithdrawConfirm(*this);
        case P2PTRADE_END:
            return CKVP2PTradeRules::End(*this);
        case P2PTRADE_SHOW_ITEM:
            return CKVP2PTradeRules::ShowItem(*this, arg, p2, p3);
        case P2PTRADE_WITHDRAW_ITEM:
            return CKVP2PTradeRules::WithdrawItem(*this, arg);
        case P2PTRADE_SET_MONEY:
            return CKVP2PTradeRules::SetMoney(*this, arg);
        case P2PTRADE_SET_POINT:
            return CKVP2PTradeRules::SetPoint(*this, arg);
        default:
            return action < 0 ? 0 : 1;
    }
}

void CKVPlayer::OnP2PTradeDBLockReturn(int success, const CP2PTradeDBLockReturnInfo& lock)
{
    CKVP2PTradeRules::LockReturn(*this, success, lock);
}

bool CheckTradeCopyItem(CKVPlayer* a, CKVPlayer* b)
{
    if (gFormulaParaSet.CopyItemKick == 0 || !a || !b) return false;
    CKVPlayer* both[] = {a, b};
    if (!CheckCopyItemOfPlayers(both, 2)) return false;
    log_help::CLogOutputHelp()
        .SetFilePos(log_help::CLogOutputHelp::LOG_ERROR, kTradeSource, __LINE__)
        .ShowLog(kTradeErr, "发现玩家GID:%d & %d复制道具", a->IDGlobal(), b->IDGlobal());
    return true;
}

// ---- the managers behind panels 10 and 11 ----

CKVItemIDList* CKVPlayer::GetStallPanelList()
{
    // Only a player at a stall (renter or viewer) sees one.
    if (GetInt(kTradeStateAttr) != PERSON_STATE_OWN_STALL) return nullptr;
    CKVStall* stall = CKVStallMng::Get().FindPlayerStall(this);
    return stall ? &stall->GetItems() : nullptr;
}

CKVTradePanelMng* CKVPlayer::GetPlayerPanelMng(int panel)
{
    const int state = GetInt(kTradeStateAttr);
    if (panel == UI_PANEL_TRADE && state == PERSON_STATE_PLAYER_TRADE) return &m_TradePanelMng;
    if (panel != UI_PANEL_STALL || state != PERSON_STATE_OWN_STALL) return nullptr;
    CKVStall* stall = CKVStallMng::Get().FindPlayerStall(this);
    return stall && stall->m_nPlayerKVID == ID() ? stall : nullptr;
}

void CKVPlayer::AddNewSplitedItem(CKVItem* item)
{
    CKVTradePanelMng* mng = GetPlayerPanelMng(UI_PANEL_TRADE);
    if (!mng) mng = GetPlayerPanelMng(UI_PANEL_STALL);
    if (mng) mng->AddSplitItem(item);
}

void CKVPlayer::RemoveBakItem(int itemID)
{
    CKVTradePanelMng* mng = GetPlayerPanelMng(UI_PANEL_TRADE);
    if (!mng) mng = GetPlayerPanelMng(UI_PANEL_STALL);
    if (!mng) return;
    mng->RemoveBakItem(itemID);
    mng->RemoveItem(itemID);
}

int CKVPlayer::CancelP2PTrade()
{
    if (GetInt(kTradeStateAttr) != PERSON_STATE_PLAYER_TRADE) return 0;
    const int restored = m_TradePanelMng.Restore(this, 0);
    if (restored == 1) TradeUpdatePanel(this, UI_PANEL_TRADE);
    return restored;
}

int CKVPlayer::ResumeTradeSaveFile()
{
    if (!m_nTradeResume) return 1;
    if (!m_TradePanelMng.GetBakItems().empty() || !m_TradePanelMng.GetSplitItems().empty())
        m_TradePanelMng.Restore(this, 1);
    m_nTradeResume = 0;
    return 1;
}

// ---- the player's side of stalls ----

void CKVPlayer::OnStallTradeDBLockReturn(int success, const CP2PTradeDBLockReturnInfo& lock, int itemID)
{
    if (!success)
    {
        TradeRefuse(this, 11);
        return;
    }
    CKVStall* stall = GetInt(kTradeStateAttr) == PERSON_STATE_OWN_STALL && GetInt(kTradeStallAttr) >= 0
                          ? CKVStallMng::Get().FindPlayerStall(this)
                          : nullptr;
    if (stall && stall->m_nPlayerKVID != ID())
    {
        stall->OnPointLockReturn(this, lock, itemID);
        return;
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->UnLockTradPoint(lock);
}

int CKVPlayer::EndStall(int reason)
{
    CKVStall* stall = CKVStallMng::Get().FindPlayerStall(this);
    if (GetInt(kTradeStateAttr) != PERSON_STATE_OWN_STALL || !stall) return 0;
    if (stall->m_nPlayerKVID == ID())
    {
        const int index = GetInt(kTradeStallAttr);
        stall->Rent(nullptr, nullptr);
        SetInt(kTradeStallAttr, -1);
        SetState(PERSON_STATE_IDLE);
        TradeSend(this, kTradeStallEndMsg, static_cast<WORD>(reason), kTradeNone, kTradeNone);
        int words[3] = {GetSceneID(), index, ID()};
        SendHostMessage(kTradeStallLeftHost, words, 3);
        SetKVStallageFlag(0);
    }
    else if (stall->RemoveViewer(this))
    {
        SetInt(kTradeStallAttr, -1);
        SetState(PERSON_STATE_IDLE);
        TradeSend(this, kTradeStallLeaveMsg, 0, kTradeNone, kTradeNone);
    }
    CKVPlayer* pair[2] = {this, nullptr};
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->CheckCopyItem_OperatorMng(pair, 2);
    if (CCheckGuid::m_sCheckGuid) CCheckGuid::m_sCheckGuid->CheckAndPushPlayerData(this, 3);
    CheckCopyItemOfPlayers(pair, 1);
    TradeHostUpdate(this);
    return 1;
}

void CKVPlayer::OnEndStall(int)
{
    if (GetInt(kTradeStateAttr) != PERSON_STATE_OWN_STALL) return;
    SetInt(kTradeStallAttr, -1);
    SetState(PERSON_STATE_IDLE);
    TradeHostUpdate(this);
}
