#include "win32ui/imm.h"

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

DWORD ImmGetCandidateListW(HIMC, DWORD, LPCANDIDATELIST, DWORD)
{
    return 0;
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
