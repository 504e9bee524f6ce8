#pragma once
// CUIShowClock: the time of day beside the quick bar, in 24-hour form ("ui_ChgHourShow") or
// the 上午/下午 form, reformatted at most every 300 ms and hidden with "ui_NoTimeShow".

#include <cstdint>
#include <ctime>
#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/core/UICoreTask.h"
#include "win32/types.h"

class CUIShowClock : public TDlgSingleton<CUIShowClock, CUICoreTask, EDlgInstance::Latest>
{
public:
    // Outlined text on one line.
    static constexpr uint32_t kTextFormat = 1030;

    CUIShowClock() = default;
    CUIShowClock(const CUIShowClock&) = delete;
    CUIShowClock& operator=(const CUIShowClock&) = delete;

    // The quick bar's rectangle (x, y, width, height); the formatting clock restarts.
    void SetRect(int x, int y, int width, int height);
    // The same from the quick bar, when it exists.
    void SetRect();
    // The local time now, by the configuration's switch.
    static std::u16string FormatTime();
    // A local time of day by the rule.
    static std::u16string FormatTime(const std::tm& local, int twentyFourHours);

    // Draws the clock (nothing with "ui_NoTimeShow").
    void task_after_render_window() override;
    // The text last formatted and where it was last drawn.
    const std::u16string& GetShownText() const { return m_strShown; }
    int GetDrawCount() const { return m_nDraws; }
    int GetDrawX() const { return m_nBarWidth - 75; }
    int GetDrawY() const { return m_nBarY; }

private:
    std::u16string m_strShown;
    int m_nBarX = 0, m_nBarY = 0, m_nBarWidth = 0, m_nBarHeight = 0;
    DWORD m_dwLastUpdate = 0;
    int m_bFormatted = 0;
    int m_nDraws = 0;
};
