#include "rules/records/KVTurnTableMng.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/packs/PackHeader.h"
#include "base/records/CommandInfo.h"
#include "base/tables/ExcelTableMng.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

CKVTurnTableMng* CKVTurnTableMng::m_pTurnTableMng = nullptr;

namespace
{
// The library's turn-table manager.
CKVTurnTableMng g_KVTurnTableMng;
}  // namespace

CKVTurnTableMng::CKVTurnTableMng()
{
    m_pTurnTableMng = this;
}

CKVTurnTableMng::~CKVTurnTableMng()
{
    if (m_pTurnTableMng == this) m_pTurnTableMng = nullptr;
}

int CKVTurnTableMng::TurnTable_CopyPrizeIds(DWORD (&ids)[PRIZE_ID_WORDS]) const
{
    if (!m_bLoaded) return 0;
    std::memset(ids, 0, sizeof(ids));
    for (int c = 0; c < SHOWN_CLASSES; ++c)
    {
        const std::vector<SLetItemInfo>& list = m_PrizeLists[c];
        for (size_t i = 0; i < SHOWN_PER_CLASS && i < list.size(); ++i) ids[c * SHOWN_PER_CLASS + i] = list[i].dwItemID;
    }
    return 1;
}

std::vector<SLetItemInfo>* CKVTurnTableMng::GetPrizeList(int prizeClass)
{
    return prizeClass >= 0 && prizeClass < PRIZE_CLASSES ? &m_PrizeLists[prizeClass] : nullptr;
}

int CKVTurnTableMng::GetTotalWeight(int prizeClass) const
{
    return prizeClass >= 0 && prizeClass < PRIZE_CLASSES ? m_nTotalWeight[prizeClass] : 0;
}

CKVTurnTableMng* GetKVTurnTableMng()
{
    return CKVTurnTableMng::m_pTurnTableMng;
}

namespace
{
const char* const kTurnTableSource = "KVTurnTableMng";
constexpr DWORD kTurnTableLogCode = 0xE001000B;
constexpr int kTurnTableMainBag = 1;
constexpr int kTurnTableSecondBag = 2;
constexpr int kTurnTableExcelAttr = 3;
constexpr int kTurnTablePanelAttr = 108;
constexpr unsigned kTurnTableMoneyBuffer = 120;
constexpr int kTurnTablePrizeNameCol = 2;

const int32_t* TurnTableWeights()
{
    static int32_t weights[CKVTurnTableMng::PRIZE_CLASSES];
    weights[0] = gFormulaParaSet.LetteryWeight0;
    weights[1] = gFormulaParaSet.LetteryWeight1;
    weights[2] = gFormulaParaSet.LetteryWeight2;
    weights[3] = gFormulaParaSet.LetteryWeight3;
    weights[4] = gFormulaParaSet.LetteryWeight4;
    return weights;
}

void TurnTableSend(CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data, WORD length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data, length);
}

// Message 1029 {0, 0} for the player's connection.
void TurnTableSavePlayer(CKVPlayer* player)
{
    if (!gpKVCmdCentral) return;
    int words[2] = {0, 0};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, CKVTurnTableMng::MSG_SAVE_PLAYER, words, 2, nullptr, player->IDNet());
}

// The ticket items of the main bag in bag order.
std::vector<CKVItem*> TurnTableTickets(CKVPlayer* player)
{
    std::vector<CKVItem*> tickets;
    const CAutoPanel bag = player->GetItemPanel(kTurnTableMainBag);
    const CKVChildren* list = bag.get();
    if (!list) return tickets;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
        if (item && item->GetInt(kTurnTableExcelAttr) == gFormulaParaSet.LetteryItemID) tickets.push_back(item);
    }
    return tickets;
}

void TurnTableDropItem(CKVPlayer* player, CKVItem* item)
{
    player->RemoveItem(item, item->GetInt(kTurnTablePanelAttr));
    DestroyObject(item);
}
}  // namespace

