#include "ui/core/ScreenMsg.h"

#include <cfloat>
#include <cstdio>

#include "base/time/GameClock.h"
#include "system/core/ModuleMng.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

CScreenMsg* CScreenMsg::s_pScreenMsg = nullptr;

namespace
{
constexpr float kScreenMsgDefaultTime[CScreenMsg::kKindCount] = {15.0f, 10.0f, 5.0f, 10.0f};
constexpr int kScreenMsgBoxWidth = 270;
constexpr int kScreenMsgLineLimit = 350;

void ScreenMsgSize(int& w, int& h)
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    w = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
    h = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}

bool ScreenMsgFlag(char16_t c)
{
    return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0';
}

bool ScreenMsgFloatConversion(char16_t c)
{
    return c == u'f' || c == u'F' || c == u'e' || c == u'E' || c == u'g' || c == u'G';
}
}  // namespace

void SScreenMsgFader::Restart(float holdTime)
{
    Alpha.SetVal(0.0f, 1);
    Alpha.SetDest(255.0f, 255.0f, CIncFloat::INC_BY_STEP);
    fHoldTime = holdTime;
    fHeld = 0.0f;
    fFadeOutTime = 1.0f;
    nPhase = SCREENMSG_FADE_IN;
}

void SScreenMsgFader::Step(float dt)
{
    switch (nPhase)
    {
        case SCREENMSG_FADE_IN:
            if (Alpha.IsReached())
                nPhase = SCREENMSG_HOLD;
            else
                Alpha.IncChange(dt, 1);
            break;
        case SCREENMSG_HOLD:
            fHeld += dt;
            if (fHeld >= fHoldTime)
            {
                Alpha.SetDest(0.0f, -Alpha.GetVal() / fFadeOutTime, CIncFloat::INC_BY_STEP);
                nPhase = SCREENMSG_FADE_OUT;
            }
            break;
        case SCREENMSG_FADE_OUT:
            if (Alpha.IsReached())
                nPhase = SCREENMSG_OFF;
            else
                Alpha.IncChange(dt, 1);
            break;
        default:
            break;
    }
}

CScreenMsg::CScreenMsg()
{
    s_pScreenMsg = this;
}

CScreenMsg::~CScreenMsg()
{
    if (s_pScreenMsg == this) s_pScreenMsg = nullptr;
}

std::u16string CScreenMsg::FormatCountdown(const std::u16string& text, double seconds)
{
    std::u16string out;
    bool used = false;
    const size_t n = text.size();
    for (size_t i = 0; i < n;)
    {
        if (text[i] != u'%')
        {
            out += text[i++];
            continue;
        }
        if (i + 1 < n && text[i + 1] == u'%')
        {
            out += u'%';
            i += 2;
            continue;
        }
        // A conversion: flags, width and precision of at most two digits each, then the kind.
        size_t j = i + 1;
        std::string spec = "%";
        while (j < n && ScreenMsgFlag(text[j]) && spec.size() < 6) spec += static_cast<char>(text[j++]);
        for (int d = 0; d < 2 && j < n && text[j] >= u'0' && text[j] <= u'9'; ++d) spec += static_cast<char>(text[j++]);
        if (j < n && text[j] == u'.')
        {
            spec += '.';
            ++j;
            for (int d = 0; d < 2 && j < n && text[j] >= u'0' && text[j] <= u'9'; ++d)
                spec += static_cast<char>(text[j++]);
        }
        if (!used && j < n && ScreenMsgFloatConversion(text[j]))
        {
            spec += static_cast<char>(text[j]);
            char buffer[160];
            const int len = std::snprintf(buffer, sizeof buffer, spec.c_str(), seconds);
            for (int k = 0; k > -1 && k < len && k < static_cast<int>(sizeof buffer) - 1; ++k)
                out += static_cast<char16_t>(static_cast<unsigned char>(buffer[k]));
            used = true;
            i = j + 1;
            continue;
        }
        out += text[i++];  // not ours to format: as it stands
    }
    return out;
}

std::u16string CScreenMsg::ShownText(const SScreenMsgSlot& slot)
{
    if (!slot.bCountdown) return slot.strText;
    const double remain = slot.fRemain > 0.0f ? static_cast<double>(slot.fRemain) : 0.0;
    return FormatCountdown(slot.strText, remain);
}

