#pragma once
// CNUIInlayDlg: the sockets of an equipment item beside its tooltip, one layout per socket
// count ("NewInlayDlg01" to "NewInlayDlg06").

#include "ui/core/UIWndDialog.h"

class CNUIInlayDlg : public CUIWndDialog
{
public:
    static constexpr int kLayouts = 6;

    CNUIInlayDlg() { s_pInstance = this; }
    ~CNUIInlayDlg() override
    {
        if (s_pInstance == this) s_pInstance = nullptr;
    }
    CNUIInlayDlg(const CNUIInlayDlg&) = delete;
    CNUIInlayDlg& operator=(const CNUIInlayDlg&) = delete;

    static CNUIInlayDlg* GetInstance() { return s_pInstance; }

    // Builds the six socket layouts once; 0 when one of them cannot be loaded.
    int Create();
    int IsCreated() const { return m_bCreated; }
    // The layout of a socket count 1..6; null for another count.
    CUIWndDialog* GetLayout(int sockets);

private:
    CUIWndDialog m_Layouts[kLayouts];
    int m_bCreated = 0;

    inline static CNUIInlayDlg* s_pInstance = nullptr;
};
