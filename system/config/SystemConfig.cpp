#include "system/config/SystemConfig.h"

#include <cstdio>

#include "brelix/WinIniFile.h"
#include "system/config/ConfigFileVisit.h"
#include "system/config/ProfileReaders.h"
#include "system/core/ExeFolder.h"
#include "system/core/PathMng.h"

SSystemConfig g_CfgMirvane;
// Defined after the configuration: its constructor reads the configured language.
CPathMng g_PathMng;

namespace
{
constexpr int kColorKeySize = 128;

// Reads every key it is given from one file.
struct SProfileReadIo
{
    const char* file;

    bool Float(const char* section, const char* key, float& value)
    {
        return ReadProfileFloat(&value, section, key, file) != 0;
    }
    bool Int(const char* section, const char* key, int32_t& value)
    {
        return ReadProfileInt(&value, section, key, file) != 0;
    }
    bool Bool(const char* section, const char* key, BOOL& value)
    {
        return ReadProfileBool(&value, section, key, file) != 0;
    }
    void Text(const char* section, const char* key, char* buffer) { ReadProfileText(buffer, section, key, file); }
    void Colors(const char* section, const char* prefix, DWORD* colors, int count)
    {
        SSystemConfig::LoadColorFromFile(colors, count, file, section, prefix);
    }
};

// Writes the keys it is given into one file, which it saves once, at Result: S_OK only when
// every write and the save succeeded. A key that already holds its value keeps its line.
class CProfileWriter
{
public:
    explicit CProfileWriter(const char* file)
    {
        m_Ini.Init(file);
        m_Ini.HoldWrites();
    }

    void Int(const char* section, const char* key, int32_t value) { Keep(m_Ini.SaveProfileInt(section, key, value)); }
    void DWord(const char* section, const char* key, DWORD value) { Keep(m_Ini.SaveProfileDWord(section, key, value)); }
    void Float(const char* section, const char* key, float value) { Keep(m_Ini.SaveProfileFloat(section, key, value)); }
    // Each colour as its four components, keys "<prefix><n>_A" to "_B" counting from 1.
    void Colors(const char* section, const char* prefix, const DWORD* colors, int count)
    {
        if (!colors || count <= 0 || !prefix)
        {
            Keep(E_FAIL);
            return;
        }
        char key[kColorKeySize];
        for (int i = 0; i < count; ++i)
        {
            const DWORD color = colors[i];
            const DWORD parts[4] = {color >> 24, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};
            const char* suffixes[4] = {"_A", "_R", "_G", "_B"};
            for (int part = 0; part < 4; ++part)
            {
                std::snprintf(key, sizeof(key), "%s%d%s", prefix, i + 1, suffixes[part]);
                DWord(section, key, parts[part]);
            }
        }
    }
    HRESULT Result()
    {
        Keep(m_Ini.Flush());
        return m_result;
    }

private:
    void Keep(HRESULT hr)
    {
        if (hr != S_OK) m_result = E_FAIL;
    }

    CWinIniFile m_Ini;
    HRESULT m_result = S_OK;
};

// A member whose key is its name.
#define KV_SAVE_INT(section, rec, name) w.Int(section, #name, (rec).name)
#define KV_SAVE_DWORD(section, rec, name) w.DWord(section, #name, (rec).name)
#define KV_SAVE_FLOAT(section, rec, name) w.Float(section, #name, (rec).name)

}  // namespace

void SSystemConfig::Init(const char* systemFile, const char* optionFile, const char* defaultOptFile,
                         CVantorDevObjMng* devObjMng, HINSTANCE instance, VANTOR_WNDPROC wndProc)
{
    LoadFromFile(systemFile);
    LoadFromOptionCfgFile(optionFile);
    LoadFromDefaultOptCfgFile(defaultOptFile);
    m_VantorCfg.hInstance = instance;
    m_VantorCfg.pDevObjMng = devObjMng;
    m_VantorCfg.pfnWndProc = wndProc;
    m_VantorCfg.bDeviceWindowed = m_VantorCfg.bWindowed;
    m_VantorCfg.bHostOwnsWindow = 1;
}

void SSystemConfig::LoadFromFile(const char* file)
{
    if (!file) return;
    m_VantorCfg.LoadFromIni(file, "gfx");
    JoinPathText(m_VantorCfg.szLogFile, sizeof(m_VantorCfg.szLogFile), g_PathMng.GetLogPath(), "Vantor.log");
    CProfileReadScope scope(file);
    SProfileReadIo io{file};
    cfgfile::VisitSystemFile(io, *this);
}

