#include "client/modules/AviMng.h"

#include <cstdio>
#include <string>

#include "base/log/ErrorReport.h"
#include "brelix/IndexLib.h"
#include "sorrel/SorrelVideo.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "vantor/VantorConfig.h"
#include "win32/host_path.h"
#include "win32/last_error.h"
#include "win32/profile.h"
#include "win32/registry.h"

CAviMng g_AviMng;

namespace
{
// The media subtype of the four-character code "xvid".
constexpr GUID kAviXvidSubtype = {0x64697678, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}  // namespace

CAviMng::CAviMng() : m_pLib(new CIndexLib()) {}

CAviMng::~CAviMng()
{
    delete m_pLib;
}

HRESULT CAviMng::Build(DWORD value)
{
    const std::string option = std::string(g_PathMng.GetDataPath()) + "GameOption.cfg";
    s_bSkipVideo = static_cast<int>(GetPrivateProfileIntA("Graphic", "r_skipvideo", 0, option.c_str()));
    if (s_bSkipVideo || m_bBuilt) return E_FAIL;
    m_dwValue = value;
    const std::string index = std::string(g_PathMng.GetMediaVideoPath()) + "Video.idx";
    if (FAILED(m_pLib->Load(index.c_str(), 0, 1, 0, 1))) return 1;
    m_bBuilt = 1;
    return 0;
}

HRESULT CAviMng::Release()
{
    if (s_bSkipVideo) return E_FAIL;
    if (m_bPlaying && m_bDecoderReady)
    {
        m_bPlaying = 0;
        Sorrel_DT_Close();
    }
    m_nCurrent = -1;
    m_pLib->CleanUp();
    m_bBuilt = 0;
    return 0;
}

void CAviMng::SetupDecoder()
{
    if (m_bSetupDone) return;
    m_bSetupDone = 1;
    HKEY codec = nullptr;
    LONG res = RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\XviD MPEG4 Codec", 0, KEY_ALL_ACCESS, &codec);
    if (res == static_cast<LONG>(ERROR_SUCCESS))
    {
        RegCloseKey(codec);
        HKEY key = nullptr;
        res = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\GNU\\XviD", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr);
        if (res == static_cast<LONG>(ERROR_SUCCESS))
        {
            const DWORD one = 1;
            res =
                RegSetValueExA(key, "Videoinfo_Compat", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
            RegCloseKey(key);
        }
    }
    if (res == static_cast<LONG>(ERROR_SUCCESS))
        m_bDecoderReady = 1;
    else
        OutputInformation(0, __FILE__, __LINE__, "播放器版本不对   res = %d", static_cast<int>(res));
}

HRESULT CAviMng::Play(int index)
{
    if (index == -1) index = m_nCurrent;
    if (s_bSkipVideo || !m_bBuilt || index == -1) return E_FAIL;
    SetupDecoder();
    if (!m_bDecoderReady) return E_FAIL;
    char path[520] = {};
    if (FAILED(m_pLib->GetFilePathname(static_cast<DWORD>(index), path, sizeof(path))) || !path[0]) return E_FAIL;
    FILE* file = std::fopen(plat::HostPath(path).c_str(), "rb");
    if (!file) return E_FAIL;
    std::fclose(file);
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    const HRESULT hr =
        Sorrel_DT_Play(path, 1, 0, 0, Vantor_GetWinCxByRes(res), Vantor_GetWinCyByRes(res), &kAviXvidSubtype);
    m_nCurrent = index;
    if (hr == 0)
    {
        m_bPlaying = 1;
        return 0;
    }
    m_bPlaying = 0;
    Sorrel_DT_Close();
    OutputInformation(0, __FILE__, __LINE__, "Vedio  %s播放失败。hr = %d", path, static_cast<int>(hr));
    return hr;
}

HRESULT CAviMng::Render()
{
    if (s_bSkipVideo || m_nCurrent == -1 || !m_bPlaying || !m_bBuilt) return E_FAIL;
    Sorrel_DT_Render(0);
    return 0;
}

HRESULT CAviMng::Stop()
{
    if (s_bSkipVideo || !m_bPlaying) return E_FAIL;
    if (m_bDecoderReady)
    {
        m_bPlaying = 0;
        Sorrel_DT_Close();
    }
    return 0;
}

HRESULT CAviMng::Pause(int pause)
{
    if (s_bSkipVideo || !m_bPlaying || !m_bDecoderReady) return E_FAIL;
    return pause ? Sorrel_DT_Pause() : Sorrel_DT_Resume();
}

void CAviMng::RestoreDeviceObjects(IDirect3DDevice8* device)
{
    if (!s_bSkipVideo) Sorrel_DT_RestoreDeviceObjects(device);
}

void CAviMng::InvalidateDeviceObjects()
{
    if (!s_bSkipVideo) Sorrel_DT_InvalidateDeviceObjects();
}
