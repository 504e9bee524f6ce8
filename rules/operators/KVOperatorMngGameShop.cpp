// The game shop: purchases checked and sent to the account database, and their answers
// delivered.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "base/log/ErrorReport.h"
#include "base/records/CommandInfo.h"
#include "quillet/Convert.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/NpcTradeRows.h"
#include "rules/data/items/SellItemTradePackage.h"
#include "rules/data/items/ShopDefaultPrices.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/functions/player/KVFunc_PointCharge.h"
#include "rules/items/KVItem.h"
#include "rules/operators/GameShop.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/WorldServerAnswers.h"
#include "rules/records/RuleSmallRecords.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kShopSource = "KVOperatorMng";
constexpr WORD kShopResultPack = 13705;
constexpr WORD kShopPanelListPack = 13730;
constexpr WORD kShopEducatePack = 13791;
constexpr WORD kShopWorldMain = 319;
constexpr int kShopMinVersion = 9;
constexpr int64_t kShopMonthSeconds = 2592000;
constexpr auto kShopLogItem = static_cast<ENUM_OPERA_LOG_TYPE>(10036);

struct SShopBuiltinPrice
{
    int goodsID;
    int entry;
    int price;
};
constexpr SShopBuiltinPrice kShopBuiltinPrices[] = {
    {440010, 30000, 400},   {440011, 30001, 272}, {440012, 30002, 270}, {440013, 30003, 540}, {440014, 30004, 400},
    {440015, 30005, 600},   {440016, 30006, 540}, {440017, 30007, 700}, {440018, 30008, 650}, {440020, 30009, 30009},
    {440021, 30010, 30010}, {440022, 30011, 15},  {440023, 30012, 20},
};

bool ShopOpen()
{
    return gFormulaParaSet.g_CustomVersion >= kShopMinVersion;
}

bool ShopIsBagExtension(int id)
{
    return id == 440010 || id == 440013 || id == 440015 || id == 440017;
}

bool ShopIsDepotExtension(int id)
{
    return id == 440011 || id == 440014 || id == 440016 || id == 440018;
}

// The extensions that must be owned before this one.
std::vector<int> ShopNeeds(int id)
{
    switch (id)
    {
        case 440013:
            return {440010};
        case 440015:
            return {440013, 440010};
        case 440017:
            return {440015, 440013, 440010};
        case 440014:
            return {440011};
        case 440016:
            return {440014, 440011};
        case 440018:
            return {440016, 440014, 440011};
        default:
            return {};
    }
}

int ShopSpecialPanel(const CKVItem* item)
{
    return IsSpecialBagItem(item) ? 2 : 1;
}

void ShopSendPanels(CKVPlayer* player, WORD kind, unsigned count, const int (&list)[5])
{
    if (!gpKVCmdCentral) return;
    int32_t words[5];
    const unsigned n = count > 5 ? 5 : count;
    for (unsigned i = 0; i < n; ++i) words[i] = list[i];
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kShopPanelListPack, kind, static_cast<WORD>(n),
                                       0xFFFF, words, static_cast<WORD>(n * 4));
}

constexpr int kShopBagList[5] = {1, 16, 17, 18, 32};
constexpr int kShopDepotList[5] = {9, 19, 20, 21, 33};

void ShopSendBagPanels(CKVPlayer* player)
{
    ShopSendPanels(player, 1, player->GetItemPanelNumber(1, 0), kShopBagList);
}

void ShopSendDepotPanels(CKVPlayer* player)
{
    ShopSendPanels(player, 9, player->GetItemPanelNumber(9, 1), kShopDepotList);
}

