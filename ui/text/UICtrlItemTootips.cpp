#include "ui/text/UICtrlItemTootips.h"

#include <algorithm>

#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIIconMng.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr DWORD kTipsBoxFill = 0xC0000000u;
constexpr DWORD kTipsPicLimit = 4200;
// Texts shorter than this keep a one-character or digit remainder on their line.
constexpr int kTipsShortText = 32;

void TipsScreenSize(int& w, int& h)
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    w = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
    h = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}

int TipsTextLength(const char16_t* text)
{
    int n = 0;
    while (text[n]) ++n;
    return n;
}

bool TipsLatinLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool TipsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Width of characters [from, to) each with one character gap.
int TipsRunWidth(CUIDriver& drv, const char16_t* text, int from, int to, int gap)
{
    int w = 0;
    for (int i = from; i < to; ++i) w += drv.GetFontWidth(text[i]) + gap;
    return w;
}

DWORD TipsPicWidth(CUIDriver* drv, DWORD pic)
{
    return drv && pic >= 1 && pic <= kTipsPicLimit ? drv->GetPicWidth(pic) : 0;
}

bool TipsMouseCarriesPic()
{
    const CUICore* core = CUICore::GetUICore();
    return core && core->IsPicOnMouse();
}

// Text x of a line inside a box of the given width.
int TipsAlignX(int align, int boxWidth, int lineWidth, int margin)
{
    if (align == 0) return margin;
    if (align == 1) return (boxWidth - lineWidth) / 2;
    return boxWidth - lineWidth - margin;
}

// Where a separator's rule lies within its gap: below the letters of the line above it (they
// reach past that line's height), as far as the gap holds the rule.
int TipsRuleDrop(CUIDriver& drv, const UITipsLine& line, int ruleSize)
{
    return std::clamp(drv.GetTextRowsBelow(), 0, std::max(0, line.nLineGap - ruleSize));
}

void ReleaseTipsPics(UI_ITEM_TOOTIPS_DESC& desc, CUIIconMng* icons)
{
    if (icons) icons->DeletePic(&desc, desc.m_dwIconPic);
    desc.m_dwIconPic = 0;
    for (UITipsLine* set : {desc.m_Lines, desc.m_ExLines})
        for (DWORD i = 0; i < UI_ITEM_TOOTIPS_DESC::kMaxLines; ++i)
        {
            if (icons && set[i].dwPic) icons->DeletePic(&desc, set[i].dwPic);
            set[i].dwPic = 0;
        }
}
}  // namespace

void UITipsLine::Reset()
{
    dwColor = dwBkColor = 0;
    nWidth = nAlign = nSpare = nLineGap = bSeparator = nFontType = 0;
    dwPic = 0;
    strText.Empty();
}

// The description.

UI_ITEM_TOOTIPS_DESC::UI_ITEM_TOOTIPS_DESC() : m_spCompanion(std::make_shared<UI_ITEM_TOOTIPS_DESC>(0, this))
{
    m_pCompareTips = m_spCompanion.get();
}

UI_ITEM_TOOTIPS_DESC::UI_ITEM_TOOTIPS_DESC(int, void*) {}

UI_ITEM_TOOTIPS_DESC::UI_ITEM_TOOTIPS_DESC(const UI_ITEM_TOOTIPS_DESC& other)
{
    CopyFields(other);
}

UI_ITEM_TOOTIPS_DESC& UI_ITEM_TOOTIPS_DESC::operator=(const UI_ITEM_TOOTIPS_DESC& other)
{
    if (this != &other) CopyFields(other);
    return *this;
}

UI_ITEM_TOOTIPS_DESC::~UI_ITEM_TOOTIPS_DESC() = default;

