// Stalls: renting a place, its name and goods, opening and closing it, the players looking
// at it, the messages that show it to the scene, and the purchases of its goods.

#include "rules/front/trade/KVStall.h"

#include <algorithm>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/records/ItemWholeInfo.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/items/ChildItems.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/services/CheckGuid.h"

namespace
{
constexpr const char* kStallBoothSource = "KVPlayer";
constexpr DWORD kStallErr = 0xE0010000u;
constexpr DWORD kStallBoothInfo = 0x60010000u;
constexpr DWORD kStallLostItem = 0xE0010015u;
constexpr WORD kStallBoothNone = 0xFFFF;
constexpr WORD kStallBoothInfoMsg = 13179;
constexpr WORD kStallLeaveMsg = 13015;
constexpr WORD kStallOpenedMsg = 13126;
constexpr WORD kStallRefuseMsg = 13128;
constexpr WORD kStallItemGoneMsg = 13327;
constexpr WORD kStallHostUpdate = 1029;
constexpr DWORD kStallNameText = 30959;
constexpr int kStallBoothIndexAttr = 171;
constexpr int kStallExcelAttr = 3;
constexpr int kStallWearAttr = 25;
constexpr int kStallColumnAttr = 39;
constexpr int kStallRowAttr = 40;
constexpr int kStallPiecesAttr = 97;
constexpr int kStallLostExcelAttr = 100;
constexpr int kStallPanelAttr = 108;
constexpr int kStallMoneyAttr = 156;
constexpr auto kStallSaleLog = static_cast<ENUM_OPERA_LOG_TYPE>(10013);
constexpr auto kStallPointLog = static_cast<ENUM_OPERA_LOG_TYPE>(50020);
constexpr DWORD kStallOperaLevel = 4;

void StallSend(CKVPlayer* player, WORD p1, WORD p2, WORD p3, const void* data, WORD length,
               WORD id = kStallBoothInfoMsg)
{
    if (player) ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data, length);
}

void StallRefuse(CKVPlayer* player, WORD reason)
{
    StallSend(player, reason, kStallBoothNone, kStallBoothNone, nullptr, 0, kStallRefuseMsg);
}

// Copies at most `limit` units of the text, always terminated within `size`.
void CopyStallText(char16_t* to, int size, const char16_t* from, int limit)
{
    std::fill(to, to + size, u'\0');
    for (int i = 0; from && i < limit && i < size - 1 && from[i]; ++i) to[i] = from[i];
}

size_t StallTextLength(const char16_t* text, int size)
{
    size_t n = 0;
    while (n < static_cast<size_t>(size) && text[n]) ++n;
    return n;
}

void StallHostUpdate(const CKVPlayer* player)
{
    int words[2] = {0, 0};
    SendHostMessage(kStallHostUpdate, words, 2, player->IDNet());
}
}  // namespace

// ---- the stall place ----

DWORD CKVStall::GetSceneID() const
{
    return m_pSceneStalls ? m_pSceneStalls->GetSceneID() : 0xFFFFFFFFu;
}

const SKVStallGoods* CKVStall::FindGoods(int itemID) const
{
    const auto it = std::find_if(m_Goods.begin(), m_Goods.end(),
                                 [itemID](const SKVStallGoods& goods) { return goods.nItemID == itemID; });
    return it == m_Goods.end() ? nullptr : &*it;
}

int CKVStall::SendToPlayer(CKVPlayer* player, int kind)
{
    if (!player) return 0;
    const WORD index = static_cast<WORD>(m_nIndex);
    if (kind == 0 || kind == -1)
    {
        const size_t name = StallTextLength(m_wszName, NAME_LENGTH - 1);
        const size_t brief = StallTextLength(m_wszBrief, BRIEF_LENGTH - 1);
        uint8_t data[4 + 2 * (NAME_LENGTH + BRIEF_LENGTH)] = {};
        std::memcpy(data, &m_nPlayerKVID, 4);
        std::memcpy(data + 4, m_wszName, 2 * name);
        std::memcpy(data + 4 + 2 * (name + 1), m_wszBrief, 2 * brief);
        const WORD length = static_cast<WORD>(4 + 2 * (name + 1 + brief + 1));
        StallSend(player, index, 0, m_byState != STATE_FREE ? 1 : 0, data, length);
    }
    if ((kind == 1 || kind == -1) && !m_Goods.empty()) SendGoods(player);
    if (kind == 2 || kind == -1)
        StallSend(player, index, 2, static_cast<WORD>(m_Viewers.size()), &m_fRentWear, sizeof(m_fRentWear));
    return 1;
}

