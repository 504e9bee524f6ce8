#include "client/data/GlbData.h"

// The render commands (ids 0-52): not served yet; each id answers 0.
int32_t CGlbData::HandleRenderCmd(uint32_t, CConsoleParms*)
{
    return 0;
}