void CScreenMsg::ShowMessage(int kind, const char16_t* text, float time)
{
    if (kind < 0 || kind >= kKindCount) return;
    SScreenMsgSlot& slot = m_Slots[kind];
    slot.strText = text ? text : u"";
    slot.bCountdown = time >= 0.0f ? 1 : 0;
    const float shown = time >= 0.0f ? time : kScreenMsgDefaultTime[kind];
    slot.Fader.Restart(shown);
    slot.fRemain = shown;
    int W = 0, H = 0;
    ScreenMsgSize(W, H);
    CUIDriver* drv = CUIDriver::s_pDriver;
    const std::u16string measured = ShownText(slot);
    SGfxTextAttri3D& a = slot.Attrib;
    a = SGfxTextAttri3D();
    a.dwFontIndex = 1;
    a.dwFormat = 8;
    a.nCharGap = 1;
    a.nLineGap = 3;
    auto width = [&](int gap)
    {
        if (!drv) return 0;
        const int saved = drv->GetFontType();
        drv->SetFontType(1);
        const int w = drv->GetStringWidth(measured.c_str(), gap, 1);
        drv->SetFontType(saved);
        return w;
    };
    switch (kind)
    {
        case 0:
        {
            a.nCharGap = 3;
            a.nLineGap = 10;
            a.rcClip = RECT{W / 2 - kScreenMsgBoxWidth / 2, 140, W / 2 + kScreenMsgBoxWidth / 2, H};
            DWORD lines = 1;
            int fh = 0;
            if (drv)
            {
                const int saved = drv->GetFontType();
                drv->SetFontType(1);
                drv->GetLines(measured.c_str(), static_cast<int>(measured.size()), kScreenMsgBoxWidth, lines, 3, 10);
                fh = drv->GetFontHeight();
                drv->SetFontType(saved);
            }
            if (lines < 1) lines = 1;
            slot.nBoxWidth = lines < 2 ? width(3) + 2 : kScreenMsgBoxWidth + 2;
            slot.nBoxHeight = fh * static_cast<int>(lines) + 10 * (static_cast<int>(lines) - 1) + 3;
            break;
        }
        case 1:
        case 3:
        {
            int w = width(1);
            if (w > kScreenMsgLineLimit) w = kScreenMsgLineLimit;
            const int left = W / 2 - w / 2;
            a.rcClip = RECT{left, kind == 1 ? 140 : 165, left + w, H};
            break;
        }
        default:
            a.dwFormat = 1032;
            a.rcClip = RECT{W - 10 - width(1), 240, W - 10, H};
            break;
    }
}

void CScreenMsg::DrawSlot(int kind, float dt)
{
    SScreenMsgSlot& slot = m_Slots[kind];
    CUIDriver* drv = CUIDriver::s_pDriver;
    SGfxTextAttri3D* attr = drv ? drv->GetFontInfo() : nullptr;
    const std::u16string shown = ShownText(slot);
    if (slot.bCountdown) slot.fRemain -= dt;
    float fa = slot.Fader.Alpha.GetVal();
    if (!(fa > 0.0f)) fa = 0.0f;
    if (fa > 255.0f) fa = 255.0f;
    const DWORD a = static_cast<DWORD>(fa);
    if (drv && attr)
    {
        const SGfxTextAttri3D saved = *attr;
        *attr = slot.Attrib;
        const int left = slot.Attrib.rcClip.left, top = slot.Attrib.rcClip.top;
        const int count = static_cast<int>(shown.size());
        drv->SetFontType(static_cast<int>(slot.Attrib.dwFontIndex));
        switch (kind)
        {
            case 0:
                drv->FillScreen(left, top, slot.nBoxWidth, slot.nBoxHeight, ((a / 3) << 24) | 0xCA324Eu, 0.0f);
                attr->dwColor = (a << 24) | 0xFFFFFFu;
                attr->dwShadowColor = attr->dwOutlineColor = (a << 24) | 0xE7CD7Eu;
                drv->FastShowString(shown.c_str(), count, left, top);
                break;
            case 1:
            {
                RECT moved = slot.Attrib.rcClip;
                ++moved.left;
                ++moved.top;
                ++moved.right;
                ++moved.bottom;
                attr->rcClip = moved;
                attr->dwColor = a << 24;
                attr->bShadow = 0;
                drv->FastShowString(shown.c_str(), count, left + 1, top + 1);
                attr->rcClip = slot.Attrib.rcClip;
                attr->dwColor = (a << 24) + 0x2E9A63u;
                drv->FastShowString(shown.c_str(), count, left, top);
                break;
            }
            default:
                attr->dwColor = (a << 24) | 0x80FF80u;
                attr->dwShadowColor = attr->dwOutlineColor = a << 24;
                drv->FastShowString(shown.c_str(), count, left, top);
                break;
        }
        drv->SetFontType(0);
        *attr = saved;
    }
    slot.Fader.Step(dt);
}

void CScreenMsg::task_after_render_window()
{
    const CModuleMng* modules = CModuleMng::GetModuleMng();
    if (!modules || modules->GetModuleState() != MODULE_GAME) return;
    const CGameClock* clock = CGameClock::GetClock();
    const float dt = clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
    if (m_Slots[0].Fader.nPhase != SCREENMSG_OFF) DrawSlot(0, dt);
    if (m_Slots[0].Fader.nPhase == SCREENMSG_OFF && m_Slots[1].Fader.nPhase != SCREENMSG_OFF) DrawSlot(1, dt);
    for (int kind = 2; kind < kKindCount; ++kind)
        if (m_Slots[kind].Fader.nPhase != SCREENMSG_OFF) DrawSlot(kind, dt);
}
