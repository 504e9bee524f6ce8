// The game shop's data: goods pages, the goods-list notice, balances, discount, totals,
// purchase requests and their answers.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "base/records/CommandInfo.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/shops/NUIChangeGold.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/shops/NUIListConfirm.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/social/hirelings/NUIHCEducate.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/schemas/NpcTables.h"
#include "system/core/SysMessage.h"
#include "system/scene/SceneFunctions.h"
#include "ui/controls/UICtrlRadioButton.h"

namespace
{
constexpr WORD kShopNone = 0xFFFF;
constexpr WORD kShopBuyRequest = 45021;
constexpr WORD kShopMoneyRequest = 4503;
constexpr int kShopCurrencyText[2] = {34827, 7254};

struct SShopExpansionRow
{
    uint32_t itemID;
    uint16_t goods;
    int32_t price;
    int32_t nameText;
    int32_t tipsText;
};
constexpr SShopExpansionRow kShopExpansionRows[] = {
    {440010, 30000, 400, 35270, 35274}, {440013, 30003, 540, 35624, 35274}, {440015, 30005, 600, 36807, 35274},
    {440017, 30007, 700, 54420, 35274}, {440011, 30001, 272, 35271, 35275}, {440014, 30004, 400, 35625, 35275},
    {440016, 30006, 540, 36806, 35275}, {440018, 30008, 650, 54421, 35275}, {440012, 30002, 270, 35461, 35462},
    {440022, 30011, 15, 44247, 44249},  {440023, 30012, 20, 44248, 44250},
};

// An amount for a text's "%d"; the sums are kept in 64 bits and shown within 32.
SFmtArg FmtShopAmount(int64_t v)
{
    return FmtInt(static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)));
}

void ShowShopBall(const std::u16string& text)
{
    ShowMsgBallText(text.c_str(), 0, -1);
}
}  // namespace

void CNUIGameshop::UnpackGoods(SGameshopGoods& entry, const SGameshopGoodsRecord& record)
{
    entry.dwItemID = record.dwItemID;
    entry.nPrice[0] = record.nPrice0;
    entry.nListPrice[0] = record.nListPrice0;
    entry.nPrice[1] = static_cast<int32_t>(record.dwWordA & 0x3FFFFFFFu);
    entry.nListPrice[1] = static_cast<int32_t>(record.dwWordB & 0x3FFFFFFFu);
    entry.dwFlags = ((record.dwWordA >> 30) & 1u) | (((record.dwWordA >> 31) & 1u) << 1) |
                    (((record.dwWordB >> 30) & 1u) << 2) | ((record.dwWordC & 1u) << 3);
}

SGameshopGoods* CNUIGameshop::FindGoods(uint32_t itemID)
{
    for (std::vector<SGameshopGoods>& page : m_Pages)
        for (SGameshopGoods& goods : page)
            if (goods.dwItemID == itemID) return &goods;
    return nullptr;
}

bool CNUIGameshop::UpdateGoods(const SGameshopGoodsRecord& record)
{
    SGameshopGoods* goods = FindGoods(record.dwItemID);
    if (!goods) return false;
    UnpackGoods(*goods, record);
    return true;
}

bool CNUIGameshop::UpdateExpansionState(const SGameshopStateRecord& record)
{
    for (SGameshopGoods& goods : m_Pages[kExpansionPage])
    {
        if (goods.dwItemID != record.dwItemID) continue;
        goods.wCounter = static_cast<uint16_t>(record.dwCounter & 0xFFFFu);
        goods.n64Time = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(record.nTimeHigh)) << 32) |
                                             record.dwTimeLow);
        return true;
    }
    return false;
}

