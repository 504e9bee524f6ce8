#include "client/hud/system/NUIAVSet.h"

#include <cmath>

#include "client/app/Option.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/system/VideoMemory.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "system/env/FakeHDRRender.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/map/MBGroupMng.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/memory.h"

namespace
{
constexpr DWORD kAVHeaders[3] = {95, 96, 97};
constexpr DWORD kAVButtons[3] = {41, 40, 39};  // close, apply, default
constexpr DWORD kAVSliderIds[CNUIAVSet::kSliderCount] = {42, 43, 44, 84, 45, 46};
constexpr DWORD kAVListIds[CNUIAVSet::kListCount] = {94, 93, 92, 91, 90, 89, 88, 87};
constexpr DWORD kAVPresetIds[4] = {68, 69, 70, 71};  // low, medium, high, custom
constexpr DWORD kAVMuteIds[2] = {81, 80};            // off, on
constexpr DWORD kAVTextQualityIds[2] = {83, 82};     // off, on

int AVTrunc(float v)
{
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
    return static_cast<int>(v);
}

// Three-entry level lists: entry 0 is level 2; on/off lists: entry 0 is on.
int LevelToEntry(int level)
{
    return level >= 2 ? 0 : (level == 1 ? 1 : 2);
}
int EntryToLevel(int entry)
{
    return 2 - entry;
}
int SwitchToEntry(int on)
{
    return on ? 0 : 1;
}

CClientSceneMng* AVSceneMng()
{
    return dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng());
}

CFakeHDRRender* AVPostEffect()
{
    CClientSceneMng* scenes = AVSceneMng();
    return scenes ? scenes->GetFakeHDRRender() : nullptr;
}

// The players range entry of a squared range: 0 far, 1 middle, 2 near.
int PlayersRangeEntry(float rangeSq)
{
    const float R = gFormulaParaSet.UpdateChaRange;
    const float M = gFormulaParaSet.UpdateChaRangeMin;
    const float d = std::sqrt(rangeSq > 0.0f ? rangeSq : 0.0f);
    if (d > R) return 0;
    if (d < (R + M) * 0.5f) return 2;
    return 1;
}

float PlayersRangeOfEntry(int entry)
{
    const float R = gFormulaParaSet.UpdateChaRange;
    const float M = gFormulaParaSet.UpdateChaRangeMin;
    if (entry == 0 || M <= 0.0f) return 2.0f * R;
    if (entry == 1) return (R + M) * 0.55f;
    return M;
}

// The preset of a list combination: 2, 1, 0 or -1.
int PresetOfLists(const int* l)
{
    const int v[6] = {l[CNUIAVSet::kParticle], l[CNUIAVSet::kFootprint], l[CNUIAVSet::kChaTex],
                      l[CNUIAVSet::kShadow],   l[CNUIAVSet::kSceneTex],  l[CNUIAVSet::kWeather]};
    static constexpr int kCombos[3][6] = {{0, 0, 0, 0, 0, 0}, {1, 0, 1, 1, 1, 0}, {2, 1, 2, 2, 2, 0}};
    for (int p = 0; p < 3; ++p)
    {
        bool same = true;
        for (int i = 0; i < 6; ++i) same = same && v[i] == kCombos[p][i];
        if (same) return 2 - p;
    }
    return -1;
}
}  // namespace

