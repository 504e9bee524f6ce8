#include "client/data/GlbData.h"

// The interface commands (ids 77-103): not served yet; each id answers 0.
int32_t CGlbData::HandleUICmd(uint32_t, CConsoleParms*)
{
    return 0;
}