void CNUIGameshop::SetGoodsList(int goodsCount, int stateCount, int packCount, const void* data, int length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || length < 0) length = 0;
    const size_t size = static_cast<size_t>(length);
    size_t pos = 0;
    bool stopped = false;
    for (int i = 0; i < goodsCount && !stopped; ++i)
    {
        if (size - pos < sizeof(SGameshopGoodsRecord))
        {
            stopped = true;
            break;
        }
        SGameshopGoodsRecord record;
        std::memcpy(&record, bytes + pos, sizeof record);
        UpdateGoods(record);
        pos += sizeof record;
    }
    for (int i = 0; i < stateCount && !stopped; ++i)
    {
        if (size - pos < sizeof(SGameshopStateRecord))
        {
            stopped = true;
            break;
        }
        SGameshopStateRecord record;
        std::memcpy(&record, bytes + pos, sizeof record);
        UpdateExpansionState(record);
        pos += sizeof record;
    }
    if (packCount < 0) packCount = 0;
    if (!stopped)
    {
        m_GoodsNames.Resize(packCount + 5);
        for (int i = 0; i < packCount; ++i)
        {
            if (m_GoodsNames.GetSize() <= i) m_GoodsNames.Add(u"");
            SGameshopGoods entry;
            entry.byPage = kPackPage;
            entry.nNameIndex = i;
            SGameshopGoodsRecord record;
            uint32_t header = 0;
            if (size - pos < sizeof record + sizeof header) break;
            std::memcpy(&record, bytes + pos, sizeof record);
            UnpackGoods(entry, record);
            std::memcpy(&header, bytes + pos + sizeof record, sizeof header);
            const size_t count = header & 0xFu;
            const size_t nameLength = (header >> 4) & 0x1Fu;
            const size_t body = sizeof record + sizeof header + count * 4 + nameLength * 2;
            if (size - pos < body) break;
            pos += sizeof record + sizeof header;
            std::memcpy(entry.dwPackItems, bytes + pos, count * 4);
            entry.nPackCount = static_cast<int32_t>(count);
            pos += count * 4;
            char16_t name[32] = {};
            std::memcpy(name, bytes + pos, nameLength * 2);
            pos += nameLength * 2;
            CUIEditString text;
            text = name;
            m_GoodsNames.SetAt(i, text);
            std::vector<SGameshopGoods>& packs = m_Pages[kPackPage];
            auto known = std::find_if(packs.begin(), packs.end(),
                                      [&](const SGameshopGoods& g) { return g.dwItemID == entry.dwItemID; });
            if (known != packs.end())
                *known = entry;
            else
                packs.push_back(entry);
        }
    }
    const int packs = m_Pages[kPackPage].empty() ? 0 : 1;
    ShowPageTab(kPackPage, packs);
    if (!packs && m_nCurPage == kPackPage)
    {
        SwitchTab(0);
        return;
    }
    if (m_bCreatedDlg)
    {
        if (m_nCurPage == kPackPage) m_List.ResetListItemNumb(static_cast<int>(m_Pages[kPackPage].size()), 0);
        RefreshRows();
    }
}

void CNUIGameshop::BuildTablePages()
{
    for (int p = 0; p < kExpansionPage; ++p) std::vector<SGameshopGoods>().swap(m_Pages[p]);
    const int rows = static_cast<int>(g_PropSaleSysData.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int itemID = -1, page = 0, price0 = 0, price1 = 0, goodsNumber = 0;
        g_PropSaleSysData.Get(row, 1, itemID, -1);
        if (itemID == -1) continue;
        g_PropSaleSysData.Get(row, 0, goodsNumber, 0);
        g_PropSaleSysData.Get(row, 2, page, 0);
        g_PropSaleSysData.Get(row, 3, price0, 0);
        g_PropSaleSysData.Get(row, 4, price1, 0);
        SGameshopGoods goods;
        goods.dwItemID = static_cast<uint32_t>(itemID);
        goods.nNameText = GetItemExcelDataInt(itemID, 2, -1);
        goods.nPrice[0] = goods.nListPrice[0] = price0;
        goods.nPrice[1] = goods.nListPrice[1] = price1;
        goods.byCurrency = price0 < 0 ? 1 : 0;
        goods.wGoodsNumber = static_cast<uint16_t>(goodsNumber & 0xFFFF);
        // A page column outside 1-7 (0 included) lands on the first page.
        goods.byPage = static_cast<uint8_t>(page >= 1 && page <= 7 ? page - 1 : 0);
        m_Pages[goods.byPage].push_back(goods);
    }
    for (int p = 0; p < kExpansionPage; ++p) ShowPageTab(p, m_Pages[p].empty() ? 0 : 1);
    if (m_bCreatedDlg && m_nCurPage >= 0 && m_nCurPage < kExpansionPage)
    {
        m_List.Empty();
        m_List.ResetListItemNumb(static_cast<int>(m_Pages[m_nCurPage].size()), 0);
    }
}

void CNUIGameshop::BuildExpansionPage()
{
    std::vector<SGameshopGoods>& page = m_Pages[kExpansionPage];
    page.clear();
    for (const SShopExpansionRow& row : kShopExpansionRows)
    {
        SGameshopGoods goods;
        goods.dwItemID = row.itemID;
        goods.wGoodsNumber = row.goods;
        goods.nPrice[0] = goods.nListPrice[0] = row.price;
        goods.nNameText = row.nameText;
        goods.nTipsText = row.tipsText;
        goods.byPage = kExpansionPage;
        goods.byCurrency = 0;
        page.push_back(goods);
    }
    if (m_bCreatedDlg && m_nCurPage == kExpansionPage)
    {
        m_List.Empty();
        m_List.ResetListItemNumb(static_cast<int>(page.size()), 0);
    }
}

