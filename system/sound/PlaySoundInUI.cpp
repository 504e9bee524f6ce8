#include "system/sound/PlaySoundInUI.h"

#include "sorrel/SorrelStream.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"

LONG PlaySoundInUI(DWORD soundID, int flag, ENUM_SORREL_PLAYMODE mode)
{
    const int32_t run = g_SysGobals.nRunMode;
    if (g_CfgMirvane.m_Audio.a_Mute || (run != CODE_WORKMODE_EDITOR && run != CODE_WORKMODE_CLIENT)) return 1;
    SConfigAudio& audio = g_CfgMirvane.m_Audio;
    audio.dwPrevUISoundID = audio.dwUISoundID;
    audio.dwUISoundID = soundID;
    return Sorrel_STREAMSND_Play(soundID, flag, mode);
}
