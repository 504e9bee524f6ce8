#include "system/config/SystemConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ini_keys.h"
#include "system/config/ConfigFileKeys.h"
#include "system/core/SysGlobals.h"
#include "testing/temp_dir.h"

namespace
{
using systest::KeysOf;
using testing::ElementsAre;
using testing::FloatEq;

// Sets the run mode for one test.
class RunModeScope
{
public:
    explicit RunModeScope(int32_t mode) : m_saved(g_SysGobals.nRunMode) { g_SysGobals.nRunMode = mode; }
    ~RunModeScope() { g_SysGobals.nRunMode = m_saved; }

private:
    int32_t m_saved;
};

class SystemConfigFile : public testing::Test
{
protected:
    std::string Write(const char* name, const std::string& text) const { return m_dir.WriteFile(name, text); }
    std::unique_ptr<SSystemConfig> Loaded(const std::string& text) const
    {
        auto config = std::make_unique<SSystemConfig>();
        config->LoadFromFile(Write("System.cfg", text).c_str());
        return config;
    }

    kvtest::TempDir m_dir;
};

TEST_F(SystemConfigFile, ReadsValuesAndCorrectsThoseOutOfRange)
{
    struct Case
    {
        const char* text;
        std::function<void(const SSystemConfig&)> check;
    };
    const Case cases[] = {
        {"[Graphic]\nr_AutoAdjustMinFPS=1\nr_AutoAdjustMaxFPS=2\n",
         [](const SSystemConfig& c)
         {
             EXPECT_FLOAT_EQ(c.m_Graphic.r_AutoAdjustMinFPS, 3.0f);
             EXPECT_FLOAT_EQ(c.m_Graphic.r_AutoAdjustMaxFPS, 13.0f);
         }},
        {"[Graphic]\nr_AutoAdjustChaNumMinFPS=5\nr_AutoAdjustChaNumMaxFPS=4\nr_AutoAdjustChaNumSpeed=-1\n",
         [](const SSystemConfig& c)
         {
             EXPECT_FLOAT_EQ(c.m_Graphic.r_AutoAdjustChaNumMaxFPS, 15.0f);
             EXPECT_FLOAT_EQ(c.m_Graphic.r_AutoAdjustChaNumSpeed, 0.25f);
         }},
        {"[Graphic]\nr_DayStartTime=600\n",
         [](const SSystemConfig& c) { EXPECT_FLOAT_EQ(c.m_Graphic.r_DayStartTime, 14400.0f); }},
        {"[Graphic]\nr_DayStartTime=40000\n",
         [](const SSystemConfig& c) { EXPECT_FLOAT_EQ(c.m_Graphic.r_DayStartTime, 14400.0f); }},
        {"[Graphic]\nr_DayStartTime=900\n",
         [](const SSystemConfig& c) { EXPECT_FLOAT_EQ(c.m_Graphic.r_DayStartTime, 900.0f); }},
        {"[Graphic]\nr_DayStartTime=39600\n",
         [](const SSystemConfig& c) { EXPECT_FLOAT_EQ(c.m_Graphic.r_DayStartTime, 39600.0f); }},
        {"[Graphic]\nr_UnitDynamicLight=1\nr_TerrainDynamicLight=1\n",
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Graphic.r_UnitDynamicLight, 0);
             EXPECT_EQ(c.m_Graphic.r_TerrainDynamicLight, 1);
         }},
        {"[Graphic]\nr_ShadowDayDiffuseR=1\nr_ShadowDayDiffuseG=2\nr_ShadowDayDiffuseB=259\nr_PlayerLightColorG=0\n",
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Graphic.r_ShadowDayDiffuse, 0xFF010203u);
             EXPECT_EQ(c.m_Graphic.r_PlayerLightColor, 0xFFFF00FFu);
             EXPECT_EQ(c.m_Graphic.r_ShadowNightDiffuse, 0xFFA1ACB4u);
         }},
        {"[Game]\ng_MaxNumClientScenes=0\ng_PingInterval=999\ng_MaxLoadPriority=-5\ng_MinLoadPriority=7\n"
         "g_ClipDistInBlocks=0\ng_MaxLoadingCenterDist=0\ng_LoadingCenterSpeed=0.5\n",
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Game.g_MaxNumClientScenes, 2u);
             EXPECT_EQ(c.m_Game.g_PingInterval, 10000u);
             EXPECT_EQ(c.m_Game.g_MaxLoadPriority, -1);
             EXPECT_EQ(c.m_Game.g_MinLoadPriority, 1);
             EXPECT_EQ(c.m_Game.g_ClipDistInBlocks, 1);
             EXPECT_FLOAT_EQ(c.m_Game.g_MaxLoadingCenterDist, -1.0f);
             EXPECT_FALSE(c.m_Game.IsEnableLoadingCenterMove());
             EXPECT_TRUE(c.m_Game.IsUnlimitedLoadingCenterSpeed());
         }},
        {"[Game]\ng_MaxNumClientScenes=1000\ng_PingInterval=1000\ng_ResFolder=..\\Res\\MAPS\\\n",
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_Game.g_MaxNumClientScenes, 255u);
             EXPECT_EQ(c.m_Game.g_PingInterval, 1000u);
             EXPECT_STREQ(c.m_Game.g_ResFolder, "..\\res\\maps\\");
         }},
        // Without the key the resource folder is empty.
        {"[Game]\ng_Difficulty=2\n", [](const SSystemConfig& c) { EXPECT_STREQ(c.m_Game.g_ResFolder, ""); }},
        {"[Gfx]\neLogLevel=9\nbUseDepthBuffer=0\n",
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_VantorCfg.eLogLevel, 0);
             EXPECT_EQ(c.m_VantorCfg.bUseDepthBuffer, 0);
         }},
        {"[Gfx]\neLogLevel=3\n", [](const SSystemConfig& c) { EXPECT_EQ(c.m_VantorCfg.eLogLevel, 3); }},
        {"[UI]\nui_MaxPitch=60\nui_EyeMode=Keep\nui_LogFpsPingInterval=0.5\n",
         [](const SSystemConfig& c)
         {
             EXPECT_THAT(c.m_UI.ui_MaxPitch, FloatEq(1.0471976f));
             EXPECT_THAT(c.m_UI.ui_MinPitch, FloatEq(-1.4137167f));
             EXPECT_EQ(c.m_UI.ui_EyeMode, 2);
             EXPECT_FLOAT_EQ(c.m_UI.ui_LogFpsPingInterval, 1.0f);
         }},
        {"[UI]\nui_EyeMode=x\n", [](const SSystemConfig& c) { EXPECT_EQ(c.m_UI.ui_EyeMode, 0); }},
        {"[UI]\nui_EyeMode=Custom\n", [](const SSystemConfig& c) { EXPECT_EQ(c.m_UI.ui_EyeMode, 1); }},
        // An empty value is a missing key.
        {"[UI]\nui_ShowDisplayFps=\nui_RadarMoveDis=\nui_ShowPing=0.5\n",
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_UI.ui_ShowDisplayFps, 1);
             EXPECT_FLOAT_EQ(c.m_UI.ui_RadarMoveDis, 48.0f);
             EXPECT_EQ(c.m_UI.ui_ShowPing, 1);
         }},
        {"[UI]\nui_ChatColor2_R=0\nui_ChatColor2_A=300\nui_BBNameFrameColor_Player=-16777216\n"
         "[UI_FPS]\nui_NetState3=2000\nui_SenseRateFPS=0.25\n",
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_UI.ui_ChatColor[1], 0x2C00FFFFu);
             EXPECT_EQ(c.m_UI.ui_BBNameFrameColor_Player, 0xFF000000u);
             EXPECT_EQ(c.m_UI.ui_NetState3, 2000);
             EXPECT_FLOAT_EQ(c.m_UI.ui_SenseRateFPS, 0.25f);
         }},
        {"[UI]\nUI_FontName1=SimSun\nUI_FontFileName1=Fonts\\SIMSUN.TTC\nUI_FontHeight1=12\nbHeaderSpaceNPCTalk=0\n",
         [](const SSystemConfig& c)
         {
             EXPECT_STREQ(c.m_UI.UI_FontName[1].c_str(), "simsun");
             EXPECT_STREQ(c.m_UI.UI_FontFileName[1].c_str(), "fonts\\simsun.ttc");
             EXPECT_STREQ(c.m_UI.UI_FontName[0].c_str(), "");
             EXPECT_EQ(c.m_UI.UI_FontHeight[1], 12);
             EXPECT_EQ(c.m_UI.bHeaderSpaceNPCTalk, 0);
         }},
        // Tooltip components carry over from the colour before; the first starts white.
        {"[TooltipsInfoColor]\nNormal_R=1\nNormal_G=2\nNormal_B=3\nSubordinate_R=9\n"
         "EffectXTian_Gb=77\nEffectXTian_BE=5\n",
         [](const SSystemConfig& c)
         {
             EXPECT_EQ(c.m_UI.Suit_Color, 0xFFFFFFFFu);
             EXPECT_EQ(c.m_UI.Level03_Color, 0xFFFFFFFFu);
             EXPECT_EQ(c.m_UI.Normal, 0xFF010203u);
             EXPECT_EQ(c.m_UI.Subordinate, 0xFF090203u);
             EXPECT_EQ(c.m_UI.EffectXTian_b, 0xFF094D03u);
             EXPECT_EQ(c.m_UI.EffectXTian_E, 0xFF094D05u);
             EXPECT_EQ(c.m_UI.JianHunEffect, 0xFF094D05u);
         }},
        {"[Net]\nn_Log=1\n", [](const SSystemConfig& c) { EXPECT_EQ(c.m_Net.n_Log, 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        c.check(*Loaded(c.text));
    }
}

TEST_F(SystemConfigFile, LoadingAttackPlayersOnTheWorkerIsForAClientOnly)
{
    const char* text = "[Game]\nMultiThreadLoadAttackPlayer=1\n";
    for (int32_t mode : {CODE_WORKMODE_EDITOR, CODE_WORKMODE_SERVER, CODE_WORKMODE_CLIENT})
    {
        RunModeScope scope(mode);
        const auto config = Loaded(text);
        const BOOL expected = mode == CODE_WORKMODE_CLIENT ? 1 : 0;
        EXPECT_EQ(config->m_Game.MultiThreadLoadAttackPlayer, expected) << mode;
        EXPECT_EQ(config->m_Game.IsMultiThreadLoadAttackPlayer(), expected) << mode;
    }
    SConfigGame game;
    game.MultiThreadLoadAttackPlayer = 1;
    RunModeScope server(CODE_WORKMODE_SERVER);
    EXPECT_FALSE(game.IsMultiThreadLoadAttackPlayer());
}

TEST_F(SystemConfigFile, MissingOrDamagedFilesLeaveTheDefaults)
{
    const char raw[] = "[Graphic\nr_FogStart\n\0\xff\xfe=\n[UI]\nui_MaxPitch=6";
    std::string damaged(raw, sizeof(raw) - 1);
    for (char c = 1; c < 64; ++c) damaged += std::string(1, static_cast<char>(c * 4)) + "=\x81\n[";
    const std::string files[] = {m_dir.File("Missing.cfg"), Write("Damaged.cfg", damaged), Write("Empty.cfg", "")};
    const SSystemConfig defaults;
    for (const std::string& file : files)
    {
        SSystemConfig config;
        config.Init(file.c_str(), file.c_str(), file.c_str(), nullptr, nullptr, nullptr);
        config.LoadFromUserFile(file.c_str(), "Nobody");
        config.m_Graphic.LoadGamEffectConfigFromFile(file.c_str());
        EXPECT_FLOAT_EQ(config.m_Graphic.r_FogStart, defaults.m_Graphic.r_FogStart) << file;
        EXPECT_FLOAT_EQ(config.m_UI.ui_VisibleRange, 120.0f) << file;
        EXPECT_EQ(config.m_DefaultOpt.m_HotKeys[0], 87) << file;
        EXPECT_EQ(config.m_Graphic.r_DynamicLightLevel, 2) << file;
    }
}

TEST_F(SystemConfigFile, InitReadsTheThreeFilesInOrderAndCompletesThe3DConfiguration)
{
    // The option file's visible range wins over nothing the system file holds; its windowed
    // flag reaches both windowed members.
    const std::string system = Write("System.cfg", "[Gfx]\nbBackBufferLockable=1\n[Graphic]\nr_Gamma=3\n");
    const std::string option = Write("GameOption.cfg", "[Gfx]\nbWindowed=1\n[Graphic]\nr_Gamma=1.5\n");
    const std::string defaults = Write("DefaultOptionConfig.cfg", "[AVSet]\nr_Gamma=2.5\n");
    int mng = 0;
    int instance = 0;
    auto proc = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    SSystemConfig config;
    config.m_VantorCfg.bWindowed = 0;
    config.Init(system.c_str(), option.c_str(), defaults.c_str(), reinterpret_cast<CVantorDevObjMng*>(&mng), &instance,
                proc);
    EXPECT_EQ(config.m_VantorCfg.bBackBufferLockable, 1);
    EXPECT_FLOAT_EQ(config.m_Graphic.r_Gamma, 1.5f);
    EXPECT_FLOAT_EQ(config.m_DefaultOpt.r_Gamma, 2.5f);
    EXPECT_EQ(config.m_VantorCfg.bWindowed, 1);
    EXPECT_EQ(config.m_VantorCfg.bDeviceWindowed, 1);
    EXPECT_EQ(config.m_VantorCfg.bHostOwnsWindow, 1);
    EXPECT_EQ(config.m_VantorCfg.hInstance, &instance);
    EXPECT_EQ(config.m_VantorCfg.pDevObjMng, reinterpret_cast<CVantorDevObjMng*>(&mng));
    EXPECT_EQ(config.m_VantorCfg.pfnWndProc, static_cast<VANTOR_WNDPROC>(proc));
    EXPECT_THAT(std::string(config.m_VantorCfg.szLogFile), testing::EndsWith("Vantor.log"));
}

// Every key of the complete file reaches its member: each value of the default file is
// changed, read, and listed back from the record.
TEST_F(SystemConfigFile, EveryKeyOfTheCompleteFileIsRead)
{
    RunModeScope client(CODE_WORKMODE_CLIENT);
    const SSystemConfig defaults;
    std::vector<SConfigFileKey> keys = ListSystemFileKeys(defaults);
    ASSERT_GT(keys.size(), 700u);

    std::set<std::string> effectKeys;
    for (const SGameEffectKey& effect : GameEffectKeys()) effectKeys.insert(effect.key);
    // Values a rule changes, texts, and the effect pass's keys are checked elsewhere.
    const std::set<std::string> ruled = {"r_UnitDynamicLight", "g_LoadingCenterSpeed", "ui_MaxPitch", "ui_MinPitch",
                                         "ui_VisibleAngle",    "ui_EyeMode",           "g_ResFolder"};
    auto skipped = [&](const SConfigFileKey& k)
    { return ruled.count(k.key) || effectKeys.count(k.key) || (k.key.rfind("UI_Font", 0) == 0 && k.value.empty()); };

    for (SConfigFileKey& k : keys)
    {
        if (skipped(k)) continue;
        if (k.value.find_first_of(".e") == std::string::npos)
        {
            const long long value = std::stoll(k.value);
            k.value = std::to_string(value == 0 ? 1 : (value == 1 ? 0 : (value == 255 ? 254 : value + 1)));
            continue;
        }
        char text[32];
        std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(std::stof(k.value) + 0.5f));
        k.value = text;
    }
    const auto loaded = Loaded(ConfigFileText(keys));
    const std::vector<SConfigFileKey> listed = ListSystemFileKeys(*loaded);
    ASSERT_EQ(listed.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (skipped(keys[i])) continue;
        EXPECT_EQ(listed[i].key, keys[i].key);
        EXPECT_EQ(listed[i].value, keys[i].value) << keys[i].key;
    }
}