int CNUIAVSet::Create(CNUIOptionWnd* owner)
{
    m_Gamma.Init(Vantor_GetDevice());
    m_pOwner = owner;
    if (m_bCreated) return 1;
    if (!LoadOptionPageLayout(*this, "NUI_VOICE")) return 0;
    SetUpOptionPage(*this, kAVHeaders, 1, kAVButtons);
    const std::initializer_list<uint32_t> texts[kListCount] = {
        {2114, 2115, 2119}, {2118, 2119}, {2114, 4918, 2115}, {2114, 2115, 2119},
        {2114, 4918, 2115}, {2118, 2119}, {2118, 2119},       {32983, 32984, 32985},
    };
    for (int l = 0; l < kListCount; ++l)
    {
        CUICtrlDropList& list = GetDropList(kAVListIds[l]);
        if (GetChild(static_cast<int>(kAVListIds[l])) != &list) continue;
        for (uint32_t t : texts[l]) list.AddString(Quillet_GetStringW(t));
        list.AttachDropListEvent(this);
    }
    static constexpr DWORD kCaptions[][2] = {{72, 2115}, {73, 4918}, {74, 2114}, {75, 4919},
                                             {76, 4925}, {77, 4926}, {78, 4925}, {79, 4926}};
    for (const auto& c : kCaptions)
    {
        GetStaticPic(c[0]).SetCaption(Quillet_GetStringW(c[1]));
        if (CUIWndBase* pic = GetChild(static_cast<int>(c[0])))
        {
            pic->SetWindowActive(1);
            pic->RegistryWindow();
        }
    }
    static constexpr DWORD kStatic[][2] = {{48, 4916},  {49, 4917}, {50, 2106}, {85, 18241}, {47, 5105}, {51, 2108},
                                           {54, 2110},  {52, 4920}, {57, 4922}, {53, 4921},  {86, 7193}, {55, 1854},
                                           {56, 32986}, {64, 2121}, {65, 2122}, {66, 4924},  {67, 35240}};
    for (const auto& c : kStatic) GetStaticPic(c[0]).SetCaption(Quillet_GetStringW(c[1]));
    for (int s = 0; s < kSliderCount; ++s) SetRange(s, 0, 0, 0);
    for (int s : {kMusic, kEffect})
        if (GetChild(static_cast<int>(kAVSliderIds[s])) == &GetScrollBar(kAVSliderIds[s]))
            GetScrollBar(kAVSliderIds[s]).AttachScrollBarEvent(this);
    m_bCreated = 1;
    ShowGlowAndRange(g_CfgMirvane.m_Graphic.r_GlowEffect, g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ);
    return 1;
}

void CNUIAVSet::SetRange(int s, int min, int max, int pos)
{
    m_Slider[s] = {min, max, pos};
    ShowSlider(s);
}

void CNUIAVSet::ShowSlider(int s)
{
    CUICtrlScrollBar& bar = GetScrollBar(kAVSliderIds[s]);
    if (GetChild(static_cast<int>(kAVSliderIds[s])) != &bar) return;
    bar.SetRange(m_Slider[s].min, m_Slider[s].max);
    bar.SetPos(m_Slider[s].pos);
}

void CNUIAVSet::TakeSliderPositions()
{
    for (int s = 0; s < kSliderCount; ++s)
    {
        CUICtrlScrollBar& bar = GetScrollBar(kAVSliderIds[s]);
        if (GetChild(static_cast<int>(kAVSliderIds[s])) != &bar || m_Slider[s].min == m_Slider[s].max) continue;
        ClampSliderPos(s, static_cast<int>(bar.GetPos()));
    }
}

void CNUIAVSet::ShowChoices()
{
    const auto show = [this](const DWORD* ids, int count, int chosen)
    {
        for (int i = 0; i < count; ++i)
        {
            CUICtrlRadioButton& radio = GetRadioButton(ids[i]);
            if (GetChild(static_cast<int>(ids[i])) == &radio) radio.LockPicState(i == chosen ? 1 : 0);
        }
    };
    show(kAVPresetIds, 4, m_nPreset >= 0 && m_nPreset <= 2 ? m_nPreset : 3);
    show(kAVMuteIds, 2, m_nMute ? 1 : 0);
    show(kAVTextQualityIds, 2, m_nHighQualityText ? 1 : 0);
}

void CNUIAVSet::ClampSliderPos(int s, int pos)
{
    m_Slider[s].pos = pos < m_Slider[s].min ? m_Slider[s].min : (pos > m_Slider[s].max ? m_Slider[s].max : pos);
}

void CNUIAVSet::SetSliderPos(int s, int pos)
{
    ClampSliderPos(s, pos);
    ShowSlider(s);
    if (s == kMusic || s == kEffect) OnVolumeSlider(s);
}

void CNUIAVSet::ShowList(int l)
{
    CUICtrlDropList& list = GetDropList(kAVListIds[l]);
    if (GetChild(static_cast<int>(kAVListIds[l])) != &list) return;
    list.SetCurSelect(m_nList[l]);
    list.DisableWindow(m_bListDisabled[l]);
}

void CNUIAVSet::SetListEntry(int l, int entry)
{
    m_nList[l] = entry;
    ShowList(l);
    OnListChanged();
}

void CNUIAVSet::ShowLevels(int particle, int footprint, int chaTex, int shadow, int sceneTex, int weather)
{
    m_nList[kParticle] = LevelToEntry(particle);
    m_nList[kFootprint] = SwitchToEntry(footprint);
    m_nList[kChaTex] = LevelToEntry(chaTex);
    m_nList[kShadow] = LevelToEntry(shadow);
    m_nList[kSceneTex] = LevelToEntry(sceneTex);
    m_nList[kWeather] = SwitchToEntry(weather);
    for (int l = kParticle; l <= kWeather; ++l) ShowList(l);
}

