#include "client/app/ScreenShot.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "client/app/GameApp.h"
#include "client/common/ClientAccessors.h"
#include "d3d8/D3D8.h"
#include "gdi32/Gdi32.h"
#include "jpeg/Jpeg.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"
#include "win32/file.h"
#include "win32/system.h"
#include "win32ui/window.h"

namespace
{
uint32_t g_dwScreenShotCounter = 0;

int BytesPerShotPixel(D3DFORMAT format)
{
    switch (format)
    {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
            return 4;
        case D3DFMT_R5G6B5:
        case D3DFMT_X1R5G5B5:
            return 2;
        default:
            return 0;
    }
}

void ConvertShotRow(const BYTE* src, int width, D3DFORMAT format, BYTE* dst)
{
    for (int x = 0; x < width; ++x, dst += 3)
    {
        if (BytesPerShotPixel(format) == 4)
        {
            dst[0] = src[x * 4 + 0];
            dst[1] = src[x * 4 + 1];
            dst[2] = src[x * 4 + 2];
            continue;
        }
        const unsigned pixel = static_cast<unsigned>(src[x * 2]) | static_cast<unsigned>(src[x * 2 + 1]) << 8;
        if (format == D3DFMT_R5G6B5)
        {
            dst[0] = static_cast<BYTE>((pixel & 0x1F) * 8);
            dst[1] = static_cast<BYTE>(((pixel >> 5) & 0x3F) * 4);
            dst[2] = static_cast<BYTE>(((pixel >> 11) & 0x1F) * 8);
        }
        else
        {
            dst[0] = static_cast<BYTE>((pixel & 0x1F) * 8);
            dst[1] = static_cast<BYTE>(((pixel >> 5) & 0x1F) * 8);
            dst[2] = static_cast<BYTE>(((pixel >> 10) & 0x1F) * 8);
        }
    }
}
}  // namespace

uint32_t GetRgb24BufferSize(int width, int height)
{
    if (width <= 0 || height <= 0) return 0;
    const uint64_t size = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3;
    return size > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(size);
}

void MakeScreenShotFileName(char* out, size_t size, const char* folder, const SYSTEMTIME& time, uint32_t number,
                            int jpeg)
{
    std::snprintf(out, size, "%sQUVOnline_%uM%uD_%uh%um_No.%08u.%s", folder ? folder : "",
                  static_cast<unsigned>(time.wMonth), static_cast<unsigned>(time.wDay),
                  static_cast<unsigned>(time.wHour), static_cast<unsigned>(time.wMinute), number,
                  jpeg ? "jpeg" : "bmp");
}

uint32_t NextScreenShotNumber()
{
    return g_dwScreenShotCounter++;
}

int ConvertToRgb24(const void* bits, int width, int height, int pitch, D3DFORMAT format, BYTE* out, uint32_t outSize)
{
    const int bytes = BytesPerShotPixel(format);
    const uint32_t need = GetRgb24BufferSize(width, height);
    if (!bits || !out || bytes == 0 || need == 0 || outSize < need) return 0;
    if (pitch < 0 || static_cast<int64_t>(pitch) < static_cast<int64_t>(width) * bytes) return 0;
    const BYTE* src = static_cast<const BYTE*>(bits);
    for (int y = 0; y < height; ++y)
        ConvertShotRow(src + static_cast<size_t>(y) * static_cast<size_t>(pitch), width, format,
                       out + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
    return 1;
}

int WriteJpegScreenShot(const char* file, const void* bits, int width, int height, int pitch, D3DFORMAT format,
                        BYTE* out, uint32_t outSize)
{
    const uint32_t need = GetRgb24BufferSize(width, height);
    if (!file || need == 0 || BytesPerShotPixel(format) == 0) return 0;
    BYTE* temp = nullptr;
    BYTE* rows = out;
    if (!out || outSize < need)
    {
        temp = new (std::nothrow) BYTE[need];
        if (!temp)
        {
            OutputDebugStringA("DRAW_CopyScreen Error(1): Not enought memory to create temp buffer!\n");
            return 0;
        }
        rows = temp;
    }
    int written = 0;
    if (ConvertToRgb24(bits, width, height, pitch, format, rows, need))
    {
        JPEG_PROPERTIES props;
        Jpeg_Init(&props);
        props.DIBWidth = static_cast<uint32_t>(width);
        props.DIBHeight = static_cast<uint32_t>(height);
        props.DIBBytes = rows;
        props.JPGFile = file;
        props.JPGWidth = static_cast<uint32_t>(width);
        props.JPGHeight = static_cast<uint32_t>(height);
        written = Jpeg_Process(&props, JPEG_MODE_WRITE_WHOLE_IMAGE) == JPEG_OK ? 1 : 0;
        Jpeg_Free(&props);
    }
    delete[] temp;
    return written;
}

int GrowScreenShotBuffer(BYTE*& buffer, uint32_t& size, uint32_t need)
{
    if (need == 0)
    {
        delete[] buffer;
        buffer = nullptr;
        size = 0;
        return 1;
    }
    if (buffer && need <= size) return 1;
    delete[] buffer;
    buffer = new (std::nothrow) BYTE[need];
    size = buffer ? need : 0;
    return buffer ? 1 : 0;
}

HRESULT CGameApp::SaveScreenShot()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const int jpeg = g_CfgMirvane.m_UI.d_ScreenShotJpeg ? 1 : 0;
    const char* folder = g_PathMng.GetScreenShotPath();
    char file[CPathMng::PATH_SIZE + 64];
    MakeScreenShotFileName(file, sizeof(file), folder, now, NextScreenShotNumber(), jpeg);
    if (folder[0] && _access(folder, 0) != 0) CreateDirectoryA(folder, nullptr);

    // Before the first display mode the window has no size yet: the configured one serves.
    int width = GetAppWinCx();
    int height = GetAppWinCy();
    if (width <= 0 || height <= 0)
    {
        width = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        height = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    }
    if (!g_CfgMirvane.m_VantorCfg.bBackBufferLockable) return SaveDesktopShot(file, width, height, jpeg);
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (!device) return E_FAIL;
    IDirect3DSurface8* surface = nullptr;
    if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface)) || !surface) return E_FAIL;
    D3DLOCKED_RECT locked{};
    if (FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
    {
        surface->Release();
        return E_FAIL;
    }
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    // Never read past the surface: the shot covers at most the back buffer.
    const int shotWidth = width < static_cast<int>(desc.Width) ? width : static_cast<int>(desc.Width);
    const int shotHeight = height < static_cast<int>(desc.Height) ? height : static_cast<int>(desc.Height);
    const int written =
        WriteScreenShotFile(file, locked.pBits, shotWidth, shotHeight, locked.Pitch, Vantor_GetCurrD3dFormat(), jpeg);
    surface->UnlockRect();
    surface->Release();
    return written ? S_OK : E_FAIL;
}