HRESULT SSystemConfig::SaveToFile(const char* file) const
{
    if (!file) return E_FAIL;
    CProfileWriter w(file);
    KV_SAVE_INT("Gfx", m_VantorCfg, eLogLevel);
    KV_SAVE_INT("Gfx", m_VantorCfg, bBackBufferLockable);
    KV_SAVE_INT("Gfx", m_VantorCfg, bUseDepthBuffer);

    const char* graphic = "Graphic";
    const SConfigGraphic& g = m_Graphic;
    KV_SAVE_INT(graphic, g, r_OutlyingEnable);
    KV_SAVE_FLOAT(graphic, g, r_OutlyingMaxRange);
    KV_SAVE_FLOAT(graphic, g, r_OutlyingLinkRangeRate);
    KV_SAVE_INT(graphic, g, r_OutlyingBlockSizeRate);
    KV_SAVE_INT(graphic, g, r_TerrainDetail);
    KV_SAVE_INT(graphic, g, r_MsdTexIDMode);
    KV_SAVE_FLOAT(graphic, g, r_VisibleDistFar);
    KV_SAVE_FLOAT(graphic, g, r_VisibleDistMiddle);
    KV_SAVE_FLOAT(graphic, g, r_VisibleDistNear);
    KV_SAVE_FLOAT(graphic, g, r_DeadEffectColorR);
    KV_SAVE_FLOAT(graphic, g, r_DeadEffectColorG);
    KV_SAVE_FLOAT(graphic, g, r_DeadEffectColorB);
    KV_SAVE_FLOAT(graphic, g, r_DeadEffectColorA);

    const char* audio = "Audio";
    KV_SAVE_INT(audio, m_Audio, a_WeiFengLogicGap);
    KV_SAVE_INT(audio, m_Audio, a_WeiFengPercent);
    KV_SAVE_INT(audio, m_Audio, a_DaoFengLogicGap);
    KV_SAVE_INT(audio, m_Audio, a_DaoFengPercent);
    KV_SAVE_INT(audio, m_Audio, a_HaoYuLogicGap);
    KV_SAVE_INT(audio, m_Audio, a_HaoYuPercent);
    KV_SAVE_INT(audio, m_Audio, a_HaoYuCount);

    const char* game = "Game";
    KV_SAVE_FLOAT(game, m_Game, g_LogicFpsLimited);
    KV_SAVE_FLOAT(game, m_Game, g_DisplayFpsLimited);
    KV_SAVE_FLOAT(game, m_Game, g_NetFpsLimited);
    KV_SAVE_FLOAT(game, m_Game, g_InvisibleFramemoveInterval);
    KV_SAVE_DWORD(game, m_Game, g_PingInterval);
    KV_SAVE_DWORD(game, m_Game, g_ClipDistInBlocks);

    KV_SAVE_INT("Net", m_Net, n_Log);

    const char* ui = "UI";
    const SConfigUI& u = m_UI;
    KV_SAVE_INT(ui, u, ui_HideControlPanel);
    KV_SAVE_INT(ui, u, ui_ShowDisplayFps);
    KV_SAVE_INT(ui, u, ui_ShowNetFps);
    KV_SAVE_INT(ui, u, ui_ShowLogicFps);
    KV_SAVE_INT(ui, u, ui_ShowDynamicVisibleRange);
    KV_SAVE_INT(ui, u, ui_ShowPing);
    KV_SAVE_INT(ui, u, ui_ShowEyeStatus);
    KV_SAVE_INT(ui, u, ui_ShowGeoInfo);
    KV_SAVE_INT(ui, u, ui_ShowVersion);
    KV_SAVE_INT(ui, u, ui_ShowChaFrameTimeOff);
    KV_SAVE_INT(ui, u, ui_ShowProfileInfo);
    KV_SAVE_INT(ui, u, ui_HideChaHeadInfo_PlayerName);
    KV_SAVE_INT(ui, u, ui_HideCharFrame);
    KV_SAVE_FLOAT(ui, u, ui_TalkBillboardVisibleRange);
    KV_SAVE_FLOAT(ui, u, ui_RadarMoveDis);
    KV_SAVE_FLOAT(ui, u, ui_LogFpsPingInterval);
    w.Colors(ui, "ui_ChatColor", u.ui_ChatColor, kChatColorCount);
    w.Colors(ui, "ui_ChatBkColor", u.ui_ChatBkColor, kChatColorCount);
    w.Colors(ui, "ui_ChatColorDaHan", u.ui_ChatColorDaHan, kChatChannelColorCount);
    w.Colors(ui, "ui_ChatColorBkDaHan", u.ui_ChatColorBkDaHan, kChatChannelColorCount);
    w.Colors(ui, "ui_ChatColorScene", u.ui_ChatColorScene, kChatChannelColorCount);
    w.Colors(ui, "ui_ChatColorBkScene", u.ui_ChatColorBkScene, kChatChannelColorCount);
    w.Colors(ui, "ui_ChatFrameDaHan", u.ui_ChatFrameDaHan, kChatChannelColorCount);
    w.Colors(ui, "ui_ChatFrameScene", u.ui_ChatFrameScene, kChatChannelColorCount);
#define KV_SAVE_NAME_PLATE(group)          \
    KV_SAVE_DWORD(ui, u, group##Monster);  \
    KV_SAVE_DWORD(ui, u, group##FuncNPC);  \
    KV_SAVE_DWORD(ui, u, group##Player);   \
    KV_SAVE_DWORD(ui, u, group##Stall);    \
    KV_SAVE_DWORD(ui, u, group##Friend);   \
    KV_SAVE_DWORD(ui, u, group##Enemy);    \
    KV_SAVE_DWORD(ui, u, group##Consort);  \
    KV_SAVE_DWORD(ui, u, group##Nature);   \
    KV_SAVE_DWORD(ui, u, group##Teammate); \
    KV_SAVE_DWORD(ui, u, group##RedName);  \
    KV_SAVE_DWORD(ui, u, group##BlueName);
    KV_SAVE_NAME_PLATE(ui_BBNameColor_)
    KV_SAVE_NAME_PLATE(ui_BBNameFrameColor_)
    KV_SAVE_NAME_PLATE(ui_BBNameBkColor_)
#undef KV_SAVE_NAME_PLATE
    KV_SAVE_DWORD(ui, u, ui_BBColorDesignation);
    KV_SAVE_DWORD(ui, u, ui_BBColorDesigUser);
    KV_SAVE_DWORD(ui, u, ui_BBColorDesFaction);
    KV_SAVE_DWORD(ui, u, ui_BBColorStall);
    KV_SAVE_DWORD(ui, u, ui_BBColorTeammate);
    KV_SAVE_DWORD(ui, u, ui_BBColorNPCTalk);
    KV_SAVE_DWORD(ui, u, ui_BBColorPlayerTalk);
    KV_SAVE_DWORD(ui, u, ui_BBBkColorDesignation);
    KV_SAVE_DWORD(ui, u, ui_BBBkColorDesigUser);
    KV_SAVE_DWORD(ui, u, ui_BBBkColorDesFaction);
    KV_SAVE_DWORD(ui, u, ui_BBBkColorStall);
    KV_SAVE_DWORD(ui, u, ui_BBBkColorTeammate);
    KV_SAVE_DWORD(ui, u, ui_BBBkColorNPCTalk);
    KV_SAVE_DWORD(ui, u, ui_BBBkColorPlayerTalk);
    KV_SAVE_DWORD(ui, u, dwBBColorCountryEnemy);
    KV_SAVE_DWORD(ui, u, dwBBColorCountryNature);
    KV_SAVE_DWORD(ui, u, dwBBColorCountryFriend);
    KV_SAVE_DWORD(ui, u, dwBBBkColorCountryEnemy);
    KV_SAVE_DWORD(ui, u, dwBBBkColorCountryNature);
    KV_SAVE_DWORD(ui, u, dwBBBkColorCountryFriend);
    KV_SAVE_DWORD(ui, u, dwBBFrameCountryEnemy);
    KV_SAVE_DWORD(ui, u, dwBBFrameCountryNature);
    KV_SAVE_DWORD(ui, u, dwBBFrameCountryFriend);
    KV_SAVE_DWORD(ui, u, dwBBkColorOwnTeam);
    KV_SAVE_INT(ui, u, ui_AllwaysDisplayItemInfo);
    KV_SAVE_INT(ui, u, ui_ShowDynamicVisibleRange);
    KV_SAVE_INT(ui, u, ui_HideTooltips);
    KV_SAVE_INT(ui, u, bHeaderSpaceNPCTalk);
    return w.Result();
}

void SSystemConfig::Reset(const char* systemFile, const char* optionFile, const char*) const
{
    if (systemFile) SaveToFile(systemFile);
    if (optionFile) SaveToOptionCfgFile(optionFile);
}

void SSystemConfig::LoadFromOptionCfgFile(const char* file)
{
    if (!file) return;
    CProfileReadScope scope(file);
    SProfileReadIo io{file};
    cfgfile::VisitOptionFile(io, *this);
}

HRESULT SSystemConfig::SaveToOptionCfgFile(const char* file) const
{
    if (!file) return E_FAIL;
    CProfileWriter w(file);
    KV_SAVE_INT("Gfx", m_VantorCfg, bWindowed);
    KV_SAVE_INT("Gfx", m_VantorCfg, eResolution);

    const char* graphic = "Graphic";
    const SConfigGraphic& g = m_Graphic;
    KV_SAVE_INT(graphic, g, r_ChaTexQualityLevel);
    KV_SAVE_INT(graphic, g, r_SKLShaderLevel);
    KV_SAVE_INT(graphic, g, r_SceneTexQualityLevel);
    KV_SAVE_INT(graphic, g, r_ParticleLevel);
    KV_SAVE_INT(graphic, g, r_Footprint);
    KV_SAVE_INT(graphic, g, r_WeatherControl);
    KV_SAVE_INT(graphic, g, r_GlowEffect);
    KV_SAVE_INT(graphic, g, r_HighQualityText);
    KV_SAVE_FLOAT(graphic, g, r_PlayersRenderRangeSQ);
    KV_SAVE_INT(graphic, g, r_DynamicLightLevel);
    KV_SAVE_INT(graphic, g, r_ShadowLevel);
    KV_SAVE_FLOAT(graphic, g, r_Gamma);

    KV_SAVE_FLOAT("Audio", m_Audio, a_MusicVolume);
    KV_SAVE_FLOAT("Audio", m_Audio, a_EffectVolume);
    KV_SAVE_INT("Audio", m_Audio, a_Mute);

    const char* ui = "UI";
    const SConfigUI& u = m_UI;
    KV_SAVE_FLOAT(ui, u, ui_TurnSpeedYaw);
    KV_SAVE_FLOAT(ui, u, ui_TurnSpeedYawM);
    KV_SAVE_FLOAT(ui, u, ui_VisibleRange);
    KV_SAVE_INT(ui, u, ui_HideAttrHPData);
    KV_SAVE_INT(ui, u, ui_HideAttrMPData);
    KV_SAVE_INT(ui, u, ui_HideAttrStrData);
    KV_SAVE_INT(ui, u, ui_HideExpDetailData);
    KV_SAVE_INT(ui, u, ui_HidePlayerName);
    KV_SAVE_INT(ui, u, ui_HideFriendCountryPlayerName);
    KV_SAVE_INT(ui, u, ui_HideNatureCountryPlayerName);
    KV_SAVE_INT(ui, u, ui_HideEnemyCountryPlayerName);
    KV_SAVE_INT(ui, u, ui_HideMonsterName);
    KV_SAVE_INT(ui, u, ui_ShowMapFuncNPC);
    KV_SAVE_INT(ui, u, ui_ShowMapTaskNPC);
    KV_SAVE_INT(ui, u, ui_HideRadarMark);
    KV_SAVE_INT(ui, u, ui_HidePlayerRadarMark);
    KV_SAVE_INT(ui, u, ui_HideMonsterRadarMark);
    KV_SAVE_INT(ui, u, ui_HideNPCRadarMark);
    KV_SAVE_INT(ui, u, ui_HidePushpinMark);
    KV_SAVE_INT(ui, u, ui_HideChaHeadInfo_Soliloquy);
    KV_SAVE_INT(ui, u, ui_HideChaHeadInfo_Speak);
    KV_SAVE_INT(ui, u, ui_HideChatPic);
    KV_SAVE_INT(ui, u, ui_HideInfo);
    KV_SAVE_INT(ui, u, ui_HidePlayerAbnormityFlag);
    KV_SAVE_INT(ui, u, ui_HideDamageNumber);
    KV_SAVE_INT(ui, u, ui_ChgHourShow);
    KV_SAVE_INT(ui, u, ui_NoTimeShow);
    KV_SAVE_INT(ui, u, ui_HideDeadBlood);
    KV_SAVE_INT(ui, u, ui_HideSysMsgChannel);
    KV_SAVE_INT(ui, u, ui_HideShortcut);
    KV_SAVE_INT(ui, u, ui_MouseButtonMode);
    KV_SAVE_INT(ui, u, ui_InfoWndClearMode);
    KV_SAVE_INT(ui, u, ui_SkillUseMode);
    KV_SAVE_INT(ui, u, ui_IsEyeCustomLimitPitch);
    KV_SAVE_INT(ui, u, ui_IsEyeCustomLimitYaw);
    KV_SAVE_INT(ui, u, ui_IsEyeCustomLimitZoom);
    return w.Result();
}

void SSystemConfig::LoadFromDefaultOptCfgFile(const char* file)
{
    if (!file) return;
    CProfileReadScope scope(file);
    SProfileReadIo io{file};
    cfgfile::VisitDefaultOptFile(io, m_DefaultOpt);
}

void SSystemConfig::ResetUserDefault()
{
    SConfigUI& u = m_UI;
    u.ui_EyeType = 0;
    u.ui_EyeFixPitch = u.ui_EyeCustomPitch = u.EyeCurrentPitch = 0.26f;
    u.ui_EyeFixYaw = u.ui_EyeCustomYaw = u.EyeCurrentYaw = 0.0f;
    u.ui_EyeFixZoom = u.ui_EyeCustomZoom = u.EyeCurrentZoom = 15.0f;
}

void SSystemConfig::LoadFromUserFile(const char* file, const char* section)
{
    if (!file) return;
    SConfigUI& u = m_UI;
    if (!section)
    {
        ReadProfileInt(&u.CurrentRole, "Common", "CurrentRole", file);
        return;
    }
    ResetUserDefault();
    ReadProfileInt(&u.ui_EyeType, section, "EyeType", file);
    ReadProfileFloat(&u.ui_EyeFixPitch, section, "EyeFixPitch", file);
    ReadProfileFloat(&u.ui_EyeFixYaw, section, "EyeFixYaw", file);
    ReadProfileFloat(&u.ui_EyeFixZoom, section, "EyeFixZoom", file);
    ReadProfileFloat(&u.ui_EyeCustomPitch, section, "EyeCustomPitch", file);
    ReadProfileFloat(&u.ui_EyeCustomYaw, section, "EyeCustomYaw", file);
    ReadProfileFloat(&u.ui_EyeCustomZoom, section, "EyeCustomZoom", file);
    ReadProfileFloat(&u.EyeCurrentPitch, section, "EyeCurrentPitch", file);
    ReadProfileFloat(&u.EyeCurrentYaw, section, "EyeCurrentYaw", file);
    ReadProfileFloat(&u.EyeCurrentZoom, section, "EyeCurrentZoom", file);
}

HRESULT SSystemConfig::SaveToUserFile(const char* file, const char* section) const
{
    if (!file) return E_FAIL;
    CProfileWriter w(file);
    const SConfigUI& u = m_UI;
    if (!section)
    {
        w.Int("Common", "CurrentRole", u.CurrentRole);
        return w.Result();
    }
    w.Int(section, "EyeType", u.ui_EyeType);
    w.Float(section, "EyeFixPitch", u.ui_EyeFixPitch);
    w.Float(section, "EyeFixYaw", u.ui_EyeFixYaw);
    w.Float(section, "EyeFixZoom", u.ui_EyeFixZoom);
    w.Float(section, "EyeCustomPitch", u.ui_EyeCustomPitch);
    w.Float(section, "EyeCustomYaw", u.ui_EyeCustomYaw);
    w.Float(section, "EyeCustomZoom", u.ui_EyeCustomZoom);
    w.Float(section, "EyeCurrentPitch", u.EyeCurrentPitch);
    w.Float(section, "EyeCurrentYaw", u.EyeCurrentYaw);
    w.Float(section, "EyeCurrentZoom", u.EyeCurrentZoom);
    return w.Result();
}

void SSystemConfig::LoadColorFromFile(DWORD* colors, int count, const char* file, const char* section,
                                      const char* prefix)
{
    if (!colors || count <= 0 || !file || !prefix) return;
    char key[kColorKeySize];
    for (int i = 0; i < count; ++i)
    {
        const DWORD color = colors[i];
        int32_t parts[4] = {static_cast<int32_t>(color >> 24), static_cast<int32_t>((color >> 16) & 0xFF),
                            static_cast<int32_t>((color >> 8) & 0xFF), static_cast<int32_t>(color & 0xFF)};
        const char* suffixes[4] = {"_A", "_R", "_G", "_B"};
        for (int part = 0; part < 4; ++part)
        {
            std::snprintf(key, sizeof(key), "%s%d%s", prefix, i + 1, suffixes[part]);
            ReadProfileInt(&parts[part], section, key, file);
        }
        colors[i] = (static_cast<DWORD>(parts[0] & 0xFF) << 24) | (static_cast<DWORD>(parts[1] & 0xFF) << 16) |
                    (static_cast<DWORD>(parts[2] & 0xFF) << 8) | static_cast<DWORD>(parts[3] & 0xFF);
    }
}

HRESULT SSystemConfig::SaveColorToFile(const DWORD* colors, int count, const char* file, const char* section,
                                       const char* prefix)
{
    if (!colors || count <= 0 || !file || !prefix) return E_FAIL;
    CProfileWriter w(file);
    w.Colors(section, prefix, colors, count);
    return w.Result();
}