void CNUIAVSet::ShowGlowAndRange(int glow, float rangeSq)
{
    CFakeHDRRender* post = AVPostEffect();
    if (AVSceneMng() && (!post || !post->IsGlowCanUse()))
    {
        m_nList[kGlow] = SwitchToEntry(0);
        m_bListDisabled[kGlow] = 1;
    }
    else
    {
        m_nList[kGlow] = SwitchToEntry(glow);
        m_bListDisabled[kGlow] = 0;
    }
    ShowList(kGlow);
    if (gFormulaParaSet.UpdateChaRangeMin > 0.0f)
    {
        m_nList[kPlayersRange] = PlayersRangeEntry(rangeSq);
        ShowList(kPlayersRange);
    }
}

void CNUIAVSet::Refresh()
{
    if (!m_bCreated) return;
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    const SConfigAudio& a = g_CfgMirvane.m_Audio;
    const int lo = AVTrunc(ui.ui_VisibleRangeMin), hi = AVTrunc(ui.ui_VisibleRangeMax);
    const int range = AVTrunc(ui.ui_VisibleRange);
    SetRange(kVisibleRange, lo, hi, range < lo || range > hi ? (lo + hi) / 2 : range);
    const float yaw = ui.ui_TurnSpeedYaw;
    SetRange(kTurnSpeed, 120, 480, yaw < 1.2f || yaw > 4.8f ? 240 : AVTrunc(yaw * 100.0f));
    const float yawM = ui.ui_TurnSpeedYawM;
    SetRange(kMouseTurnSpeed, 30, 120, yawM < 0.003f || yawM > 0.012f ? 60 : AVTrunc(yawM * 10000.0f));
    if (m_Gamma.IsEnabled() || AVPostEffect())
        SetRange(kGamma, 0, 200, g.r_Gamma < 0.0f || g.r_Gamma > 2.0f ? 100 : AVTrunc(g.r_Gamma * 100.0f));
    ShowLevels(g.r_ParticleLevel, g.r_Footprint, g.r_ChaTexQualityLevel, g.r_ShadowLevel, g.r_SceneTexQualityLevel,
               g.r_WeatherControl);
    ShowGlowAndRange(g.r_GlowEffect, g.r_PlayersRenderRangeSQ);
    for (int s : {kMusic, kEffect})
    {
        const float v = s == kMusic ? a.a_MusicVolume : a.a_EffectVolume;
        SetRange(s, 0, 100, v < 0.0f || v > 100.0f ? 50 : AVTrunc(v));
    }
    m_nPreset = g_Option.GetQualityLevel();
    m_nMute = a.a_Mute ? 1 : 0;
    m_nHighQualityText = g.r_HighQualityText ? 1 : 0;
    ShowChoices();
    KeepShown();
}

void CNUIAVSet::KeepShown()
{
    for (int s = 0; s < kSliderCount; ++s) m_nShownPos[s] = m_Slider[s].pos;
    for (int l = 0; l < kListCount; ++l) m_nShownList[l] = m_nList[l];
    m_nShownPreset = m_nPreset;
    m_nShownMute = m_nMute;
    m_nShownHighQualityText = m_nHighQualityText;
}

void CNUIAVSet::SelectPreset(int preset)
{
    m_nPreset = preset;
    ShowChoices();
    if (preset < 0 || preset > 2) return;
    const int e = 2 - preset;  // high 0, medium 1, low 2
    m_nList[kParticle] = m_nList[kChaTex] = m_nList[kShadow] = m_nList[kSceneTex] = e;
    m_nList[kFootprint] = preset == 0 ? 1 : 0;
    m_nList[kWeather] = preset == 0 ? 1 : 0;
    for (int l = kParticle; l <= kWeather; ++l) ShowList(l);
}

void CNUIAVSet::OnListChanged()
{
    m_nPreset = PresetOfLists(m_nList);
    ShowChoices();
}

void CNUIAVSet::OnVolumeSlider(int s)
{
    if (s == kMusic)
    {
        g_CfgMirvane.m_Audio.a_MusicVolume = static_cast<float>(m_Slider[kMusic].pos);
        g_Option.ApplyMusicVolume();
    }
    else if (s == kEffect)
    {
        g_CfgMirvane.m_Audio.a_EffectVolume = static_cast<float>(m_Slider[kEffect].pos);
        g_Option.ApplyEffectVolume();
    }
}

