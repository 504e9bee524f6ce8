#pragma once
// CNUIInlayDlg: the sockets of an equipment item beside its tooltip, one layout per socket
// count ("NewInlayDlg01" to "NewInlayDlg06"), each socket a picture with the inlaid item's icon
// and tooltip. While a gem is dragged the sockets are tinted by whether it fits; a click on a
// socket starts the inlay through the bag. It is the UI library's inlay window: the library
// places it beside an item tooltip and passes the item's place and socket count.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CUICtrlPic;
struct SPDItem;

class CNUIInlayDlg : public TDlgSingleton<CNUIInlayDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kLayouts = 6;
    static constexpr DWORD kFitTint = 0x404AA8A9u;
    static constexpr DWORD kRefuseTint = 0x40C90606u;

    CNUIInlayDlg() = default;
    ~CNUIInlayDlg() override;
    CNUIInlayDlg(const CNUIInlayDlg&) = delete;
    CNUIInlayDlg& operator=(const CNUIInlayDlg&) = delete;

    // Builds the six socket layouts once; 0 when one of them cannot be loaded.
    int Create();
    int IsCreated() const { return m_bCreated; }
    // The layout of a socket count 1..6; null for another count.
    CUIWndDialog* GetLayout(int sockets);
    // The picture of a slot of a layout; null when the layout has no such slot.
    CUICtrlPic* GetSlotPic(int sockets, int slot) const;

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void LogicChild(const SMOUSEINFO& m) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ShowWindow(int show) override;
    void SetWindowData(int key, uintptr_t value) override;
    void ChangWindowSize(int flag) override;

    // Redraws the sockets from the player data (once per place unless forced).
    void RefreshSockets(int panel, int x, int y, int force);
    // The tints while a gem is dragged over slot `d` of the current layout (none for six).
    void TintForSlot(int d);
    // Whether the item on the mouse may go into a slot of the item at the place.
    int CanInlayIntoSlot(int panel, int x, int y, int slot);

    int GetPanel() const { return m_nPanel; }
    int GetSockets() const { return m_nSockets; }
    int GetSlotX() const { return m_nX; }
    // What the last redraw put into a slot of the current layout (null for none) and its tint.
    const SPDItem* GetSlotItem(int slot) const { return slot >= 0 && slot < kLayouts ? m_pSlotItem[slot] : nullptr; }
    DWORD GetSlotTint(int slot) const { return slot >= 0 && slot < kLayouts ? m_dwTint[slot] : 0; }

private:
    // The item at a place (panel 61 the viewed player's equipment).
    SPDItem* ItemAt(int panel, int x, int y) const;
    // The slot under the mouse in the current layout; -1 when none.
    int HoveredSlot() const;
    void SetTint(int slot, DWORD tint);
    void ClearTints();
    void ClearSlots();

    int m_nPanel = -1;
    int m_nX = 0;
    int m_nY = 0;
    int m_nSockets = 0;
    int m_nDrawnPanel = -1;
    int m_nDrawnSockets = -1;
    int m_nDrawnX = -1;
    int m_nDrawnY = -1;
    CUIWndDialog m_Layouts[kLayouts];
    CUICtrlPic* m_pSlots[kLayouts][kLayouts] = {};
    const SPDItem* m_pSlotItem[kLayouts] = {};
    DWORD m_dwTint[kLayouts] = {};
    int m_bCreated = 0;
};
