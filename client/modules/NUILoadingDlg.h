#pragma once
// CNUILoadingDlg: the loading screen (layout "LoadingDlg", its tip in "LoadingFrame"). Begin
// and End bracket a load: message balls, loading music 11 with the streamed sound muted, the
// random tip, the layout for the screen's resolution; the first load after entering the game
// reports the scene to the server.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CNUILoadingDlg : public TDlgSingleton<CNUILoadingDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    CNUILoadingDlg() = default;
    CNUILoadingDlg(const CNUILoadingDlg&) = delete;
    CNUILoadingDlg& operator=(const CNUILoadingDlg&) = delete;

    static CNUILoadingDlg* GetLoadingDlg() { return GetInstance(); }

    // 1; nothing more while a load runs.
    int Begin();
    void End();
    // The scene is in: message 4315 for the first load since the game was entered. 1.
    int OnLoadFinished();
    // The world is being left for character select: the screen goes up as the UI core's
    // loading window, and the UI core asks that it be ended (EndAsked) once the world is left.
    void BeginLeaving();
    // When the UI core asks for it: End, the loading window and the request cleared.
    void EndAsked();
    // The game was left: the next entry counts from 1 again.
    void ResetCount()
    {
        m_nLoadCount = 0;
        m_bShownSinceEntry = 0;
    }
    void LoadRandomTip();
    void SetBackPic(int32_t picture, int32_t width, int32_t height);
    void SetTipText(int32_t text);

    int IsShown() const { return m_bActive; }
    int IsActive() const { return m_bActive; }
    int GetLoadCount() const { return m_nLoadCount; }
    int IsShownSinceEntry() const { return m_bShownSinceEntry; }
    int GetLoadFinishedCount() const { return m_nLoadFinished; }
    void SetFinished(int finished) { m_bFinished = finished; }
    int IsFinished() const { return m_bFinished; }
    int32_t GetBackPic() const { return m_nBackPic; }
    int32_t GetBackPicWidth() const { return m_nBackPicWidth; }
    int32_t GetBackPicHeight() const { return m_nBackPicHeight; }
    int32_t GetTipText() const { return m_nTipText; }
    CUIWndDialog& GetFrameDlg() { return m_FrameDlg; }
    // The built background picture (0 when none) and the bar's moving picture.
    DWORD GetBackPicHandle() const { return m_hBackPic; }
    const CUICtrlHPicAni& GetBarAnim() const { return m_BarAnim; }

    // Lays the screen out for the configured resolution.
    void QueryPic() override;
    void Render(LONG x, LONG y) override;
    void ReleasePic() override;

private:
    CUIWndDialog m_FrameDlg;
    DWORD m_hExtraPic = 0;
    CUICtrlHPicAni m_BarAnim;
    DWORD m_hBarAnimPic = 0;
    DWORD m_hBackPic = 0;
    int m_bShownSinceEntry = 0;
    int m_nLoadCount = 0;
    int m_nReserved = 0;
    int m_bActive = 0;
    int m_nLoadFinished = 0;
    int m_bFinished = 0;
    int32_t m_nBackPic = -1;
    int32_t m_nBackPicWidth = 0;
    int32_t m_nBackPicHeight = 0;
    int32_t m_nTipText = -1;
};

// The layout of the loading screen for a window of w x h, from the layout values for
// 800 x 600 (u = w div 800).
struct SLoadingLayout
{
    int32_t backX, backY, backLength;
    int32_t frontX, frontY, frontLength;
    int32_t frameX, frameY;
};
SLoadingLayout LayOutLoadingScreen(int w, int h, int backX, int backWidth, int backHeight, int frontX, int frontY,
                                   int frontWidth, int frameWidth, int frameHeight);
