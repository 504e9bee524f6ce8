#pragma once
// CNUILoadingDlg: the loading screen of the in-game shell. Only what the loading modules call
// is here yet: it shows and hides, and keeps its tip picture and text.

#include <cstdint>

#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CNUILoadingDlg : public CUIWndDialog
{
public:
    CNUILoadingDlg() { s_pLoadingDlg = this; }
    ~CNUILoadingDlg() override
    {
        if (s_pLoadingDlg == this) s_pLoadingDlg = nullptr;
    }
    CNUILoadingDlg(const CNUILoadingDlg&) = delete;
    CNUILoadingDlg& operator=(const CNUILoadingDlg&) = delete;

    static CNUILoadingDlg* GetLoadingDlg() { return s_pLoadingDlg; }

    int IsShown() const { return m_bShown; }
    void Begin() { m_bShown = 1; }
    void End() { m_bShown = 0; }
    // Tells the server the scene is loaded; counted until the shell sends it.
    void OnLoadFinished() { ++m_nLoadFinished; }
    int GetLoadFinishedCount() const { return m_nLoadFinished; }
    void SetFinished(int finished) { m_bFinished = finished; }
    int IsFinished() const { return m_bFinished; }

    void SetBackPic(int32_t picture, int32_t width, int32_t height)
    {
        m_nBackPic = picture;
        m_nBackPicWidth = width;
        m_nBackPicHeight = height;
    }
    void SetTipText(int32_t text) { m_nTipText = text; }
    int32_t GetBackPic() const { return m_nBackPic; }
    int32_t GetBackPicWidth() const { return m_nBackPicWidth; }
    int32_t GetBackPicHeight() const { return m_nBackPicHeight; }
    int32_t GetTipText() const { return m_nTipText; }

private:
    int m_bShown = 0;
    int m_nLoadFinished = 0;
    int m_bFinished = 0;
    int32_t m_nBackPic = -1;
    int32_t m_nBackPicWidth = 0;
    int32_t m_nBackPicHeight = 0;
    int32_t m_nTipText = -1;

    inline static CNUILoadingDlg* s_pLoadingDlg = nullptr;
};