int ShopTodayNumber()
{
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// One functional item bought: 0, or the delivery code.
int ShopDeliverFunctional(CKVPlayer* player, int id, std::vector<int>& added)
{
    const int64_t now = static_cast<int64_t>(plat::Time());
    const int gid = player->IDGlobal();
    char name[64] = {};
    if (player->GetName()) Quillet_WcsToMbcs(player->GetName(), name, 0);
    if (ShopIsBagExtension(id) || ShopIsDepotExtension(id))
    {
        const bool bag = ShopIsBagExtension(id);
        int code = 0;
        for (int need : ShopNeeds(id))
        {
            if (player->IfHaveFunctionalItem(need)) continue;
            code = bag ? (need == 440010 ? 5 : 6) : 1005;
            OutputError(0xE0010000u, kShopSource, __LINE__,
                        bag ? "某人(GID:%d， Name: %s)买了一个扩展背包%d，但是失败了"
                            : "某人(GID:%d， Name: %s)买了一个扩展仓库%d，但是失败了",
                        gid, name, id);
        }
        if (code != 0) return code;
        if (player->IfHaveFunctionalItem(id))
        {
            OutputError(0xE0010000u, kShopSource, __LINE__,
                        bag ? "某人(GID:%d， Name: %s)买了一个扩展背包%d，但是失败了"
                            : "某人(GID:%d， Name: %s)买了一个扩展仓库%d，但是失败了",
                        gid, name, id);
            return 4;
        }
        CKVPlayer::SFunctionalItem entry;
        entry.nExcelID = id;
        entry.dwCount = 1;
        entry.tStart = now;
        entry.tEnd = 0;
        player->AddFunctionalItem(entry);
        added.push_back(id);
        OutputBadlyError(
            0xE0010000u, kShopSource, __LINE__,
            bag ? "某人(GID:%d， Name: %s)买了一个扩展背包%d" : "某人(GID:%d， Name: %s)买了一个扩展仓库%d", gid, name,
            id);
        if (bag)
            ShopSendBagPanels(player);
        else
            ShopSendDepotPanels(player);
        return 0;
    }
    if (id == 440012)
    {
        if (player->IfHaveFunctionalItem(id))
        {
            OutputError(0xE0010000u, kShopSource, __LINE__, "某人(GID:%d, Name: %s)买了一个矿洞月票，　但是失败了", gid,
                        name);
            return 4;
        }
        CKVPlayer::SFunctionalItem entry;
        entry.nExcelID = id;
        entry.dwCount = 1;
        entry.tStart = now;
        entry.tEnd = now + kShopMonthSeconds;
        player->AddFunctionalItem(entry);
        added.push_back(id);
        OutputError(0xE0010000u, kShopSource, __LINE__, "某人(GID:%d, Name: %s)买了一个矿洞月票", gid, name);
        return 0;
    }
    if (id == 440020 || id == 440021)
    {
        player->OnPropose(0);
        OutputError(0xE0010000u, kShopSource, __LINE__,
                    id == 440020 ? "某人(GID:%d, Name: %s)求婚花费了699点" : "某人(GID:%d, Name: %s)求婚花费了999点",
                    gid, name);
        return 0;
    }
    if (id == 440022 || id == 440023)
    {
        const int64_t tenancy =
            id == 440022 ? sFormulaParamenter_HCEducate_TenancyTime1 : sFormulaParamenter_HCEducate_TenancyTime2;
        if (CKVPlayer::SFunctionalItem* owned = player->GetFunctionalItem(id))
        {
            owned->tEnd += tenancy;
            owned->nState = 1;
            OutputError(0xE0010000u, kShopSource, __LINE__, "某人(GID:%d， Name: %s)继续租了一个培练面板%d", gid, name,
                        id);
        }
        else
        {
            CKVPlayer::SFunctionalItem entry;
            entry.nExcelID = id;
            entry.dwCount = 1;
            entry.tStart = now;
            entry.tEnd = now + tenancy;
            entry.nState = 1;
            player->AddFunctionalItem(entry);
            added.push_back(id);
            OutputError(0xE0010000u, kShopSource, __LINE__, "某人(GID:%d， Name: %s)租了一个培练面板%d", gid, name, id);
        }
        ShopSendDepotPanels(player);
        if (gpKVCmdCentral)
        {
            const int32_t body[2] = {id, 1};
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kShopEducatePack, 1, 0, 0xFFFF, body,
                                               sizeof(body));
        }
        return 0;
    }
    return 0;
}
}  // namespace

bool GameShopTotal(int count, int price, int& total)
{
    const int64_t product = static_cast<int64_t>(count) * static_cast<int64_t>(price);
    if (product > INT32_MAX || product < INT32_MIN) return false;
    total = static_cast<int>(product);
    return true;
}

bool GetGameShopBuiltinPrice(int goodsID, int entry, int& price)
{
    for (const SShopBuiltinPrice& row : kShopBuiltinPrices)
        if (row.goodsID == goodsID && row.entry == entry)
        {
            price = row.price;
            return true;
        }
    return false;
}

void DestroyGoodsItems(std::vector<CKVItem*>& items)
{
    for (CKVItem* item : items)
        if (item) DestroyObject(item);
    items.clear();
}

