#include "brelix/KBManager.h"

#include <cstring>

#include "win32/keyboard.h"

CKBManager::CKBManager()
{
    Reset();
}

void CKBManager::Reset()
{
    std::memset(m_Keys, 0, sizeof(m_Keys));
}

void CKBManager::Refresh()
{
    BYTE now[256];
    if (!GetKeyboardState(now)) return;
    for (uint32_t key = 0; key < 256; ++key)
    {
        bool was = (m_Keys[key] & STATE_DOWN) != 0;
        bool is = (now[key] & STATE_DOWN) != 0;
        m_Keys[KEY_COUNT + key] = is && !was ? EVENT_DOWN : (!is && was ? EVENT_UP : 0);
        m_Keys[key] = now[key];
    }
}