void CNUIAVSet::Apply()
{
    if (!m_bCreated) return;
    TakeSliderPositions();
    SConfigUI& ui = g_CfgMirvane.m_UI;
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    SConfigAudio& a = g_CfgMirvane.m_Audio;
    // 1. Visible range.
    const auto moved = [this](int s) { return m_Slider[s].pos != m_nShownPos[s]; };
    const auto chosen = [this](int l) { return m_nList[l] != m_nShownList[l]; };
    if (moved(kVisibleRange))
    {
        const float range = static_cast<float>(m_Slider[kVisibleRange].pos);
        ui.ui_VisibleRange = range;
        CGameEye* eye = CGameEye::GetEye();
        if (eye) eye->ApplyViewingFrustumSettings();
        if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetDynamicVisibleRange(range);
        if (eye)
        {
            eye->UpdateToScreenMatrix();
            eye->ApplyChange();
            eye->OnVisibleRangeChanged();
        }
        CClientSceneMng* scenes = AVSceneMng();
        if (CClientScene* scene = scenes ? dynamic_cast<CClientScene*>(scenes->GetCurrentScene()) : nullptr)
        {
            scene->ApplyFog();
            scenes->UpdateVisibleState(1);
            g.UpdateVisibleDistSq(range);
            if (CMBGroupMng* groups = scene->GetMBGroupMng()) groups->OnVisibleRangeChanged();
        }
        SYS_Message(18135, static_cast<WORD>(AVTrunc(range)), 0xFFFF, 0xFFFF, nullptr, 0);
        m_bChanged = 1;
    }
    // 2. Turn speeds.
    if (moved(kTurnSpeed))
    {
        ui.ui_TurnSpeedYaw = static_cast<float>(m_Slider[kTurnSpeed].pos) * 0.01f;
        m_bChanged = 1;
    }
    if (moved(kMouseTurnSpeed))
    {
        ui.ui_TurnSpeedYawM = static_cast<float>(m_Slider[kMouseTurnSpeed].pos) * 0.0001f;
        m_bChanged = 1;
    }
    // 3. Gamma, through the device's ramp or else the post-effect renderer.
    CFakeHDRRender* post = AVPostEffect();
    if ((m_Gamma.IsEnabled() || post) && moved(kGamma))
    {
        g.r_Gamma = static_cast<float>(m_Slider[kGamma].pos) * 0.01f;
        if (m_Gamma.IsEnabled())
            m_Gamma.SetGamma(g.r_Gamma);
        else
            post->SetLighteness(g.r_Gamma);
        m_bChanged = 1;
    }
    // 4. Preset.
    if (m_nPreset != m_nShownPreset)
    {
        g_Option.SetGraphicLevel(m_nPreset);
        m_bChanged = 1;
    }
    // 5. Levels.
    struct SLevel
    {
        int list;
        int32_t* key;
        void (COption::*apply)();
    };
    const SLevel levels[] = {{kParticle, &g.r_ParticleLevel, &COption::ApplyParticleLevel},
                             {kChaTex, &g.r_ChaTexQualityLevel, &COption::ApplyChaTexQuality},
                             {kShadow, &g.r_ShadowLevel, &COption::ApplyShadowLevel},
                             {kSceneTex, &g.r_SceneTexQualityLevel, &COption::ApplySceneTexQuality}};
    for (const SLevel& l : levels)
        if (chosen(l.list) && EntryToLevel(m_nList[l.list]) != *l.key)
        {
            *l.key = EntryToLevel(m_nList[l.list]);
            (g_Option.*l.apply)();
            m_bChanged = 1;
        }
    // 6. Footprints; 7. weather.
    const int footprint = m_nList[kFootprint] == 0 ? 1 : 0;
    if (chosen(kFootprint) && footprint != g.r_Footprint)
    {
        g.r_Footprint = footprint;
        m_bChanged = 1;
    }
    const int weather = m_nList[kWeather] == 0 ? 1 : 0;
    if (chosen(kWeather) && weather != g.r_WeatherControl)
    {
        g.r_WeatherControl = weather;
        m_bChanged = 1;
        if (!weather)
            if (CClientSceneMng* scenes = AVSceneMng())
            {
                float time = 0.0f, speed = 0.0f;
                int third = 0;
                scenes->GetTime(time, speed, third);
                if (third == 0) scenes->UpdateTime(time, speed, 0, -1.0f);
            }
    }
    // 8. Glow.
    const int glow = m_nList[kGlow] == 0 ? 1 : 0;
    if (chosen(kGlow) && glow != g.r_GlowEffect)
    {
        m_bChanged = 1;
        g.r_GlowEffect = glow;
        if (post)
        {
            post->SetLighteness(g.r_Gamma);
            post->EnableGlow(glow);
        }
    }
    // 9. Text quality.
    if (m_nHighQualityText != m_nShownHighQualityText && m_nHighQualityText != g.r_HighQualityText)
    {
        g.r_HighQualityText = m_nHighQualityText;
        m_bChanged = 1;
    }
    // 10. Players range, stored when another entry was chosen.
    if (chosen(kPlayersRange))
    {
        const float players = PlayersRangeOfEntry(m_nList[kPlayersRange]);
        if (players * players != g.r_PlayersRenderRangeSQ) m_bChanged = 1;
        g.r_PlayersRenderRangeSQ = players * players;
    }
    // 11. Volumes (their sliders applied them at once) and mute, each saved when it changed.
    if (moved(kMusic) && static_cast<float>(m_Slider[kMusic].pos) != a.a_MusicVolume)
    {
        a.a_MusicVolume = static_cast<float>(m_Slider[kMusic].pos);
        g_Option.ApplyMusicVolume();
        m_bChanged = 1;
    }
    if (moved(kEffect) && static_cast<float>(m_Slider[kEffect].pos) != a.a_EffectVolume)
    {
        a.a_EffectVolume = static_cast<float>(m_Slider[kEffect].pos);
        g_Option.ApplyEffectVolume();
        m_bChanged = 1;
    }
    if (m_nMute != m_nShownMute && m_nMute != a.a_Mute)
    {
        a.a_Mute = m_nMute;
        g_Option.ApplyMute();
        m_bChanged = 1;
    }
    // 12. Save once, also for the volumes the sliders (or the default button) applied since the last save.
    if (m_bChanged || g_Option.IsChanged())
    {
        g_Option.Save();
        m_bChanged = 0;
    }
    KeepShown();
}