int CreateGoodsItems(std::vector<CKVItem*>& items, std::vector<int>& goodsIDs, int goodsID, int count)
{
    items.clear();
    goodsIDs.clear();
    if (goodsID >= 0)
    {
        goodsIDs.push_back(goodsID);
    }
    else
    {
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        const SSellItemTradePackage* package = mng && mng->m_pSortMissionDBMng
                                                   ? mng->m_pSortMissionDBMng->GetSellItemPackageInfo(
                                                         static_cast<unsigned>(-static_cast<int64_t>(goodsID)))
                                                   : nullptr;
        if (!package) return 1313;
        const uint32_t entries = package->GetEntryCount();
        if (entries > 10) return 1235;
        for (uint32_t i = 0; i < entries; ++i) goodsIDs.push_back(static_cast<int>(package->GetEntry(i)));
    }
    for (int id : goodsIDs)
    {
        if (IfFunctionalItem(id)) continue;
        for (int n = 0; n < count; ++n)
        {
            CKVItem* item = CreateItemFromTable(id, CREATE_ITEM_PLAIN, 0, 0, 1);
            if (!item)
            {
                DestroyGoodsItems(items);
                return 8939;
            }
            items.push_back(item);
        }
    }
    return 0;
}

void SendBuyGoodsResult(CKVPlayer* player, WORD code, WORD word1, WORD count, int total, int goodsID, int entry)
{
    if (!player || !gpKVCmdCentral) return;
    CBuyGoodsInfo info;
    info.nMoney = total;
    info.nGoodsID = goodsID;
    info.nCount = entry;
    uint8_t buffer[64];
    const int length = info.SaveToBuffer(buffer, sizeof(buffer));
    if (length < 0) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kShopResultPack, code, word1, count, buffer,
                                       static_cast<WORD>(length));
}

void WriteGameShopLog(CKVOperatorMng& mng, CKVPlayer* player, int type, const char* text)
{
    mng.OutputOptLog(type, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(), player->IDUser(), u"", text);
}

