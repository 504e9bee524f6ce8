// Trading with an NPC: opening and closing, the price factor of nations and relations,
// selling, buying for money or points with the re-buy cool-down and the special goods, and
// repairs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/items/NpcTradeRows.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/trade/PlayerMoneyLimits.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/items/checks/KVCheckFunc_Relation.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/OperaLogTypes.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr const char* kNpcSource = "KVPlayer";
constexpr DWORD kNpcInfo = 0x60010000u;
constexpr DWORD kNpcError = 0xE0010000u;
constexpr WORD kNpcOpenMsg = 13121;
constexpr WORD kNpcResultMsg = 13129;
constexpr WORD kNpcSoldMsg = 13327;
constexpr WORD kNpcSpecialMsg = 13761;
constexpr WORD kNpcNone = 0xFFFF;
constexpr int kNpcStateAttr = 98;
constexpr int kNpcNationAttr = 135;
constexpr int kNpcMoneyAttr = 156;
constexpr int kNpcPartnerProp = 39;
constexpr int kNpcCopyResult = -428186518;
constexpr int kNpcPointMission = 14000;
constexpr int kNpcMaxShopRows = 256;

void NpcPack(const CKVPlayer& player, WORD id, WORD p1, WORD p2, WORD p3, const void* data = nullptr, size_t length = 0)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), id, p1, p2, p3, data, static_cast<WORD>(length));
}

void NpcResult(const CKVPlayer& player, int result)
{
    NpcPack(player, kNpcResultMsg, static_cast<WORD>(result), kNpcNone, kNpcNone);
}

bool NpcNation(int nation)
{
    return nation >= 0 && nation <= 2;
}

// The nation price factor (0.0 until set); 1.0 outside the three nations.
float NpcNationPrice(int nation)
{
    return NpcNation(nation) ? gFormulaParaSet.m_fNationPricePara[nation] : 1.0f;
}

float NpcCountryPower(int nation)
{
    const auto found = sFormulaParamenter_CountryPower.find(static_cast<DWORD>(nation));
    return found == sFormulaParamenter_CountryPower.end() ? 0.0f : found->second;
}

CSortMissionDBMng* NpcShopDB()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    return mng ? mng->m_pSortMissionDBMng : nullptr;
}

int NpcTableInt(int row, int col, int def)
{
    int value = def;
    g_NpcSellItemsTable.GetIntValue(row, col, value, def);
    return value;
}

// A record of the special-sell list: seconds of cool-down left, the item, shop and units.
struct SNpcSpecialRecord
{
    int32_t nSeconds;
    int32_t nItem;
    int32_t nShopUnits;
};
static_assert(sizeof(SNpcSpecialRecord) == 12);

int32_t NpcShopUnits(int shop, int units)
{
    return static_cast<int32_t>((static_cast<uint32_t>(shop) << 14) |
                                (static_cast<uint32_t>(std::max(units, 0)) & 0x3FFFu));
}

void SendSpecialList(const CKVPlayer& player, const std::vector<SNpcSpecialRecord>& records, unsigned tableSize)
{
    std::vector<uint8_t> body(4 + records.size() * sizeof(SNpcSpecialRecord));
    const float power = NpcCountryPower(player.GetInt(kNpcNationAttr));
    std::memcpy(body.data(), &power, 4);
    if (!records.empty()) std::memcpy(body.data() + 4, records.data(), records.size() * sizeof(SNpcSpecialRecord));
    NpcPack(player, kNpcSpecialMsg, static_cast<WORD>(records.size()), static_cast<WORD>(tableSize), 0, body.data(),
            body.size());
}

// The repair kind's result offset; false for a kind no NPC repairs with.
bool RepairOffset(int kind, int& offset)
{
    if (kind == 0)
        offset = 0;
    else if (kind == 3)
        offset = -10000;
    else
        return false;
    return true;
}

bool RepairClassFits(const CKVItem& item, int kind)
{
    const int itemClass = item.GetInt(24);
    const bool special = itemClass == 3 || itemClass == 4;
    return kind == 3 ? special : !special;
}

