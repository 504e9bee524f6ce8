#include "win32/crt.h"

namespace
{
thread_local uint32_t t_seed = 1;
}

int msvc_rand()
{
    t_seed = t_seed * 214013u + 2531011u;
    return static_cast<int>((t_seed >> 16) & 0x7FFF);
}

void msvc_srand(unsigned seed)
{
    t_seed = seed;
}
