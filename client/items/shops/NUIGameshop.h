#pragma once
// CNUIGameshop: the game shop ("GameShop_New"): nine pages of goods bought for two account
// currencies, a scrolling list of goods rows ("Gameshop_TGoods"), the totals of the chosen
// goods, the balances and the purchase requests. Pages 0-6 come from the game-shop table,
// page 7 is the built-in list of bag and depot expansions, page 8 holds the named packs the
// server sends.

#include <cstdint>
#include <vector>

#include "client/items/shops/PackItemTipsDlg.h"
#include "ui/controls/NUICtrlListBoxEx.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UIStringArray.h"

class CUICtrlGrid;
class CUICtrlRadioButton;
struct SPDItem;

// One goods line of the shop.
struct SGameshopGoods
{
    static constexpr int kMaxPackItems = 100;

    uint32_t dwItemID = 0;
    int32_t nNameText = -1;
    int32_t nTipsText = -1;
    uint16_t wGoodsNumber = 0;
    uint16_t wCounter = 0;
    uint16_t wQuantity = 0;
    uint8_t byPage = 0;
    uint8_t byCurrency = 0;
    int32_t nPrice[2] = {};
    int32_t nListPrice[2] = {};
    int32_t nPackCount = 0;
    int32_t nNameIndex = 0;
    uint32_t dwPackItems[kMaxPackItems] = {};
    int64_t n64Time = 0;
    uint32_t dwFlags = 0;
};

#pragma pack(push, 1)
// A goods update of the goods-list notice.
struct SGameshopGoodsRecord
{
    uint32_t dwItemID;
    int32_t nPrice0;
    int32_t nListPrice0;
    uint32_t dwWordA;  // bits 0-29 price 1, bit 30 flag 0, bit 31 flag 1
    uint32_t dwWordB;  // bits 0-29 list price 1, bit 30 flag 2
    uint32_t dwWordC;  // bit 0 flag 3
};
// An expansion state of the goods-list notice.
struct SGameshopStateRecord
{
    uint32_t dwItemID;
    uint32_t dwCounter;      // low 16 bits
    uint32_t dwReserved[2];  // the start time
    uint32_t dwTimeLow;      // the end time
    int32_t nTimeHigh;
    uint32_t dwState;
};
#pragma pack(pop)
static_assert(sizeof(SGameshopGoodsRecord) == 24);
static_assert(sizeof(SGameshopStateRecord) == 28);

class CNUIGameshop : public CUIWndDialog, public ctrlListBoxExEvent, public ctrlEditBoxEvent
{
public:
    static constexpr int kPageCount = 9;
    static constexpr int kExpansionPage = 7;
    static constexpr int kPackPage = 8;
    static constexpr int kGoodsList = 63;

    CNUIGameshop();
    ~CNUIGameshop() override;
    CNUIGameshop(const CNUIGameshop&) = delete;
    CNUIGameshop& operator=(const CNUIGameshop&) = delete;
    // The one instance (null when none exists).
    static CNUIGameshop* GetInstance();
    // Leaving the game: the window is built again on the next entry and the pack names go.
    static void ResetCreated();
    // Whether the loaded layout file holds the named layout.
    static bool HasLayout(const char* name);

    // Builds the window once; 1 (also when already built), 0 when the layout cannot be built.
    int Create();
    int IsCreated() const { return m_bCreatedDlg; }
    int IsShown() const { return m_bShown; }

    // Window operations.
    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    void KeyDown(DWORD key) override { CUIWndDialog::KeyDown(key); }
    // Goods-list events.
    void UpdataListBox(DWORD list, CUIWndDialog* row, int index) override;
    void ClearListItem(DWORD list, CUIWndDialog* row) override;
    void Click_Ex(DWORD dialog, int control, DWORD button) override;
    void MouseOn_Ex(DWORD dialog, int control) override;
    // A quantity typed into a row.
    void ChangeData() override;

