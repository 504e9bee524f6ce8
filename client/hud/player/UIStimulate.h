#pragma once
// CUIStimulate: the stimulation display (layout "StimulateDlg"), shown while the player is in
// the timed kill streak: the kill count in five picture digit places, changed digits
// highlighted for 0.07 s and flashed for 0.05 s, and a 20-segment bar counting the seconds
// left down once per second. Its own UI task draws it while open.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/UIGfxMng.h"

class CUIStimulate : public TDlgSingleton<CUIStimulate, CUIWndDialog, EDlgInstance::Latest>, public CUICoreTask
{
public:
    static constexpr int kPlaces = 5;
    static constexpr int kSegments = 20;
    // What a digit place shows: digits 0-9 normal, 10-19 highlighted, the flash picture, none.
    static constexpr int kFlashPicture = 20;
    static constexpr int kNoPicture = -1;
    // The bar colours: few (below 6 segments), middle (below 11), many.
    enum EBarColour
    {
        kBarFew = 25,
        kBarMiddle = 26,
        kBarMany = 27
    };

    CUIStimulate() = default;
    CUIStimulate(const CUIStimulate&) = delete;
    CUIStimulate& operator=(const CUIStimulate&) = delete;

    // The last run's record as the console reads it.
    int32_t GetKillCount() const { return m_nKillCount; }
    // Seconds; -1.0 until the dialog has been opened once.
    float GetRewardTime() const { return m_fOpenTime > 0.0f ? m_fRewardTime : -1.0f; }
    int IsActive() const { return m_bActive; }

    int Create();
    void Open();
    void Close();
    int IsOpened() const { return m_bOpened; }
    // The kill count (its changed digits highlighted) and the seconds left.
    void SetFirstNumber(int number);
    void SetSecondNumber(int number) { m_nSecondNumber = number; }
    int GetFirstNumber() const { return m_nFirstNumber; }
    int GetSecondNumber() const { return m_nSecondNumber; }

    // One frame of the display at game time `now` (seconds).
    void Step(float now);
    void DrawNumber(int value, int state);
    void DrawBar(int n);
    void task_after_render_window() override;

    int GetPlacePicture(int place) const { return m_nPlacePic[place]; }
    int GetBarLength() const { return m_nBarLength; }
    int GetBarColour() const { return m_nBarColour; }
    int IsSegmentShown(int k) const { return m_bSegment[k]; }
    int GetDrawState() const { return m_nDrawState; }
    // The control of a digit place (units first) and the control whose picture a choice shows.
    static int PlaceChild(int place);
    static int SourceChild(int picture);
    static constexpr int kFirstSegmentChild = 28;
    static constexpr DWORD kGfx = 115;

protected:
    int32_t m_nKillCount = 0;
    float m_fRewardTime = 0.0f;
    float m_fOpenTime = 0.0f;
    int32_t m_bActive = 0;
    int32_t m_bOpened = 0;
    int32_t m_nFirstNumber = 0;
    int32_t m_nSecondNumber = 0;

private:
    int32_t m_nShownKillCount = 0;
    int32_t m_nBarLength = 0;
    float m_fHighlightEnd = 0.0f;
    int32_t m_nDrawState = 0;
    float m_fLastTick = 0.0f;
    int m_nPlacePic[kPlaces] = {kNoPicture, kNoPicture, kNoPicture, kNoPicture, kNoPicture};
    int m_bSegment[kSegments] = {};
    int m_nBarColour = kBarMany;
    LONG m_nPlaceCentre[kPlaces][2] = {};
    UIGfxInstance m_Gfx;

    // The place and segment controls take the pictures chosen for them.
    void ShowPlacePictures();
    void ShowSegmentPictures();
};
