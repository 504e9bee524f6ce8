#pragma once
// The input method calls, answered as a system without an input method: no composition, no
// candidates, no conversion. Text arrives as WM_CHAR (win32ui/window.h).
//
// A test may script one input context (plat::ImmTest_Script): while the script is set, the
// keyboard layout is the script's and has an input method, and the calls on that context
// answer from the script (conversion mode, result and composition strings in both widths,
// one candidate list); hot keys simulated, notifications and status-window moves are
// recorded. Without a script every call answers as above.
//
// Input contexts are kept as state: every window has a default context, which
// ImmGetContext answers until ImmAssociateContext gives the window another one (null:
// none, the input method is off for it); each context has an open state that
// ImmSetOpenStatus sets and ImmGetOpenStatus reads. A null window has no context.

#include <string>
#include <vector>

#include "win32/rect.h"
#include "win32/types.h"

struct HIMC__;
using HIMC = HIMC__*;
struct HIMCC__;
using HIMCC = HIMCC__*;
struct HKL__;
using HKL = HKL__*;
// A candidate list: the header, then dwCount offsets (from the start of the list) of the
// candidates' terminated strings, which follow in the same block of dwSize bytes.
struct CANDIDATELIST
{
    DWORD dwSize;
    DWORD dwStyle;
    DWORD dwCount;
    DWORD dwSelection;
    DWORD dwPageStart;
    DWORD dwPageSize;
    DWORD dwOffset[1];
};
using LPCANDIDATELIST = CANDIDATELIST*;
static_assert(sizeof(CANDIDATELIST) == 28);

struct CANDIDATEFORM
{
    DWORD dwIndex;
    DWORD dwStyle;
    POINT ptCurrentPos;
    RECT rcArea;
};
static_assert(sizeof(CANDIDATEFORM) == 32);

struct COMPOSITIONFORM
{
    DWORD dwStyle;
    POINT ptCurrentPos;
    RECT rcArea;
};
static_assert(sizeof(COMPOSITIONFORM) == 28);
struct INPUTCONTEXT;
using LPINPUTCONTEXT = INPUTCONTEXT*;

inline constexpr DWORD GCS_COMPREADSTR = 0x0001;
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
// The string's size in bytes without a buffer (or with size 0); else the bytes copied, at
// most `size`, without a terminator. 0 for an unscripted context.
LONG ImmGetCompositionStringA(HIMC context, DWORD index, LPVOID buffer, DWORD size);
LONG ImmGetCompositionStringW(HIMC context, DWORD index, LPVOID buffer, DWORD size);
// The list's size in bytes without a buffer (or with size 0); else the list (GBK strings),
// or 0 when `size` is too small. Only list 0 of a scripted context exists.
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

struct ImmScript
{
    DWORD layout = 0x08040804;  // keyboard layout: its low word is the language
    BOOL open = FALSE;
    DWORD conversion = 0;
    std::u16string resultW, compositionW;
    std::string resultA, compositionReadingA;  // GBK
    std::vector<std::string> candidates;       // GBK
    DWORD selection = 0, pageStart = 0, pageSize = 9;
};
// Scripts a context that ImmGetContext gave (replacing any earlier script; the context's
// open state becomes the script's). False for an unknown context.
bool ImmTest_Script(HIMC context, const ImmScript& script);
// Forgets the script (ImmTest_Reset does too).
void ImmTest_ClearScript();
// The scripted context's state now, and what was asked of it.
DWORD ImmTest_Conversion();
std::vector<DWORD> ImmTest_SimulatedHotKeys();
std::vector<DWORD> ImmTest_Notifications();  // each action
POINT ImmTest_StatusWindowPos();
// True once "imm32.dll" is registered as a built-in module (win32/module.h) with the calls
// above; the layer does so when it loads.
bool Imm32ModuleRegistered();
}  // namespace plat
