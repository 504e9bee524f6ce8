#pragma once
// CNpcTradeDlg: the shop of an NPC ("NpcTradeDlg"): pages of goods in a scrolling grid, up to
// five page buttons, and the item-action modes in which a click on a bag item sells or
// repairs it. The blacksmith's shop builds on it.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "client/items/shops/NpcItemGridCtrl.h"
#include "client/items/shops/ShopPage.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UIWndDialog.h"

struct SPDItem;

class CNpcTradeDlg : public TDlgSingleton<CNpcTradeDlg, CUIWndDialog, EDlgInstance::Latest>, public ctrlMessageBoxEvent
{
public:
    static constexpr int kMaxPages = 5;

    CNpcTradeDlg();
    ~CNpcTradeDlg() override;

    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override { CUIWndDialog::KeyDown(key); }
    void KeyDown(int a, int b, int c, int d) override;
    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override;

    // Builds the window once from its layout; the created result (0 on failure).
    virtual int InitDialog();
    void LeaveItemActionMode() { ResetItemActionMode(0); }
    // Leaves the sell or special-repair mode; 1 when a mode was left.
    virtual int ResetItemActionMode(int flags);

    // Opens the shop: `data` holds the shop id, the caption text id and one text id per page;
    // 0 on refusal (more than 5 pages, data too short, no goods).
    int OpenWithGoods(const uint8_t* data, int length, int pageCount);
    void CloseTrade();
    void ShowPage(int index);
    void RefreshCurrentPage();
    // Request 4275: the end of trading.
    void EndTrading();

    int IsShown() const { return IsRender(); }
    int IsItemActionMode1() const { return IsRender() && m_nItemActionMode == 1; }
    int IsItemActionMode2() const { return IsRender() && m_nItemActionMode == 2; }
    int IsItemActionMode3() const { return IsRender() && m_nItemActionMode == 3; }
    int GetItemActionMode() const { return m_nItemActionMode; }
    void SetItemActionMode(int mode) { m_nItemActionMode = mode; }

    void SellItem(int panel, SPDItem* item, int confirmed);
    void RepairItem(int panel, SPDItem* item, int all);
    void SpecialRepairItem(SPDItem* item);
    // Sends the pending sale.
    void SendSell();

    int IsCreated() const { return m_nCreated; }
    uint32_t GetShopID() const { return m_dwShopID; }
    const SShopInfo& GetShop() const { return m_Shop; }
    CNpcItemGridCtrl& GetGrid() { return m_Grid; }
    CUICtrlMessageBox& GetMessageBox() { return m_MsgBox; }
    int GetPendingPanel() const { return m_nSellPanel; }
    int GetPendingKVID() const { return m_nSellKVID; }
    int GetPageButton(int i) const { return m_nPageButton[i]; }

protected:
    // For the windows built on this one: they are not the plain shop window.
    struct SDerived
    {
    };
    explicit CNpcTradeDlg(SDerived);

    // The creation steps both shops share, from their layout and position.
    int CreateShop(const char* layout, int x, int y, int gridNumber, int scrollBar);
    // The page button index of a child (-1 for none).
    int PageOfButton(int child) const;
    void SetCheck(int number, int on);
    static int ShopHolding();

    int m_nCreated = 0;
    SShopInfo m_Shop;
    CNpcItemGridCtrl m_Grid;
    CUICtrlMessageBox m_MsgBox;
    int m_nSellPanel = 1;
    int m_nSellKVID = -1;
    int m_nPageButton[kMaxPages] = {20, 21, 22, 23, 24};
    int m_nSellCheck = 30;
    int m_nCheck29 = 29;
    int m_nSpecialCheck = 28;
    int m_nButton31 = 31;
    int m_bBlacksmith = 0;
    uint32_t m_dwShopID = 0;
    int m_nItemActionMode = -1;
    int m_nGridNumber = 15;
    int m_nOpenX = 40;  // where the window opens
    int m_nOpenY = 100;
    int m_bSellAsked = 0;       // the message box asks about a sale
    int m_bRepairAllAsked = 0;  // or, in the blacksmith's shop, about repairing everything
};

// The message box of a shop result code (notice 13129); other codes show nothing.
void ShowNpcTradeErrorBox(int code);
// The text id of a shop result code; 0 for other codes.
uint32_t NpcTradeErrorText(int code);