DWORD GetItemExcelDataDWORD(DWORD itemID, int col, int* found)
{
    if (itemID == 0xFFFFFFFF) return 0xFFFFFFFF;
    ENUM_EXCELTEXTTABLETYPE table;
    switch (GetItemTableTypeByItemID(static_cast<int>(itemID)))
    {
        case ITT_ITEM:
        case ITT_ITEM_7:
        case ITT_MONEY:
        case ITT_ITEM_9:
            table = ETT_ITEM;
            break;
        case ITT_EQUIP:
        case ITT_EQUIP_LIKE:
        case ITT_SOLDIER_SOUL:
        case ITT_EQUIP_112:
        case ITT_WING:
        case ITT_XINGHUN:
        case ITT_JIANGHUN:
        case ITT_ZHANHUN:
            table = ETT_EQUIP;
            break;
        case ITT_MEDIC:
            table = ETT_MEDIC;
            break;
        case ITT_STUFF:
            table = ETT_STUFF;
            break;
        case ITT_GEM:
            table = ETT_GEM;
            break;
        case ITT_GHOST:
            table = ETT_GHOST;
            break;
        default:
            return 0xFFFFFFFF;
    }
    return GetExcelTextTableDataDWORD(table, itemID, col, found);
}

int CKVTurnTableMng::TurnTable_Load()
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_LETTERY_ITEMS, nullptr);
    const int rows = table ? static_cast<int>(table->GetMaxLn()) : 0;
    if (rows < 1)
    {
        m_bLoaded = 0;
        return 0;
    }
    for (int& total : m_nTotalWeight) total = 0;
    for (int row = 0; row < rows; ++row)
    {
        const DWORD item = GetExcelTextTableDataDWORDByRow(ETT_LETTERY_ITEMS, row, 0, nullptr);
        int prizeClass = -1;
        int weight = 0;
        table->Get(row, 1, prizeClass, -1);
        table->Get(row, 2, weight, 0);
        if (prizeClass < 0 || prizeClass >= PRIZE_CLASSES) continue;
        m_PrizeLists[prizeClass].emplace_back(item, weight);
        m_nTotalWeight[prizeClass] += weight;
    }
    m_bLoaded = m_PrizeLists[0].size() >= MIN_SHOWN_PRIZES && m_PrizeLists[1].size() >= MIN_SHOWN_PRIZES &&
                        m_PrizeLists[2].size() >= MIN_SHOWN_PRIZES
                    ? 1
                    : 0;
    return m_bLoaded;
}

int CKVTurnTableMng::TurnTable_RandPrizeClass()
{
    const int32_t* weights = TurnTableWeights();
    int64_t sum = 0;
    for (int c = 0; c < PRIZE_CLASSES; ++c) sum += weights[c];
    const int top = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    int r = RandomInRange(1, top);
    r = top < 1 ? top : std::clamp(r, 1, top);
    int64_t running = 0;
    for (int c = 0; c < PRIZE_CLASSES; ++c)
    {
        running += weights[c];
        if (r <= running) return c;
    }
    return PRIZE_CLASSES - 1;
}

DWORD CKVTurnTableMng::TurnTable_RandPrizeInClass(int prizeClass)
{
    if (!m_bLoaded || prizeClass < 0 || prizeClass >= PRIZE_CLASSES) return 0;
    const int r = RandomInRange(1, m_nTotalWeight[prizeClass]);
    int64_t running = 0;
    for (const SLetItemInfo& prize : m_PrizeLists[prizeClass])
    {
        running += prize.nWeight;
        if (r <= running) return prize.dwItemID;
    }
    return 0;
}

int CKVTurnTableMng::TurnTable_ClassOfPrize(DWORD prize) const
{
    if (!m_bLoaded) return -1;
    for (int c = 0; c < PRIZE_CLASSES; ++c)
        for (const SLetItemInfo& entry : m_PrizeLists[c])
            if (entry.dwItemID == prize) return c;
    return -1;
}

