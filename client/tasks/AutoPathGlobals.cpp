// The auto-path globals the local player controller and the path search share.

#include <atomic>
#include <cstdint>

#include "win32/types.h"

int32_t g_nAutoPathState = 0;
std::atomic<uint8_t> g_byAutoPathAbort{0};
