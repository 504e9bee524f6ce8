#include "system/sound/SceneSound.h"

HRESULT PlaySoundInCurrentScene(const D3DXVECTOR3*, DWORD, int, ENUM_SORREL_PLAYMODE)
{
    return S_FALSE;
}
