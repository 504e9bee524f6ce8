#include "system/sound/SceneSound.h"

HRESULT PlaySoundInCurrentScene(const D3DXVECTOR3*, DWORD, int, ENUM_SORREL_PLAYMODE)
{
    return S_FALSE;
}

namespace
{
DWORD s_lastStoppedSound = 0;
}  // namespace

void StopSound(DWORD soundID)
{
    s_lastStoppedSound = soundID;
}

DWORD GetLastStoppedSound()
{
    return s_lastStoppedSound;
}