void CKVOperatorMng::BuyGoodsFromSys(CKVPlayer* player, WORD word1, WORD count, WORD payType, int* data, int length)
{
    if (!ShopOpen() || !player) return;
    ++m_nRequestSerial;
    CBuyGoodsInfo info;
    if (data && length > 0) info.LoadFromBuffer(data, static_cast<unsigned>(length));
    const int total = info.nMoney;
    const int goodsID = info.nGoodsID;
    const int entry = info.nCount;
    int code = 1;
    bool ok = true;
    const DWORD user = player->IDUser();
    if (goodsID < 0)
    {
        OutputError(0xE0010000u, kShopSource, __LINE__,
                    "检测玩家刷道具！！！！，errorcode <%d>角色 GlobleID<%u>, UserID<%u>", 121,
                    static_cast<unsigned>(player->IDGlobal()), static_cast<unsigned>(user));
        return;
    }
    CFSDExcelTable& shop = g_PropSaleSysData;
    int shopRow = -1;
    const int rows = shop.IsLoaded() ? static_cast<int>(shop.GetMaxLn()) : 0;
    for (int r = 0; r < rows && shopRow < 0; ++r)
    {
        int rowGoods = -1, rowEntry = -1;
        shop.Get(r, 1, rowGoods, -1);
        shop.Get(r, 0, rowEntry, -1);
        if (rowGoods == goodsID && rowEntry == entry) shopRow = r;
    }
    int builtinPrice = -1;
    bool builtin = false;
    if (shopRow >= 0)
    {
        if (goodsID > 0 && (entry < 0 || entry > rows - 1 || count < 1 || count > 99))
        {
            code = 2;
            ok = false;
        }
        else if (IfFunctionalItem(goodsID) && count != 1)
        {
            code = 1181;
            ok = false;
        }
    }
    else
    {
        builtin = GetGameShopBuiltinPrice(goodsID, entry, builtinPrice);
        if (!builtin)
        {
            OutputError(0xE0010000u, kShopSource, __LINE__,
                        "检测玩家刷道具！！！！，errorcode <%d>角色 GlobleID<%u>, UserID<%u>", 122,
                        static_cast<unsigned>(player->IDGlobal()), static_cast<unsigned>(user));
            return;
        }
    }
    if (total <= 0 && ok)
    {
        code = 6548;
        ok = false;
    }

    int price = -1;
    int price2 = -1;
    int resolved = goodsID;
    if (IfFunctionalItem(goodsID))
    {
        GetFunctionalItemDefaultPrice(goodsID, price, price2);
        const bool limited = ShopIsBagExtension(goodsID) || ShopIsDepotExtension(goodsID) || goodsID == 440012;
        if (limited && ok)
        {
            std::vector<int> needs = ShopNeeds(goodsID);
            // At the request the third and fourth depot extensions check only their nearest needs.
            if (goodsID == 440016) needs = {440014};
            if (goodsID == 440018) needs = {440016, 440014};
            for (int need : needs)
                if (!player->IfHaveFunctionalItem(need)) ok = false;
            if (player->IfHaveFunctionalItem(goodsID) || count != 1) ok = false;
        }
    }
    else if (shopRow >= 0)
    {
        shop.Get(shopRow, 1, resolved, -1);
        shop.Get(shopRow, 3, price, -1);
        shop.Get(shopRow, 4, price2, -1);
    }
    if (builtin) price = builtinPrice;
    if (m_pSortMissionDBMng)
    {
        if (goodsID > 0)
        {
            if (const SSellItemTrade* sale = m_pSortMissionDBMng->GetSellItemInfo(static_cast<unsigned>(goodsID)))
            {
                price = sale->nPrice;
                price2 = static_cast<int>(sale->dwPrice2 & SSellItemTrade::PRICE_MASK);
            }
        }
        else if (const SSellItemTradePackage* package = m_pSortMissionDBMng->GetSellItemPackageInfo(0))
        {
            price = static_cast<int>(package->dwField[0]);
            price2 = static_cast<int>(package->dwField[2] & 0x3FFFFFFFu);
        }
    }
    const bool large = price > gFormulaParaSet.SHOPPINGMIN.Shopping_Item_Min;
    if (price <= 0) return;
    if (ok && resolved != goodsID)
    {
        code = 2;
        ok = false;
    }
    if (ok)
    {
        int expected = 0;
        const bool inRange = payType == 0 ? GameShopTotal(count, price, expected)
                                          : payType == 1 && GameShopTotal(count, price2, expected);
        if (!inRange || expected != total)
        {
            code = 2;
            ok = false;
        }
    }
    if (ok)
    {
        std::vector<CKVItem*> items;
        std::vector<int> goods;
        const int made = CreateGoodsItems(items, goods, goodsID, count);
        if (made != 0)
        {
            code = made;
            ok = false;
        }
        if (ok && count >= 2)
            for (int id : goods)
                if (IfFunctionalItem(id))
                {
                    code = 1171;
                    ok = false;
                }
        if (ok && !items.empty())
        {
            // The goods must fit all at once; nothing is placed here.
            std::vector<int> kinds;
            std::vector<int> counts;
            for (int id : goods)
                if (!IfFunctionalItem(id))
                {
                    kinds.push_back(id);
                    counts.push_back(count);
                }
            if (!kinds.empty() &&
                !IsCanPutItem(player, static_cast<int>(kinds.size()), kinds.data(), counts.data(), -1))
            {
                code = 35382;
                ok = false;
            }
        }
        DestroyGoodsItems(items);
    }
    char text[160];
    std::snprintf(text, sizeof(text), "%d\t%d\t%d\t%d\t%d\t%d\t%d", m_nRequestSerial, word1, count, payType, total,
                  goodsID, entry);
    WriteGameShopLog(*this, player, 40004, text);
    if (!ok)
    {
        OutputError(0xE0010000u, kShopSource, __LINE__,
                    "玩家向系统买道具失败，errorcode <%d>角色 GlobleID<%u>, UserID<%u>", code,
                    static_cast<unsigned>(player->IDGlobal()), static_cast<unsigned>(user));
        SendBuyGoodsResult(player, static_cast<WORD>(code), word1, count, total, goodsID, entry);
        std::snprintf(text, sizeof(text), "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d", code, m_nRequestSerial, word1, count,
                      payType, total, goodsID, entry);
        WriteGameShopLog(*this, player, 40005, text);
        return;
    }
    int charge = total;
    const int today = ShopTodayNumber();
    const auto& window = gFormulaParaSet.ShoppingInfo_Time;
    if (large && today >= window[0] && today <= window[1])
        charge =
            static_cast<int>(static_cast<int64_t>(gFormulaParaSet.SHOPITEMDISCOUNT.Shop_Item_Discount) * total / 10);
    if (payType == 0 && player->GetCurrentPoint() < charge)
    {
        OutputError(0xE0010000u, kShopSource, __LINE__, "购买点数不足，角色 GlobleID<%u>, UserID<%u>",
                    static_cast<unsigned>(player->IDGlobal()), static_cast<unsigned>(user));
        return;
    }
    const int32_t request[11] = {44,
                                 m_nRequestSerial,
                                 static_cast<int32_t>(user),
                                 player->IDGlobal(),
                                 word1,
                                 goodsID,
                                 entry,
                                 count,
                                 payType,
                                 charge,
                                 gFormulaParaSet.Optimize.ChangeGoldSwitch};
    const WORD header[4] = {kShopWorldMain, 2, 2, 0};
    if (gpKVCmdCentral) gpKVCmdCentral->SendWorldServerCmd(request, sizeof(request), header, 1);
    if (payType == 0)
    {
        player->SetPoint(player->GetCurrentPoint() - charge);
        player->SetPointExp(charge, static_cast<PointType>(2));
    }
}