void CKVStall::SendGoods(CKVPlayer* player)
{
    std::vector<uint8_t> buffer(SEND_BUFFER_SIZE);
    unsigned used = 0;
    WORD count = 0;
    const WORD index = static_cast<WORD>(m_nIndex);
    SSTOCUpdateItemWholeInfo info;
    for (const SKVStallGoods& goods : m_Goods)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(goods.nItemID);
        if (!item) continue;
        info.Clear();
        if (!item->FillSTOCWholeData(info))
        {
            OutputError(kStallErr, kStallBoothSource, __LINE__, "发送摊位的货物列表：道具填充有误[1]！道具ID<%d>",
                        item->GetInt(kStallExcelAttr));
            break;
        }
        info.sItemInfo.dwReserve1 = static_cast<DWORD>(goods.nMoney);
        info.sItemInfo.dwState = static_cast<DWORD>(goods.nPoint);
        const int saved = info.SaveToBuffer(buffer.data() + used, SEND_RECORD_ROOM);
        if (saved < 0)
        {
            OutputError(kStallErr, kStallBoothSource, __LINE__, "发送摊位的货物列表：道具填充有误[2]！道具ID<%d>",
                        item->GetInt(kStallExcelAttr));
            break;
        }
        used += static_cast<unsigned>(saved);
        ++count;
        if (used + SEND_RECORD_ROOM >= SEND_BUFFER_SIZE)
        {
            StallSend(player, index, 1, count, buffer.data(), static_cast<WORD>(used));
            used = 0;
            count = 0;
        }
    }
    if (count) StallSend(player, index, 1, count, buffer.data(), static_cast<WORD>(used));
}

int CKVStall::SendToScene(int kind)
{
    if (!CKVOperatorMng::m_pKVOperatorMng) return 0;
    std::vector<int> ids;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;) ids.push_back(gPlayerList.GetNext(pos));
    for (int id : ids)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (player && static_cast<DWORD>(player->GetSceneID()) == GetSceneID()) SendToPlayer(player, kind);
    }
    return 1;
}

void CKVStall::SetText(int which, const char16_t* text)
{
    if (which == 0)
        CopyStallText(m_wszName, NAME_LENGTH, text, NAME_LENGTH - 1);
    else if (which == 1)
        CopyStallText(m_wszBrief, BRIEF_LENGTH, text, BRIEF_LENGTH - 1);
}

void CKVStall::SendViewersOut(bool refresh)
{
    const std::vector<int32_t> viewers = m_Viewers;
    m_Viewers.clear();
    for (int id : viewers)
    {
        CKVPlayer* viewer = CKVOperatorMng::GetPlayerByCRID(id);
        if (!viewer) continue;
        viewer->OnEndStall(1);
        StallSend(viewer, 0, 1, kStallBoothNone, nullptr, 0, kStallLeaveMsg);
        if (!refresh) continue;
        SendToPlayer(viewer, 0);
        SendToPlayer(viewer, 2);
    }
}

void CKVStall::SetRenter(CKVPlayer* player)
{
    if (player)
    {
        m_nPlayerKVID = player->ID();
        m_byState = STATE_RENTED;
        CopyStallText(m_wszName, NAME_LENGTH, Quillet_GetStringW(kStallNameText), NAME_LENGTH - 1);
        Begin(player);
    }
    else
    {
        SendViewersOut(false);
        if (CKVPlayer* renter = m_nPlayerKVID == -1 ? nullptr : CKVOperatorMng::GetPlayerByCRID(m_nPlayerKVID))
        {
            if (Restore(renter, 0) == 1 && CKVOperatorMng::m_pKVOperatorMng)
                CKVOperatorMng::m_pKVOperatorMng->SendUpdateItemInfoMsg(renter, UI_PANEL_STALL, -1, -1, 1);
        }
        m_fRentWear = 0.0f;
        m_nRentItem = -1;
        SendToScene(2);
        m_byState = STATE_FREE;
        m_nPlayerKVID = -1;
        CopyStallText(m_wszName, NAME_LENGTH, nullptr, 0);
        // The snapshot of a renter that is gone has nobody to go back to.
        Clear();
    }
    CopyStallText(m_wszBrief, BRIEF_LENGTH, nullptr, 0);
    m_Goods.clear();
    m_Viewers.clear();
    GetItems().clear();
    SendToScene(0);
}

