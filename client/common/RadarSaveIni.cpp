#include "client/common/RadarSaveIni.h"

#include "client/common/UserIniFile.h"

CRadarSaveIni* g_pRadarSaveIni = nullptr;
CRadarSaveIni g_RadarSaveIni;

CRadarSaveIni::CRadarSaveIni()
{
    g_pRadarSaveIni = this;
}

CRadarSaveIni::~CRadarSaveIni()
{
    if (g_pRadarSaveIni == this) g_pRadarSaveIni = nullptr;
}

int32_t CRadarSaveIni::Open()
{
    return OpenUserIniFile(m_Ini, "RadarSave", m_strPath);
}

int32_t* CRadarSaveIni::LoadZoom(const char* section)
{
    if (m_strPath.empty() || !m_Ini.LoadProfileInt(section, "exist", 0)) return nullptr;
    m_nZoom = m_Ini.LoadProfileInt(section, "zoom", 0);
    return &m_nZoom;
}

HRESULT CRadarSaveIni::SaveInt(const char* section, const char* key, int value)
{
    if (m_strPath.empty()) return E_FAIL;
    return m_Ini.SaveProfileInt(section, key, value);
}