bool RepairWorn(const CKVItem& item)
{
    return GetClientWear(item.GetInt(25)) != GetClientWear(item.GetWearMax());
}

bool RepairIntact(const CKVItem& item)
{
    return item.GetInt(41) == 0 && item.GetFloat(72) >= item.GetMinRepairIntensity();
}

void RepairOne(CKVItem& item)
{
    const int wear = item.GetInt(25);
    const int wearMax = item.GetWearMax();
    item.SetInt(25, wearMax);
    item.SetRepairIntensity(KVF_Attrib_Calc_ItemRepairIntensity(item.GetFloat(72), wearMax - wear, item.GetInt(73)));
}
}  // namespace

// ---- the NPC's side ----

int CKVPerson::BeginNPCTrade(int netID, DWORD kind)
{
    const int shop = OnGetSellGoods(kind);
    if (shop < 0) return 0;
    int32_t info[9] = {};
    int stopped = 8;
    for (int index = -1; index < 8; ++index)
    {
        const DWORD value = OnGetNpcTradeInfo(index, kind);
        if (value == 0)
        {
            stopped = index;
            break;
        }
        info[index + 1] = static_cast<int32_t>(value);
    }
    if (stopped < 1) return 0;
    CKVPlayer* player = ThisPlayer();
    if (!player) return 0;
    player->CalcNpcTradePricePara(this);
    if (!player->BeginNpcTrade(this, kind)) return 0;
    const int target = netID < 0 ? player->IDNet() : netID;
    const WORD repair = OnGetNpcTradeInfo(-2, kind) != 0 ? 1 : 0;
    player->BeginNPCTrade(-1, 0xFFFFFFFFu);
    uint8_t body[4 + 4 + 9 * 4];
    const float factor = player->GetNpcTradePricePara();
    const int32_t shopID = shop;
    std::memcpy(body, &factor, 4);
    std::memcpy(body + 4, &shopID, 4);
    std::memcpy(body + 8, info, 4 * static_cast<size_t>(stopped + 1));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, target, kNpcOpenMsg, 0, static_cast<WORD>(stopped), repair, body,
                                       static_cast<WORD>(8 + 4 * (stopped + 1)));
    return 1;
}

// ---- the player's side ----

int CKVPlayer::BeginNpcTrade(CKVPerson* npc, DWORD kind)
{
    if (!npc || GetInt(kNpcStateAttr) != PERSON_STATE_NPC_INQUIRY) return 0;
    SetState(PERSON_STATE_NPC_TRADE);
    m_dwBargainerKVID = static_cast<DWORD>(npc->ID());
    m_dwNpcTradeKind = kind;
    CKVSubEffectNewMng::SendPropChangeMsg(kNpcPartnerProp, npc->ID());
    return 1;
}

void CKVPlayer::EndNpcTrade(int send)
{
    if (GetInt(kNpcStateAttr) != PERSON_STATE_NPC_TRADE) return;
    if (CKVPerson* npc = CKVOperatorMng::GetPersonByCRID(static_cast<int>(m_dwBargainerKVID)))
        CKVSubEffectNewMng::SendPropChangeMsg(kNpcPartnerProp, npc->ID());
    if (send) NpcPack(*this, kNpcOpenMsg, 1, kNpcNone, kNpcNone);
    SetState(PERSON_STATE_IDLE);
    m_dwBargainerKVID = 0xFFFFFFFFu;
    m_dwNpcTradeKind = 0;
}

float CKVPlayer::GetNpcTradePricePara_International(CKVPerson* npc) const
{
    if (!npc) return 1.0f;
    const int mine = GetInt(kNpcNationAttr);
    const int theirs = npc->GetNpcNationID();
    if (!NpcNation(mine) || !NpcNation(theirs)) return GetInternationalConsumeAdd(0, 1);
    int relation = 0;
    const CKVRoom* room = CKVOperatorMng::GetRoomByID(GetParent());
    if (room && room->IsCountryRelationActive())
        relation = room->GetRoomCountryRelation().GetCountryRelation(mine, theirs);
    else
        relation = EX_GetGlobalCountryRelation(mine, theirs);
    return GetInternationalConsumeAdd(relation, 0);
}

