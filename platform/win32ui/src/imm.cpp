#include "win32ui/imm.h"

HKL GetKeyboardLayout(DWORD)
{
    return reinterpret_cast<HKL>(static_cast<uintptr_t>(0x04090409u));
}

BOOL ImmIsIME(HKL)
{
    return FALSE;
}

HWND ImmGetDefaultIMEWnd(HWND)
{
    return nullptr;
}

BOOL ImmDisableTextFrameService(DWORD)
{
    return TRUE;
}

UINT ImmGetIMEFileNameA(HKL, LPSTR buffer, UINT size)
{
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
}

LONG ImmGetCompositionStringW(HIMC, DWORD, LPVOID, DWORD)
{
    return 0;
}

DWORD ImmGetCandidateListA(HIMC, DWORD, LPCANDIDATELIST, DWORD)
{
    return 0;
}

DWORD ImmGetCandidateListW(HIMC, DWORD, LPCANDIDATELIST, DWORD)
{
    return 0;
}

BOOL ImmGetConversionStatus(HIMC, DWORD* conversion, DWORD* sentence)
{
    if (conversion) *conversion = 0;
    if (sentence) *sentence = 0;
    return FALSE;
}

BOOL ImmSetConversionStatus(HIMC, DWORD, DWORD)
{
    return FALSE;
}

BOOL ImmSetStatusWindowPos(HIMC, LPPOINT)
{
    return FALSE;
}

BOOL ImmNotifyIME(HIMC, DWORD, DWORD, DWORD)
{
    return FALSE;
}

BOOL ImmSimulateHotKey(HWND, DWORD)
{
    return FALSE;
}

UINT ImmGetVirtualKey(HWND)
{
    return 0;
}

LPINPUTCONTEXT ImmLockIMC(HIMC)
{
    return nullptr;
}

BOOL ImmUnlockIMC(HIMC)
{
    return FALSE;
}

LPVOID ImmLockIMCC(HIMCC)
{
    return nullptr;
}

BOOL ImmUnlockIMCC(HIMCC)
{
    return FALSE;
}