TEST_F(SystemConfigFile, SavesItsSubsetAndReadsItBack)
{
    SSystemConfig config;
    config.m_VantorCfg.eLogLevel = 2;
    config.m_Graphic.r_OutlyingMaxRange = 300.5f;
    config.m_Graphic.r_DeadEffectColorA = 0.25f;
    config.m_Audio.a_HaoYuCount = 9;
    config.m_Game.g_LogicFpsLimited = 25.0f;
    config.m_Game.g_PingInterval = 3000;
    config.m_Net.n_Log = 1;
    config.m_UI.ui_ShowPing = 1;
    config.m_UI.ui_LogFpsPingInterval = 4.5f;
    config.m_UI.ui_ChatColor[17] = 0x80402010u;
    config.m_UI.ui_BBNameBkColor_BlueName = 0xF0000001u;
    config.m_UI.dwBBkColorOwnTeam = 0x12345678u;
    config.m_UI.ui_HideTooltips = 1;
    config.m_UI.ui_MaxPitch = 0.5f;
    const std::string file = Write("System.cfg", "[Graphic]\nr_FogStart=0.5\n");
    ASSERT_EQ(config.SaveToFile(file.c_str()), S_OK);

    EXPECT_THAT(KeysOf(file, "Gfx"), ElementsAre("eLogLevel", "bBackBufferLockable", "bUseDepthBuffer"));
    EXPECT_THAT(KeysOf(file, "Audio"),
                ElementsAre("a_WeiFengLogicGap", "a_WeiFengPercent", "a_DaoFengLogicGap", "a_DaoFengPercent",
                            "a_HaoYuLogicGap", "a_HaoYuPercent", "a_HaoYuCount"));
    EXPECT_THAT(KeysOf(file, "Game"),
                ElementsAre("g_LogicFpsLimited", "g_DisplayFpsLimited", "g_NetFpsLimited",
                            "g_InvisibleFramemoveInterval", "g_PingInterval", "g_ClipDistInBlocks"));
    EXPECT_THAT(KeysOf(file, "Net"), ElementsAre("n_Log"));
    EXPECT_EQ(KeysOf(file, "Graphic").size(), 14u);  // the 13 saved and the one kept
    // 16 switches and values, 84 colours of four keys, 57 single colours, 3 last switches.
    const std::vector<std::string> ui = KeysOf(file, "UI");
    EXPECT_EQ(ui.size(), 16u + 84u * 4u + 57u + 3u);
    EXPECT_THAT(ui, testing::Not(testing::Contains("ui_MaxPitch")));

    const auto reloaded = std::make_unique<SSystemConfig>();
    reloaded->LoadFromFile(file.c_str());
    EXPECT_EQ(reloaded->m_VantorCfg.eLogLevel, 2);
    EXPECT_FLOAT_EQ(reloaded->m_Graphic.r_OutlyingMaxRange, 300.5f);
    EXPECT_FLOAT_EQ(reloaded->m_Graphic.r_DeadEffectColorA, 0.25f);
    EXPECT_FLOAT_EQ(reloaded->m_Graphic.r_FogStart, 0.5f);
    EXPECT_EQ(reloaded->m_Audio.a_HaoYuCount, 3);  // written, not read
    EXPECT_FLOAT_EQ(reloaded->m_Game.g_LogicFpsLimited, 25.0f);
    EXPECT_EQ(reloaded->m_Game.g_PingInterval, 3000u);
    EXPECT_EQ(reloaded->m_Net.n_Log, 1);
    EXPECT_EQ(reloaded->m_UI.ui_ShowPing, 1);
    EXPECT_FLOAT_EQ(reloaded->m_UI.ui_LogFpsPingInterval, 4.5f);
    EXPECT_EQ(reloaded->m_UI.ui_ChatColor[17], 0x80402010u);
    EXPECT_EQ(reloaded->m_UI.ui_BBNameBkColor_BlueName, 0xF0000001u);
    EXPECT_EQ(reloaded->m_UI.dwBBkColorOwnTeam, 0x12345678u);
    EXPECT_EQ(reloaded->m_UI.ui_HideTooltips, 1);
}

