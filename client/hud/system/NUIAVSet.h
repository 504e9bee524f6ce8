#pragma once
// CNUIAVSet: the audio and video page of the option window (layout "NUI_VOICE"): visible
// range, camera speeds, gamma, volumes, the graphics levels with their presets, and the
// recommended defaults from a probe of the machine. The page keeps its slider and list values
// itself and shows them on the layout's controls; Apply changes only what the person changed
// since the page was filled, so a value the page cannot show stays as the files hold it.

#include <cstdint>

#include "client/hud/system/GammaControl.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

class CNUIOptionWnd;

class CNUIAVSet : public CUIWndDialog, public ctrlDropListEvent, public ctrlScrollBarEvent
{
public:
    enum ESlider
    {
        kVisibleRange,
        kTurnSpeed,
        kMouseTurnSpeed,
        kGamma,
        kMusic,
        kEffect,
        kSliderCount
    };
    enum EList
    {
        kParticle,
        kFootprint,
        kChaTex,
        kShadow,
        kSceneTex,
        kWeather,
        kGlow,
        kPlayersRange,
        kListCount
    };
    struct SSlider
    {
        int32_t min = 0;
        int32_t max = 0;
        int32_t pos = 0;
    };
    // The machine as the recommended defaults see it.
    struct SProbe
    {
        float cpuGHz = 0.0f;
        uint32_t memoryMB = 0;
        uint32_t videoMB = 0;
    };

    CNUIAVSet() = default;

    int Create(CNUIOptionWnd* owner);
    int IsCreated() const { return m_bCreated; }
    int IsPageShown() const { return m_bPageShown; }
    void Refresh();
    void SelectPreset(int preset);
    void Apply();
    void ShowDefaults();
    void RecommendDefaults();
    // The probe the recommended defaults use (the first call of RecommendDefaults fills it).
    void SetProbe(const SProbe& probe)
    {
        m_Probe = probe;
        m_bProbed = 1;
    }
    static SProbe ProbeHardware();

    // The page's values, as the controls show them.
    const SSlider& GetSlider(int s) const { return m_Slider[s]; }
    void SetSliderPos(int s, int pos);
    int GetListEntry(int l) const { return m_nList[l]; }
    void SetListEntry(int l, int entry);
    int GetPreset() const { return m_nPreset; }
    int IsListDisabled(int l) const { return m_bListDisabled[l]; }
    CGammaControl& GetGammaControl() { return m_Gamma; }
    void SetMute(int mute) { m_nMute = mute; }
    int GetHighQualityText() const { return m_nHighQualityText; }
    void SetHighQualityText(int on) { m_nHighQualityText = on; }

    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    void ShowWindow(int show) override;
    void ChangeDropList(DWORD handle) override;
    void ChanageScrollBar() override;
    void OnChildClick(DWORD id);
    // A drop list changed: the preset buttons show the combination's preset.
    void OnListChanged();
    // A volume slider moved: the live volume follows at once.
    void OnVolumeSlider(int s);

private:
    // The sliders' positions as the bars show them (a bar dragged by hand reports to nobody).
    void TakeSliderPositions();
    // A slider's position, held within its range.
    void ClampSliderPos(int s, int pos);
    // The preset, mute and text-quality radios: the chosen one of each row pressed and locked,
    // the others normal.
    void ShowChoices();
    void ShowSlider(int s);
    void ShowList(int l);
    void SetRange(int s, int min, int max, int pos);
    // The lists and presets from level and switch values.
    void ShowLevels(int particle, int footprint, int chaTex, int shadow, int sceneTex, int weather);
    void ShowGlowAndRange(int glow, float rangeSq);
    // What the page shows now becomes what Apply compares with.
    void KeepShown();

    int m_bCreated = 0;
    int m_bPageShown = 0;
    int m_nPreset = 0;
    int m_nMute = 0;
    int m_nHighQualityText = 1;
    int m_bChanged = 0;
    SSlider m_Slider[kSliderCount];
    int m_nList[kListCount] = {};
    int m_bListDisabled[kListCount] = {};
    // The values as the last Refresh or Apply left them: only what differs is written.
    int32_t m_nShownPos[kSliderCount] = {};
    int m_nShownList[kListCount] = {};
    int m_nShownPreset = 0;
    int m_nShownMute = 0;
    int m_nShownHighQualityText = 1;
    CNUIOptionWnd* m_pOwner = nullptr;
    CGammaControl m_Gamma;
    int m_bProbed = 0;
    SProbe m_Probe;
};
