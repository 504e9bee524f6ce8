#include "system/sound/PlaySoundInUI.h"

LONG PlaySoundInUI(DWORD, int, ENUM_SORREL_PLAYMODE)
{
    // No sound output is set up yet: sound counts as switched off.
    return 1;
}
