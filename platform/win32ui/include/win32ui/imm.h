#pragma once
// The input method calls, answered as a system without an input method: no composition, no
// candidates, no conversion. Text arrives as WM_CHAR (win32ui/window.h).
//
// Input contexts are kept as state: every window has a default context, which
// ImmGetContext answers until ImmAssociateContext gives the window another one (null:
// none, the input method is off for it); each context has an open state that
// ImmSetOpenStatus sets and ImmGetOpenStatus reads. A null window has no context.

#include "win32/rect.h"
#include "win32/types.h"

struct HIMC__;
using HIMC = HIMC__*;
struct HIMCC__;
using HIMCC = HIMCC__*;
struct HKL__;
using HKL = HKL__*;
struct CANDIDATELIST;
using LPCANDIDATELIST = CANDIDATELIST*;
struct INPUTCONTEXT;
using LPINPUTCONTEXT = INPUTCONTEXT*;

inline constexpr DWORD GCS_COMPSTR = 0x0008;
inline constexpr DWORD GCS_RESULTSTR = 0x0800;
inline constexpr DWORD NI_COMPOSITIONSTR = 0x0015;
inline constexpr DWORD CPS_CANCEL = 0x0004;
inline constexpr UINT VK_PROCESSKEY = 0xE5;

// The keyboard layout of US English (0x04090409).
HKL GetKeyboardLayout(DWORD threadId);

BOOL ImmIsIME(HKL layout);
HIMC ImmGetContext(HWND window);
BOOL ImmReleaseContext(HWND window, HIMC context);
HIMC ImmAssociateContext(HWND window, HIMC context);
HWND ImmGetDefaultIMEWnd(HWND window);
BOOL ImmDisableTextFrameService(DWORD threadId);
UINT ImmGetIMEFileNameA(HKL layout, LPSTR buffer, UINT size);
LONG ImmGetCompositionStringW(HIMC context, DWORD index, LPVOID buffer, DWORD size);
DWORD ImmGetCandidateListA(HIMC context, DWORD index, LPCANDIDATELIST list, DWORD size);
DWORD ImmGetCandidateListW(HIMC context, DWORD index, LPCANDIDATELIST list, DWORD size);
BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence);
BOOL ImmSetConversionStatus(HIMC context, DWORD conversion, DWORD sentence);
BOOL ImmGetOpenStatus(HIMC context);
BOOL ImmSetOpenStatus(HIMC context, BOOL open);
BOOL ImmSetStatusWindowPos(HIMC context, LPPOINT point);
BOOL ImmNotifyIME(HIMC context, DWORD action, DWORD index, DWORD value);
BOOL ImmSimulateHotKey(HWND window, DWORD hotKey);
UINT ImmGetVirtualKey(HWND window);
LPINPUTCONTEXT ImmLockIMC(HIMC context);
BOOL ImmUnlockIMC(HIMC context);
LPVOID ImmLockIMCC(HIMCC component);
BOOL ImmUnlockIMCC(HIMCC component);

namespace plat
{
// Forgets every association, context and open state.
void ImmTest_Reset();
// True once "imm32.dll" is registered as a built-in module (win32/module.h) with the calls
// above; the layer does so when it loads.
bool Imm32ModuleRegistered();
}  // namespace plat
