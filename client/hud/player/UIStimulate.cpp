#include "client/hud/player/UIStimulate.h"

#include <algorithm>
#include <string>

#include "base/time/GameClock.h"
#include "ui/controls/UICtrlPic.h"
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
    for (int j = 0; j < kPlaces; ++j)
        if (const CUIWndBase* place = GetChild(PlaceChild(j)))
        {
            m_nPlaceCentre[j][0] = place->GetX() + static_cast<LONG>(place->GetWindowWidth()) / 2;
            m_nPlaceCentre[j][1] = place->GetY() + static_cast<LONG>(place->GetWindowHeight()) / 2;
        }
    m_Gfx.dwGfxID = kGfx;
    m_Gfx.bPlaying = 1;
    m_Gfx.bLoop = 1;
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
    {
        gfx->InitGfxInstanceByGfxID(m_Gfx, kGfx);
        gfx->ExternGfx(kGfx, 160, 160);
    }
    return 1;
}

int CUIStimulate::PlaceChild(int place)
{
    static constexpr int kPlaceChildren[kPlaces] = {24, 23, 48, 49, 50};
    return place >= 0 && place < kPlaces ? kPlaceChildren[place] : -1;
}

int CUIStimulate::SourceChild(int picture)
{
    static constexpr int kDigitChildren[10] = {2, 1, 3, 4, 5, 6, 7, 8, 9, 11};
    if (picture >= 0 && picture <= 9) return kDigitChildren[picture];
    if (picture >= 10 && picture <= 19) return 12 + (picture - 10);
    if (picture == kFlashPicture) return 10;
    return -1;
}

void CUIStimulate::ShowPlacePictures()
{
    for (int j = 0; j < kPlaces; ++j)
    {
        auto* place = dynamic_cast<CUICtrlPic*>(GetChild(PlaceChild(j)));
        if (!place) continue;
        const auto* source = dynamic_cast<const CUICtrlPic*>(GetChild(SourceChild(m_nPlacePic[j])));
        place->SetPic(source ? source->GetPic() : 0);
        if (!source) continue;
        // Centred on the place's centre by the source picture's size.
        const DWORD w = source->GetWindowWidth(), h = source->GetWindowHeight();
        place->SetWindowSize(w, h);
        place->SetWindowPosition(m_nPlaceCentre[j][0] - static_cast<LONG>(w) / 2,
                                 m_nPlaceCentre[j][1] - static_cast<LONG>(h) / 2);
    }
}

void CUIStimulate::ShowSegmentPictures()
{
    const auto* colour = dynamic_cast<const CUICtrlPic*>(GetChild(m_nBarColour));
    for (int k = 0; k < kSegments; ++k)
        if (auto* segment = dynamic_cast<CUICtrlPic*>(GetChild(kFirstSegmentChild + k)))
            segment->SetPic(m_bSegment[k] && colour ? colour->GetPic() : 0);
}

void CUIStimulate::Open()
{
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->QueryGfx(kGfx);
    QueryPic();
    m_nFirstNumber = m_nSecondNumber = m_nShownKillCount = m_nBarLength = 0;
    m_nDrawState = 0;
    m_bOpened = 1;
    m_fOpenTime = StimulateNow();
}

void CUIStimulate::Close()
{
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->ReleaseGfx(kGfx);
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
    ShowPlacePictures();
    m_nDrawState = state;
}

void CUIStimulate::DrawBar(int n)
{
    for (int k = std::max(n, 0); k < std::min(m_nBarLength, kSegments); ++k) m_bSegment[k] = 0;
    m_nBarColour = n < 6 ? kBarFew : (n < 11 ? kBarMiddle : kBarMany);
    for (int k = 0; k < std::min(n, kSegments); ++k) m_bSegment[k] = 1;
    m_nBarLength = n;
    ShowSegmentPictures();
}

void CUIStimulate::task_after_render_window()
{
    if (!m_bOpened) return;
    Step(StimulateNow());
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->DrawGfx(m_Gfx, 110, 13);
    Render(0, 0);
}