void UI_ITEM_TOOTIPS_DESC::CopyFields(const UI_ITEM_TOOTIPS_DESC& other)
{
    m_nMaxLineWidth = other.m_nMaxLineWidth;
    m_nTotalHeight = other.m_nTotalHeight;
    m_nTipsWidth = other.m_nTipsWidth;
    m_nLineNumb = other.m_nLineNumb;
    for (DWORD i = 0; i < kMaxLines; ++i)
    {
        m_Lines[i] = other.m_Lines[i];
        m_ExLines[i] = other.m_ExLines[i];
    }
    m_dwIconPic = other.m_dwIconPic;
    m_nIconTop = other.m_nIconTop;
    m_bIconBorder = other.m_bIconBorder;
    for (int i = 0; i < 4; ++i) m_rcAnchor[i] = other.m_rcAnchor[i];
    m_nFrameWidth = other.m_nFrameWidth;
    m_nFrameHeight = other.m_nFrameHeight;
    m_nTextMargin = other.m_nTextMargin;
    m_nIconX = other.m_nIconX;
    m_nIconY = other.m_nIconY;
    m_nIconFrame = other.m_nIconFrame;
    m_bAutoWidth = other.m_bAutoWidth;
    m_nPosX = other.m_nPosX;
    m_nPosY = other.m_nPosY;
    m_ePosType = other.m_ePosType;
    m_nSpare0 = other.m_nSpare0;
    m_pCompareTips = other.m_pCompareTips;
    m_pCompareTips2 = other.m_pCompareTips2;
    m_nSpare1 = other.m_nSpare1;
    m_bPosLocked = other.m_bPosLocked;
    m_nSpare2 = other.m_nSpare2;
    m_spCompanion = other.m_spCompanion;
}

UI_ITEM_TOOTIPS_DESC& UI_ITEM_TOOTIPS_DESC::operator+=(const UI_ITEM_TOOTIPS_DESC& other)
{
    if (other.m_nMaxLineWidth > m_nMaxLineWidth) m_nMaxLineWidth = other.m_nMaxLineWidth;
    if (this == &other || m_nLineNumb + other.m_nLineNumb >= kMaxLines) return *this;
    for (DWORD i = 0; i < other.m_nLineNumb; ++i) m_Lines[m_nLineNumb + i] = other.m_Lines[i];
    m_nTotalHeight += other.m_nTotalHeight;
    m_nLineNumb += other.m_nLineNumb;
    return *this;
}

void UI_ITEM_TOOTIPS_DESC::PushLine(const char16_t* text, int count, DWORD color, DWORD bkColor, int align, int width,
                                    DWORD pic, int fontType)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    UITipsLine& line = m_Lines[m_nLineNumb];
    line.Reset();
    line.strText.SetString(text, 0, count);
    line.dwColor = color;
    line.dwBkColor = bkColor;
    line.nAlign = align;
    line.nWidth = width;
    line.nLineGap = CUIWndBase::s_nDefTipsLineGap;
    line.dwPic = pic;
    line.nFontType = fontType;
    m_nTotalHeight += static_cast<DWORD>(line.nLineGap + (drv ? drv->GetFontHeight() : 0));
    const DWORD wide = static_cast<DWORD>(width < 0 ? 0 : width) + 2 * TipsPicWidth(drv, pic);
    if (wide > m_nMaxLineWidth) m_nMaxLineWidth = wide;
    if (drv) drv->SetFontType(0);
    ++m_nLineNumb;
}