float CKVPlayer::GetNpcTradePricePara_NationalPower(CKVPerson* npc) const
{
    const int theirs = npc ? npc->GetNpcNationID() : -1;
    return NpcNation(theirs) ? NpcNationPrice(theirs) : 1.0f;
}

int CKVPlayer::CalcNpcTradePricePara(CKVPerson* npc)
{
    if (gFormulaParaSet.IsOpenConsumeAdd == 0)
    {
        m_fNpcTradePricePara = 1.0f;
        return 1;
    }
    if (!npc) return 0;
    const float international = GetNpcTradePricePara_International(npc);
    const float power = GetNpcTradePricePara_NationalPower(npc);
    const float factor = (power - 1.0f) + (international - 1.0f) + 1.0f;
    m_fNpcTradePricePara = std::clamp(factor, 0.5f, 10.0f);
    return 1;
}

int CKVPlayer::BeginNPCTrade(int, DWORD)
{
    CSortMissionDBMng* db = NpcShopDB();
    if (!db) return 1;
    const int nation = GetInt(kNpcNationAttr);
    std::vector<SNpcSpecialRecord> records;
    for (const auto& [key, data] : db->GetSpecialSellItemInfo())
    {
        if (static_cast<int>(key.dwNation) != nation || data.tTime <= m_tSpecialSellStamp) continue;
        int seconds = 0;
        const auto token = m_NpcRebuyTokens.find({static_cast<int>(key.dwGroup), static_cast<int>(key.dwItem)});
        if (token != m_NpcRebuyTokens.end())
        {
            const float amount = (*token->second)(0.0f);
            seconds = static_cast<int>(std::lround((1.0f - amount) * token->second->TokenCreateSpeed() * 0.001f));
        }
        records.push_back(
            {seconds, static_cast<int32_t>(key.dwItem), NpcShopUnits(static_cast<int>(key.dwGroup), data.nStock)});
    }
    SendSpecialList(*this, records, static_cast<unsigned>(db->GetSpecialSellItemInfo().size()));
    return 1;
}

int CKVPlayer::NpcTradeSuccess()
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendSetMoneyMsg(this);
    NpcResult(*this, 0);
    return 0;
}