void CNUIGameshop::SetBalance(DWORD b0, DWORD b1, DWORD b2)
{
    m_nBalance[0] = b0;
    m_nBalance[1] = b1;
    m_nBalance[2] = b2;
    if (CNUIChangeGold* gold = CNUIChangeGold::GetInstance()) gold->OnBalance(m_nBalance[2]);
    if (!m_bShown || !m_bCreatedDlg) return;
    RefreshRows();
    RefreshBalanceLabels();
}

void CNUIGameshop::RefreshBalanceLabels()
{
    if (!m_bCreatedDlg) return;
    char16_t text[32] = {};
    FormatNumberWithCommas(m_nBalance[0], text);
    GetLabel(43).SetLabelString(text);
    FormatNumberWithCommas(m_nBalance[1], text);
    GetLabel(42).SetLabelString(text);
}

void CNUIGameshop::SetDiscount(int discount, int threshold)
{
    if (discount == 0) return;
    m_nDiscount = discount;
    m_nThreshold = threshold;
    ShowDiscountBadge(discount);
    BuildTablePages();
}

const char16_t* CNUIGameshop::GetGoodsName(int index) const
{
    if (index < 0 || index >= m_GoodsNames.GetSize()) return u"";
    const char16_t* name = m_GoodsNames.GetAt(index).GetString();
    return name ? name : u"";
}

const char16_t* CNUIGameshop::EntryName(const SGameshopGoods& goods) const
{
    if (goods.byPage == kPackPage) return GetGoodsName(goods.nNameIndex);
    const char16_t* text = Quillet_GetStringW(static_cast<uint32_t>(goods.nNameText));
    return text ? text : u"";
}

int64_t CNUIGameshop::DiscountedPrice(const SGameshopGoods& goods) const
{
    const int64_t price = goods.nPrice[0];
    if (price <= m_nThreshold) return price;
    return static_cast<int64_t>(m_nDiscount) * price / 10;
}

void CNUIGameshop::ComputeTotals(int64_t& total0, int64_t& total1) const
{
    total0 = total1 = 0;
    for (const std::vector<SGameshopGoods>& page : m_Pages)
        for (const SGameshopGoods& goods : page)
        {
            if (goods.byCurrency == 0)
                total0 += goods.wQuantity * DiscountedPrice(goods);
            else if (goods.byCurrency == 1)
                total1 += static_cast<int64_t>(goods.wQuantity) * goods.nPrice[1];
        }
}

void CNUIGameshop::SendPurchases()
{
    for (int p = 0; p < kPageCount; ++p)
        for (const SGameshopGoods& goods : m_Pages[p])
        {
            if (goods.wQuantity == 0) continue;
            int64_t cost = 0;
            if (goods.byCurrency == 0 || goods.byCurrency == 1)
                cost = static_cast<int64_t>(goods.wQuantity) * goods.nPrice[goods.byCurrency];
            // The record carries the cost in 32 bits: a cost it cannot hold is not sent.
            if (cost > INT32_MAX || cost < INT32_MIN) continue;
            CBuyGoodsInfo info;
            info.nMoney = static_cast<int32_t>(cost);
            info.nGoodsID =
                p == kPackPage ? -static_cast<int32_t>(goods.dwItemID) : static_cast<int32_t>(goods.dwItemID);
            info.nCount = goods.wGoodsNumber;
            char bytes[128] = {};
            const int length = info.SaveToBuffer(bytes, sizeof bytes);
            if (length <= 0) continue;
            SYS_Message(kShopBuyRequest, goods.byPage, goods.wQuantity, goods.byCurrency, bytes,
                        static_cast<WORD>(length));
            ++m_nPurchasesAwaited;
        }
    RefreshTotals();
}

void CNUIGameshop::OnGoodsData(int result, const SGameshopGoods& goods)
{
    if (m_nPurchasesAwaited > 0) --m_nPurchasesAwaited;
    OnBuyResult(result, goods);
    if (m_bShown && m_bCreatedDlg) RefreshRows();
    RefreshTotals();
}

