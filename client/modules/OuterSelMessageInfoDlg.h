#pragma once
// COuterSelMessageInfoDlg: the one-line message strip at the top of the select screen. A
// message shows from 300 to 1500 ms after its first frame; a new one restarts the timing.

#include <cstdint>
#include <string>

#include "ui/core/UIWndDialog.h"

class COuterSelMessageInfoDlg : public CUIWndDialog
{
public:
    int Init(const char* layout);
    void Render(LONG x, LONG y) override;
    // Null does nothing; at most 127 characters are kept.
    void ShowMessage(const char16_t* text);
    // The timing at `now`; returns what label 0 shows.
    const std::u16string& Update(DWORD now);

    int IsBuiltDlg() const { return m_nBuilt; }
    const std::u16string& GetMessage() const { return m_strMessage; }
    int IsPending() const { return m_bPending; }
    void SetClock(DWORD (*clock)()) { m_pfnClock = clock; }

private:
    int m_nBuilt = 0;
    std::u16string m_strMessage;
    std::u16string m_strShown;
    uint8_t m_bPending = 0;
    DWORD m_dwStart = 0;
    DWORD (*m_pfnClock)() = nullptr;
};