void CKVStall::ReleaseVanished()
{
    SetRenter(nullptr);
    m_fRentWear = 0.0f;
    m_nRentItem = -1;
    SendToScene(2);
}

void CKVStall::Rent(CKVPlayer* player, CKVItem* rentItem)
{
    SetRenter(player);
    if (!player) m_nRentItem = -1;
    if (rentItem)
    {
        m_nRentItem = rentItem->ID();
        m_fRentWear = static_cast<float>(rentItem->GetInt(kStallWearAttr));
    }
    else
    {
        m_fRentWear = 0.0f;
        m_nRentItem = -1;
    }
    SendToScene(2);
}

CKVPlayer* CKVStall::GetRenter()
{
    if (m_nPlayerKVID == -1) return nullptr;
    if (CKVPlayer* renter = CKVOperatorMng::GetPlayerByCRID(m_nPlayerKVID)) return renter;
    ReleaseVanished();
    return nullptr;
}

int CKVStall::AddViewer(CKVPlayer* player)
{
    if (!player) return 0;
    if (std::find(m_Viewers.begin(), m_Viewers.end(), player->ID()) == m_Viewers.end())
    {
        m_Viewers.push_back(player->ID());
        SendToPlayer(GetRenter(), 2);
    }
    SendToPlayer(player, -1);
    return 1;
}

int CKVStall::RemoveViewer(CKVPlayer* player)
{
    if (!player) return 0;
    const auto it = std::find(m_Viewers.begin(), m_Viewers.end(), player->ID());
    if (it != m_Viewers.end())
    {
        m_Viewers.erase(it);
        SendToPlayer(GetRenter(), 2);
    }
    return 1;
}

void CKVStall::ShutUp()
{
    if (m_byState != STATE_OPEN) return;
    m_byState = STATE_RENTED;
    CopyStallText(m_wszName, NAME_LENGTH, Quillet_GetStringW(kStallNameText), NAME_LENGTH - 1);
    CopyStallText(m_wszBrief, BRIEF_LENGTH, nullptr, 0);
    SendViewersOut(true);
    SendToScene(0);
}