void CNUIGameshop::OnBuyResult(int result, const SGameshopGoods& answer)
{
    SGameshopGoods goods = answer;
    if (goods.byPage == kPackPage) goods.dwItemID = static_cast<uint32_t>(-static_cast<int64_t>(goods.dwItemID));
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (result == 0)
    {
        const uint32_t id = goods.dwItemID;
        const uint32_t bags[] = {440010, 440013, 440015, 440017};
        const uint32_t depots[] = {440011, 440014, 440016, 440018};
        for (int i = 0; i < 4; ++i)
        {
            if (id == bags[i] && data)
            {
                data->SetNumBagInHand(static_cast<BYTE>(2 + i));
                if (CNUIItem* bag = CNUIItem::GetInstance(); bag && bag->IsShown()) bag->RefreshPageTabs();
            }
            if (id == depots[i] && data)
            {
                data->SetNumSafeDepotBag(static_cast<BYTE>(2 + i));
                if (CDepotDlg* depot = CDepotDlg::GetInstance(); depot && depot->IsShown()) depot->RefreshPageTabs();
            }
        }
        if ((id == 440022 || id == 440023) && data)
        {
            const int panel = id == 440022 ? 0 : 1;
            data->SetTanencyPanelState(panel, 1);
            if (CNUIHCEducate* educate = CNUIHCEducate::GetInstance(); educate && educate->IsShown())
                educate->RefreshTenancySlot(panel);
        }
        if (id == 440020 || id == 440021) return;
    }
    SGameshopGoods* entry = nullptr;
    if (goods.byPage < kPageCount && goods.wGoodsNumber < m_Pages[goods.byPage].size() &&
        m_Pages[goods.byPage][goods.wGoodsNumber].dwItemID == goods.dwItemID)
        entry = &m_Pages[goods.byPage][goods.wGoodsNumber];
    else
        entry = FindGoods(goods.dwItemID);
    if (!entry) return;
    entry->wQuantity = 0;
    const int64_t total = static_cast<int64_t>(goods.wQuantity) * goods.nPrice[0];
    const char16_t* name = EntryName(*entry);
    if (result != 0)
    {
        ShowShopBall(FormatCheckedW(Quillet_GetStringW(34863), {FmtText(name)}));
        return;
    }
    std::u16string cost;
    if (entry->byCurrency == 0 || entry->byCurrency == 1)
    {
        if (entry->byCurrency == 0) SYS_Message(kShopMoneyRequest, kShopNone, kShopNone, kShopNone, nullptr, 0);
        cost = FormatCheckedW(Quillet_GetStringW(kShopCurrencyText[entry->byCurrency]), {FmtShopAmount(total)});
        m_nBalance[entry->byCurrency] -= total;
    }
    ShowShopBall(FormatCheckedW(Quillet_GetStringW(34865),
                                {FmtInt(goods.wQuantity), FmtText(name), FmtShopAmount(total), FmtText(cost.c_str())}));
}

void CNUIGameshop::ShowConfirm()
{
    CNUIListConfirm* confirm = CNUIListConfirm::GetInstance();
    if (!confirm) return;
    // The list's parts stand apart by empty lines: the separator text alone reads as a stray colon.
    confirm->AddLine(Quillet_GetStringW(35255));
    confirm->AddLine(u"");
    confirm->AddLine(Quillet_GetStringW(35323));
    int64_t sum0 = 0, sum1 = 0;
    for (int p = 0; p < kPageCount; ++p)
        for (const SGameshopGoods& goods : m_Pages[p])
        {
            if (goods.wQuantity == 0) continue;
            char16_t name[256] = {};
            const char16_t* source = EntryName(goods);
            for (int i = 0; i < 255 && source[i]; ++i) name[i] = source[i];
            SetStringLengthW(name, 16);
            std::u16string price;
            if (goods.byCurrency == 0)
            {
                const int64_t unit = DiscountedPrice(goods);
                price = FormatCheckedW(CaptionText(kShopCaptionUnitPrice, u"单价: %6d点数"), {FmtShopAmount(unit)});
                sum0 += unit * goods.wQuantity;
            }
            else if (goods.byCurrency == 1)
            {
                price = FormatCheckedW(Quillet_GetStringW(34700), {FmtInt(goods.nPrice[1])});
                sum1 += static_cast<int64_t>(goods.nPrice[1]) * goods.wQuantity;
            }
            const std::u16string count = FormatCheckedW(Quillet_GetStringW(35228), {FmtInt(goods.wQuantity)});
            const std::u16string line =
                std::u16string(name) + u"  " + price.substr(0, 255) + u"  " + count.substr(0, 255);
            confirm->AddLine(line.c_str());
        }
    confirm->AddLine(u"");
    confirm->AddLine(FormatCheckedW(Quillet_GetStringW(35230), {FmtShopAmount(sum0)}).c_str());
    confirm->AddLine(FormatCheckedW(Quillet_GetStringW(35231), {FmtShopAmount(sum1)}).c_str());
    confirm->ShowWindow(1);
}

void RequestOpenGameShop()
{
    SYS_Message(kShopMoneyRequest, kShopNone, kShopNone, kShopNone, nullptr, 0);
    SYS_Message(4215, 75, 1, kShopNone, nullptr, 0);
}
