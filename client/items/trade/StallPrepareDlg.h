#pragma once
// CStallPrepareDlg: the seller's stall window ("StallPrepareDlg"). In setup the player lays
// items from the bag into the 10 x 6 stall grid (item panel 10), prices each, names the stall
// and writes an advertisement, then starts selling; while selling the window shows the stall's
// state. The restore button window lives inside it.

#include <cstdint>
#include <list>
#include <string>

#include "client/items/trade/StallRestoreDlg.h"
#include "system/command/GameCommand.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlGrid;
struct SPDItem;

// What both stall windows do every frame before they are drawn: cancel a running trade and
// hide or close the windows that may not stay open beside a stall.
void RenderStallGuards();

class CStallPrepareDlg : public CUIWndDialog
{
public:
    static constexpr int kGrid = 1;
    static constexpr int kAdvertEdit = 29;
    static constexpr int kNameEdit = 33;
    static constexpr int kTimeLabel = 36;
    static constexpr int kModeLabel = 40;
    static constexpr int kCloseButton = 41;
    static constexpr int kSellButton = 42;
    static constexpr int kMinimiseButton = 44;
    static constexpr int kColumns = 10;
    static constexpr int kRows = 6;
    // Entries one message can carry (12 bytes each within the 474-byte body).
    static constexpr int kMaxSentEntries = 39;

    struct SPriceEntry
    {
        int32_t itemId;
        int32_t money;
        int32_t points;
    };

    CStallPrepareDlg();
    ~CStallPrepareDlg() override;
    // The one instance (null when none exists).
    static CStallPrepareDlg* GetInstance();

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ClealLogicData() override;

    // Builds the window and its restore window; 1, or 0 when the layout cannot be built.
    int InitDialog();
    int IsShown() const { return IsRender(); }
    CStallRestoreDlg* GetStallRestoreDlg() { return &m_RestoreDlg; }

    void Open(float time, DWORD value);
    void Close();
    void SetState(float time) { m_fStallTime = time; }
    void SetNumberText(int n);
    void SetCountCaption();
    void OnStallOpened();
    void OnStallClosed();
    void RefreshMode();
    void ClearItems();
    void RefreshCell(int x, int y);
    int AddItemPrice(DWORD itemId, int price);
    int RemoveItemPrice(DWORD itemId);
    int GetItemPrice(DWORD itemId) const;
    void ApplyInputPrice();
    void SetLastPrices(int money, int points);
    void TakeBackPendingItem();
    void RequestOpenStall(const SDefaultCommand& cmd);
    void ExecuteStallCommand();
    void SendStallCloseMsg();
    void StartSelling();
    // A left click on child `child`; grid clicks at cell (x, y).
    void OnChildClick(int child, int x, int y);

    float GetStallTime() const { return m_fStallTime; }
    int GetStallNumber() const { return m_nStallNumber; }
    int IsEditing() const { return m_bEditing; }
    int GetLastPrice() const { return m_nLastPrice; }
    const SPDItem* GetPendingItem() const { return m_pPendingItem; }
    const std::list<SPriceEntry>& GetPriceList() const { return m_PriceList; }
    const SDefaultCommand& GetStallCmd() const { return m_StallCmd; }

private:
    CUICtrlGrid* Grid();
    void SetChildText(int child, const char16_t* text);
    void OnGridCell(int x, int y);

    float m_fStallTime = 0.0f;
    std::list<SPriceEntry> m_PriceList;
    SPDItem* m_pPendingItem = nullptr;
    int m_nLastPrice = 0;
    SDefaultCommand m_StallCmd;
    int m_bEditing = 0;
    int m_nStallNumber = 0;
    std::u16string m_strBrief;
    CStallRestoreDlg m_RestoreDlg;
};

// Asks the server to go back to setup (request 4267).
void SendStallEditMsg();