void UI_ITEM_TOOTIPS_DESC::AddString(const char16_t* text, DWORD color, DWORD bkColor, int align, int fontType,
                                     DWORD pic)
{
    if (!text) return;
    if (m_nTipsWidth < kMinTipsWidth) m_nTipsWidth = kMinTipsWidth;
    CUIDriver* drv = CUIDriver::s_pDriver;
    // Each pass adds one line and continues with the rest.
    CUIEditString rest;
    for (;;)
    {
        if (m_nLineNumb >= kMaxLines) return;
        const int len = TipsTextLength(text);
        if (!drv)
        {
            // Nothing to measure with: the text is one line.
            if (len > 0) PushLine(text, len, color, bkColor, align, 0, pic, fontType ? 1 : 0);
            return;
        }
        if (pic && !drv->IsQueryPic(pic)) drv->QueryPic(pic);
        fontType = fontType ? 1 : 0;
        drv->SetFontType(fontType);
        const int gap = CUIWndBase::GetDefTooltipsCharGap();
        const int tipsWidth = static_cast<int>(m_nTipsWidth);
        int room = tipsWidth;
        int n = drv->GetStringNumbInWidth(text, gap, 1, room);
        if (n < len && n > 0 && text[n - 1] != u'\n' && text[n - 1] != u'\r')
        {
            const int left = len - n;
            bool keepRest = false;
            if (left == 1 && len < kTipsShortText)
                keepRest = true;
            else if (text[n] == u'%' || text[n] == u'\xFF05')
                keepRest = left >= 2;
            else if (TipsDigit(text[n]))
            {
                if (len < kTipsShortText)
                    keepRest = true;
                else
                    for (int i = n - 1; i >= 1; --i)
                        if (text[i] == u'+' || text[i] == u'-')
                        {
                            room -= TipsRunWidth(*drv, text, i, n, gap);
                            n = i;
                            break;
                        }
            }
            else
                for (int k = n; k >= 1; --k)
                    if (text[k] == u' ' && TipsLatinLetter(text[k - 1]))
                    {
                        room -= TipsRunWidth(*drv, text, k, n, gap);
                        n = k;
                        break;
                    }
            if (keepRest)
            {
                int more = tipsWidth;
                n += drv->GetStringNumbInWidth(text + n, gap, 1, more);
                room += more + gap;
            }
        }
        // A character wider than the box is a line of its own.
        if (n <= 0 && len > 0)
        {
            n = 1;
            room = drv->GetFontWidth(text[0]);
        }
        if (room != 0)
            PushLine(text, n, color, bkColor, align, room, pic, fontType);
        else
            drv->SetFontType(0);
        if (n >= len) return;
        int scanned = n;
        const int codeAt = CUIDriver::GetCtrlCharPos(text, scanned);
        CUIEditString next;
        if (codeAt >= 0 && scanned > 0 && text[n] != u'&') next.SetString(text, codeAt, scanned);
        next += text + n;
        rest.Swap(next);
        text = rest.GetString() ? rest.GetString() : u"";
        fontType = 0;
        pic = 0;
    }
}

void UI_ITEM_TOOTIPS_DESC::AddSingleString(const char16_t* text, int count, DWORD color, DWORD bkColor, int align,
                                           int fontType, DWORD pic)
{
    if (!text || m_nLineNumb >= kMaxLines) return;
    const int len = TipsTextLength(text);
    if (count < 0 || count > len) count = len;
    CUIDriver* drv = CUIDriver::s_pDriver;
    fontType = fontType ? 1 : 0;
    int width = 0;
    if (drv)
    {
        if (pic && !drv->IsQueryPic(pic)) drv->QueryPic(pic);
        drv->SetFontType(fontType);
        width = drv->GetStringWidth(text, count, CUIWndBase::GetDefTooltipsCharGap(), 1, 0, 0);
        if (width > static_cast<int>(m_nTipsWidth)) m_nTipsWidth = static_cast<DWORD>(width + 8);
    }
    PushLine(text, count, color, bkColor, align, width, pic, fontType);
}

void UI_ITEM_TOOTIPS_DESC::AddLine(int height)
{
    if (m_nLineNumb >= kMaxLines) return;
    UITipsLine& line = m_Lines[m_nLineNumb++];
    line.Reset();
    line.nLineGap = height;
    line.bSeparator = 1;
    m_nTotalHeight += static_cast<DWORD>(height);
}

void UI_ITEM_TOOTIPS_DESC::AddPic(DWORD pic, int align, int height)
{
    if (m_nLineNumb >= kMaxLines) return;
    UITipsLine& line = m_Lines[m_nLineNumb++];
    line.Reset();
    line.nAlign = align;
    line.nWidth = static_cast<int>(TipsPicWidth(CUIDriver::s_pDriver, pic));
    line.nLineGap = height;
    line.dwPic = pic;
    m_nTotalHeight += static_cast<DWORD>(height);
}

void UI_ITEM_TOOTIPS_DESC::SetLastLineGap(int gap)
{
    if (m_nLineNumb == 0) return;
    UITipsLine& line = m_Lines[m_nLineNumb - 1];
    m_nTotalHeight += static_cast<DWORD>(gap - line.nLineGap);
    line.nLineGap = gap;
}