int CKVStall::OpenForBusiness(const SKVStallGoods* goods, int count)
{
    if (m_byState != STATE_RENTED)
    {
        OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                          "摊位(nIndex = %d)没有处于准备营业状态，无法开始营业", m_nIndex);
        return 0;
    }
    if (!goods || count < 1) return 0;
    CKVPlayer* renter = m_nPlayerKVID == -1 ? nullptr : CKVOperatorMng::GetPlayerByCRID(m_nPlayerKVID);
    if (!renter)
    {
        const int crid = m_nPlayerKVID;
        ReleaseVanished();
        OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                          "摊位(nIndex = %d)找不到其租用者(m_nPlayerKVID = %d)，无法开始营业", m_nIndex, crid);
        return 0;
    }
    const int offered = static_cast<int>(GetItems().size());
    if (offered != count)
    {
        OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                          "摊位出售的道具与客户端不一致(GlobalID = %d)，size = %d, nCount = %d", renter->IDGlobal(),
                          offered, count);
        return 0;
    }
    m_Goods.clear();
    const auto refuse = [this](bool empty)
    {
        if (empty) m_Goods.clear();
        return 0;
    };
    for (int i = 0; i < count; ++i)
    {
        const SKVStallGoods& entry = goods[i];
        const int id = entry.nItemID;
        if (m_nRentItem != -1 && id == m_nRentItem)
        {
            OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                              "摊位(nIndex = %d)租用者(m_nPlayerKVID = %d)，因为有租用摊位的道具(KVID = %d)在里面，"
                              "所以无法开始营业",
                              m_nIndex, m_nPlayerKVID, m_nRentItem);
            return refuse(true);
        }
        if (CheckItemStateFlags(id) == 0) return refuse(true);
        if (!IsInSnapshot(id))
        {
            OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                              "摊位(nIndex = %d)租用者(m_nPlayerKVID = %d)，要出售的道具(KVID = %d)在交易面板不存在，"
                              "所以无法开始营业",
                              m_nIndex, m_nPlayerKVID, id);
            return refuse(true);
        }
        const CKVItem* item = CKVOperatorMng::GetItemByID(id);
        if (!item)
        {
            OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                              "摊位道具不存在(GlobalID = %d)，size = %d, nCount = %d", renter->IDGlobal(), offered,
                              count);
            return refuse(false);
        }
        if (item->GetInt(kStallPanelAttr) != UI_PANEL_STALL)
        {
            OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                              "摊位道具移位(GlobalID = %d)，size = %d, nCount = %d, nPanel = %d", renter->IDGlobal(),
                              offered, count, item->GetInt(kStallPanelAttr));
            return refuse(false);
        }
        if (std::find(GetItems().begin(), GetItems().end(), id) == GetItems().end())
        {
            OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                              "摊位道具与客户端不一致(GlobalID = %d)，size = %d, nCount = %d", renter->IDGlobal(),
                              offered, count);
            return refuse(false);
        }
        if (FindGoods(id))
        {
            OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                              "摊位(nIndex = %d)租用者(m_nPlayerKVID = %d)，要出售的道具(KVID = %d)在已经存在于交易"
                              "列表中了，可能是因为外挂，所以无法开始营业",
                              m_nIndex, m_nPlayerKVID, id);
            return refuse(true);
        }
        const auto outside = [](int price, DWORD limit)
        { return price < 0 || static_cast<int64_t>(price) > static_cast<int64_t>(limit); };
        const bool badMoney = outside(entry.nMoney, gFormulaParaSet.MaxMoneyInTrade);
        if (badMoney || outside(entry.nPoint, gFormulaParaSet.MaxPointInTrade))
        {
            OutputInformation(kStallBoothInfo, kStallBoothSource, __LINE__,
                              "摊位(nIndex = %d)租用者(m_nPlayerKVID = %d)，要出售的道具(KVID = %d)的价格为负数(%d)，"
                              "所以无法开始营业",
                              m_nIndex, m_nPlayerKVID, id, badMoney ? entry.nMoney : entry.nPoint);
            return refuse(true);
        }
        m_Goods.push_back(entry);
    }
    m_byState = STATE_OPEN;
    SendToScene(0);
    StallSend(renter, kStallBoothNone, kStallBoothNone, kStallBoothNone, nullptr, 0, kStallOpenedMsg);
    renter->SetKVStallageFlag(1);
    return 1;
}

// ---- purchases ----

int CKVStall::BuyItem(CKVPlayer* buyer, int itemID, WORD payKind)
{
    if (!buyer || itemID < 0) return 0;
    const SKVStallGoods* goods = FindGoods(itemID);
    if (!goods) return 0;
    if (payKind == 1)
    {
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (goods->nPoint <= 0 || !mng) return 0;
        mng->StallTradeDBLockPoint(buyer, GetRenter(), goods->nPoint, itemID);
        return 1;
    }
    return goods->nMoney > 0 ? SellItem(buyer, itemID, 0) : 0;
}

int CKVStall::SellItem(CKVPlayer* buyer, int itemID, int payKind)
{
    bool sold = false;
    return Sell(buyer, itemID, payKind, sold);
}

