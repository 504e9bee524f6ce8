#pragma once
// CWeiXinSaoMaTabDlg: the small window with the QR code picture for recharging (layout
// "SaoMaChongZhiDlg"), centred and draggable, closed by its button.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CWeiXinSaoMaTabDlg : public TDlgSingleton<CWeiXinSaoMaTabDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kQrPicture = 0;
    static constexpr int kCloseButton = 1;

    CWeiXinSaoMaTabDlg() = default;
    CWeiXinSaoMaTabDlg(const CWeiXinSaoMaTabDlg&) = delete;
    CWeiXinSaoMaTabDlg& operator=(const CWeiXinSaoMaTabDlg&) = delete;

    // Builds the window once; false when the layout cannot be loaded.
    bool Create();
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return m_bShown; }

    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child);

private:
    int m_bCreated = 0;
    int m_bShown = 0;
};
