#pragma once
// CRadarSaveIni: the radar map's zoom of an account, "RadarSave\<account>.ini" under the root
// folder. One global instance.

#include <cstdint>
#include <string>

#include "brelix/WinIniFile.h"

class CRadarSaveIni
{
public:
    CRadarSaveIni();
    ~CRadarSaveIni();
    CRadarSaveIni(const CRadarSaveIni&) = delete;
    CRadarSaveIni& operator=(const CRadarSaveIni&) = delete;

    // 1 when the account's file is open, -1 otherwise.
    int32_t Open();
    // The zoom of a section written before ("exist" set), else null.
    int32_t* LoadZoom(const char* section);
    HRESULT SaveInt(const char* section, const char* key, int value);
    const std::string& GetPath() const { return m_strPath; }

private:
    CWinIniFile m_Ini;
    std::string m_strPath;
    int32_t m_nZoom = 0;
};

extern CRadarSaveIni g_RadarSaveIni;
extern CRadarSaveIni* g_pRadarSaveIni;