void UI_ITEM_TOOTIPS_DESC::DeleteAllEmptyLine()
{
    m_nTipsWidth += m_nTipsWidth / 2;
    CUIDriver* drv = CUIDriver::s_pDriver;
    const int fontHeight = drv ? drv->GetFontHeight() : 0;
    const int gap = CUIWndBase::GetDefTooltipsCharGap();
    const int joinExtra = 2 * ((drv ? drv->GetFontWidth(u' ') : 0) + gap);
    auto isEmpty = [](const UITipsLine& line)
    {
        if (line.bSeparator) return true;
        for (int i = 0; i < line.strText.GetLength(); ++i)
            if (line.strText[i] > u' ') return false;
        return true;
    };
    auto dropHeight = [&](const UITipsLine& line)
    { m_nTotalHeight -= static_cast<DWORD>(line.bSeparator ? line.nLineGap : fontHeight + line.nLineGap); };
    DWORD kept = 0;
    int lastKept = -1;
    for (DWORD i = 0; i < m_nLineNumb; ++i)
    {
        UITipsLine& line = m_Lines[i];
        if (isEmpty(line))
        {
            dropHeight(line);
            continue;
        }
        if (lastKept >= 0)
        {
            UITipsLine& prev = m_Lines[lastKept];
            const int joined = prev.nWidth + line.nWidth + joinExtra;
            if (joined < static_cast<int>(m_nMaxLineWidth))
            {
                prev.strText += u"  ";
                prev.strText += line.strText;
                prev.nWidth = joined;
                dropHeight(line);
                continue;
            }
        }
        if (kept != i) m_Lines[kept] = line;
        lastKept = static_cast<int>(kept);
        ++kept;
    }
    for (DWORD i = kept; i < m_nLineNumb; ++i) m_Lines[i].Reset();
    m_nLineNumb = kept;
}

void UI_ITEM_TOOTIPS_DESC::ClearString()
{
    m_nMaxLineWidth = 0;
    m_nTotalHeight = 0;
    m_nLineNumb = 0;
    m_nTipsWidth = kMinTipsWidth;
    m_bAutoWidth = 1;
    for (UITipsLine& line : m_Lines) line.Reset();
}

void UI_ITEM_TOOTIPS_DESC::SetTooltips(const char16_t* text)
{
    m_nLineNumb = 0;
    m_ePosType = UI_TIPSPOS_0;
    AddSingleString(text, -1, kTipsColor, 0, 1, 0, 0);
}

void UI_ITEM_TOOTIPS_DESC::UpdateFrameSize(int)
{
    if (m_nFrameWidth != 0 && m_nFrameHeight != 0) return;
    const int b = m_bIconBorder ? 2 : 0;
    if (m_dwIconPic)
    {
        m_nIconX = static_cast<int>(m_nTipsWidth) - 2 * b - 56;
        m_nIconY = b + m_nIconTop;
        m_nIconFrame = b;
    }
    else
        m_nIconX = m_nIconY = m_nIconFrame = 0;
    m_nTextMargin = 12;
    if (m_bAutoWidth)
    {
        m_nFrameWidth = static_cast<int>(m_nMaxLineWidth) + 24;
        m_nFrameHeight = static_cast<int>(m_nTotalHeight) + 4;
    }
    else
    {
        m_nFrameWidth = static_cast<int>(m_nTipsWidth);
        m_nFrameHeight = static_cast<int>(m_nTotalHeight) + 24;
    }
}

