#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/Option.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/sys_msg_drain.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
class AVPage : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        UseBaseFolder();
        std::filesystem::create_directories(m_dir.Path() + "/Data");
        m_saved = std::make_unique<SSystemConfig>(g_CfgMirvane);
        m_range = gFormulaParaSet.UpdateChaRange;
        m_rangeMin = gFormulaParaSet.UpdateChaRangeMin;
        gFormulaParaSet.UpdateChaRange = 100.0f;
        gFormulaParaSet.UpdateChaRangeMin = 20.0f;
        m_layouts = hudtest::LoadLabelLayouts(m_dir.File("UIResource.dat"), {{"NUI_VOICE", 100}});
        ASSERT_EQ(1, m_page.Create(nullptr));
        hudtest::DrainSysMessages();
    }
    void TearDown() override
    {
        g_CfgMirvane.m_UI = m_saved->m_UI;
        g_CfgMirvane.m_Graphic = m_saved->m_Graphic;
        g_CfgMirvane.m_Audio = m_saved->m_Audio;
        g_CfgMirvane.m_DefaultOpt = m_saved->m_DefaultOpt;
        gFormulaParaSet.UpdateChaRange = m_range;
        gFormulaParaSet.UpdateChaRangeMin = m_rangeMin;
        hudtest::DrainSysMessages();
        HudFixture::TearDown();
    }

    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUIAVSet m_page;
    std::unique_ptr<SSystemConfig> m_saved;
    float m_range = 0.0f;
    float m_rangeMin = 0.0f;
};

// Ranges and fall-backs; Apply keeps what the page showed but could not hold, changes what was moved, queues 18135
// for a new visible range and stores the players range squared.
TEST_F(AVPage, RefreshFallsBackAndApplyStoresWhatChanged)
{
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_VisibleRangeMin = 50.0f;
    ui.ui_VisibleRangeMax = 200.0f;
    ui.ui_VisibleRange = 300.0f;
    ui.ui_TurnSpeedYaw = 5.0f;
    ui.ui_TurnSpeedYawM = 0.005f;
    g_CfgMirvane.m_Audio.a_MusicVolume = 130.0f;
    g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ = 90.0f * 90.0f;
    m_page.Refresh();
    EXPECT_EQ(125, m_page.GetSlider(CNUIAVSet::kVisibleRange).pos);
    EXPECT_EQ(240, m_page.GetSlider(CNUIAVSet::kTurnSpeed).pos);
    EXPECT_EQ(50, m_page.GetSlider(CNUIAVSet::kMouseTurnSpeed).pos);
    EXPECT_EQ(50, m_page.GetSlider(CNUIAVSet::kMusic).pos);
    EXPECT_EQ(1, m_page.GetListEntry(CNUIAVSet::kPlayersRange));  // 60 <= 90 <= 100
    EXPECT_EQ(0, m_page.GetSlider(CNUIAVSet::kGamma).max);        // no ramp, no post-effect

    m_page.Apply();  // nothing touched
    EXPECT_FLOAT_EQ(300.0f, ui.ui_VisibleRange);
    EXPECT_FLOAT_EQ(5.0f, ui.ui_TurnSpeedYaw);
    EXPECT_FLOAT_EQ(130.0f, g_CfgMirvane.m_Audio.a_MusicVolume);
    EXPECT_FLOAT_EQ(90.0f * 90.0f, g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ);
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());

    m_page.SetSliderPos(CNUIAVSet::kVisibleRange, 125);  // the same position: still untouched
    m_page.SetListEntry(CNUIAVSet::kPlayersRange, 1);
    m_page.Apply();
    EXPECT_FLOAT_EQ(300.0f, ui.ui_VisibleRange);
    EXPECT_FLOAT_EQ(90.0f * 90.0f, g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ);

    m_page.SetSliderPos(CNUIAVSet::kVisibleRange, 126);
    m_page.SetSliderPos(CNUIAVSet::kTurnSpeed, 250);
    m_page.SetListEntry(CNUIAVSet::kPlayersRange, 2);
    m_page.Apply();
    EXPECT_FLOAT_EQ(126.0f, ui.ui_VisibleRange);
    EXPECT_FLOAT_EQ(2.5f, ui.ui_TurnSpeedYaw);
    EXPECT_FLOAT_EQ(0.005f, ui.ui_TurnSpeedYawM);
    EXPECT_FLOAT_EQ(20.0f * 20.0f, g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ);
    const auto sent = hudtest::DrainSysMessages();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(18135, sent[0].id);
    EXPECT_EQ(126, sent[0].p1);
    EXPECT_EQ(0xFFFF, sent[0].p2);
    EXPECT_EQ(0xFFFF, sent[0].p3);
    EXPECT_TRUE(sent[0].body.empty());

    m_page.Apply();  // nothing differs now
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());

    gFormulaParaSet.UpdateChaRangeMin = 0.0f;
    m_page.SetListEntry(CNUIAVSet::kPlayersRange, 1);
    m_page.Apply();
    m_page.SetListEntry(CNUIAVSet::kPlayersRange, 2);
    m_page.Apply();
    EXPECT_FLOAT_EQ(200.0f * 200.0f, g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ);
}

