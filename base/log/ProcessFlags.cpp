#include "base/log/ProcessFlags.h"

namespace
{
int s_bServiceMode = 0;
}

int IsServiceMode()
{
    return s_bServiceMode;
}
void SetServiceMode(int bServiceMode)
{
    s_bServiceMode = bServiceMode;
}
