#include "client/items/shops/NpcItemGridCtrl.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/log/ErrorReport.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/items/TradeCaptionTexts.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/shops/ShopPage.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/notices/RebuyCoolDownTable.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysMessage.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
constexpr int kGoodsGridColumns = 12;
constexpr int kGoodsGridRows = 64;
constexpr int kGoodsVisibleRows = 12;
constexpr WORD kGoodsBuyRequest = 4276;
constexpr DWORD kGoodsBuySound = 621;
constexpr DWORD kPointsMission = 14000;

const char16_t* GoodsText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

void GoodsBall(const char16_t* text)
{
    ShowMsgBallText(text, 0, -1);
}

std::u16string GoodsNumber(int64_t value)
{
    std::u16string out;
    for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
    return out;
}

// The plain shop window: the re-buy lookups and the sell-mode test use its values, also for
// the blacksmith's goods.
CNpcTradeDlg* PlainShop()
{
    return CNpcTradeDlg::GetInstance();
}
}  // namespace

CNpcItemGridCtrl::~CNpcItemGridCtrl()
{
    m_pPage = nullptr;
}

int CNpcItemGridCtrl::InitGrid(CUICtrlScrollBar* bar)
{
    m_pBar = bar;
    if (bar) AttachScrollBar(bar);
    SetGridSize(kGoodsGridColumns, kGoodsVisibleRows);
    SetGridTotal(kGoodsGridColumns, kGoodsGridRows);
    if (bar) bar->SetRange(0, kGoodsGridRows - kGoodsVisibleRows);
    m_MsgBox.InitMessageBox();
    m_MsgBox.AttachMessageBoxEvent(this);
    m_MsgBox.SetDialogModel(1);
    m_pPage = nullptr;
    return 1;
}

int CNpcItemGridCtrl::GoodsAt(int column, int row) const
{
    if (!m_pPage) return -1;
    const uint32_t cell = m_pPage->CellAt(column, row);
    return cell == 0xFFFFFFFFu ? -1 : static_cast<int>(cell);
}

void CNpcItemGridCtrl::RefreshTooltip(int column, int row)
{
    const int index = GoodsAt(column, row);
    SShopGoods* goods = m_pPage && index >= 0 ? m_pPage->GetGoods(index) : nullptr;
    if (!goods) return;
    UI_ITEM_TOOTIPS_DESC desc;
    goods->BuildGoodsTooltip(&desc, 0, 0);
    SetItemTootips(goods->x, goods->y, desc);
}

void CNpcItemGridCtrl::SetPage(SShopPage* page, int index)
{
    DelAll();
    m_pPage = page;
    m_nPageIndex = index;
    DrawPage();
}

void CNpcItemGridCtrl::DrawPage()
{
    if (!m_pPage) return;
    SetGridTotal(kGoodsGridColumns, m_pPage->nUsedRows);
    if (m_pBar) m_pBar->SetRange(0, std::max(m_pPage->nUsedRows - kGoodsVisibleRows, 0));
    for (SShopGoods& goods : m_pPage->goods)
    {
        if (goods.x < 0 || goods.y < 0) continue;
        DWORD texture = 0;
        float u = 0, v = 0, w = 0, h = 0;
        if (!GetGoodsIconTexture(goods, texture, u, v, w, h))
        {
            OutputWarning(0x50010000u, __FILE__, __LINE__, "NPC所卖道具中，ExcelID = %u的道具找不到图标",
                          goods.dwItemID);
            continue;
        }
        const auto id = static_cast<int32_t>(goods.dwItemID);
        SetItem(texture, 0, static_cast<int>(u), static_cast<int>(v), static_cast<int>(w), static_cast<int>(h),
                goods.dwItemID, goods.x, goods.y, 0, 0);
        const SItemShape* shape = GetItemIdShape(id);
        SetItemGfxType(goods.x, goods.y, shape ? static_cast<int>(shape->GetBackIconID()) : 0);
        UI_ITEM_TOOTIPS_DESC desc;
        goods.BuildGoodsTooltip(&desc, 0, 0);
        SetItemTootips(goods.x, goods.y, desc);
        if (goods.dwStack > 1 && goods.nUIType != 7) SetItemNumb(goods.x, goods.y, static_cast<int>(goods.dwStack));
        const int gems = GetItemExcelDataInt(id, 16, 0);
        SetInlayGamNumb(goods.x, goods.y, gems < 0 ? 0 : gems);
    }
}