int CKVPlayer::NpcTradeSell(int panel, int itemID)
{
    if (gFormulaParaSet.CopyItemKick != 0)
    {
        CKVPlayer* self = this;
        if (CheckCopyItemOfPlayers(&self, 1))
        {
            OutputError(kNpcError, kNpcSource, __LINE__, "发现玩家GID:%d复制道具", IDGlobal());
            return kNpcCopyResult;
        }
    }
    const unsigned global = static_cast<unsigned>(IDGlobal());
    static constexpr int kSellable[] = {1, 2, 3, 0, 15, 49};
    std::vector<int> panels;
    GetItemPanelArray(kSellable, 6, panels, 0);
    if (std::find(panels.begin(), panels.end(), panel) == panels.end())
    {
        OutputInformation(kNpcInfo, kNpcSource, __LINE__, "玩家(%u)所卖道具不是从可交易面板上拿起来的，nPanel = %d",
                          global, panel);
        return -5;
    }
    CKVItem* item = GetItem(panel, itemID);
    if (!item)
    {
        OutputInformation(kNpcInfo, kNpcSource, __LINE__, "玩家(%u)没有道具(KVID = %d)在面板(nPanel = %d)上，不能卖",
                          global, itemID, panel);
        return -3;
    }
    if ((item->GetInt(98) & 1) || (GetUIItemTypeByID(item->GetInt(3)) == 7 && item->GetInt(97) > 1))
    {
        OutputInformation(kNpcInfo, kNpcSource, __LINE__, "玩家(%u)所卖道具(KVID = %d)是不可卖出的道具", global,
                          itemID);
        return -6;
    }
    if (item->IsXingHunItem()) return NpcTradeSuccess();
    const float factor = m_fNpcTradePricePara;
    int64_t value = KVD_CalcItemObjMoney(item, factor, ITEMVALUECALC_NPC_BUY);
    if (item->IsHaveBeset())
    {
        for (POSITION pos = item->GetHeadPosChild(); pos;)
            if (CKVItem* gem = CKVOperatorMng::GetItemByID(item->GetNextChild(pos)))
                value += KVD_CalcItemObjMoney(gem, factor, ITEMVALUECALC_NPC_BUY);
    }
    if (value > MoneyLimitInTrade())
    {
        OutputInformation(kNpcInfo, kNpcSource, __LINE__, "玩家(%u)的交易钱数(%d)超过系统允许的最大值(%d)", global,
                          static_cast<int>(std::min<int64_t>(value, INT32_MAX)), MoneyLimitInTrade());
        return -9;
    }
    const int64_t after = static_cast<int64_t>(GetInt(kNpcMoneyAttr)) + value;
    if (after > MoneyLimitInPlayer())
    {
        OutputInformation(kNpcInfo, kNpcSource, __LINE__, "玩家(%u)的交易后身上的钱数(%d)超过系统允许的最大值(%d)",
                          global, static_cast<int>(std::clamp<int64_t>(after, INT32_MIN, INT32_MAX)),
                          MoneyLimitInPlayer());
        return -10;
    }
    CKVOperatorMng::OutputOperaLog(OPERA_LOG_SELL_TO_NPC, this, item, 1, static_cast<int>(value), kNpcSource, __LINE__,
                                   0);
    const int32_t place[3] = {panel, item->GetInt(39), item->GetInt(40)};
    const int excelID = item->GetInt(3);
    if (!RemoveItem(itemID, panel))
    {
        OutputInformation(kNpcInfo, kNpcSource, __LINE__,
                          "从玩家(%u)的面板(nPanel = %d)上删除所卖道具(KVID = %d)时失败", global, panel, itemID);
        return -3;
    }
    DropAndDestroyHeldItems(*this, *item);
    DestroyObject(item);
    SChangeMoneyPara gain{static_cast<int32_t>(value), CHANGE_MONEY_NPC_TRADE, excelID, -1};
    DoGetMoney(gain, true);
    MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
    NpcPack(*this, kNpcSoldMsg, 1, kNpcNone, kNpcNone, place, sizeof(place));
    return NpcTradeSuccess();
}

