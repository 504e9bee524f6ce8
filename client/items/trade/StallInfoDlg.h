#pragma once
// CStallInfoDlg: the list of the current scene's stalls ("StallInfoDlg"), ten rows at a time
// with a scroll bar; the selected stall is highlighted on the radar.

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CStallInfoDlg : public CUIWndDialog, public ctrlScrollBarEvent
{
public:
    static constexpr int kScrollBar = 70;
    static constexpr int kRowCount = 10;
    static constexpr int kFirstRowLabel = 74;

    CStallInfoDlg();
    ~CStallInfoDlg() override;
    // The one instance (null when none exists).
    static CStallInfoDlg* GetInstance();

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Click(DWORD button, LONG x, LONG y) override;
    void ChanageScrollBar() override;

    // Builds the window; 1, or 0 when the layout cannot be built.
    int InitDialog();
    int IsShown() const { return IsRender(); }
    void Open();
    void FillList();
    // A left click on child `child` at (x, y) of the window.
    void OnChildClick(int child, int y);

    int GetFirstRow() const { return m_nFirstRow; }
    int GetSelected() const { return m_nSelected; }
    CUICtrlScrollBar* GetScrollBarCtrl() const { return m_pScrollBar; }

private:
    float m_fRefreshTime = 0.0f;
    int m_nFirstRow = 0;
    int m_nSelected = -1;
    CUICtrlScrollBar* m_pScrollBar = nullptr;
};

// Tells the server the stall list closed (request 4304).
void SendStallInfoCloseMsg();
