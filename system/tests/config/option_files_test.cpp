#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ini_keys.h"
#include "system/config/ConfigFileKeys.h"
#include "system/config/SystemConfig.h"
#include "testing/temp_dir.h"
#include "win32/profile.h"

namespace
{
using testing::ElementsAre;

class OptionFiles : public testing::Test
{
protected:
    std::string Write(const char* name, const std::string& text) const { return m_dir.WriteFile(name, text); }

    kvtest::TempDir m_dir;
};

TEST_F(OptionFiles, OptionFileValuesFollowTheirRules)
{
    struct Case
    {
        const char* text;
        std::function<void(SSystemConfig&)> before;
        std::function<void(const SSystemConfig&)> check;
    };
    auto nothing = [](SSystemConfig&) {};
    auto lowLevels = [](SSystemConfig& c)
    {
        c.m_Graphic.r_DynamicLightLevel = 0;
        c.m_Graphic.r_ShadowLevel = 2;
        c.m_UI.ui_SkillUseMode = 1;
        c.m_VantorCfg.eResolution = VANTOR_RES_1024X768X32;
    };
    const Case cases[] = {
        {"[Gfx]\neResolution=42\n", lowLevels,
         [](const SSystemConfig& c) { EXPECT_EQ(c.m_VantorCfg.eResolution, VANTOR_RES_1024X768X32); }},
        {"[Gfx]\neResolution=-1\n", lowLevels,
         [](const SSystemConfig& c) { EXPECT_EQ(c.m_VantorCfg.eResolution, VANTOR_RES_1024X768X32); }},
        {"[Gfx]\neResolution=41\nbWindowed=1\n", lowLevels,
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_VantorCfg.eResolution, 41);
             EXPECT_EQ(c.m_VantorCfg.bWindowed, 1);
         }},
        // Without the keys: dynamic light 2, shadows 0, the skill mode kept.
        {"[Graphic]\nr_Gamma=1.5\n", lowLevels,
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Graphic.r_DynamicLightLevel, 2);
             EXPECT_EQ(c.m_Graphic.r_ShadowLevel, 0);
             EXPECT_EQ(c.m_UI.ui_SkillUseMode, 1);
         }},
        {"[Graphic]\nr_DynamicLightLevel=7\nr_ShadowLevel=5\n", lowLevels,
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Graphic.r_DynamicLightLevel, 2);
             EXPECT_EQ(c.m_Graphic.r_ShadowLevel, 2);
         }},
        {"[Graphic]\nr_DynamicLightLevel=-3\nr_ShadowLevel=1\n", nothing,
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Graphic.r_DynamicLightLevel, 0);
             EXPECT_EQ(c.m_Graphic.r_ShadowLevel, 1);
         }},
        // A missing key of the shared integer takes the value read before it.
        {"[Graphic]\nr_ChaTexQualityLevel=1\n", nothing,
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Graphic.r_ChaTexQualityLevel, 1);
             EXPECT_EQ(c.m_Graphic.r_SceneTexQualityLevel, 1);
             EXPECT_EQ(c.m_Graphic.r_ParticleLevel, 1);
             EXPECT_EQ(c.m_UI.ui_MouseButtonMode, 1);
         }},
        {"[Graphic]\nr_ParticleLevel=1\n[UI]\nui_InfoWndClearMode=0\n", nothing,
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Graphic.r_ChaTexQualityLevel, 2);
             EXPECT_EQ(c.m_Graphic.r_ParticleLevel, 1);
             EXPECT_EQ(c.m_UI.ui_MouseButtonMode, 1);
             EXPECT_EQ(c.m_UI.ui_InfoWndClearMode, 0);
             EXPECT_EQ(c.m_UI.ui_SkillUseMode, 0);
         }},
        {"[UI]\nui_SkillUseMode=5\nui_MouseButtonMode=3\n", lowLevels,
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_UI.ui_SkillUseMode, 1);
             EXPECT_EQ(c.m_UI.ui_MouseButtonMode, 0);
         }},
        {"[Graphic]\nr_PlayersRenderRangeSQ=10\n[Audio]\na_Mute=1\na_MusicVolume=40\n", nothing,
         [](const SSystemConfig& c)
         {
             EXPECT_FLOAT_EQ(c.m_Graphic.r_PlayersRenderRangeSQ, 25.0f);
             EXPECT_EQ(c.m_Audio.a_Mute, 1);
             EXPECT_FLOAT_EQ(c.m_Audio.a_MusicVolume, 40.0f);
         }},
        {"[UI]\nui_VisibleRange=160\nui_ChgHourShow=0\n", nothing,
         [](const SSystemConfig& c)
         {
             EXPECT_THAT(c.m_Graphic.m_nVisibleDistSq, ElementsAre(11, 6, 3, 1));
             EXPECT_EQ(c.m_UI.ui_ChgHourShow, 0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto config = std::make_unique<SSystemConfig>();
        c.before(*config);
        config->LoadFromOptionCfgFile(Write("GameOption.cfg", c.text).c_str());
        c.check(*config);
    }
}

TEST_F(OptionFiles, OptionFileSaveKeepsOtherKeysAndReadsBack)
{
    auto config = std::make_unique<SSystemConfig>();
    config->m_VantorCfg.bWindowed = 1;
    config->m_VantorCfg.eResolution = VANTOR_RES_1920X1080X32;
    config->m_Graphic.r_ChaTexQualityLevel = 0;
    config->m_Graphic.r_SceneTexQualityLevel = 1;
    config->m_Graphic.r_ParticleLevel = 0;
    config->m_Graphic.r_SKLShaderLevel = 3;
    config->m_Graphic.r_GlowEffect = 1;
    config->m_Graphic.r_PlayersRenderRangeSQ = 400.0f;
    config->m_Graphic.r_DynamicLightLevel = 1;
    config->m_Graphic.r_ShadowLevel = 1;
    config->m_Graphic.r_Gamma = 1.25f;
    config->m_Audio.a_EffectVolume = 33.5f;
    config->m_Audio.a_Mute = 1;
    config->m_UI.ui_TurnSpeedYawM = 0.01f;
    config->m_UI.ui_VisibleRange = 90.0f;
    config->m_UI.ui_HideMonsterName = 1;
    config->m_UI.ui_ShowMapFuncNPC = 0;
    config->m_UI.ui_NoTimeShow = 1;
    config->m_UI.ui_MouseButtonMode = 1;
    config->m_UI.ui_SkillUseMode = 1;
    config->m_UI.ui_IsEyeCustomLimitYaw = 0;
    const std::string file = Write("GameOption.cfg", "[SHORTCUT]\nKey1=87\n");
    ASSERT_EQ(config->SaveToOptionCfgFile(file.c_str()), S_OK);

    EXPECT_THAT(systest::KeysOf(file, "Gfx"), ElementsAre("bWindowed", "eResolution"));
    EXPECT_EQ(systest::KeysOf(file, "Graphic").size(), 12u);
    EXPECT_THAT(systest::KeysOf(file, "Audio"), ElementsAre("a_MusicVolume", "a_EffectVolume", "a_Mute"));
    const std::vector<std::string> ui = systest::KeysOf(file, "UI");
    ASSERT_EQ(ui.size(), 3u + 33u);
    EXPECT_EQ(ui[2], "ui_VisibleRange");
    EXPECT_EQ(ui.back(), "ui_IsEyeCustomLimitZoom");

    auto reloaded = std::make_unique<SSystemConfig>();
    reloaded->LoadFromOptionCfgFile(file.c_str());
    const auto expected = ListOptionFileKeys(*config);
    const auto got = ListOptionFileKeys(*reloaded);
    for (size_t i = 0; i < expected.size() && i < got.size(); ++i)
        EXPECT_EQ(got[i].value, expected[i].value) << expected[i].key;
    EXPECT_THAT(reloaded->m_Graphic.m_nVisibleDistSq, ElementsAre(6, 3, 1, 0));

    char text[16] = {};
    GetPrivateProfileStringA("SHORTCUT", "Key1", "", text, sizeof(text), file.c_str());
    EXPECT_STREQ(text, "87");
}

TEST_F(OptionFiles, DefaultOptionFileFillsHotKeysByShortcutName)
{
    const SConfigDefaultOpt defaults;
    // A few codes of the default list, the file's slots 150-179 included.
    struct Slot
    {
        int id;
        int32_t code;
    };
    for (const Slot& s :
         {Slot{0, 87}, Slot{9, 112}, Slot{28, 0}, Slot{30, 72}, Slot{31, 2072}, Slot{56, 4085}, Slot{117, 2097},
          Slot{147, 1192}, Slot{149, 2086}, Slot{150, 74}, Slot{155, 2222}, Slot{156, 0}, Slot{166, 123},
          Slot{167, 2123}, Slot{172, 104}, Slot{173, 0}, Slot{178, 121}, Slot{179, 2121}})
        EXPECT_EQ(defaults.m_HotKeys[s.id], s.code) << s.id;

    const std::string file = Write("DefaultOptionConfig.cfg",
                                   "[DefaultOpt]\nMOVE_UP_1=38\nQUICK10_2=0\nHELP2=1072\nREFUSE_TRADE1=1\n"
                                   "GAMESHOP_MENU1=71\nSHORTCUT_RELIVE3=1049\nSWITCH_REFINE_AUTOFIGHT1=2065\n"
                                   "SHORTCUT_UPDATEJIANGHUNSTATE2=0\n");
    auto config = std::make_unique<SSystemConfig>();
    config->LoadFromDefaultOptCfgFile(file.c_str());
    const int32_t* keys = config->m_DefaultOpt.m_HotKeys;
    EXPECT_EQ(keys[0], 38);
    EXPECT_EQ(keys[27], 0);
    EXPECT_EQ(keys[31], 1072);
    EXPECT_EQ(keys[56], 4085);  // never read
    EXPECT_EQ(keys[44], 71);
    EXPECT_EQ(keys[160], 1049);
    EXPECT_EQ(keys[176], 2065);
    EXPECT_EQ(keys[166], 123);  // the AUTOFIGHT keys fill its own slots only
    EXPECT_EQ(keys[178], 121);
    EXPECT_EQ(keys[179], 0);

    // Without the section every default stays.
    auto untouched = std::make_unique<SSystemConfig>();
    untouched->LoadFromDefaultOptCfgFile(Write("Other.cfg", "[AVSet]\nr_Gamma=1\n").c_str());
    EXPECT_THAT(untouched->m_DefaultOpt.m_HotKeys, testing::ElementsAreArray(defaults.m_HotKeys));
}

TEST_F(OptionFiles, DefaultOptionFileReadsItsOptionsWithTheirRules)
{
    const std::string file = Write("DefaultOptionConfig.cfg",
                                   "[AVSet]\nui_VisibleRange=80\nr_DynamicLightLevel=9\nr_ChaTexQualityLevel=0\n"
                                   "r_Gamma=1.75\nr_ShadowLevel=3\na_Mute=1\n"
                                   "[Graphic]\nr_SKLShaderLevel=2\nr_PlayersRenderRangeSQ=4\n"
                                   "[INDIV]\nui_MouseButtonMode=1\nui_SkillUseMode=7\nui_HideDamageNumber=1\n"
                                   "ui_ChgHourTime=0\nui_HideShortcut=1\n");
    auto config = std::make_unique<SSystemConfig>();
    config->m_DefaultOpt.ui_SkillUseMode = 1;
    config->LoadFromDefaultOptCfgFile(file.c_str());
    const SConfigDefaultOpt& d = config->m_DefaultOpt;
    EXPECT_FLOAT_EQ(d.ui_VisibleRange, 80.0f);
    EXPECT_EQ(d.r_DynamicLightLevel, 2);
    EXPECT_EQ(d.r_ChaTexQualityLevel, 0);
    EXPECT_EQ(d.r_SceneTexQualityLevel, 0);
    EXPECT_EQ(d.r_ParticleLevel, 0);
    EXPECT_EQ(d.r_SKLShaderLevel, 2);
    EXPECT_FLOAT_EQ(d.r_Gamma, 1.75f);
    EXPECT_EQ(d.r_ShadowLevel, 2);
    EXPECT_FLOAT_EQ(d.r_PlayersRenderRangeSQ, 25.0f);
    EXPECT_EQ(d.a_Mute, 1);
    EXPECT_EQ(d.ui_MouseButtonMode, 1);
    EXPECT_EQ(d.ui_InfoWndClearMode, 1);
    EXPECT_EQ(d.ui_SkillUseMode, 1);
    EXPECT_EQ(d.ui_HideDamageNumber, 1);
    EXPECT_EQ(d.ui_ChgHourTime, 0);
    EXPECT_EQ(d.ui_HideShortcut, 1);
    // The live members are the option file's.
    EXPECT_FLOAT_EQ(config->m_UI.ui_VisibleRange, 120.0f);
}

TEST_F(OptionFiles, UserFileKeepsEachCharactersCameraAndTheLastRole)
{
    const std::string file = m_dir.File("User/player.cfg");
    Write("User/keep", "");
    auto config = std::make_unique<SSystemConfig>();
    config->m_UI.ui_EyeType = 2;
    config->m_UI.ui_EyeFixPitch = 0.5f;
    config->m_UI.ui_EyeCustomYaw = 1.25f;
    config->m_UI.EyeCurrentZoom = 9.0f;
    config->m_UI.CurrentRole = 3;
    ASSERT_EQ(config->SaveToUserFile(file.c_str(), "Hero"), S_OK);
    ASSERT_EQ(config->SaveToUserFile(file.c_str(), nullptr), S_OK);

    auto reloaded = std::make_unique<SSystemConfig>();
    reloaded->m_UI.ui_EyeCustomPitch = 1.0f;
    reloaded->LoadFromUserFile(file.c_str(), "Hero");
    const SConfigUI& u = reloaded->m_UI;
    EXPECT_EQ(u.ui_EyeType, 2);
    EXPECT_FLOAT_EQ(u.ui_EyeFixPitch, 0.5f);
    EXPECT_FLOAT_EQ(u.ui_EyeCustomYaw, 1.25f);
    EXPECT_FLOAT_EQ(u.ui_EyeCustomPitch, 0.26f);
    EXPECT_FLOAT_EQ(u.EyeCurrentZoom, 9.0f);
    EXPECT_EQ(u.CurrentRole, 0);
    reloaded->LoadFromUserFile(file.c_str(), nullptr);
    EXPECT_EQ(u.CurrentRole, 3);

    // A character without a section gets the reset camera.
    reloaded->LoadFromUserFile(file.c_str(), "Stranger");
    EXPECT_EQ(u.ui_EyeType, 0);
    for (float pitch : {u.ui_EyeFixPitch, u.ui_EyeCustomPitch, u.EyeCurrentPitch}) EXPECT_FLOAT_EQ(pitch, 0.26f);
    for (float yaw : {u.ui_EyeFixYaw, u.ui_EyeCustomYaw, u.EyeCurrentYaw}) EXPECT_FLOAT_EQ(yaw, 0.0f);
    for (float zoom : {u.ui_EyeFixZoom, u.ui_EyeCustomZoom, u.EyeCurrentZoom}) EXPECT_FLOAT_EQ(zoom, 15.0f);
}
}  // namespace