void UI_ITEM_TOOTIPS_DESC::RepairRenderPosition(int& x, int& y) const
{
    const int W = static_cast<int>(m_nMaxLineWidth) + 10;
    const int H = static_cast<int>(m_nTotalHeight) + 6;
    const int aw = m_rcAnchor[2], ah = m_rcAnchor[3];
    int SW = 0, SH = 0;
    TipsScreenSize(SW, SH);
    auto keepX = [&]
    {
        if (x < 5)
            x = 5;
        else if (x + W + 5 > SW)
            x = SW - 5 - W;
    };
    auto keepY = [&]
    {
        if (y < 5)
            y = 5;
        else if (y + H + 5 > SH)
            y = SH - 5 - H;
    };
    switch (static_cast<int>(m_ePosType))
    {
        case 0:
            keepX();
            y = y - ah - H;
            if (y < 5) y = 5;
            break;
        case 1:
        case 2:
            x = m_ePosType == 1 ? x + aw : x + W - aw;
            if (x + W + 5 > SW) x = SW - 5 - W;
            keepY();
            break;
        case 3:
            keepX();
            y = y + ah;
            break;
        case 4:
        {
            const int shift = m_rcAnchor[0] > 0 ? static_cast<int>(m_nMaxLineWidth) : 0;
            x -= shift;
            if (2 * x >= SW && x - W >= 16)
                x = x - W;
            else
                x = x + aw + 5;
            x += shift;
            y = y + ah / 2 - H / 2;
            if (y + H + 6 > SH)
                y = SH - 16 - H;
            else if (y < 5)
                y = 5;
            break;
        }
        case 5:
            x = x + aw / 2 - W / 2;
            if (x + W + 6 > SW)
                x = SW - 16 - W;
            else if (x < 5)
                x = 5;
            if (2 * y >= SH && y - H >= 16)
                y = y - H;
            else
                y = y + ah + 5;
            break;
        default:
            keepX();
            keepY();
            break;
    }
}

void UI_ITEM_TOOTIPS_DESC::CalcAllTipsPos(int x, int y, int useAnchor)
{
    if (m_bPosLocked) return;
    UpdateFrameSize();
    if (m_pCompareTips)
    {
        m_pCompareTips->UpdateFrameSize();
        if (m_pCompareTips2) m_pCompareTips2->UpdateFrameSize();
    }
    if (useAnchor)
    {
        x += m_rcAnchor[0];
        y += m_rcAnchor[1];
        RepairRenderPosition(x, y);
    }
    m_nPosX = x;
    m_nPosY = y;
    const bool side = CUICore::s_info.x > x;
    int SW = 0, SH = 0;
    TipsScreenSize(SW, SH);
    if (m_pCompareTips && m_pCompareTips2)
    {
        const int w1 = m_pCompareTips->m_nFrameWidth, w2 = m_pCompareTips2->m_nFrameWidth;
        const int x2 = x - (side ? w1 : -w1) - (side ? w2 : -w2);
        if (x2 < 0)
            m_nPosX = x - x2;
        else if (x2 + w2 > SW)
            m_nPosX += SW - w2 - x2;
    }
    if (m_pCompareTips)
    {
        const int w1 = m_pCompareTips->m_nFrameWidth;
        m_pCompareTips->m_nPosX = m_nPosX - (side ? w1 : -w1);
        m_pCompareTips->m_nPosY = y;
        if (m_pCompareTips2)
        {
            const int w2 = m_pCompareTips2->m_nFrameWidth;
            m_pCompareTips2->m_nPosX = m_pCompareTips->m_nPosX - (side ? w2 : -w2);
            m_pCompareTips2->m_nPosY = y;
        }
    }
}

