#pragma once
// CNpcItemGridCtrl: the goods grid of an NPC shop: 12 columns of one goods page, scrolled;
// a click buys the goods under it (after the number input or a question), or sells the item
// held on the mouse.

#include <cstdint>

#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlMessageBox.h"

class CUICtrlScrollBar;
class CNpcTradeDlg;
struct SShopPage;

class CNpcItemGridCtrl : public CUICtrlGrid, public ctrlMessageBoxEvent
{
public:
    CNpcItemGridCtrl() = default;
    ~CNpcItemGridCtrl() override;

    void Click(DWORD button, LONG x, LONG y) override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override;

    // Takes the scroll bar (may be null), sizes the grid and its message box; 1.
    int InitGrid(CUICtrlScrollBar* bar);
    // Shows a page (null empties the grid) as page `index`.
    void SetPage(SShopPage* page, int index);
    // Buys the selected goods in `quantity`; asks first unless confirmed or cheap.
    void AskBuy(int quantity, int confirmed);
    void BuyGoods();
    // The number input's OK: AskBuy with the value entered.
    void OnNumInputOK();

    void SetOwner(CNpcTradeDlg* owner) { m_pOwner = owner; }
    SShopPage* GetPage() const { return m_pPage; }
    int GetPageIndex() const { return m_nPageIndex; }
    void SetPageIndex(int index) { m_nPageIndex = index; }
    int GetSelected() const { return m_nSelected; }
    void Select(int goods) { m_nSelected = goods; }
    int GetQuantity() const { return m_nQuantity; }
    CUICtrlMessageBox& GetMessageBox() { return m_MsgBox; }
    // The goods index of the cell (column, row) of the page; -1 when free.
    int GoodsAt(int column, int row) const;
    // Rebuilds the tooltip of the goods in cell (column, row).
    void RefreshTooltip(int column, int row);

private:
    void DrawPage();
    // The question before a purchase of `quantity` goods; `unitLine` keeps the single-goods
    // wording of the left click.
    void AskQuestion(int quantity, bool unitLine);

    int m_nSelected = -1;
    int m_nQuantity = 0;
    SShopPage* m_pPage = nullptr;
    int m_nPageIndex = -1;
    CUICtrlMessageBox m_MsgBox;
    CUICtrlScrollBar* m_pBar = nullptr;
    CNpcTradeDlg* m_pOwner = nullptr;
};
