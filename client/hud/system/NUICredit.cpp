#include "client/hud/system/NUICredit.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/data/GlbData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "sorrel/SorrelSound.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/sound/BackgroundMusic.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/host_path.h"

namespace
{
bool IsCreditSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
}  // namespace

int CNUICredit::FontTypeOf(uint16_t style)
{
    if (style == u'c') return 1;
    if (style == u'd') return 0;
    return 2;
}

std::vector<SCreditLine> CNUICredit::ParseLines(const std::u16string& text)
{
    std::vector<SCreditLine> out;
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = text.find(u'\n', at);
        if (end == std::u16string::npos) end = text.size();
        if (end > at)
        {
            std::u16string line = text.substr(at, end - at);
            size_t b = 0, e = line.size();
            while (b < e && IsCreditSpace(line[b])) ++b;
            while (e > b && IsCreditSpace(line[e - 1])) --e;
            line = line.substr(b, e - b);
            SCreditLine rec;
            if (line.size() >= 3 && line.front() == u'[' && line.back() == u']' &&
                (line[1] == u'c' || line[1] == u'd' || line[1] == u'i' || line[1] == u'j'))
            {
                rec.style = line[1];
                line = line.substr(2, line.size() - 3);
            }
            if (line.size() > kMaxChars) line.resize(kMaxChars);
            rec.text = line;
            out.push_back(std::move(rec));
        }
        at = end + 1;
    }
    return out;
}

uint32_t CNUICredit::LineAlpha(int y, int h, uint16_t style)
{
    const int half = h / 2;
    if (half <= 0) return 0;
    const double scale = 255.0 / half;
    uint32_t a = static_cast<uint32_t>(255 - static_cast<int>(std::abs(y - half) * scale)) & 0xFFu;
    if (style == u'j') a = a * 2 > 255 ? 255 : a * 2;
    return a;
}

int CNUICredit::ScreenWidth() const
{
    return Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
}
int CNUICredit::ScreenHeight() const
{
    return Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
}

int CNUICredit::LoadCredits()
{
    if (CGfxFont* font = GetGlbFont()) font->LoadFont(2);
    const std::string path = std::string(g_PathMng.GetRootPath()) + "Credit.txt";
    std::ifstream in(plat::HostPath(path), std::ios::binary);
    if (!in) return 0;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2 || in.bad()) return 0;
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] =
            static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    const int w = ScreenWidth();
    int y = ScreenHeight();
    CUIDriver* drv = CUIDriver::s_pDriver;
    m_Lines = ParseLines(text);
    for (SCreditLine& line : m_Lines)
    {
        int width = 0;
        if (m_Measure)
            width = m_Measure(line.text, FontTypeOf(line.style));
        else if (drv)
        {
            const int previous = drv->GetFontType();
            drv->SetFontType(FontTypeOf(line.style));
            width = drv->GetStringWidth(line.text.c_str(), 3, 1);
            line.height = drv->GetFontHeight();
            drv->SetFontType(previous);
        }
        y += kLineGap;
        line.y = y;
        line.x = (w - width) / 2;
        line.visible = width > 0 ? 1 : 0;
    }
    return m_Lines.empty() ? 0 : 1;
}

void CNUICredit::UnloadCredits()
{
    if (CGfxFont* font = GetGlbFont()) font->UnloadFont(2);
    m_Lines.clear();
}

void CNUICredit::ShowWindow(int show)
{
    if (gFormulaParaSet.g_CustomVersion <= 3) return;
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (show)
    {
        if (!LoadCredits())
        {
            // The menu closed for the roll: a person learns why none comes.
            UnloadCredits();
            ShowMsgBall(CaptionText(kCaptionNoCredits, u"无法读取制作人员名单"), 0, 0xFFFFFFFFu, nullptr, -1);
            return;
        }
        if (drv && !m_dwBackground)
            m_dwBackground = drv->BuildPic(kBackgroundTexture, UI_TEXTUREMNG_UI, 0, 0, 800, 600, 800, 600);
        StopSenceMusic(0);
        Sorrel_STREAMSND_SetVolume(0);
        LockSceneMusic(kMusicTrack);
        SetWindowPosition(0, 0);
        SetWindowSize(static_cast<DWORD>(ScreenWidth()), static_cast<DWORD>(ScreenHeight()));
        m_nSpeed = 1;
        m_bShown = 1;
        CUIWndDialog::ShowWindow(1);
        return;
    }
    UnloadCredits();
    if (drv && m_dwBackground) drv->DelPic(m_dwBackground);
    m_dwBackground = 0;
    Sorrel_STREAMSND_SetVolume(static_cast<int>(std::lround(g_CfgMirvane.m_Audio.a_MusicVolume)));
    UnLockSceneMusic();
    m_bShown = 0;
    CUIWndDialog::ShowWindow(0);
}

void CNUICredit::Render(LONG, LONG)
{
    const int w = ScreenWidth();
    const int h = ScreenHeight();
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (drv)
    {
        if (m_dwBackground) drv->ExtendPic(m_dwBackground, 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0);
        drv->BeginBatchRenderFont(nullptr);
    }
    for (size_t i = 0; i < m_Lines.size(); ++i)
    {
        SCreditLine& line = m_Lines[i];
        if (line.y <= 0) line.y = i == 0 ? h + m_Lines.back().y : m_Lines[i - 1].y + kLineGap;
        line.y -= m_nSpeed;
        if (!drv || !line.visible || line.y < 0 || line.y + line.height > h) continue;
        const uint32_t a = LineAlpha(line.y, h, line.style);
        drv->SetFontType(FontTypeOf(line.style));
        if (SGfxTextAttri3D* attrib = drv->GetFontInfo()) attrib->dwColor = (a << 24) | kColor;
        drv->FastShowString(line.text.c_str(), -1, line.x, line.y);
    }
    if (drv) drv->EndBatchRenderFont();
    CUIWndBase::SetMouseOnWindow(1);
}

void CNUICredit::KeyDown(DWORD key)
{
    if (key == 0x20) m_nSpeed = m_nSpeed == 1 ? 5 : 1;
    // The roll is modal and takes every key: Esc closes it as it closes the other windows.
    if (key == 0x1B && m_bShown) ShowWindow(0);
}