void CKVTurnTableMng::TurnTable_SendTable(CKVPlayer* player)
{
    if (!player) return;
    DWORD ids[PRIZE_ID_WORDS];
    if (TurnTable_CopyPrizeIds(ids) != 1) return;
    TurnTableSend(player, MSG_TURN_TABLE, 0, PRIZE_ID_WORDS, 1, ids, sizeof(ids));
}

int CKVTurnTableMng::TurnTable_PayByPoint(CKVPlayer* player)
{
    if (!player) return 0;
    const int cost = gFormulaParaSet.LetteryNeedMomey;
    const int balance = player->GetCurrentPoint();
    if (balance < cost)
    {
        TurnTableSend(player, MSG_NO_POINTS, 5, 0xFFFF, 0xFFFF, nullptr, 0);
        return 0;
    }
    const int64_t left = static_cast<int64_t>(balance) - cost;
    const int newBalance = left < 0 ? 0 : static_cast<int>(std::min<int64_t>(left, INT32_MAX));
    CGetMoneyInfo money;
    money.nValue[0] = newBalance;
    money.nValue[1] = 0;
    money.nValue[2] = static_cast<int32_t>(player->GetGoldReserve());
    player->SetPoint(newBalance);
    player->SetPointExp(cost, static_cast<PointType>(3));
    uint8_t saved[kTurnTableMoneyBuffer];
    const int length = money.SaveToBuffer(saved, sizeof(saved));
    OutputError(kTurnTableLogCode, kTurnTableSource, __LINE__, "转盘:用户 <%d>, 得到奖品扣钱<%d>!", player->IDGlobal(),
                cost);
    TurnTableSavePlayer(player);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->ZhuanPan(player, cost, 1);
    if (length > 0) TurnTableSend(player, MSG_MONEY, 0, 0xFFFF, 0xFFFF, saved, static_cast<WORD>(length));
    player->SetTurnTablePaid(1);
    return 1;
}

int CKVTurnTableMng::TurnTable_PayByItem(CKVPlayer* player)
{
    if (!player) return 0;
    const std::vector<CKVItem*> tickets = TurnTableTickets(player);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!tickets.empty())
    {
        // One ticket of the stack: the rest of it stays the player's.
        CKVItem* ticket = tickets.front();
        if (ticket->GetContain() > 1)
        {
            ticket->ChangeContain(-1);
            if (mng) mng->SendUpdateOneItemInfoMsg(player, ticket->GetInt(kTurnTablePanelAttr), ticket);
        }
        else
        {
            TurnTableDropItem(player, ticket);
        }
    }
    if (mng && player->GetItemPanel(kTurnTableMainBag).get())
        mng->SendUpdateItemInfoMsg(player, kTurnTableMainBag, -1, -1, 1);
    if (tickets.empty()) return 0;
    OutputError(kTurnTableLogCode, kTurnTableSource, __LINE__, "转盘:用户 <%d>, 删除道具<%d>!", player->IDGlobal(),
                gFormulaParaSet.LetteryItemID);
    TurnTableSavePlayer(player);
    player->SetTurnTablePaid(1);
    return 1;
}

int CKVTurnTableMng::TurnTable_Charge(CKVPlayer* player)
{
    if (!TurnTableTickets(player).empty()) return TurnTable_PayByItem(player);
    if (player->GetCurrentPoint() <= gFormulaParaSet.LetteryNeedMomey)
    {
        TurnTableSend(player, MSG_NO_POINTS, 5, 0xFFFF, 0xFFFF, nullptr, 0);
        return 0;
    }
    return TurnTable_PayByPoint(player);
}

void CKVTurnTableMng::TurnTable_Spin(CKVPlayer* player)
{
    if (!player) return;
    const bool prepaid = player->GetTurnTablePaid() && !player->GetTurnTableDrawn();
    // The draw comes first: a spin that draws nothing costs nothing.
    const DWORD prize = TurnTable_RandPrizeInClass(TurnTable_RandPrizeClass());
    if (!prize) return;
    if (!prepaid && !TurnTable_Charge(player)) return;
    m_dwLastPrize = prize;
    player->SetTurnTableDrawn(1);
    player->GetTurnTablePrizes().assign(1, prize);
    TurnTableSend(player, MSG_TURN_TABLE, 1, 0, 0, &m_dwLastPrize, sizeof(m_dwLastPrize));
}