int CKVStall::Sell(CKVPlayer* buyer, int itemID, int payKind, bool& sold)
{
    sold = false;
    if (!buyer || itemID < 0) return 0;
    const SKVStallGoods* goods = FindGoods(itemID);
    CKVItem* item = CKVOperatorMng::GetItemByID(itemID);
    if (!goods || !item)
    {
        StallRefuse(buyer, 10);
        return 0;
    }
    CKVPlayer* renter = GetRenter();
    if (!renter) return 0;
    int price = 0;
    if (payKind == 0)
    {
        price = goods->nMoney;
        if (price < 1)
        {
            OutputError(kStallErr, kStallBoothSource, __LINE__,
                        "可能有某人(GID:%d)使用外挂或者别的手段来用金钱买不能用金钱买卖的道具", buyer->IDGlobal());
            return 0;
        }
        if (buyer->GetInt(kStallMoneyAttr) < price)
        {
            StallRefuse(buyer, 1);
            return 0;
        }
    }
    else
    {
        price = goods->nPoint;
        if (price < 1) return 0;
        if (buyer->GetCurrentPoint() < price)
        {
            StallRefuse(buyer, 11);
            return 0;
        }
    }

    const int column = item->GetInt(kStallColumnAttr);
    const int row = item->GetInt(kStallRowAttr);
    const int bag = IsItemStateFlagSet(itemID) ? UI_PANEL_ITEM_SPECIAL : UI_PANEL_ITEM_1;
    const int excelID = item->GetInt(kStallExcelAttr);
    if (!IsCanPutItem(buyer, excelID, item->GetInt(kStallPiecesAttr), -1))
    {
        StallRefuse(buyer, 2);
        return 0;
    }
    if (item->GetHaveDealEx()) item->SetHaveDealEx(0);
    std::vector<int> pages;
    buyer->GetItemPanelArray(&bag, 1, pages, 0);
    int placed = 0;
    for (size_t i = 0; i < pages.size() && !placed; ++i) placed = buyer->AutoItemPutEx(item, bag, nullptr, 1);
    if (!placed)
    {
        StallRefuse(buyer, 2);
        return 0;
    }
    sold = true;
    const int pieces = item->GetInt(kStallPiecesAttr);
    CKVOperatorMng::OutputOperaLog(kStallSaleLog, renter, item, buyer->IDGlobal(), price, kStallBoothSource, __LINE__,
                                   0);
    if (CCheckGuid* guids = GetCheckGuid())
    {
        if (item->IsHaveBeset())
            for (int gemID : ChildItemIDs(*item))
                if (CKVItem* gem = CKVOperatorMng::GetItemByID(gemID)) guids->ChangeItemGlobalID(buyer, gem, 8);
        guids->ChangeItemGlobalID(buyer, item, 8);
    }
    if (placed == 1)
    {
        // The bought pieces went onto a stack the buyer had: the object itself goes.
        char guid[37];
        ItemGuidText(item->GetItemGUID(), guid);
        const int lostExcel = static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID
                                  ? item->GetInt(kStallLostExcelAttr)
                                  : excelID;
        OutPutloseItemLog(kStallLostItem, kStallBoothSource, __LINE__,
                          "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                          static_cast<int>(buyer->IDUser()), bag, lostExcel, guid);
        if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(buyer, item, 65535);
    }

    if (payKind == 0)
    {
        SChangeMoneyPara pay{-price, CHANGE_MONEY_TRADE, renter->IDGlobal(), -1};
        buyer->DoGetMoney(pay, true);
        SChangeMoneyPara earn{price, CHANGE_MONEY_TRADE, buyer->IDGlobal(), -1};
        renter->DoGetMoney(earn, true);
    }
    else
    {
        buyer->SetCurrentPoint(buyer->GetCurrentPoint() - price);
        renter->SetCurrentPoint(renter->GetCurrentPoint() + price);
        const CLogPara params[] = {CLogPara::Int(renter->IDGlobal()), CLogPara::Int(buyer->IDGlobal()),
                                   CLogPara::Int(0), CLogPara::Int(price), CLogPara::Int(1)};
        OutputOperaLog(kStallPointLog, kStallOperaLevel, params, 5, kStallBoothSource, __LINE__);
    }

    RemoveItem(itemID);
    std::erase_if(m_Goods, [itemID](const SKVStallGoods& entry) { return entry.nItemID == itemID; });
    const int32_t place[3] = {UI_PANEL_STALL, column, row};
    StallSend(renter, 1, kStallBoothNone, kStallBoothNone, place, sizeof(place), kStallItemGoneMsg);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
    {
        mng->SendSetMoneyMsg(renter);
        mng->SendSetMoneyMsg(buyer);
    }
    const int32_t soldID = itemID;
    for (int id : std::vector<int32_t>(m_Viewers))
        StallSend(CKVOperatorMng::GetPlayerByCRID(id), static_cast<WORD>(m_nIndex), 3, kStallBoothNone, &soldID, 4);
    StallSend(renter, static_cast<WORD>(m_nIndex), 3, kStallBoothNone, &soldID, 4);
    const bool soldOut = m_Goods.empty();
    if (soldOut) renter->EndStall(1);

    CKVPlayer* both[] = {buyer, renter};
    const bool tradeCopy = CheckTradeCopyItem(buyer, renter);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if ((mng && mng->CheckCopyItem_OperatorMng(both, 2)) || tradeCopy) return 0;
    if (CCheckGuid* guids = GetCheckGuid())
    {
        guids->CheckAndPushPlayerData(buyer, 8);
        guids->CheckAndPushPlayerData(renter, 8);
    }
    if (placed == 1 && CKVOperatorMng::GetItemByID(itemID))
        OutputError(kStallErr, kStallBoothSource, __LINE__,
                    "可能出现了道具复制! 玩家GID:%d, ExcelID:%d, KVID:%d, 叠加数量:%d\t", buyer->IDGlobal(), excelID,
                    itemID, pieces);
    if (!soldOut)
    {
        buyer->SetState(PERSON_STATE_IDLE);
        StallHostUpdate(renter);
        StallHostUpdate(buyer);
        buyer->SetState(PERSON_STATE_OWN_STALL);
    }
    return 1;
}

void CKVStall::OnPointLockReturn(CKVPlayer* buyer, const CP2PTradeDBLockReturnInfo& lock, int itemID)
{
    if (CKVPlayer* renter = GetRenter()) renter->SetReflushRemnantMoneyState(1);
    if (buyer) buyer->SetReflushRemnantMoneyState(1);
    bool sold = false;
    Sell(buyer, itemID, 1, sold);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng) return;
    // A sale that went through is paid even when a duplicate check answered 0 after it.
    if (sold)
        mng->PointTRade2DB(lock);
    else
        mng->UnLockTradPoint(lock);
}