void CKVOperatorMng::BuyGoodsFromSysReturn(WORD, const BUY_GOODS_RETURN* answer)
{
    if (!ShopOpen() || !answer) return;
    CKVPlayer* player = GetPlayerByGlobalID(answer->nGlobalID);
    if (!player) return;
    int delivery = 0;
    int code = answer->nCode;
    const bool busy = player->GetPointChargeFlag() != 0 || player->GetPaidOptFlag() != 0;
    std::vector<CKVItem*> items;
    std::vector<int> goods;
    if (!busy)
    {
        if (code == 0)
            delivery = CreateGoodsItems(items, goods, answer->nGoodsID, answer->nCount);
        else
            OutputError(0xE0010000u, kShopSource, __LINE__, "购买道具的返回码不等于0, m_nCode = %d", code);
    }
    if (delivery == 0 && code == 0 && !busy)
    {
        std::vector<CKVItem*> placed;
        std::vector<CKVItem*> merged;
        std::vector<int> added;
        int kind = 0;
        const size_t walk = items.size() + goods.size();
        for (size_t i = 0; i < walk && delivery == 0; ++i)
        {
            if (i < items.size())
            {
                CKVItem* item = items[i];
                kind = item->GetInt(3);
                if (goods.size() == 1) ApplySaleItemEffects(item, answer->nEntry);
                OutputOperaLog(kShopLogItem, player, item, kShopSource, __LINE__, 0);
                const int put = player->AutoItemPutEx(item, ShopSpecialPanel(item), nullptr, 1);
                if (put == 0)
                    delivery = 5;
                else
                    (put == 2 ? placed : merged).push_back(item);
            }
            else
            {
                kind = goods[i - items.size()];
                if (IfFunctionalItem(kind)) delivery = ShopDeliverFunctional(player, kind, added);
            }
        }
        if (delivery != 0)
        {
            if (kind == 440020 || kind == 440021) player->OnPropose(1);
            for (CKVItem* item : placed) player->RemoveItem(item->ID(), item->GetInt(108));
            for (int id : added) player->RemoveFunctionalItem(id);
            DestroyGoodsItems(items);
        }
        else
        {
            // Items merged into stacks leave their own objects behind.
            DestroyGoodsItems(merged);
        }
    }
    else
    {
        DestroyGoodsItems(items);
    }
    if (code == 0)
    {
        ++m_nRequestSerial;
        const int32_t confirm[5] = {20, m_nRequestSerial, answer->nOrder, delivery,
                                    gFormulaParaSet.Optimize.ChangeGoldSwitch};
        const WORD header[4] = {kShopWorldMain, 2, 4, 0};
        if (gpKVCmdCentral) gpKVCmdCentral->SendWorldServerCmd(confirm, sizeof(confirm), header, 1);
        player->SetReflushRemnantMoneyState(1);
        PostSaveCharacterFile(player);
    }
    if (delivery != 0) code = delivery;
    if (code != 0)
        OutputError(0xE0010000u, kShopSource, __LINE__,
                    "玩家向系统买道具db返回失败，errorcode <%d>角色 GlobleID<%u>, UserID<%u>", code,
                    static_cast<unsigned>(player->IDGlobal()), static_cast<unsigned>(player->IDUser()));
    if (!busy)
        SendBuyGoodsResult(player, static_cast<WORD>(code), static_cast<WORD>(answer->nWord1),
                           static_cast<WORD>(answer->nCount), answer->nCharge, answer->nGoodsID, answer->nEntry);
    char text[160];
    std::snprintf(text, sizeof(text), "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d", code, answer->nSerial, answer->nWord1,
                  answer->nCount, answer->nPayType, answer->nCharge, answer->nGoodsID, answer->nEntry);
    WriteGameShopLog(*this, player, 40005, text);
    player->SetPointChargeFlag(0);
    player->SetPaidOptFlag(0);
}
