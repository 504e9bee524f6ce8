#pragma once
// CStallRestoreDlg: the small button window ("StallMinDlg") to which the seller's stall window
// is minimised; its button brings the seller's window (and the bag, if it was shown) back.

#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CStallRestoreDlg : public CUIWndDialog
{
public:
    CStallRestoreDlg();
    ~CStallRestoreDlg() override;
    // The one instance (null when none exists).
    static CStallRestoreDlg* GetInstance();

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;

    // Builds the window; 1, or 0 when the layout cannot be built.
    int InitDialog();
    int IsShown() const { return IsRender(); }
    // The button of child 0: the seller's window comes back.
    void Restore();
    int WasBagShown() const { return m_bBagWasShown; }

private:
    int m_bBagWasShown = 0;
    int m_bCreated = 0;
};
