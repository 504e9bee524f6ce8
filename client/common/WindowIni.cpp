#include "client/common/WindowIni.h"

#include <cstdio>

#include "client/common/UserIniFile.h"
#include "ui/core/UIWndBase.h"

CWindowIni* g_pWindowIni = nullptr;
CWindowIni g_WindowIni;

namespace
{
void ExtraKey(char (&key)[24], int index)
{
    std::snprintf(key, sizeof(key), "extra%d", index);
}
}  // namespace

CWindowIni::CWindowIni()
{
    g_pWindowIni = this;
}

CWindowIni::~CWindowIni()
{
    if (g_pWindowIni == this) g_pWindowIni = nullptr;
}

int32_t CWindowIni::Open()
{
    if (OpenUserIniFile(m_Ini, "UI", m_strPath) < 0) return -1;
    return m_Ini.LoadProfileInt("Configuration", "resolution", 0);
}

SWindowIniRecord* CWindowIni::LoadWindow(const char* section, CUIWndBase* window)
{
    m_Record.strSection = section ? section : "";
    if (!section || m_strPath.empty() || !m_Ini.LoadProfileInt(section, "exist", 0)) return nullptr;
    m_Record.x = m_Ini.LoadProfileInt(section, "x", 0);
    m_Record.y = m_Ini.LoadProfileInt(section, "y", 0);
    m_Record.visible = m_Ini.LoadProfileInt(section, "visible", 0);
    m_Record.enable = m_Ini.LoadProfileInt(section, "enable", 0);
    for (int i = 0; i < 4; ++i)
    {
        char key[24];
        ExtraKey(key, i);
        m_Record.extra[i] = m_Ini.LoadProfileInt(section, key, 0);
    }
    if (window)
    {
        window->SetWindowPosition(m_Record.x, m_Record.y);
        window->DisableWindow(m_Record.enable ? 0 : 1);
    }
    return &m_Record;
}

void CWindowIni::SaveWindow(const char* section, CUIWndBase* window, int extra0, int extra1, int extra2, int extra3)
{
    if (!section || !window || m_strPath.empty()) return;
    m_Record.strSection = section;
    m_Record.x = window->GetX();
    m_Record.y = window->GetY();
    m_Record.visible = window->IsRender();
    m_Record.enable = window->IsDisableWindow() ? 0 : 1;
    const int extras[4] = {extra0, extra1, extra2, extra3};
    m_Ini.SaveProfileInt(section, "x", m_Record.x);
    m_Ini.SaveProfileInt(section, "y", m_Record.y);
    m_Ini.SaveProfileInt(section, "enable", m_Record.enable);
    for (int i = 0; i < 4; ++i)
    {
        m_Record.extra[i] = extras[i];
        char key[24];
        ExtraKey(key, i);
        m_Ini.SaveProfileInt(section, key, extras[i]);
    }
    m_Ini.SaveProfileInt(section, "exist", 1);
}

HRESULT CWindowIni::SaveInt(const char* section, const char* key, int value)
{
    // A file left over from an account that failed to open is never written.
    if (m_strPath.empty()) return E_FAIL;
    return m_Ini.SaveProfileInt(section, key, value);
}