int CKVPlayer::NpcTradeBuy(bool points, int excelID, int row, int count)
{
    if (count < 1 || count > 999999) return -5;
    CKVPerson* npc = CKVOperatorMng::GetPersonByCRID(static_cast<int>(m_dwBargainerKVID));
    if (!npc) return -4;
    const int shop = npc->OnGetSellGoods(m_dwNpcTradeKind);
    if (row < 0 || shop < 1 || excelID == -1 || ReadNpcTradeRow(shop, row, static_cast<uint32_t>(excelID)) < 0)
    {
        OutputError(kNpcError, kNpcSource, __LINE__,
                    "可能客户端的数据表和服务器的不同(必须完全相同)！道具ID<%d>在服务器的NPC数据表中找不到对应的行!",
                    excelID);
        return -3;
    }
    if (count > 1)
    {
        const int uiType = GetUIItemTypeByID(excelID);
        if (uiType < 1 || uiType > 3) return -3;
    }

    // The re-buy cool-down of {shop, item}.
    const std::pair<int, int> key{shop, excelID};
    int cooldown = 0;
    bool madeToken = false;
    if (const auto held = m_NpcRebuyTokens.find(key); held != m_NpcRebuyTokens.end())
    {
        if ((*held->second)(1.0f) < 0.0f) return -3022;
        cooldown = static_cast<int>(std::lround(held->second->TokenCreateSpeed()));
    }
    else
    {
        int rows[kNpcMaxShopRows];
        const int found = g_NpcSellItemsTable.GetDupLns(0, shop, rows, kNpcMaxShopRows);
        int match = -1;
        for (int i = 0; i < found && match < 0; ++i)
            if (NpcTableInt(rows[i], 2, -1) == excelID) match = rows[i];
        if (match < 0) return -5028;
        cooldown = static_cast<int>(std::min<int64_t>(int64_t{NpcTableInt(match, 24, 0)} * 1000, INT32_MAX));
        if (cooldown > 0)
        {
            m_NpcRebuyTokens[key] = std::make_unique<orlan::CTimeToken>(static_cast<float>(cooldown), 1.0f, 0.0f);
            madeToken = true;
        }
    }
    if (cooldown > 0 && count > 1) return -1038;
    auto dropNewToken = [&]
    {
        if (madeToken) m_NpcRebuyTokens.erase(key);
    };

    CSortMissionDBMng* db = NpcShopDB();
    const int nation = GetInt(kNpcNationAttr);
    const int stock = db ? db->GetSpecialSellItemNumber(excelID, shop, nation) : -1;
    if (cooldown > 0 && stock < 1)
    {
        NpcResult(*this, -9);
        dropNewToken();
        return -30;
    }
    CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_AD_BY_ODDS, 0, 1, 1);
    if (!item)
    {
        dropNewToken();
        return -2;
    }
    if (stock > 0 && !db->BuySpecialSellItem(excelID, shop, nation, 1))
    {
        NpcResult(*this, -10);
        DestroyObject(item);
        dropNewToken();
        return -31;
    }

    int64_t total = 0;
    if (points)
    {
        total = int64_t{GetNpcTradeCountRate(row)} * count;
        if (GetMissionValue(kNpcPointMission, 0) < total)
        {
            DestroyObject(item);
            NpcResult(*this, -3);
            return -3;
        }
    }
    else
    {
        ApplyNpcTradeItemEffects(item, row);
        const float unit = GetNpcTradePriceRate(row) * m_fNpcTradePricePara;
        if (NpcTableInt(row, 20, 0) == 0)
            total = int64_t{KVD_CalcItemObjMoney(item, unit, ITEMVALUECALC_NPC_SELL)} * count;
        else
            total = KVD_CalcItemMoney(
                static_cast<DWORD>(item->GetInt(3)), static_cast<DWORD>(item->GetInt(66)) & 0xFFFFu, item->GetContain(),
                item->GetInt(25), item->GetWearMax(), item->GetInt(73), unit, ITEMVALUECALC_NPC_SELL);
        // 64-bit: an overflowing total is refused, never paid out.
        if (total > MoneyLimitInTrade() || total < 0)
        {
            DestroyObject(item);
            return -9;
        }
        if (GetInt(kNpcMoneyAttr) < total)
        {
            DestroyObject(item);
            NpcResult(*this, -1);
            return -1;
        }
    }

    std::vector<ENUM_UI_PANEL> pages;
    GetItemPanelArray(IsSpecialBagItem(item) ? 2 : 1, pages, 0);
    int page = -1;
    for (ENUM_UI_PANEL candidate : pages)
        if (TestAutoNpcItemPut(excelID, count, candidate, item))
        {
            page = candidate;
            break;
        }
    if (page < 0)
    {
        DestroyObject(item);
        NpcResult(*this, -2);
        return -2;
    }
    if (!AutoNpcItemPut(excelID, count, page, item, 1))
    {
        if (item->GetParent() != ID()) DestroyObject(item);
        return -2;
    }
    if (cooldown > 0)
    {
        const int left = db ? db->GetSpecialSellItemNumber(excelID, shop, nation) : -1;
        const std::vector<SNpcSpecialRecord> record = {{cooldown / 1000, excelID, NpcShopUnits(shop, left)}};
        SendSpecialList(*this, record, db ? static_cast<unsigned>(db->GetSpecialSellItemInfo().size()) : 0u);
    }
    CKVOperatorMng::OutputOperaLog(OPERA_LOG_BUY_FROM_NPC, this, item, count, static_cast<int>(total), kNpcSource,
                                   __LINE__, 0);
    // Units merged onto stacks already held leave the made item unplaced.
    if (item->GetParent() != ID()) DestroyObject(item);
    MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
    if (points)
    {
        DoGetMissionValue(-static_cast<int>(total), excelID, -1);
    }
    else
    {
        SChangeMoneyPara pay{-static_cast<int32_t>(total), CHANGE_MONEY_NPC_TRADE, excelID, -1};
        DoGetMoney(pay, true);
    }
    return NpcTradeSuccess();
}