void CNpcItemGridCtrl::Click(DWORD button, LONG x, LONG y)
{
    CNpcTradeDlg* shop = PlainShop();
    if (m_pOwner && m_pOwner->GetItemActionMode() == 1) return;
    int column = static_cast<int>(x), row = static_cast<int>(y);
    WindowToGrid(column, row);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (button == 1)
    {
        SPDItem* held = data ? data->GetPDItem(0, 0, 0) : nullptr;
        if (held && held->GetExcelID() != 0xFFFFFFFFu)
        {
            const int from = data->GetMouseItemOldPos().nPanel;
            for (int panel : {1, 16, 17, 18, 2, 12, 32})
                if (panel == from && m_pOwner)
                {
                    m_pOwner->SellItem(0, held, 1);
                    break;
                }
            return;
        }
        if (held) return;
        m_nSelected = GoodsAt(column, row);
        SShopGoods* goods = m_pPage ? m_pPage->GetGoods(m_nSelected) : nullptr;
        if (!goods)
        {
            m_nSelected = -1;
            return;
        }
        const uint32_t key = shop ? shop->GetShopID() : 0;
        if (const SRebuyCoolDownEntry* entry = GetRebuyCoolDownTable().Find(key, goods->dwItemID))
        {
            if (entry->GetCount() == 0) GoodsBall(CaptionText(kCaptionOutOfStock, u"该物品目前缺货！"));
            const int64_t passed = static_cast<int64_t>(GetGameTime() - entry->fTime);
            const int64_t remaining = static_cast<int64_t>(entry->dwCoolDown) - passed;
            if (remaining >= 1)
            {
                std::u16string text;
                if (remaining / 3600.0 >= 1)
                    text = FormatCheckedW(CaptionText(kCaptionBuyAfterHours, u"请在%.1f小时后再购买此物品！"),
                                          {FmtReal(remaining / 3600.0)});
                else if (remaining / 60 >= 1)
                    text = FormatCheckedW(CaptionText(kCaptionBuyAfterMinutes, u"请在%d分钟后再购买此物品！"),
                                          {FmtInt(static_cast<int32_t>(remaining / 60))});
                else
                    text = FormatCheckedW(CaptionText(kCaptionBuyAfterSeconds, u"请在%d秒后再购买此物品！"),
                                          {FmtInt(static_cast<int32_t>(remaining))});
                GoodsBall(text.c_str());
            }
            return;
        }
        if (goods->nUIType >= 1 && goods->nUIType <= 3)
        {
            if (CInputNumDlg* input = CInputNumDlg::GetInstance())
            {
                int most = data ? data->CanPutItemNum(goods->dwItemID) : 0;
                // No more than the money (or the points) held buys; at least one, whose buy says what is short.
                const int points = GetGoodsPointsPrice(*goods), price = GetGoodsPrice(*goods);
                const int64_t held = !data    ? 0
                                     : points ? std::max(data->GetMissionValueByID(kPointsMission), 0)
                                              : static_cast<int64_t>(data->GetMoney());
                const int64_t each = points ? points : price;
                if (each > 0) most = static_cast<int>(std::min<int64_t>(most, std::max<int64_t>(held / each, 1)));
                input->Open(GoodsText(1822), 1, 1, most, 0);
                input->SetOKHandler(this, &CNpcItemGridCtrl::OnNumInputOK);
            }
            return;
        }
        m_nQuantity = 1;
        if (shop && shop->IsItemActionMode2())
        {
            BuyGoods();
            return;
        }
        AskQuestion(1, true);
        CancelSelect();
        return;
    }
    if (shop && shop->IsItemActionMode2()) return;
    m_nSelected = GoodsAt(column, row);
    AskBuy(1, 0);
}

void CNpcItemGridCtrl::OnNumInputOK()
{
    CInputNumDlg* input = CInputNumDlg::GetInstance();
    AskBuy(input ? static_cast<int>(input->GetValue()) : 0, 1);
}

