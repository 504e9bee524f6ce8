#include <cstring>
#include <mutex>

#include "win32/keyboard.h"

namespace
{
std::mutex g_keyLock;
BYTE g_keys[256];

bool IsToggleKey(UINT vk)
{
    return vk == 0x14 || vk == 0x90 || vk == 0x91;  // Caps Lock, Num Lock, Scroll Lock
}
}  // namespace

BOOL GetKeyboardState(PBYTE state)
{
    if (!state) return FALSE;
    std::lock_guard guard(g_keyLock);
    std::memcpy(state, g_keys, sizeof(g_keys));
    return TRUE;
}

BOOL SetKeyboardState(const BYTE* state)
{
    if (!state) return FALSE;
    std::lock_guard guard(g_keyLock);
    std::memcpy(g_keys, state, sizeof(g_keys));
    return TRUE;
}

namespace plat
{
void SetKeyDown(UINT virtualKey, bool down)
{
    if (virtualKey > 255) return;
    std::lock_guard guard(g_keyLock);
    BYTE& b = g_keys[virtualKey];
    if (down && !(b & 0x80) && IsToggleKey(virtualKey)) b ^= 0x01;
    b = down ? static_cast<BYTE>(b | 0x80) : static_cast<BYTE>(b & ~0x80);
}

void ClearKeyboardState()
{
    std::lock_guard guard(g_keyLock);
    std::memset(g_keys, 0, sizeof(g_keys));
}
}  // namespace plat
