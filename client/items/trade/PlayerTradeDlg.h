#pragma once
// CPlayerTradeDlg: the trade window between two players ("PlayerTradeDlg"): each side's 6 x 6
// offer grid, money and money points; both sides lock, then both confirm, and the server
// carries out the exchange. The own offer lies in item panel 11 of the player data.
//
// The item-cell drawing that the trade, stall and depot grids share is declared here too.

#include <cstdint>

#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlButton;
class CUICtrlGrid;
struct SPDItem;

// Steps 1 to 5 of the item-cell rule: the cell is emptied, then given the item's icon by its
// shape (item table column 19), its id and type, and its back icon. 0 when it stays empty.
int DrawItemCellIcon(CUICtrlGrid& grid, SPDItem* item, int x, int y);
// Step 7: the count (type 7 shows count - 1, others their count above 1).
void SetItemCellCount(CUICtrlGrid& grid, int type, int count, int x, int y);
// The inlaid gems held in the item's six slots: picture and tooltip as gem i of the cell.
void SetItemCellGems(CUICtrlGrid& grid, SPDItem* item, int x, int y);
// The gem picture and tooltip of one gem as gem `slot` of the cell.
void SetItemCellGem(CUICtrlGrid& grid, SPDItem* gem, int checkIndex, int x, int y, int slot);
// The whole rule for an item of the local player's data, tooltip (item, 0, 0).
void DrawItemCell(CUICtrlGrid& grid, SPDItem* item, int x, int y);

class CPlayerTradeDlg : public CUIWndDialog
{
public:
    static constexpr int kMyGrid = 4;
    static constexpr int kPartnerGrid = 5;
    static constexpr int kMoneyButton = 44;
    static constexpr int kMyMoneyLabel = 45;
    static constexpr int kConfirmButton = 46;
    static constexpr int kPartnerMoneyLabel = 48;
    static constexpr int kPartnerConfirmButton = 49;
    static constexpr int kMyGoldLabel = 60;
    static constexpr int kPartnerGoldLabel = 64;
    static constexpr int kGoldButton = 66;
    static constexpr int kLockButton = 67;
    static constexpr int kPartnerLockButton = 68;
    static constexpr int kCells = 6;
    static constexpr DWORD kWarningColour = 0x80FF0000u;

    CPlayerTradeDlg();
    ~CPlayerTradeDlg() override;
    // The one instance (null when none exists).
    static CPlayerTradeDlg* GetInstance();

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ClealLogicData() override;

    // Builds the window; 1, or 0 when the layout cannot be built.
    int InitDialog();
    int IsShown() const { return IsRender(); }
    void BeginTrade(int crid);
    void EndTrade();
    void RefreshCell(int x, int y);
    void Refresh();
    void ResetConfirm();
    void LockConfirmButton();
    void UpdateButtons();
    void OnTradeCancelled();
    void OnTradeResult(int code);
    // A partner item: its whole-state record in `length` bytes of `data`.
    void OnPartnerItemAdded(int x, int y, const void* data, int length);
    void OnPartnerItemRemoved(DWORD itemId);
    void OnPartnerMoneyChanged(int amount);
    void OnPartnerGoldChanged(int amount);
    void SetMyMoney(int amount);
    void SetMyGold(int amount);
    void OnMoneyInput();
    void OnGoldInput();
    int PutItemToTrade(SPDItem* item, int x, int y, int sound);
    // Offers a bag item in the first free place of the own grid; 1 on success.
    int QuickAddItem(SPDItem* item, int sound);
    // A child click of the left button (1) or another kind; grid clicks at cell (x, y).
    void OnChildClick(int child, DWORD button, int x, int y);

    int IsMyLocked() const { return m_bMyLocked; }
    int IsMyConfirmed() const { return m_bMyConfirmed; }
    int IsPartnerLocked() const { return m_bPartnerLocked; }
    int IsWarning() const { return m_bWarning; }
    int GetMyMoney() const { return m_nMyMoney; }
    int GetMyGold() const { return m_nMyGold; }
    int GetPartnerMoney() const { return m_nPartnerMoney; }
    int GetPartnerGold() const { return m_nPartnerGold; }

private:
    CUICtrlButton* Button(int child);
    CUICtrlGrid* Grid(int child);
    void SetLabelText(int child, const char16_t* text);
    void ShowConfirmButtons();
    void OnGridClick(DWORD button, int x, int y);
    SPDItem* OwnItemAt(int x, int y);
    int HeldIconSize(int& width, int& height) const;

    int m_bMyConfirmed = 0;
    int m_bMyLocked = 0;
    int m_bPartnerLocked = 0;
    int m_bWarning = 0;
    DWORD m_dwWarningStart = 0;
    int m_nPartnerMoney = 0;
    int m_nPartnerGold = 0;
    int m_nMyMoney = 0;
    int m_nMyGold = 0;
};

// Cancels the running trade (request 4235, code 8).
void SendTradeCancelMsg();
// The message ball of a trade-application answer.
void ShowTradeNoticeText(int kind);
