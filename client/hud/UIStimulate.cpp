#include "client/hud/UIStimulate.h"

#include <algorithm>
#include <string>

#include "base/time/GameClock.h"
#include "ui/core/UICore.h"

namespace
{
float StimulateNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}
}  // namespace

int CUIStimulate::Create()
{
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    if (!InitUIWindow("StimulateDlg")) return 0;
    SetWindowPosition(80, 80);
    SetAlphaFillFlag(0);
    for (int child = 1; child <= 27; ++child)
        if (child <= 21 || child >= 25)
            if (CUIWndBase* pic = GetChild(child)) pic->SetRenderState(0);
    return 1;
}

void CUIStimulate::Open()
{
    QueryPic();
    m_nFirstNumber = m_nSecondNumber = m_nShownKillCount = m_nBarLength = 0;
    m_nDrawState = 0;
    m_bOpened = 1;
    m_fOpenTime = StimulateNow();
}

void CUIStimulate::Close()
{
    ReleasePic();
    m_bOpened = 0;
}

void CUIStimulate::SetFirstNumber(int number)
{
    m_nFirstNumber = number;
    m_fHighlightEnd = StimulateNow() + 0.12f;
}

void CUIStimulate::Step(float now)
{
    const float remaining = m_fHighlightEnd - now;
    const int state = remaining > 0.05f ? 0 : (remaining > 0.0f ? 1 : 2);
    if (state != m_nDrawState)
    {
        DrawNumber(m_nFirstNumber, state);
        if (state == 1) m_nShownKillCount = m_nFirstNumber;
    }
    if (now - m_fLastTick >= 1.0f)
    {
        --m_nSecondNumber;
        DrawBar(m_nSecondNumber * 20 / 30);
        m_fLastTick = now;
    }
}

void CUIStimulate::DrawNumber(int value, int state)
{
    const std::string shown = std::to_string(m_nShownKillCount);
    const std::string text = std::to_string(value);
    std::fill(std::begin(m_nPlacePic), std::end(m_nPlacePic), kNoPicture);
    for (size_t j = 0; j < text.size() && j < static_cast<size_t>(kPlaces); ++j)
    {
        const char c = text[text.size() - 1 - j];
        if (c < '0' || c > '9') break;
        const int d = c - '0';
        int picture = d;
        const bool changed = j >= shown.size() || shown[shown.size() - 1 - j] != c;
        if (changed && state == 0) picture = 10 + d;
        if (changed && state == 1) picture = kFlashPicture;
        m_nPlacePic[j] = picture;
    }
    m_nDrawState = state;
}

void CUIStimulate::DrawBar(int n)
{
    for (int k = std::max(n, 0); k < std::min(m_nBarLength, kSegments); ++k) m_bSegment[k] = 0;
    m_nBarColour = n < 6 ? kBarFew : (n < 11 ? kBarMiddle : kBarMany);
    for (int k = 0; k < std::min(n, kSegments); ++k) m_bSegment[k] = 1;
    m_nBarLength = n;
}

void CUIStimulate::task_after_render_window()
{
    if (!m_bOpened) return;
    Step(StimulateNow());
    Render(0, 0);
}
