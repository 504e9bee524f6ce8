#include "vantor/VantorConfig.h"

#include <cstdio>
#include <cstring>

#include "brelix/WinIniFile.h"

namespace
{
struct Row
{
    int width, height;
};
constexpr Row kRows[VANTOR_RES_ROWS] = {
    {640, 480},  {800, 600},  {1024, 768},  {1152, 864},  {1280, 720},  {1280, 768},  {1280, 960},  {1280, 1024},
    {1360, 768}, {1600, 900}, {1600, 1024}, {1600, 1200}, {1920, 1080}, {1920, 1200}, {1920, 1440}, {2048, 1536}};

int32_t Known(ENUM_VANTOR_RESOLUTION res)
{
    return Vantor_IsValidRes(res) ? res : VANTOR_RES_FALLBACK;
}
}  // namespace

bool Vantor_IsValidRes(int32_t res)
{
    return res >= 0 && res < 2 * VANTOR_RES_ROWS;
}

int Vantor_GetWinCxByRes(ENUM_VANTOR_RESOLUTION res)
{
    return kRows[Known(res) / 2].width;
}

int Vantor_GetWinCyByRes(ENUM_VANTOR_RESOLUTION res)
{
    return kRows[Known(res) / 2].height;
}

int Vantor_GetColorDepthByRes(ENUM_VANTOR_RESOLUTION res)
{
    return (Known(res) & 1) ? 32 : 16;
}

ENUM_VANTOR_RESOLUTION Vantor_GetResByWinCxCyColorDepth(int width, int height, int bits)
{
    for (int row = 0; row < VANTOR_RES_ROWS; ++row)
        if (kRows[row].width == width && kRows[row].height == height)
            return static_cast<ENUM_VANTOR_RESOLUTION>(2 * row + (bits == 16 ? 0 : 1));
    return VANTOR_RES_FALLBACK;
}

VANTOR_CONFIG::VANTOR_CONFIG()
    : eResolution(VANTOR_RES_FALLBACK),
      eLogLevel(0),
      szLogFile{},
      hInstance(nullptr),
      bWindowed(TRUE),
      bDeviceWindowed(TRUE),
      pfnWndProc(nullptr),
      bHostOwnsWindow(FALSE),
      bBackBufferLockable(TRUE),
      bUseDepthBuffer(TRUE),
      pDevObjMng(nullptr),
      eTexFormat16(D3DFMT_A1R5G5B5),
      eTexFormat32(D3DFMT_A8R8G8B8),
      uPresentInterval(1),
      szFontFace{},
      hIcon(nullptr),
      dwWindowStyle(0),
      dwWindowExStyle(0),
      szWindowTitle{}
{
    std::snprintf(szFontFace, sizeof szFontFace, "%s", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

BOOL VANTOR_CONFIG::LoadFromIni(const char* file, const char* section)
{
    if (!file || !section) return FALSE;
    CWinIniFile ini;
    if (FAILED(ini.Init(file))) return FALSE;
    const int kMissing = -0x7FFFFFFF;
    int res = ini.LoadProfileInt(section, "Resolution", kMissing);
    if (res >= 32 && res <= 41)
        eResolution = VANTOR_RES_FALLBACK;
    else if (Vantor_IsValidRes(res))
        eResolution = static_cast<ENUM_VANTOR_RESOLUTION>(res);
    int windowed = ini.LoadProfileInt(section, "Windowed", kMissing);
    if (windowed != kMissing) bWindowed = bDeviceWindowed = windowed ? TRUE : FALSE;
    int lockable = ini.LoadProfileInt(section, "BackBufferLockable", kMissing);
    if (lockable != kMissing) bBackBufferLockable = lockable ? TRUE : FALSE;
    int depth = ini.LoadProfileInt(section, "UseDepthBuffer", kMissing);
    if (depth != kMissing) bUseDepthBuffer = depth ? TRUE : FALSE;
    int level = ini.LoadProfileInt(section, "LogLevel", kMissing);
    if (level >= 0 && level <= 4) eLogLevel = level;
    int tex16 = ini.LoadProfileInt(section, "TexFormat16", kMissing);
    if (tex16 != kMissing && tex16 > 0) eTexFormat16 = static_cast<D3DFORMAT>(tex16);
    int tex32 = ini.LoadProfileInt(section, "TexFormat32", kMissing);
    if (tex32 != kMissing && tex32 > 0) eTexFormat32 = static_cast<D3DFORMAT>(tex32);
    int interval = ini.LoadProfileInt(section, "PresentInterval", kMissing);
    if (interval == 0 || interval == 1) uPresentInterval = static_cast<UINT>(interval);
    char face[520];
    ini.LoadProfileString(section, "FontFace", "", face, sizeof face);
    if (face[0]) std::snprintf(szFontFace, sizeof szFontFace, "%s", face);
    return TRUE;
}
