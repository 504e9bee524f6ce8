#pragma once
// CWindowIni: the positions and states of the in-game windows of an account, and the display
// resolution they were saved under, "UI\<account>.ini" under the root folder. One global
// instance.

#include <cstdint>
#include <string>

#include "brelix/WinIniFile.h"

class CUIWndBase;

struct SWindowIniRecord
{
    std::string strSection;
    int32_t x = 0;
    int32_t y = 0;
    int32_t visible = 0;
    int32_t enable = 0;
    int32_t extra[4] = {};
};

class CWindowIni
{
public:
    CWindowIni();
    ~CWindowIni();
    CWindowIni(const CWindowIni&) = delete;
    CWindowIni& operator=(const CWindowIni&) = delete;

    // The stored "resolution" of the account's file (0 when none), -1 when it cannot be opened.
    int32_t Open();
    // Places the window and sets its disabled and active flags from a section written before
    // ("exist" set); its shown flag is left to the caller. Null for a section not written.
    SWindowIniRecord* LoadWindow(const char* section, CUIWndBase* window);
    void SaveWindow(const char* section, CUIWndBase* window, int extra0, int extra1, int extra2, int extra3);
    HRESULT SaveInt(const char* section, const char* key, int value);
    // The saves between the two reach the file at once, at Flush.
    void HoldWrites() { m_Ini.HoldWrites(); }
    HRESULT Flush() { return m_Ini.Flush(); }
    const std::string& GetPath() const { return m_strPath; }

private:
    CWinIniFile m_Ini;
    std::string m_strPath;
    SWindowIniRecord m_Record;
};

extern CWindowIni g_WindowIni;
extern CWindowIni* g_pWindowIni;