// Presets set the six lists; a list change recognises only the three exact combinations.
TEST_F(AVPage, PresetsAndTheirCombinations)
{
    m_page.SelectPreset(2);
    for (int l : {CNUIAVSet::kParticle, CNUIAVSet::kChaTex, CNUIAVSet::kShadow, CNUIAVSet::kSceneTex})
        EXPECT_EQ(0, m_page.GetListEntry(l));
    m_page.SetListEntry(CNUIAVSet::kParticle, 0);
    EXPECT_EQ(2, m_page.GetPreset());
    m_page.SelectPreset(1);
    m_page.SetListEntry(CNUIAVSet::kParticle, 1);
    EXPECT_EQ(1, m_page.GetPreset());
    m_page.SelectPreset(0);
    EXPECT_EQ(1, m_page.GetListEntry(CNUIAVSet::kWeather));  // weather off
    EXPECT_EQ(0, m_page.GetPreset());
    m_page.SetListEntry(CNUIAVSet::kParticle, 2);  // the same value: still custom
    EXPECT_EQ(-1, m_page.GetPreset());
    m_page.SetListEntry(CNUIAVSet::kWeather, 0);
    EXPECT_EQ(0, m_page.GetPreset());
}

TEST_F(AVPage, VolumeSlidersApplyAtOnce)
{
    m_page.Refresh();
    m_page.SetSliderPos(CNUIAVSet::kMusic, 30);
    m_page.SetSliderPos(CNUIAVSet::kEffect, 140);
    EXPECT_FLOAT_EQ(30.0f, g_CfgMirvane.m_Audio.a_MusicVolume);
    EXPECT_FLOAT_EQ(100.0f, g_CfgMirvane.m_Audio.a_EffectVolume);
}

