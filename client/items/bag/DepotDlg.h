#pragma once
// CDepotDlg: the depot window ("DepotDlg"): up to five 12 x 12 pages, each an item panel of
// the player data (9, 19, 20, 21, 33), the depot money, and buttons to take money out, sort
// the page and set the storage PIN. Items move through the player data only.

#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlGrid;
class CUICtrlRadioButton;
struct SPDItem;

class CDepotDlg : public CUIWndDialog
{
public:
    static constexpr int kPageCount = 5;
    static constexpr int kGridChild = 5;
    static constexpr int kMoneyLabel = 13;
    static constexpr int kMoneyButton = 8;
    static constexpr int kSortButton = 15;
    static constexpr int kPinButton = 16;
    static constexpr int kFirstPageButton = 18;
    static constexpr int kCells = 12;

    CDepotDlg();
    ~CDepotDlg() override;
    // The one instance (null when none exists).
    static CDepotDlg* GetInstance();

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int previous, int d) override;
    void KeyDown(DWORD key) override { CUIWndDialog::KeyDown(key); }
    void ShowWindow(int show) override;
    void ClealLogicData() override;

    // Builds the window; 1, or 0 when the layout cannot be built.
    int InitDialog();
    int IsShown() const { return IsRender(); }
    void Open();
    void RefreshPageTabs();
    void SwitchPage(int page);
    void RefreshGrid();
    void RefreshCell(int panel, int x, int y);
    void FlushItemPositions();
    // Puts an item into the first free place of the current page; 1 on success.
    int QuickStore(SPDItem* item, int sound);
    // A left click on grid cell (x, y), `modifier` when a modifier key is held.
    void OnGridCell(int x, int y, int modifier);
    // Another click on grid cell (x, y): the item there goes back to the bag.
    void OnGridOtherClick(int x, int y);

    int GetPanel() const { return m_nPanel; }
    int GetPage() const { return m_nPage; }

private:
    CUICtrlGrid* Grid();
    void DrawCell(SPDItem* item, int testTexture);
    int PageOfControl(int child) const;

    CUICtrlRadioButton* m_pPageButton[kPageCount] = {};
    int m_bSkipCellRefresh = 0;
    DWORD m_dwLastSort = 0;
    DWORD m_dwLastOtherClick = 0;
    DWORD m_dwLastGridClick = 0;
    int m_nPanel = 9;
    int m_nPage = 1;
    int m_bCreated = 0;
};