int CKVPlayer::DealNPCTrade(int type, int panel, int item, int row, int count, int, int)
{
    if (type != 4 && GetInt(kNpcStateAttr) != PERSON_STATE_NPC_TRADE) return -4;
    switch (type)
    {
        case 0:
        case 4:
            return NpcTradeSell(panel, item);
        case 2:
            return NpcTradeBuy(false, item, row, count);
        case 3:
            return NpcTradeBuy(true, item, row, count);
        default:
            return NpcTradeSuccess();
    }
}

int CKVPlayer::RepairCost(CKVItem* item) const
{
    return KVD_CalcItemObjMoney(item, m_fNpcTradePricePara, ITEMVALUECALC_MEND);
}

int CKVPlayer::DealRepairItem(int panel, int itemID)
{
    if (GetInt(kNpcStateAttr) != PERSON_STATE_NPC_TRADE) return -4;
    CKVPerson* npc = CKVOperatorMng::GetPersonByCRID(static_cast<int>(m_dwBargainerKVID));
    if (!npc) return -4;
    const int kind = static_cast<int>(npc->OnGetNpcTradeInfo(-2, m_dwNpcTradeKind));
    int offset = 0;
    if (!RepairOffset(kind, offset)) return -4;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;

    if (itemID >= 0)
    {
        CKVItem* item = GetItem(panel, itemID);
        if (!item) return -3;
        if (!RepairIntact(*item)) return -2;
        if (!RepairClassFits(*item, kind)) return offset - 5;
        if (!RepairWorn(*item)) return offset;
        const int cost = RepairCost(item);
        if (GetInt(kNpcMoneyAttr) < cost) return offset - 1;
        SChangeMoneyPara pay{-cost, CHANGE_MONEY_NPC_TRADE, item->GetInt(3), -1};
        DoGetMoney(pay, true);
        RepairOne(*item);
        if (mng)
        {
            mng->CalcAllEquipCanUse(this, 1, nullptr, -1);
            mng->SendItemWearMsg(this, item, panel);
        }
        CKVOperatorMng::SendUpdateItemContainMsg(this, item, -1);
        CKVOperatorMng::OutputOperaLog(OPERA_LOG_REPAIR, item, 1, static_cast<WORD>(cost));
        return offset;
    }

    // Everything repairable of the NPC's panels, each with its cost.
    std::vector<int> panels;
    if (kind == 0)
    {
        panels = {3, 13};
    }
    else
    {
        static constexpr int kRepairBags[] = {1, 16, 17, 18, 32};
        const unsigned pages = std::min<unsigned>(GetItemPanelNumber(1, 0), 5u);
        panels.assign(kRepairBags, kRepairBags + pages);
    }
    struct SRepairEntry
    {
        CKVItem* item;
        int panel;
        int cost;
    };
    std::vector<SRepairEntry> entries;
    std::vector<int> marked;
    int64_t sum = 0;
    for (int each : panels)
    {
        CAutoPanel handle = GetItemPanel(each);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (!item || !RepairIntact(*item) || !RepairClassFits(*item, kind) || !RepairWorn(*item)) continue;
            const int cost = RepairCost(item);
            entries.push_back({item, each, cost});
            sum += cost;
            if (std::find(marked.begin(), marked.end(), each) == marked.end()) marked.push_back(each);
        }
    }
    if (sum > MoneyLimitInTrade()) return offset - 9;
    if (sum == 0) return offset;
    if (GetInt(kNpcMoneyAttr) < sum) return offset - 1;
    for (const SRepairEntry& entry : entries)
    {
        RepairOne(*entry.item);
        if (mng) mng->SendItemWearMsg(this, entry.item, entry.panel);
        CKVOperatorMng::SendUpdateItemContainMsg(this, entry.item, -1);
        CKVOperatorMng::OutputOperaLog(OPERA_LOG_REPAIR, entry.item, 1, static_cast<WORD>(entry.cost));
    }
    if (mng) mng->CalcAllEquipCanUse(this, 1, nullptr, -1);
    SChangeMoneyPara pay{-static_cast<int32_t>(sum), CHANGE_MONEY_NPC_TRADE, -1, -1};
    DoGetMoney(pay, true);
    return offset;
}
