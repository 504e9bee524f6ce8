#include "client/data/GlbData.h"

// The audio (ids 54-62) and weather (ids 64-66) commands: not served yet; each id answers 0.
int32_t CGlbData::HandleAudioCmd(uint32_t, CConsoleParms*)
{
    return 0;
}

int32_t CGlbData::HandleGodCmd(uint32_t, CConsoleParms*)
{
    return 0;
}