void UI_ITEM_TOOTIPS_DESC::Render(int x, int y)
{
    x += m_rcAnchor[0];
    y += m_rcAnchor[1];
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || TipsMouseCarriesPic() || m_nLineNumb == 0) return;
    if (CGfxTextDevice3D* device = drv->GetTextDevice(); device && device->GetNumCacheNodes() > 0)
        device->DiscardCacheNodes();
    RepairRenderPosition(x, y);
    const int W = static_cast<int>(m_nMaxLineWidth) + 10;
    int H = static_cast<int>(m_nTotalHeight) + 6;
    // The box holds the last line's letters whole, also where they reach below the font's height.
    if (const int below = drv->GetTextRowsBelow(); below > 0)
    {
        int at = 3;
        for (DWORD i = 0; i < m_nLineNumb && i < kMaxLines; ++i)
        {
            const UITipsLine& line = m_Lines[i];
            if (line.bSeparator)
            {
                at += line.nLineGap;
                continue;
            }
            drv->SetFontType(line.nFontType);
            const int fh = drv->GetFontHeight();
            if (line.strText.GetLength() > 0) H = std::max(H, at + fh + below + 1);
            at += fh + line.nLineGap;
        }
        drv->SetFontType(0);
    }
    drv->FillScreen(x, y, W, H, kTipsBoxFill, 0.0f);
    CUICtrlFrame::DrawFrame(x, y, W, H);
    SGfxTextAttri3D* attr = drv->GetFontInfo();
    SGfxTextAttri3D saved;
    if (attr)
    {
        saved = *attr;
        attr->nCharGap = CUIWndBase::GetDefTooltipsCharGap();
        attr->dwFormat = 6;
        attr->rcClip = RECT{0, 0, 0, 0};
        // The lines keep their colour codes (measured as taking no room): they colour, never show.
        attr->bColorCtrl = 1;
    }
    int ly = y + 3;
    for (DWORD i = 0; i < m_nLineNumb && i < kMaxLines; ++i)
    {
        const UITipsLine& line = m_Lines[i];
        if (line.bSeparator)
        {
            CUICtrlFrame::StaticDrawHLine(x + 3, ly + TipsRuleDrop(*drv, line, CUICtrlFrame::GetDefaultFrameSize()),
                                          W - 6);
            ly += line.nLineGap;
            continue;
        }
        const int dx = TipsAlignX(line.nAlign, W, line.nWidth, 3);
        drv->SetFontType(line.nFontType);
        const int fh = drv->GetFontHeight();
        if (attr)
        {
            attr->dwColor = line.dwColor;
            attr->bShadow = 1;
            attr->fDepth = 0.0f;
        }
        if (line.dwBkColor) drv->FillScreen(x + 3, ly, W - 6, fh, line.dwBkColor, 0.0f);
        if (line.strText.GetLength() > 0)
            drv->FastShowString(line.strText.GetString(), line.strText.GetLength(), x + dx, ly);
        if (line.dwPic) drv->DrawPic(line.dwPic, x + dx - static_cast<int>(TipsPicWidth(drv, line.dwPic)), ly);
        ly += fh + line.nLineGap;
    }
    drv->SetFontType(0);
    if (attr) *attr = saved;
}

// The callback description.

void SCallBackTips::ClearUserData()
{
    m_nUserID = -1;
    for (int& v : m_nUserData) v = -1;
    for (int& v : m_nUserEx) v = 0;
    CUIIconMng* icons = CUIIconMng::s_pIconMng;
    ReleaseTipsPics(*this, icons);
    if (m_pCompareTips && m_pCompareTips->m_bPosLocked) ReleaseTipsPics(*m_pCompareTips, icons);
}

void SCallBackTips::SetTooltips(const char16_t* text)
{
    m_nLineNumb = 0;
    m_nUserPosType = 0;
    AddSingleString(text, -1, kTipsColor, 0, 1, 0, 0);
}

// The tooltip window.

CUICtrlItemTootips::CUICtrlItemTootips()
    : m_nCharGap(CUIWndBase::GetDefTooltipsCharGap()), m_nLineGap(CUIWndBase::s_nDefTipsLineGap)
{
    SetWindowSize(150, 100);
}

CUICtrlItemTootips::CUICtrlItemTootips(const CUICtrlItemTootips& other) : CUIWndBase(other)
{
    *this = other;
}

CUICtrlItemTootips& CUICtrlItemTootips::operator=(const CUICtrlItemTootips& other)
{
    if (this == &other) return *this;
    CUIWndBase::operator=(other);
    m_pAttachWnd = other.m_pAttachWnd;
    m_nCharGap = other.m_nCharGap;
    m_nLineGap = other.m_nLineGap;
    m_bShowShadow = other.m_bShowShadow;
    m_nTextMarginX = other.m_nTextMarginX;
    m_nTextOffsetX = other.m_nTextOffsetX;
    m_nStyleLast = other.m_nStyleLast;
    m_Frame = other.m_Frame;
    m_nFrameEdge = other.m_nFrameEdge;
    m_pTipsDesc = other.m_pTipsDesc;
    m_pLastTipsDesc = other.m_pLastTipsDesc;
    m_bTipsChanged = other.m_bTipsChanged;
    return *this;
}

CUICtrlItemTootips::~CUICtrlItemTootips() = default;