// An Apply that changes only the mute, only the music volume (which its slider applied at once) or only the players
// range saves it to the option file.
TEST_F(AVPage, ApplySavesTheMuteTheMusicAndThePlayersRangeAlone)
{
    g_CfgMirvane.m_Audio.a_Mute = 0;
    g_CfgMirvane.m_Audio.a_MusicVolume = 80.0f;
    g_CfgMirvane.m_Graphic.r_PlayersRenderRangeSQ = 200.0f * 200.0f;  // beyond the update range: entry 0
    m_page.Refresh();
    g_Option.Save();  // the files hold what the page shows; nothing is left to save
    const std::string file = m_dir.File("Data/GameOption.cfg");
    const struct
    {
        const char* name;
        std::function<void()> change;
        std::function<bool(const SSystemConfig&)> saved;
    } cases[] = {
        {"mute", [&] { m_page.SetMute(1); }, [](const SSystemConfig& c) { return c.m_Audio.a_Mute == 1; }},
        {"music", [&] { m_page.SetSliderPos(CNUIAVSet::kMusic, 30); },
         [](const SSystemConfig& c) { return c.m_Audio.a_MusicVolume == 30.0f; }},
        {"players range", [&] { m_page.SetListEntry(CNUIAVSet::kPlayersRange, 2); },
         [](const SSystemConfig& c) { return c.m_Graphic.r_PlayersRenderRangeSQ == 20.0f * 20.0f; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto before = std::make_unique<SSystemConfig>();
        before->LoadFromOptionCfgFile(file.c_str());
        ASSERT_FALSE(c.saved(*before));
        c.change();
        m_page.Apply();
        auto after = std::make_unique<SSystemConfig>();
        after->LoadFromOptionCfgFile(file.c_str());
        EXPECT_TRUE(c.saved(*after));
        EXPECT_FALSE(g_Option.IsChanged());
    }
}

// With only the shadows changed, Apply leaves every other line of the option file as it was, also values the page
// shows otherwise (the players range it rounds to an entry, a visible range past its slider) or not at all.
TEST_F(AVPage, ApplyWithOnlyTheShadowsChangedKeepsEveryOtherLine)
{
    const std::string file = m_dir.File("Data/GameOption.cfg");
    const std::vector<std::string> lines = {"[Graphic]",
                                            "r_ParticleLevel=2",
                                            "r_ChaTexQualityLevel=2",
                                            "r_SceneTexQualityLevel=2",
                                            "r_ShadowLevel=2",
                                            "r_Footprint=1",
                                            "r_WeatherControl=1",
                                            "r_GlowEffect=0",
                                            "r_HighQualityText=1",
                                            "r_PlayersRenderRangeSQ=10000",
                                            "r_DynamicLightLevel=2",
                                            "r_Gamma=1.5",
                                            "[Audio]",
                                            "a_MusicVolume=130",
                                            "a_EffectVolume=80",
                                            "a_Mute=0",
                                            "[UI]",
                                            "ui_TurnSpeedYaw=5",
                                            "ui_TurnSpeedYawM=0.007",
                                            "ui_VisibleRange=300",
                                            "ui_ShowMapFuncNPC=1",
                                            "ui_ShowMapTaskNPC=0"};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    m_dir.WriteFile("Data/GameOption.cfg", text);
    g_CfgMirvane.m_UI.ui_VisibleRangeMin = 50.0f;
    g_CfgMirvane.m_UI.ui_VisibleRangeMax = 200.0f;
    g_CfgMirvane.LoadFromOptionCfgFile(file.c_str());
    g_Option.CalcQualityLevel();
    m_page.Refresh();
    ASSERT_EQ(2, m_page.GetPreset());
    m_page.SetListEntry(CNUIAVSet::kShadow, 2);  // off
    m_page.Apply();
    const std::string saved = m_dir.ReadFile("Data/GameOption.cfg");
    EXPECT_NE(saved.find("\r\nr_ShadowLevel=0\r\n"), std::string::npos) << saved;
    for (const std::string& line : lines)
        if (line != "r_ShadowLevel=2")
        {
            EXPECT_NE(saved.find(line + "\r\n"), std::string::npos) << line << "\n" << saved;
        }
}

// Recommended defaults from the probe, written as default options and not applied.
TEST_F(AVPage, DefaultsFollowTheProbe)
{
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_VisibleRangeMin = 50.0f;
    ui.ui_VisibleRangeMax = 200.0f;
    ui.ui_VisibleRange = 60.0f;
    const SConfigDefaultOpt& d = g_CfgMirvane.m_DefaultOpt;
    struct
    {
        CNUIAVSet::SProbe probe;
        float range;
        int particle, texture, footprint;
        float players;
    } cases[] = {
        {{3.0f, 2000, 128}, 125.0f, 2, 2, 1, 200.0f},
        {{1.3f, 600, 48}, 112.5f, 2, 1, 1, 66.0f},
        {{0.9f, 400, 16}, 50.0f, 0, 0, 0, 20.0f},
    };
    for (const auto& c : cases)
    {
        CNUIAVSet page;
        ASSERT_EQ(1, page.Create(nullptr));
        page.SetProbe(c.probe);
        page.ShowDefaults();
        EXPECT_FLOAT_EQ(c.range, d.ui_VisibleRange) << c.probe.cpuGHz;
        EXPECT_EQ(static_cast<int>(c.range), page.GetSlider(CNUIAVSet::kVisibleRange).pos);
        EXPECT_EQ(c.particle, d.r_ParticleLevel);
        EXPECT_EQ(c.particle, d.r_DynamicLightLevel);
        EXPECT_EQ(c.texture, d.r_ChaTexQualityLevel);
        EXPECT_EQ(c.texture, d.r_ShadowLevel);
        EXPECT_EQ(c.footprint, d.r_Footprint);
        EXPECT_NEAR(c.players * c.players, d.r_PlayersRenderRangeSQ, 0.01f);
        EXPECT_FLOAT_EQ(60.0f, ui.ui_VisibleRange);  // not applied
    }
}

// Ramp entries are limited to 0-65535 and converted in range.
TEST(GammaRamp, EntriesStayInRange)
{
    EXPECT_EQ(40000, ScaleGammaEntry(40000, 1.0f));
    EXPECT_EQ(65535, ScaleGammaEntry(40000, 2.0f));
    EXPECT_EQ(20000, ScaleGammaEntry(40000, 0.5f));
    EXPECT_EQ(0, ScaleGammaEntry(40000, -1.0f));
    EXPECT_EQ(0, ScaleGammaEntry(40000, std::nanf("")));
    EXPECT_EQ(65535, ScaleGammaEntry(65535, 1e30f));
}

// The control needs calibrated gamma; it scales the ramp the device had, clamped.
TEST(GammaRamp, ControlScalesTheSavedRamp)
{
    kvtest::PixelDevice dev(8, 8);
    CGammaControl plain;
    EXPECT_EQ(0, plain.Init(dev.Device()));  // the layer's caps lack calibrated gamma
    D3DCAPS8 caps = D3D8DefaultCaps();
    caps.Caps2 |= D3DCAPS2_CANCALIBRATEGAMMA;
    D3D8Test_SetCaps(caps);
    CGammaControl gamma;
    EXPECT_EQ(0, gamma.Init(nullptr));
    ASSERT_EQ(1, gamma.Init(dev.Device()));
    EXPECT_EQ(0, gamma.Init(dev.Device()));  // already enabled
    gamma.SetGamma(1.5f);
    D3DGAMMARAMP ramp{};
    dev->GetGammaRamp(&ramp);
    EXPECT_EQ(D3DSGR_CALIBRATE, dev->GetGammaRampFlags());
    EXPECT_EQ(static_cast<WORD>(100 * 257 * 1.5f), ramp.red[100]);
    EXPECT_EQ(65535, ramp.blue[255]);
    gamma.SetGamma(5.0f);
    EXPECT_FLOAT_EQ(2.0f, gamma.GetGamma());
    dev->GetGammaRamp(&ramp);
    EXPECT_EQ(65535, ramp.green[200]);  // 2 x 51400, limited
    gamma.SetGamma(-1.0f);
    dev->GetGammaRamp(&ramp);
    EXPECT_EQ(0, ramp.green[200]);
    D3D8Test_ResetCaps();
}
}  // namespace