CNUIAVSet::SProbe CNUIAVSet::ProbeHardware()
{
    SProbe probe;
    probe.videoMB = static_cast<uint32_t>(static_cast<uint64_t>(GetVideoMemoryMB()) * 1048576u / 1000000u);
    MEMORYSTATUS memory{};
    memory.dwLength = sizeof(memory);
    GlobalMemoryStatus(&memory);
    probe.memoryMB = static_cast<uint32_t>(memory.dwTotalPhys / 1000000u);
    const uint64_t ticks = plat::MeasureCpuTicks();
    const uint64_t khz = (ticks + 999) / 1000;
    const uint64_t mhz = (khz + 999) / 1000;
    probe.cpuGHz = (static_cast<float>(mhz) + 10.0f) * 0.001f;
    return probe;
}

void CNUIAVSet::RecommendDefaults()
{
    if (!m_bProbed)
    {
        m_Probe = ProbeHardware();
        m_bProbed = 1;
    }
    SConfigDefaultOpt& d = g_CfgMirvane.m_DefaultOpt;
    const float lo = g_CfgMirvane.m_UI.ui_VisibleRangeMin, hi = g_CfgMirvane.m_UI.ui_VisibleRangeMax;
    const float cpu = m_Probe.cpuGHz;
    if (cpu >= 2.8f && m_Probe.memoryMB >= 1000)
        d.ui_VisibleRange = (lo + hi) * 0.5f;
    else if (cpu >= 1.2f && m_Probe.memoryMB >= 500)
        d.ui_VisibleRange = (hi + lo) * 0.25f + lo;
    else
        d.ui_VisibleRange = lo;
    const float R = gFormulaParaSet.UpdateChaRange, M = gFormulaParaSet.UpdateChaRangeMin;
    const float players = cpu >= 1.6f ? 2.0f * R : (cpu >= 1.0f ? (R + M) * 0.55f : M);
    d.r_PlayersRenderRangeSQ = players * players;
    d.r_ParticleLevel = d.r_DynamicLightLevel = cpu >= 1.0f ? 2 : 0;
    const int texture = m_Probe.videoMB >= 64 ? 2 : (m_Probe.videoMB >= 32 ? 1 : 0);
    d.r_ChaTexQualityLevel = d.r_SceneTexQualityLevel = d.r_ShadowLevel = texture;
    d.r_Footprint = m_Probe.videoMB >= 32 ? 1 : 0;
    if (AVSceneMng())
    {
        CFakeHDRRender* post = AVPostEffect();
        d.r_GlowEffect = post && post->IsGlowCanUse() ? 1 : 0;
    }
}