int CUICtrlItemTootips::InitCtrl(void*, DWORD, DWORD)
{
    m_Frame.InitStandModel();
    m_nFrameEdge = static_cast<int>(m_Frame.GetLineSize());
    ShowWindow(1);
    RegistryWindow();
    return 1;
}

void CUICtrlItemTootips::AttachTootips(UI_ITEM_TOOTIPS_DESC* desc)
{
    if (!desc)
    {
        m_pLastTipsDesc = m_pTipsDesc;
        m_pTipsDesc = nullptr;
        m_Frame.SetWindowSize(0, 0);
        SetWindowSize(0, 0);
        ShowWindow(0);
        return;
    }
    const int w = static_cast<int>(desc->m_nMaxLineWidth) + 2 * m_nFrameEdge + 4;
    const int h = static_cast<int>(desc->m_nTotalHeight) + 2 * m_nFrameEdge;
    SetWindowSize(static_cast<DWORD>(w), static_cast<DWORD>(h));
    m_Frame.SetWindowSize(static_cast<DWORD>(w), static_cast<DWORD>(h));
    int SW = 0, SH = 0;
    TipsScreenSize(SW, SH);
    LONG x = CUICore::s_info.x - w / 2;
    if (x < 0)
        x = 0;
    else if (x + w > SW)
        x = SW - w - 10;
    LONG y = CUICore::s_info.y - h;
    if (y < 0)
        y = 0;
    else if (y + h > SH)
        y = SH - h - 10;
    SetWindowPosition(x, y);
    if (desc != m_pTipsDesc) m_bTipsChanged = 1;
    m_pLastTipsDesc = m_pTipsDesc;
    m_pTipsDesc = desc;
    ShowWindow(1);
}

void CUICtrlItemTootips::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !m_pTipsDesc || !IsRender() || TipsMouseCarriesPic()) return;
    const UI_ITEM_TOOTIPS_DESC& desc = *m_pTipsDesc;
    const int left = static_cast<int>(x + GetX()), top = static_cast<int>(y + GetY());
    const int width = static_cast<int>(GetWindowWidth());
    drv->FillScreen(left, top, width, static_cast<int>(GetWindowHeight()), kTipsBoxFill, 0.0f);
    if (GetWindowHandle() == 0) InitCtrl(nullptr, 0, 0);
    m_Frame.Render(left, top);
    SGfxTextAttri3D* attr = drv->GetFontInfo();
    SGfxTextAttri3D saved;
    if (attr)
    {
        saved = *attr;
        attr->nCharGap = CUIWndBase::GetDefTooltipsCharGap();
        attr->dwFormat = 6;
        attr->rcClip = RECT{0, 0, 0, 0};
        attr->bShadow = m_bShowShadow;
        attr->bColorCtrl = 1;
    }
    const int margin = m_nTextMarginX;
    const int fh = drv->GetFontHeight();
    drv->BeginBatchRenderFont(nullptr);
    int ly = top + margin;
    for (DWORD i = 0; i < desc.m_nLineNumb && i < UI_ITEM_TOOTIPS_DESC::kMaxLines; ++i)
    {
        const UITipsLine& line = desc.m_Lines[i];
        if (line.bSeparator)
        {
            m_Frame.DrawHLine(left + margin, ly + TipsRuleDrop(*drv, line, static_cast<int>(m_Frame.GetLineSize())),
                              width - 2 * margin);
            ly += line.nLineGap;
            continue;
        }
        const int lx = left + TipsAlignX(line.nAlign, width, line.nWidth, margin);
        if (line.strText.GetLength() == 0 && line.dwPic)
        {
            drv->DrawPic(line.dwPic, lx, ly);
            ly += line.nLineGap;
            continue;
        }
        if (line.dwBkColor) drv->FillScreen(left + margin, ly, width - 2 * margin, 16, line.dwBkColor, 0.0f);
        if (attr) attr->dwColor = line.dwColor;
        drv->FastShowString(line.strText.GetString(), line.strText.GetLength(), lx, ly);
        ly += fh + line.nLineGap;
    }
    drv->EndBatchRenderFont();
    if (attr) *attr = saved;
    m_bTipsChanged = 0;
}
