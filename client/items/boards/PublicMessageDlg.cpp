#include "client/items/boards/PublicMessageDlg.h"

#include <algorithm>
#include <iterator>

#include "system/config/SystemConfig.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"

namespace
{
struct SPublicTag
{
    const char16_t* tag;
    uint32_t colour;
};

constexpr SPublicTag kPublicTags[] = {
    {u"#red", 0xFFFF6A6Au},    {u"#blue", 0xFF0000FFu},  {u"#yellow", 0xFFFFFF00u},
    {u"#black", 0xFF1C1C1Cu},  {u"#white", 0xFFF8F8FFu}, {u"#green", 0xFF4EEE94u},
    {u"#purple", 0xFFA0208Cu}, {u"#gray", 0xFF9C9C9Cu},  {u"#pink", 0xFFFF1493u},
};

constexpr uint32_t kPublicEffectColour = 0xFF310000u;
constexpr uint32_t kPublicEffectFlags = 1032;

int PublicScreenWidth()
{
    return Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
}
int PublicScreenHeight()
{
    return Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
}

// Sets the shared text attributes for one node and gives the previous ones back.
class CPublicTextScope
{
public:
    CPublicTextScope(CUIDriver& drv, int font, uint32_t colour) : m_Drv(drv), m_nFont(drv.GetFontType())
    {
        if (SGfxTextAttri3D* attr = drv.GetFontInfo())
        {
            m_Saved = *attr;
            m_bSaved = true;
            attr->dwFontIndex = static_cast<uint32_t>(font);
            attr->dwColor = colour;
            attr->dwOutlineColor = kPublicEffectColour;
            attr->dwFormat = kPublicEffectFlags;
            attr->nCharGap = drv.IsTrueTypeFontEnable() ? 0 : CUIDriver::GetDefCharGap();
            attr->nLineGap = CUIDriver::GetDefLineGap();
            attr->rcClip = {0, 0, PublicScreenWidth(), PublicScreenHeight()};
        }
        drv.SetFontType(font);
    }
    ~CPublicTextScope()
    {
        m_Drv.SetFontType(m_nFont);
        if (m_bSaved)
            if (SGfxTextAttri3D* attr = m_Drv.GetFontInfo()) *attr = m_Saved;
    }
    CPublicTextScope(const CPublicTextScope&) = delete;
    CPublicTextScope& operator=(const CPublicTextScope&) = delete;

private:
    CUIDriver& m_Drv;
    int m_nFont;
    SGfxTextAttri3D m_Saved{};
    bool m_bSaved = false;
};
}  // namespace

void CMsgTextNode_txt::Render(int x, int y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    CPublicTextScope scope(*drv, m_nFontIndex, m_dwColour);
    drv->FastShowString(m_strText.c_str(), static_cast<int>(m_strText.size()), x, y);
}

int CMsgTextNode_txt::CalcWidth()
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    m_nWidth = drv ? drv->GetStringWidthEx(m_strText.c_str(), m_nMeasure, 1, m_nFontIndex) : 0;
    return m_nWidth;
}

int CMsgTextNode_txt::GetHeight()
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return 0;
    CPublicTextScope scope(*drv, drv->GetFontType(), m_dwColour);
    return drv->GetFontHeight();
}

void SPublicMessage::ParseText(const std::u16string& source)
{
    nodes.clear();
    for (const SPublicTag& t : kPublicTags)
    {
        const std::u16string_view tag(t.tag);
        if (source.compare(0, tag.size(), tag) == 0)
        {
            nodes.push_back(std::make_unique<CMsgTextNode_txt>(source.substr(tag.size()), 0, t.colour));
            Layout();
            return;
        }
    }
    if (!source.empty()) nodes.push_back(std::make_unique<CMsgTextNode_txt>(source, 1, kUntaggedColour));
    Layout();
}

void SPublicMessage::Layout()
{
    nWidth = 0;
    for (const auto& node : nodes)
    {
        const int w = node->CalcWidth();
        nWidth = std::min(nWidth + w + nGap, nMaxWidth);
        nHeight = std::max(nHeight, node->GetHeight());
    }
}

void SPublicMessage::RenderNodes(int x, int y)
{
    for (const auto& node : nodes)
    {
        node->Render(x, y + (nHeight - node->GetHeight()) / 2);
        x += node->m_nWidth + nGap;
    }
}

uint32_t SPublicMessage::DurationMs() const
{
    switch (nDuration)
    {
        case 0:
            return 12000;
        case 1:
            return 5000;
        case 2:
            return 3000;
        default:
            return 0;
    }
}

CPublicMessageDlg::~CPublicMessageDlg()
{
    if (m_bHooked) DelMouseHook();
}

bool CPublicMessageDlg::Create()
{
    if (m_bCreated) return true;
    if (!InitUIWindow("publicMessageWnd")) return false;
    m_nLayoutWidth = static_cast<int>(GetWindowWidth());
    m_nLayoutHeight = static_cast<int>(GetWindowHeight());
    SetWindowPosition(PublicScreenWidth() / 2 - m_nLayoutWidth / 2, 10);
    m_bCreated = 1;
    ShowWindow(1);
    return true;
}

void CPublicMessageDlg::AddMessage(int kind, const char16_t* text, int duration, int colour)
{
    if (!m_bCreated || kind != 0 || !text || !text[0]) return;
    SPublicMessage& m = m_Messages.emplace_back();
    m.text = text;
    m.nDuration = duration;
    m.nColour = colour < 0 || colour > 9 ? 0 : colour;
    m.ParseText(m.text);
}

void CPublicMessageDlg::ShowWindow(int show)
{
    if (show && !m_bHooked)
        m_bHooked = AddMouseHook(UI_MSG_MOUSEDOWN) ? 1 : 0;
    else if (!show && m_bHooked)
    {
        DelMouseHook();
        m_bHooked = 0;
    }
    CUIWndDialog::ShowWindow(show);
}

void CPublicMessageDlg::MouseOn(LONG, LONG, LONG)
{
    CUIWndBase::SetMouseOnWindow(0);
}

void CPublicMessageDlg::BarSpan(int screenWidth, int width, int& x, int& barWidth)
{
    if (width > 400)
    {
        x = (screenWidth - width) / 2 - 10;
        barWidth = width + 20;
    }
    else
    {
        x = (screenWidth - 400) / 2;
        barWidth = 400;
    }
}

void CPublicMessageDlg::Render(LONG, LONG)
{
    const int screenWidth = PublicScreenWidth();
    const DWORD now = GetTickCount();
    CUIDriver* drv = CUIDriver::s_pDriver;
    int y = kFirstLineY;
    int drawn = 0;
    for (auto it = m_Messages.begin(); it != m_Messages.end() && drawn < kShownMessages; ++it, ++drawn)
    {
        SPublicMessage& m = *it;
        if (!m.bStarted)
        {
            m.dwStart = now;
            m.bStarted = 1;
        }
        int barX = 0, barWidth = 0;
        BarSpan(screenWidth, m.nWidth, barX, barWidth);
        if (drv) drv->FillScreen(barX, y - 3, barWidth, m.nHeight + 6, kBarColour, 0.0f);
        m.RenderNodes(screenWidth / 2 - m.nWidth / 2, y);
        y += m.nHeight + 6;
    }
    // The tick difference stays right across the counter's wrap.
    for (auto it = m_Messages.begin(); it != m_Messages.end();)
    {
        if (it->bStarted && static_cast<DWORD>(now - it->dwStart) > it->DurationMs())
            it = m_Messages.erase(it);
        else
            ++it;
    }
}