int CGameApp::WriteScreenShotFile(const char* file, const void* bits, int width, int height, int pitch,
                                  D3DFORMAT format, int jpeg)
{
    if (width <= 0 || height <= 0) return 0;
    if (jpeg)
    {
        const uint32_t need = GetRgb24BufferSize(width, height);
        if (!need || !GrowScreenShotBuffer(m_pJpegBuffer, m_dwJpegBufferSize, need)) return 0;
        return WriteJpegScreenShot(file, bits, width, height, pitch, format, m_pJpegBuffer, m_dwJpegBufferSize);
    }
    const uint32_t need =
        Vantor_GetSaveBMPNeedBufferSize(static_cast<UINT>(width), static_cast<UINT>(height), pitch, format);
    if (!need || !GrowScreenShotBuffer(m_pBmpBuffer, m_dwBmpBufferSize, need)) return 0;
    return SUCCEEDED(Vantor_SaveBMP(file, static_cast<UINT>(width), static_cast<UINT>(height), bits, pitch, format,
                                    m_pBmpBuffer))
               ? 1
               : 0;
}

HRESULT CGameApp::SaveDesktopShot(const char* file, int width, int height, int jpeg)
{
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!display) return E_FAIL;
    HDC memory = CreateCompatibleDC(display);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(display, width, height) : nullptr;
    HGDIOBJ old = bitmap ? SelectObject(memory, bitmap) : nullptr;
    POINT origin{0, 0};
    if (g_CfgMirvane.m_VantorCfg.bWindowed && GetAppMainWnd()) ClientToScreen(GetAppMainWnd(), &origin);
    int written = 0;
    BITMAP info{};
    if (old && BitBlt(memory, 0, 0, width, height, display, origin.x, origin.y, SRCCOPY) &&
        GetObjectA(bitmap, sizeof(info), &info) == static_cast<int>(sizeof(info)))
    {
        const uint64_t need = static_cast<uint64_t>(info.bmHeight) * static_cast<uint64_t>(info.bmWidthBytes);
        if (need && need <= 0xFFFFFFFFu &&
            GrowScreenShotBuffer(m_pCaptureBuffer, m_dwCaptureBufferSize, static_cast<uint32_t>(need)) &&
            GetBitmapBits(bitmap, static_cast<LONG>(need), m_pCaptureBuffer) == static_cast<LONG>(need))
            written = WriteScreenShotFile(file, m_pCaptureBuffer, info.bmWidth, info.bmHeight, info.bmWidthBytes,
                                          Vantor_GetCurrD3dFormat(), jpeg);
    }
    if (old) SelectObject(memory, old);
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    DeleteDC(display);
    return written ? S_OK : E_FAIL;
}

void CGameApp::FreeScreenShotBuffers()
{
    GrowScreenShotBuffer(m_pJpegBuffer, m_dwJpegBufferSize, 0);
    GrowScreenShotBuffer(m_pBmpBuffer, m_dwBmpBufferSize, 0);
    GrowScreenShotBuffer(m_pCaptureBuffer, m_dwCaptureBufferSize, 0);
}

HRESULT CGameApp::TakeScreenShotsAfterPresent(HRESULT presented)
{
    HRESULT hr = presented;
    if (g_CfgMirvane.m_UI.d_AutoScreenShot)
    {
        // Only a missing device fails the frame; a shot that could not be written does not.
        const HRESULT shot = SaveScreenShot();
        hr = Vantor_GetDevice() ? S_OK : shot;
    }
    else if (m_bScreenShotRequest)
    {
        const HRESULT shot = SaveScreenShot();
        ShowMsgBall(Quillet_GetStringW(SUCCEEDED(shot) ? kScreenShotDoneText : kScreenShotFailedText), 0, 0, nullptr,
                    -1);
        hr = 0;
    }
    ClearScreenShotRequest();
    FreeScreenShotBuffers();
    return hr;
}