void CNUIAVSet::ShowDefaults()
{
    if (!m_bCreated) return;
    RecommendDefaults();
    SConfigDefaultOpt& d = g_CfgMirvane.m_DefaultOpt;
    const float lo = g_CfgMirvane.m_UI.ui_VisibleRangeMin, hi = g_CfgMirvane.m_UI.ui_VisibleRangeMax;
    const float mid = (lo + hi) * 0.5f;
    if (d.ui_VisibleRange > mid) d.ui_VisibleRange = mid;
    if (d.ui_VisibleRange < lo) d.ui_VisibleRange = lo;
    SetRange(kVisibleRange, AVTrunc(lo), AVTrunc(hi), AVTrunc(d.ui_VisibleRange));
    const float yaw = d.ui_TurnSpeedYaw;
    SetRange(kTurnSpeed, 120, 480, yaw < 1.2f || yaw > 4.8f ? 240 : AVTrunc(yaw * 100.0f));
    const float yawM = d.ui_TurnSpeedYawM;
    SetRange(kMouseTurnSpeed, 30, 120, yawM < 0.003f || yawM > 0.012f ? 60 : AVTrunc(yawM * 10000.0f));
    if (m_Gamma.IsEnabled() || AVPostEffect())
        SetRange(kGamma, 0, 200, d.r_Gamma < 0.0f || d.r_Gamma > 2.0f ? 100 : AVTrunc(d.r_Gamma * 100.0f));
    for (int s : {kMusic, kEffect})
    {
        const float v = s == kMusic ? d.a_MusicVolume : d.a_EffectVolume;
        SetRange(s, 0, 100, v < 0.0f || v > 100.0f ? 50 : AVTrunc(v));
        OnVolumeSlider(s);
    }
    m_nMute = d.a_Mute ? 1 : 0;
    ShowChoices();
    ShowLevels(d.r_ParticleLevel, d.r_Footprint, d.r_ChaTexQualityLevel, d.r_ShadowLevel, d.r_SceneTexQualityLevel,
               d.r_WeatherControl);
    OnListChanged();
    ShowGlowAndRange(d.r_GlowEffect, d.r_PlayersRenderRangeSQ);
}

void CNUIAVSet::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIAVSet::OnChildClick(DWORD id)
{
    for (int p = 0; p < 4; ++p)
        if (id == kAVPresetIds[p] || id == 72u + static_cast<DWORD>(p))
        {
            SelectPreset(p == 3 ? -1 : p);
            return;
        }
    switch (id)
    {
        case 80:
        case 76:
            m_nMute = 1;
            ShowChoices();
            return;
        case 81:
        case 77:
            m_nMute = 0;
            ShowChoices();
            return;
        case 82:
        case 78:
            m_nHighQualityText = 1;
            ShowChoices();
            return;
        case 83:
        case 79:
            m_nHighQualityText = 0;
            ShowChoices();
            return;
        case 41:
            CNUIControl::ShowPanel(0);
            return;
        case 40:
            Apply();
            return;
        case 39:
            ShowDefaults();
            return;
        case 95:
            CNUIControl::ShowTab(0);
            return;
        case 97:
            CNUIControl::ShowTab(2);
            return;
        default:
            return;
    }
}

void CNUIAVSet::KeyDown(int, int, int c, int)
{
    SwitchOptionPageByKey(c != 0);
}

void CNUIAVSet::ShowWindow(int show)
{
    m_bPageShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(show ? 1 : 0);
}

void CNUIAVSet::ChangeDropList(DWORD)
{
    for (int l = 0; l < kListCount; ++l)
    {
        CUICtrlDropList& list = GetDropList(kAVListIds[l]);
        if (GetChild(static_cast<int>(kAVListIds[l])) == &list && list.GetCurSelect() >= 0)
            m_nList[l] = list.GetCurSelect();
    }
    OnListChanged();
}

void CNUIAVSet::ChanageScrollBar()
{
    for (int s : {kMusic, kEffect})
    {
        CUICtrlScrollBar& bar = GetScrollBar(kAVSliderIds[s]);
        if (GetChild(static_cast<int>(kAVSliderIds[s])) != &bar || bar.GetPos() == m_Slider[s].pos) continue;
        m_Slider[s].pos = static_cast<int32_t>(bar.GetPos());
        OnVolumeSlider(s);
    }
}