void CKVTurnTableMng::TurnTable_GivePrize(CKVPlayer* player)
{
    if (!player) return;
    std::vector<DWORD>& pending = player->GetTurnTablePrizes();
    if (pending.empty()) return;
    if (!player->GetTurnTablePaid() && !TurnTable_Charge(player)) return;
    const DWORD prize = pending.front();
    const int prizeClass = TurnTable_ClassOfPrize(prize);
    if (prizeClass == 0 || prizeClass == 1)
    {
        const char16_t* name =
            CKVOperatorMng::GetPlayerNameOptimize(static_cast<DWORD>(player->IDGlobal()), 0xFFFFFFFF);
        int found = 0;
        const DWORD textID = GetItemExcelDataDWORD(prize, kTurnTablePrizeNameCol, &found);
        std::u16string text = u"【";
        text += name ? name : u"";
        text += u"】";
        text += u"财运亨通,在Tuvik转盘获得了";
        text += Quillet_GetStringW(textID);
        text += u"，真乃天赐洪福也！";
        SendSystemMsg(text.c_str(), 5, 1, -1, 0, 0);
    }
    CKVItem* item = CreateItemFromTable(static_cast<int>(prize), static_cast<ENUM_CREATE_ITEM_TYPE>(0), 1, 1, 1);
    if (item && player->TestAutoItemPutEx(item, kTurnTableMainBag, nullptr, nullptr))
    {
        switch (player->AutoItemPutEx(item, kTurnTableMainBag, nullptr, 1))
        {
            case 0:
                // The prize is lost: the caller empties the pending list, and keeping it would
                // charge the next take a second time.
                TurnTableDropItem(player, item);
                ShowRollMsg(player, u"放入背包失败！", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0xFFFFFFFF);
                OutputError(kTurnTableLogCode, kTurnTableSource, __LINE__, "转盘:用户 <%d>, 领取奖品<>失败!",
                            player->IDGlobal());
                player->SetTurnTablePaid(0);
                return;
            case 1:
                TurnTableDropItem(player, item);
                player->SetTurnTablePaid(0);
                return;
            default:
                item->SetParent(player->ID());
                player->MsgInfoMissionGetItem(prize);
                player->SetTurnTablePaid(0);
                break;
        }
    }
    else if (item)
    {
        TurnTableDropItem(player, item);
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
    {
        mng->SendUpdateItemInfoMsg(player, kTurnTableMainBag, -1, -1, 1);
        mng->SendUpdateItemInfoMsg(player, kTurnTableSecondBag, -1, -1, 1);
    }
    pending.clear();
}

void CKVTurnTableMng::TurnTable_OnClientMsg(CKVPlayer* player, const HPACK_CLIENT_HEADER* header)
{
    if (!player || !header || header->wPara[0] != MSG_CLIENT_TURN_TABLE) return;
    switch (header->wPara[1])
    {
        case 0:
            TurnTable_SendTable(player);
            break;
        case 1:
            TurnTable_Spin(player);
            break;
        case 2:
            if (player->GetTurnTablePrizes().size() == 1)
            {
                TurnTable_GivePrize(player);
                player->GetTurnTablePrizes().clear();
            }
            break;
        case 3:
            player->SetState(PERSON_STATE_IDLE);
            break;
        case 6:
            if (header->wPara[2] == 0)
            {
                if (player->GetCurrentPoint() != 0) TurnTable_PayByPoint(player);
            }
            else if (header->wPara[2] == 1)
            {
                TurnTable_PayByItem(player);
            }
            player->SetTurnTableDrawn(0);
            break;
        default:
            break;
    }
}