// Both savers change the lines of the keys whose values changed and nothing else: a file as
// a person keeps it (a comment, a section of another program, blanks around a value, floats
// spelt with nine digits) stays byte for byte when nothing changed, a missing key is added
// to its section, and a changed value changes its own line alone.
TEST_F(SystemConfigFile, SavesChangeOnlyTheLinesOfChangedValues)
{
    auto lines = [](const std::string& text)
    {
        std::vector<std::string> out;
        for (size_t at = 0; at < text.size();)
        {
            const size_t end = text.find("\r\n", at);
            out.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return out;
    };
    const struct
    {
        const char* name;
        std::vector<SConfigFileKey> (*list)(const SSystemConfig&);
        void (SSystemConfig::*load)(const char*);
        HRESULT (SSystemConfig::*save)(const char*) const;
        const char* spaced;   // a key written with blanks around its value
        const char* missing;  // a key left out of the file
        std::function<void(SSystemConfig&)> change;
        std::vector<std::string> changed;  // the lines the change gives
    } files[] = {
        {"System.cfg",
         &ListSystemFileKeys,
         &SSystemConfig::LoadFromFile,
         &SSystemConfig::SaveToFile,
         "n_Log",
         "ui_HideTooltips",
         [](SSystemConfig& c)
         {
             c.m_UI.ui_ShowPing = !c.m_UI.ui_ShowPing;
             c.m_Graphic.r_VisibleDistFar = 0.75f;
         },
         {"r_VisibleDistFar=0.75", "ui_ShowPing=1"}},
        {"GameOption.cfg",
         &ListOptionFileKeys,
         &SSystemConfig::LoadFromOptionCfgFile,
         &SSystemConfig::SaveToOptionCfgFile,
         "a_Mute",
         "ui_NoTimeShow",
         [](SSystemConfig& c) { c.m_Graphic.r_HighQualityText = !c.m_Graphic.r_HighQualityText; },
         {"r_HighQualityText=0"}},
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        const auto config = std::make_unique<SSystemConfig>();
        config->m_Graphic.r_VisibleDistFar = 0.64f;  // "0.639999986" in the file
        std::string text;
        for (const std::string& line : lines(ConfigFileText(f.list(*config))))
        {
            const std::string key = line.substr(0, line.find('='));
            if (key == f.missing) continue;
            text += (key == f.spaced ? key + " = " + line.substr(line.find('=') + 1) + " " : line) + "\r\n";
        }
        // Keys the saver writes but the loader does not read ([Audio] of the system file) are
        // in the file already.
        const std::string before = "; kept by hand\r\n" + text + "\r\n[Other]\r\nkeep=me\r\n";
        const std::string file = Write(f.name, before);
        (config.get()->*f.load)(file.c_str());
        ASSERT_EQ((config.get()->*f.save)(file.c_str()), S_OK);
        std::vector<std::string> saved = lines(m_dir.ReadFile(f.name));
        const std::vector<std::string> old = lines(before);
        // The missing key was added to its section; taken out, the file is the one before.
        const auto added =
            std::find_if(saved.begin(), saved.end(), [&](const std::string& l) { return l.rfind(f.missing, 0) == 0; });
        ASSERT_NE(added, saved.end());
        saved.erase(added);
        if (std::string(f.name) == "System.cfg")
        {
            // [Audio] is written, not read: the first save adds it; the file before stays.
            ASSERT_GE(saved.size(), old.size());
            EXPECT_EQ(std::vector<std::string>(saved.begin(), saved.begin() + static_cast<ptrdiff_t>(old.size())), old);
        }
        else
            EXPECT_EQ(saved, old);

        // Saved again with nothing changed, not a byte moves; one change moves its lines.
        const std::string once = m_dir.ReadFile(f.name);
        ASSERT_EQ((config.get()->*f.save)(file.c_str()), S_OK);
        EXPECT_EQ(m_dir.ReadFile(f.name), once);
        f.change(*config);
        ASSERT_EQ((config.get()->*f.save)(file.c_str()), S_OK);
        const std::vector<std::string> a = lines(once), b = lines(m_dir.ReadFile(f.name));
        ASSERT_EQ(a.size(), b.size());
        std::vector<std::string> differ;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) differ.push_back(b[i]);
        std::sort(differ.begin(), differ.end());
        EXPECT_EQ(differ, f.changed);
    }
}

