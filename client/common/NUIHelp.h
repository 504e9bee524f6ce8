#pragma once
// CNUIHelp: the in-game help panel. It owns the help browser window (CMyHtmlFrame), the help
// pages' start address (from the "Help" section of the data folder's "System.cfg"), the
// embedded interface guide, and the per-frame task that keeps the help and guide hot keys
// working while the panel is shown. It draws nothing and acts only above custom version 2.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/common/NUIGuide.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

class CMyHtmlFrame;

class CNUIHelp : public TDlgSingleton<CNUIHelp, CUIWndDialog, EDlgInstance::Latest>, public CUICoreTask
{
public:
    static constexpr int kSystemButtonSlot = 23;
    static constexpr DWORD kHotKeyDelayMs = 500;
    static constexpr int kHelpHotKey = 30;
    static constexpr int kGuideHotKey = 31;
    static constexpr int kMaxIndexChars = 512;

    CNUIHelp() = default;
    ~CNUIHelp() override;
    CNUIHelp(const CNUIHelp&) = delete;
    CNUIHelp& operator=(const CNUIHelp&) = delete;

    static CNUIHelp* GetHelp() { return GetInstance(); }

    // The first call builds the guide, makes the browser window over the game window,
    // computes the start address, opens it once and gives the game window the focus again;
    // later calls change nothing. 1.
    int OpenHelpBrowser();
    // The start address: root + "Help\Html\" + the "Index" page, or the page itself when
    // "bInternet" is set.
    void BuildStartUrl();
    const std::string& GetStartUrl() const { return m_strStartUrl; }

    void ShowWindow(int show) override;
    void VersionCtrl() override;
    void Render(LONG x, LONG y) override;
    void uicore_task() override;
    // Clears the embedded guide's open count and first-notice flag.
    void ResetGuideCounters() { m_Guide.ResetCounters(); }

    int IsOpened() const { return m_bOpened; }
    int IsNavigated() const { return m_bNavigated; }
    int IsShown() const { return GetWindowLayer() != 0; }
    DWORD GetShownTick() const { return m_dwShownTick; }
    CNUIGuide& GetGuide() { return m_Guide; }
    CMyHtmlFrame* GetFrame() const { return m_pFrame; }
    // The frame clears it when its window goes.
    void SetFrame(CMyHtmlFrame* frame) { m_pFrame = frame; }

private:
    void NavigateOnce();

    CMyHtmlFrame* m_pFrame = nullptr;
    std::string m_strStartUrl;
    int32_t m_bNavigated = 0;
    int32_t m_bOpened = 0;
    DWORD m_dwShownTick = 0;
    CNUIGuide m_Guide;
};