    // Goods data.
    static void UnpackGoods(SGameshopGoods& entry, const SGameshopGoodsRecord& record);
    bool UpdateGoods(const SGameshopGoodsRecord& record);
    bool UpdateExpansionState(const SGameshopStateRecord& record);
    void SetGoodsList(int goodsCount, int stateCount, int packCount, const void* data, int length);
    void BuildTablePages();
    void BuildExpansionPage();
    // The balances are the account's unsigned 32-bit values, shown whole as the bag shows them.
    void SetBalance(DWORD b0, DWORD b1, DWORD b2);
    // The shop discount (tenths) and the price it starts above; a discount of 0 is ignored.
    void SetDiscount(int discount, int threshold);
    void ClearGoodsNames() { m_GoodsNames.Empty(); }
    int64_t DiscountedPrice(const SGameshopGoods& goods) const;
    void ComputeTotals(int64_t& total0, int64_t& total1) const;
    void SendPurchases();
    // Whether a purchase sent waits for its answer (notice 13705).
    int IsPurchaseAwaited() const { return m_nPurchasesAwaited > 0; }
    void OnGoodsData(int result, const SGameshopGoods& goods);
    void OnBuyResult(int result, const SGameshopGoods& goods);
    // Fills and shows the purchase confirmation.
    void ShowConfirm();

    // Window steps.
    void SwitchTab(int page);
    // Shows or hides a page's tab in its group: a shown tab can be clicked, and the shown tabs
    // stand side by side.
    void ShowPageTab(int page, int show);
    void FillRow(CUIWndDialog* row, int index);
    void InitRowDialog(CUIWndDialog* row);
    void OnRowControl(int index, int control);
    void ClampTypedQuantities();
    void RefreshTotals();
    // Labels 43 and 42: balances 0 and 1 with their thousands marked, as in the bag.
    void RefreshBalanceLabels();
    void RefreshRows() { m_List.RefreshShowDialog(); }
    bool IsExpansionBuyable(int index) const;
    void ShowDiscountBadge(int discount);
    static void ShowItemInGrid(CUICtrlGrid* grid, SPDItem* item, int x, int y);
    static void ShowRowItem(CUICtrlGrid* grid, SPDItem* item);
    static int GetShownItemCount(const SPDItem* item);

    const std::vector<SGameshopGoods>& GetPage(int page) const { return m_Pages[page]; }
    std::vector<SGameshopGoods>& GetPage(int page) { return m_Pages[page]; }
    const char16_t* GetGoodsName(int index) const;
    int GetGoodsNameCount() const { return m_GoodsNames.GetSize(); }
    int64_t GetBalance(int i) const { return m_nBalance[i]; }
    int GetDiscount() const { return m_nDiscount; }
    int GetThreshold() const { return m_nThreshold; }
    int GetCurPage() const { return m_nCurPage; }
    CNUICtrlListBoxEx& GetList() { return m_List; }
    CPackItemTipsDlg& GetTips() { return m_Tips; }
    CUICtrlRadioButton* GetTab(int page) const { return page >= 0 && page < kPageCount ? m_pTabs[page] : nullptr; }

private:
    SGameshopGoods* FindGoods(uint32_t itemID);
    int RowIndexOf(DWORD dialog) const;
    const char16_t* EntryName(const SGameshopGoods& goods) const;
    void ResetEntries();
    bool ChangeGoldShown() const;

    std::vector<SGameshopGoods> m_Pages[kPageCount];
    CUIStringArray m_GoodsNames;
    int64_t m_nBalance[3] = {};
    int m_nPurchasesAwaited = 0;
    int m_nDiscount = 10;
    int m_nThreshold = 0;
    int m_nCurPage = 0;
    int m_bShown = 0;
    int m_nFirstRow[kPageCount] = {};
    CUICtrlRadioButton* m_pTabs[kPageCount] = {};
    LONG m_nTabPos[kPageCount][2] = {};
    std::vector<CUIWndDialog*> m_InitedRows;
    CNUICtrlListBoxEx m_List;
    CPackItemTipsDlg m_Tips;
    int m_bCreatedDlg = 0;
};

// The quick bar's shop button: asks the server for the balances and to open the shop.
void RequestOpenGameShop();
