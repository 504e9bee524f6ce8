#include "system/sound/SceneSound.h"

#include <cmath>

#include "sorrel/SorrelStream.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"

namespace
{
DWORD s_lastStoppedSound = 0;
}  // namespace

HRESULT PlaySoundInCurrentScene(const D3DXVECTOR3* position, DWORD soundID, int flag, ENUM_SORREL_PLAYMODE mode)
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_SERVER) return 1;
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT)
    {
        const CModuleMng* modules = CModuleMng::GetModuleMng();
        if (!modules || modules->GetModuleState() != MODULE_GAME || g_CfgMirvane.m_Audio.a_Mute) return 1;
    }
    const CGameEye* eye = CGameEye::GetEye();
    if (!eye || !position) return Sorrel_STREAMSND_Play(soundID, flag, mode);
    D3DXVECTOR3 d = *position - eye->GetPos();
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float range = g_CfgMirvane.m_UI.ui_VisibleRange;
    if (!(dist < range)) return 1;
    const float effect = static_cast<float>(g_CfgMirvane.m_SorrelCfg.dwEffectVolume);
    const int volume = static_cast<int>(effect * (range - dist) / range);
    // Into the camera's frame: x runs to the camera's right.
    D3DXMATRIX toCamera;
    D3DXMatrixRotationY(&toCamera, -eye->GetCurrentYaw());
    D3DXVec3TransformCoord(&d, &d, &toCamera);
    const int pan = static_cast<int>(static_cast<float>(g_CfgMirvane.m_SorrelCfg.nPanRange) * d.x / range);
    return Sorrel_STREAMSND_PlayEx(soundID, flag, volume, pan, mode, 0, 0);
}

void StopSound(DWORD soundID)
{
    s_lastStoppedSound = soundID;
    if (g_SysGobals.nRunMode == CODE_WORKMODE_EDITOR || g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT)
        Sorrel_STREAMSND_Stop(soundID);
}

DWORD GetLastStoppedSound()
{
    return s_lastStoppedSound;
}
