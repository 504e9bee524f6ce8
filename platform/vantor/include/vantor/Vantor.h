#pragma once
// Device management of the 3D library: build, present, loss and reset, display modes,
// queries and its log.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "vantor/VantorConfig.h"
#include "vantor/VantorDevObjMng.h"
#include "win32/types.h"

// Builds the device for the configuration (copied) on the window (none: headless): the
// back buffer takes the resolution's size and depth. Negative on failure; the manager's
// ConfirmDevice or InitDeviceObjects failure is returned as it is.
HRESULT Vantor_Build(VANTOR_CONFIG* cfg, HWND window);
void Vantor_Release();
IDirect3DDevice8* Vantor_GetDevice();
IDirect3D8* Vantor_GetD3D();

// D3DERR_DEVICELOST while the device is lost; when it may be reset: invalidate, reset,
// restore. Another negative code is a failure; otherwise the frame may be drawn.
HRESULT Vantor_PrepareForRender();
HRESULT Vantor_Present();
// Resizes the back buffer to the resolution (invalidate, reset, restore) and, with a
// window, the window. Negative on failure (the previous mode stays).
HRESULT Vantor_ChangeDisplayMode(ENUM_VANTOR_RESOLUTION res, BOOL apply);
void Vantor_SetWindowed(BOOL windowed);

// The library handles no window message itself: always non-zero (the host passes the
// message on); the result slot is set to 0.
int Vantor_MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The live configuration, or a copy of it.
VANTOR_CONFIG* Vantor_GetCfg();
void Vantor_GetCfg(VANTOR_CONFIG* out);

D3DDEVTYPE Vantor_GetCurrDeviceType();
D3DFORMAT Vantor_GetCurrD3dFormat();
const char16_t* Vantor_GetAdapterInfoW();
DWORD Vantor_GetCreateFlags();
HRESULT Vantor_GetD3dCaps(D3DCAPS8* caps);
HRESULT Vantor_GetSDBackBuff(D3DSURFACE_DESC* desc);

// Logs the code's text and shows it in a message box; type 2 marks a fatal error.
void Vantor_DisplayErrorMsg(HRESULT hr, int type);
// The text of a result code ("D3DERR_DEVICELOST", ...).
const char* Vantor_GetErrorString(HRESULT hr);

// One formatted entry in the log file of the configuration, when the level is at most the
// configured log level (level 0, errors, is always written). No file: nothing.
void VantorSaveLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Screenshots: a 24-bit bottom-up BMP of pixels in A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5 or
// A1R5G5B5 with the given pitch. The work buffer must hold GetSaveBMPNeedBufferSize bytes.
UINT Vantor_GetSaveBMPNeedBufferSize(UINT width, UINT height, INT pitch, D3DFORMAT format);
HRESULT Vantor_SaveBMP(const char* file, UINT width, UINT height, const void* bits, INT pitch, D3DFORMAT format,
                       void* buffer);

// The ARGB colour of a markup colour index 0-15 ("&1nn" codes); 0 for any other index.
D3DCOLOR Vantor_GetCharColorByIndex(int index);
// Reads a space code "&3wwwhhhiiii" (width, height, picture id, three, three and four
// digits) at `code`; FALSE, writing nothing, when the code is not one. Out pointers may be
// null.
BOOL Vantor_ReadTextSpace(const char16_t* code, int* width, int* height, DWORD* gfxId);