TEST_F(SystemConfigFile, ColourListsUseFourKeysPerEntryAndIgnoreEmptyRequests)
{
    const std::string file =
        Write("Colors.cfg", "[UI]\nList1_A=1\nList1_R=2\nList1_G=3\nList1_B=4\nList2_G=255\nList3_R=7\n");
    DWORD colors[2] = {0xAABBCCDDu, 0x11223344u};
    SSystemConfig::LoadColorFromFile(colors, 0, file.c_str(), "UI", "List");
    SSystemConfig::LoadColorFromFile(colors, 2, file.c_str(), "UI", nullptr);
    SSystemConfig::LoadColorFromFile(nullptr, 2, file.c_str(), "UI", "List");
    EXPECT_THAT(colors, ElementsAre(0xAABBCCDDu, 0x11223344u));
    SSystemConfig::LoadColorFromFile(colors, 2, file.c_str(), "UI", "List");
    EXPECT_THAT(colors, ElementsAre(0x01020304u, 0x1122FF44u));

    const DWORD saved[2] = {0xFF000080u, 0x00FFFFFFu};
    EXPECT_EQ(SSystemConfig::SaveColorToFile(saved, 0, file.c_str(), "Out", "C"), E_FAIL);
    EXPECT_EQ(SSystemConfig::SaveColorToFile(saved, 2, file.c_str(), "Out", nullptr), E_FAIL);
    ASSERT_EQ(SSystemConfig::SaveColorToFile(saved, 2, file.c_str(), "Out", "C"), S_OK);
    EXPECT_THAT(KeysOf(file, "Out"), ElementsAre("C1_A", "C1_R", "C1_G", "C1_B", "C2_A", "C2_R", "C2_G", "C2_B"));
    DWORD read[2] = {};
    SSystemConfig::LoadColorFromFile(read, 2, file.c_str(), "Out", "C");
    EXPECT_THAT(read, ElementsAre(0xFF000080u, 0x00FFFFFFu));
}

TEST_F(SystemConfigFile, ResetSavesTheSystemAndOptionFiles)
{
    SSystemConfig config;
    config.m_Net.n_Log = 1;
    config.m_UI.ui_HideShortcut = 1;
    const std::string system = m_dir.File("Reset/System.cfg");
    const std::string option = m_dir.File("Reset/GameOption.cfg");
    Write("Reset/keep", "");
    config.Reset(system.c_str(), nullptr, "ignored");
    EXPECT_TRUE(m_dir.Exists("Reset/System.cfg"));
    EXPECT_FALSE(m_dir.Exists("Reset/GameOption.cfg"));
    config.Reset(nullptr, option.c_str(), nullptr);
    EXPECT_THAT(KeysOf(option, "UI"), testing::Contains("ui_HideShortcut"));
}
}  // namespace
