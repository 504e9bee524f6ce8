#include "client/app/Option.h"
#include "client/console/ConsoleArgs.h"
#include "client/data/GlbData.h"
#include "system/command/GameCommand.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"
#include "system/env/God.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneZone.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
// A zone's flag word: bit 0x400 marks a zone that loops a music of its own (value C).
constexpr uint32_t kZoneOwnMusicFlag = 0x400u;
constexpr float kDefaultWeatherDuration = 30.0f;
constexpr float kDefaultWeatherStrength = 100.0f;

// Words 1 .. count as whole numbers; false when one is missing or is no number.
bool AudioIntArgs(const CConsoleParms* parms, int32_t* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!ConsoleIntArg(parms, i + 1, &values[i])) return false;
    return true;
}

void AmbientCommand(CConsoleParms* parms, int32_t* gap, int32_t* percent, const char16_t* format)
{
    int32_t value[2] = {};
    if (parms->NumTokens(u' ') < 2)
    {
        ComPrintf(format, *gap, *percent);
        return;
    }
    // A missing chance counts as 0; a word that is not a number changes nothing.
    if (!ConsoleIntArg(parms, 1, &value[0])) return;
    if (parms->NumTokens(u' ') >= 3 && !ConsoleIntArg(parms, 2, &value[1])) return;
    *gap = value[0];
    *percent = value[1];
}

void LookSceneMusicCommand()
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player) return;
    if (CSceneZone* zone = player->GetSceneZone(); zone && (zone->m_dwAttrib & kZoneOwnMusicFlag))
    {
        ComPrintf(u" 当前场景背景音乐ID为 %d  ，循环播放 ", static_cast<int>(zone->m_dwValueC));
        return;
    }
    CScene* scene = player->GetScene();
    if (!scene)
    {
        ComPrintf(u" 当前场景没有背景音乐， 非法数据 ");
        return;
    }
    auto music = [scene](DWORD i) { return static_cast<int>(scene->GetDefaultMusicID(i)); };
    switch (scene->GetNumDefaultMusics())
    {
        case 3:
            ComPrintf(u" 当前场景背景音乐ID为 First =  %d  Second = %d  Third =  %d ", music(0), music(1), music(2));
            break;
        case 2:
            ComPrintf(u" 当前场景背景音乐ID为 First =  %d  Second = %d ", music(0), music(1));
            break;
        case 1:
            ComPrintf(u" 当前场景背景音乐ID为 First =  %d ", music(0));
            break;
        default:
            ComPrintf(u" 当前场景没有背景音乐, 非法数据 ");
            break;
    }
}

void SendWeather(CConsoleParms* parms, int32_t kind)
{
    CGod* god = CGod::GetGod();
    if (!god) return;
    float duration = kDefaultWeatherDuration;
    float strength = kDefaultWeatherStrength;
    if (parms->NumTokens(u' ') >= 2)
    {
        // A second number may be missing (0.0); a word that is not a number sends nothing.
        strength = 0.0f;
        if (!ConsoleFloatArg(parms, 1, &duration)) return;
        if (parms->NumTokens(u' ') >= 3 && !ConsoleFloatArg(parms, 2, &strength)) return;
    }
    SGameCommand cmd;
    cmd.m_dwCmdID = CGod::kWeatherCmd;
    cmd.m_dwParam[1] = static_cast<uint32_t>(kind);
    cmd.SetParamFloat(2, duration);
    cmd.SetParamFloat(3, strength);
    god->ReceiveCmd(cmd);
}
}  // namespace

int32_t CGlbData::HandleAudioCmd(uint32_t id, CConsoleParms* parms)
{
    if (!parms) return 0;
    SConfigAudio& audio = g_CfgMirvane.m_Audio;
    float volume = 0.0f;
    int32_t value[3] = {};
    switch (id)
    {
        case 54:
            if (ConsoleFloatArg(parms, 1, &volume))
            {
                audio.a_MusicVolume = volume;
                g_Option.ApplyMusicVolume();
            }
            ComPrintf(u"a_MusicVolume = %f", static_cast<double>(audio.a_MusicVolume));
            break;
        case 55:
            if (ConsoleFloatArg(parms, 1, &volume))
            {
                audio.a_EffectVolume = volume;
                g_Option.ApplyEffectVolume();
            }
            ComPrintf(u"a_EffectVolume = %f", static_cast<double>(audio.a_EffectVolume));
            break;
        case 56:
            AmbientCommand(parms, &audio.a_WeiFengLogicGap, &audio.a_WeiFengPercent,
                           u"a_WeiFeng   时间(秒）%d：  机率(%%)： %d");
            break;
        case 57:
            AmbientCommand(parms, &audio.a_DaoFengLogicGap, &audio.a_DaoFengPercent,
                           u"a_DaoFeng   时间(秒）：  %d机率(%%)： %d");
            break;
        case 58:
            if (parms->NumTokens(u' ') < 2)
                ComPrintf(u"a_HaoYu   时间(秒）：  %d机率(%%)： %d循环次数： %d", audio.a_HaoYuLogicGap,
                          audio.a_HaoYuPercent, audio.a_HaoYuCount);
            else if (AudioIntArgs(parms, value, parms->NumTokens(u' ') >= 4 ? 3 : parms->NumTokens(u' ') - 1))
            {
                audio.a_HaoYuLogicGap = value[0];
                audio.a_HaoYuPercent = value[1];
                audio.a_HaoYuCount = value[2];
            }
            break;
        case 59:
            if (ConsoleIntArg(parms, 1, &value[0]))
            {
                audio.a_Mute = value[0];
                g_Option.ApplyMute();
            }
            ComPrintf(u"a_Mute = %u", static_cast<unsigned>(audio.a_Mute));
            break;
        case 60:
            ComPrintf(u" First  ID = %d  Second ID = %d  ", static_cast<int>(audio.dwPrevUISoundID),
                      static_cast<int>(audio.dwUISoundID));
            break;
        case 61:
            ComPrintf(u" First  ID = %d  Second ID = %d  ", static_cast<int>(audio.dwPrevMusicID),
                      static_cast<int>(audio.dwMusicID));
            break;
        case 62:
            LookSceneMusicCommand();
            break;
        default:
            break;
    }
    return 0;
}

int32_t CGlbData::HandleGodCmd(uint32_t id, CConsoleParms* parms)
{
    if (!parms) return 0;
    if (id == 64) SendWeather(parms, CGod::kWeatherRain);
    if (id == 65) SendWeather(parms, CGod::kWeatherSnow);
    // 66 "god_DayNight" is registered without an effect.
    return 0;
}