// ---- the places of a scene and the list of scenes ----

CKVSceneStalls::CKVSceneStalls(DWORD sceneID, int count) : m_dwSceneID(sceneID), m_Stalls(count > 0 ? count : 0)
{
    for (int i = 0; i < static_cast<int>(m_Stalls.size()); ++i) m_Stalls[i].SetPlace(this, i);
}

CKVStall* CKVSceneStalls::GetStall(int index)
{
    return index >= 0 && index < GetCount() ? &m_Stalls[index] : nullptr;
}

int CKVSceneStalls::SendToPlayer(int index, CKVPlayer* player)
{
    if (!player || index >= GetCount()) return 0;
    if (index >= 0)
    {
        m_Stalls[index].SendToPlayer(player, 0);
        m_Stalls[index].SendToPlayer(player, 2);
        return 1;
    }
    StallSend(player, 0, 6, static_cast<WORD>(m_Stalls.size()), nullptr, 0);
    for (CKVStall& stall : m_Stalls)
    {
        stall.SendToPlayer(player, 0);
        stall.SendToPlayer(player, 2);
    }
    return 1;
}

CKVStallMng& CKVStallMng::Get()
{
    static CKVStallMng list;
    return list;
}

CKVSceneStalls* CKVStallMng::Find(DWORD sceneID)
{
    for (auto it = m_Scenes.rbegin(); it != m_Scenes.rend(); ++it)
        if ((*it)->GetSceneID() == sceneID) return it->get();
    return nullptr;
}

CKVSceneStalls* CKVStallMng::GetOrCreate(DWORD sceneID, int count)
{
    if (count < 1) return nullptr;
    if (CKVSceneStalls* found = Find(sceneID)) return found;
    if (m_Scenes.empty()) InstallStallSiteStateHook();
    m_Scenes.push_back(std::make_unique<CKVSceneStalls>(sceneID, count));
    return m_Scenes.back().get();
}

CKVStall* CKVStallMng::FindPlayerStall(const CKVPlayer* player)
{
    if (!player) return nullptr;
    CKVSceneStalls* scene = Find(static_cast<DWORD>(player->GetSceneID()));
    return scene ? scene->GetStall(player->GetInt(kStallBoothIndexAttr)) : nullptr;
}
