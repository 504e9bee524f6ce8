#include "client/hud/quickbar/UIShowClock.h"

#include <cstdio>

#include "client/common/CaptionTexts.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDeviceBase.h"
#include "win32/clock.h"

namespace
{
std::u16string ClockText(const char* ascii, const char16_t* prefix)
{
    std::u16string out = prefix;
    for (const char* p = ascii; *p; ++p) out += static_cast<char16_t>(*p);
    return out;
}
}  // namespace

void CUIShowClock::SetRect(int x, int y, int width, int height)
{
    m_nBarX = x;
    m_nBarY = y;
    m_nBarWidth = width;
    m_nBarHeight = height;
    m_dwLastUpdate = GetTickCount();
}

void CUIShowClock::SetRect()
{
    if (const CNUIQuickBar* bar = CNUIQuickBar::GetInstance())
        SetRect(static_cast<int>(bar->GetX()), static_cast<int>(bar->GetY()), static_cast<int>(bar->GetWindowWidth()),
                static_cast<int>(bar->GetWindowHeight()));
}

std::u16string CUIShowClock::FormatTime(const std::tm& local, int twentyFourHours)
{
    char digits[32];
    const int h = local.tm_hour, m = local.tm_min;
    if (twentyFourHours)
    {
        std::snprintf(digits, sizeof(digits), "   %.2d:%.2d", h, m);
        return ClockText(digits, u"");
    }
    if (h < 12)
    {
        std::snprintf(digits, sizeof(digits), " %d:%.2d", h, m);
        return ClockText(digits, CaptionText(kCaptionMorning, u"上午"));
    }
    std::snprintf(digits, sizeof(digits), " %d:%.2d", h == 12 ? 12 : h - 12, m);
    return ClockText(digits, CaptionText(kCaptionAfternoon, u"下午"));
}

std::u16string CUIShowClock::FormatTime()
{
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return std::u16string();
    return FormatTime(local, g_CfgMirvane.m_UI.ui_ChgHourShow);
}

void CUIShowClock::task_after_render_window()
{
    if (g_CfgMirvane.m_UI.ui_NoTimeShow) return;
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (drv)
        if (SGfxTextAttri3D* attr = drv->GetFontInfo())
        {
            attr->dwColor = 0xFFFFFFFFu;
            attr->dwOutlineColor = 0xFF000000u;
            attr->dwFormat = kTextFormat;
        }
    const DWORD now = GetTickCount();
    if (!m_bFormatted)
    {
        m_strShown = FormatTime();
        m_bFormatted = 1;
    }
    if (now - m_dwLastUpdate >= 300)
    {
        m_strShown = FormatTime();
        m_dwLastUpdate = now;
    }
    if (drv) drv->FastShowString(m_strShown.c_str(), static_cast<int>(m_strShown.size()), GetDrawX(), GetDrawY());
    ++m_nDraws;
}
