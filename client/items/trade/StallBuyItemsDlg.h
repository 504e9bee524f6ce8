#pragma once
// CStallBuyItemsDlg: the goods of another player's stall ("StallPlayerBuyDlg"), 10 x 6 cells
// with their prices; a click on goods asks the stall input for the currency and buys the item.

#include <cstdint>
#include <vector>

#include "base/records/ItemWholeInfo.h"
#include "objects/playerdata/PDItem.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlGrid;

class CStallBuyItemsDlg : public CUIWndDialog
{
public:
    static constexpr int kGrid = 12;
    static constexpr int kLeaveButton = 39;
    static constexpr int kColumns = 10;
    static constexpr int kRows = 6;
    static constexpr unsigned kRecordMax = 6265;

    CStallBuyItemsDlg();
    ~CStallBuyItemsDlg() override;
    // The one instance (null when none exists).
    static CStallBuyItemsDlg* GetInstance();

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ClealLogicData() override;

    // Builds the window; 1, or 0 when the layout cannot be built.
    int InitDialog();
    int IsShown() const { return IsRender(); }
    void Open(int stallIndex, float time);
    void Close();
    // `count` goods records one after another in `length` bytes of `data`.
    void LoadItems(const void* data, int length, int count);
    void ShowItemAt(int x, int y);
    void RemoveItem(DWORD itemId);
    int GetItemCount() const { return static_cast<int>(m_Goods.size()); }
    SPDItem* GetItemAsPDItem(int i);
    // The cell of goods record i; 0 when there is no such record.
    int GetItemCell(int i, int& x, int& y) const;
    void SendBuySelected();
    // A left click on child `child`; grid clicks at cell (x, y).
    void OnChildClick(int child, int x, int y);

    float GetStallTime() const { return m_fStallTime; }
    int GetStallIndex() const { return m_nStallIndex; }
    int GetSelectedItemId() const { return m_nSelectedItemId; }

private:
    CUICtrlGrid* Grid();
    const SSTOCUpdateItemWholeInfo* FindRecord(DWORD itemId) const;

    SPDItem m_Item;
    SSTOCUpdateItemWholeInfo m_LoadRec;
    std::vector<SSTOCUpdateItemWholeInfo> m_Goods;
    float m_fStallTime = 0.0f;
    int m_nStallIndex = 0;
    int m_nSelectedItemId = -1;
};

// Tells the server the player leaves the stall (request 4269).
void SendStallBuyCloseMsg();