void CNpcItemGridCtrl::AskQuestion(int quantity, bool unitLine)
{
    SShopGoods* goods = m_pPage ? m_pPage->GetGoods(m_nSelected) : nullptr;
    if (!goods) return;
    const int points = GetGoodsPointsPrice(*goods);
    const int price = GetGoodsPrice(*goods);
    std::u16string text = GoodsText(26807);
    text += u"\r\n";
    text += GoodsText(18552);
    const char16_t* name = GetItemNameText(static_cast<int32_t>(goods->dwItemID));
    text += name ? name : u"";
    text += u"\r\n";
    text += GoodsText(18765);
    text += GoodsNumber(quantity);
    text += u"\r\n";
    if (unitLine)
    {
        if (points)
            text += CaptionText(kCaptionPointsPrice, u"积分:") + GoodsNumber(points) +
                    CaptionText(kCaptionPointsUnit, u"积分");
        else
            text += GoodsText(18764) + GoodsNumber(price) + GoodsText(2206);
    }
    else
    {
        if (points)
            text += CaptionText(kCaptionPointsTotal, u"总积分:") +
                    GoodsNumber(static_cast<int64_t>(points) * quantity) + CaptionText(kCaptionPointsUnit, u"积分");
        else
            text += GoodsText(18769) + GoodsNumber(static_cast<int64_t>(price) * quantity) + GoodsText(2206);
    }
    m_MsgBox.MessageBoxA(nullptr, text.c_str(), u"", 0);
}

void CNpcItemGridCtrl::AskBuy(int quantity, int confirmed)
{
    m_nQuantity = quantity;
    SShopGoods* goods = m_pPage ? m_pPage->GetGoods(m_nSelected) : nullptr;
    if (!goods || quantity < 1) return;
    if (!confirmed && GetItemSonLevelByFlag(goods->dwEffectMask) <= 1 &&
        KVD_GetItemDmSet(static_cast<int>(goods->dwItemID)) <= 100.0f)
    {
        BuyGoods();
        return;
    }
    AskQuestion(quantity, false);
}

void CNpcItemGridCtrl::OnMessageBoxOK(CUICtrlMessageBox*)
{
    BuyGoods();
}

void CNpcItemGridCtrl::OnMessageBoxCancel(CUICtrlMessageBox*)
{
    m_nSelected = -1;
}

void CNpcItemGridCtrl::BuyGoods()
{
    SShopGoods* goods = m_pPage ? m_pPage->GetGoods(m_nSelected) : nullptr;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!goods || m_nQuantity <= 0 || !data || !GetLocalPlayer()) return;
    const int points = GetGoodsPointsPrice(*goods);
    WORD kind;
    if (points)
    {
        int have = data->GetMissionValueByID(kPointsMission);
        if (have < 0) have = 0;
        if (points > have || have < 1)
        {
            GoodsBall(CaptionText(kCaptionNoMerit, u"军公值不足!!!"));
            return;
        }
        kind = 3;
    }
    else
    {
        // Price and sums in 64 bits: a large quantity cannot wrap below the limits.
        const int64_t total = static_cast<int64_t>(GetGoodsPrice(*goods)) * m_nQuantity;
        if (total > static_cast<int64_t>(gFormulaParaSet.MaxMoneyInTrade))
        {
            GoodsBall(Quillet_GetStringW(26806));
            return;
        }
        if (total > static_cast<int64_t>(data->GetMoney()))
        {
            GoodsBall(Quillet_GetStringW(5054));
            return;
        }
        kind = 2;
    }
    if (!CanPickUpItem(goods->dwItemID, static_cast<uint32_t>(goods->nWidth), static_cast<uint32_t>(goods->nHeight)))
    {
        GoodsBall(Quillet_GetStringW(1821));
        return;
    }
    data->SendUpdatePDItemPosMsgToServer();
    PlaySoundInUI(kGoodsBuySound, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    const uint32_t body[2] = {goods->dwItemID, static_cast<uint32_t>(goods->nRow)};
    SYS_Message(kGoodsBuyRequest, kind, static_cast<WORD>(m_nPageIndex), static_cast<WORD>(m_nQuantity), body,
                sizeof body);
    m_nSelected = -1;
    m_nQuantity = 0;
}
