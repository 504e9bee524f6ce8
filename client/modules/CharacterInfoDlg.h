#pragma once
// CCharacterInfoDlg: the panel with one character's summary ("OuterSelInfo") that pops up
// over a figure of the select screen. SShellSummaryValues is what it and the delete dialog
// show of a summary.

#include <cstdint>
#include <string>

#include "ui/core/UIWndDialog.h"

// The shown values of a 275-byte character summary. A new character (flags bit 0) shows its
// profession's base attributes plus its added points (bytes 151 to 154), level 1 and age 12;
// any other one the attributes at 159, 161, 163 and 165, the level at 82 and the age at 169.
struct SShellSummaryValues
{
    std::u16string strName;
    uint32_t dwGlobalID = 0;    // byte 97
    uint32_t dwValue85 = 0;     // byte 85
    uint32_t dwProfession = 0;  // byte 79
    uint32_t dwGroup = 0;       // byte 206
    int nAttrib[4] = {};
    int nLevel = 0;
    int nAge = 0;

    static SShellSummaryValues Read(const uint8_t* record);
};

class CCharacterInfoDlg : public CUIWndDialog
{
public:
    static constexpr uint32_t kWidth = 425;
    static constexpr uint32_t kHeight = 389;

    // Builds "OuterSelInfo" (whatever name is given) at the bottom-right corner.
    int Create(const char* layout);
    void Click(DWORD, LONG, LONG) override {}
    void MouseUp(DWORD, LONG, LONG) override {}
    // Shows or hides; the panel never takes clicks.
    void ShowWindow(int show) override;
    // Fills the labels from shell place 0 to 3; other places change nothing. 0.
    int ShowCharacter(int slot);

    int IsShown() const { return m_bShown; }
    int GetSlot() const { return m_nSlot; }
    const SShellSummaryValues& GetValues() const { return m_Values; }

private:
    int m_nCreated = 0;
    int m_bShown = 0;
    int m_nSlot = -1;
    SShellSummaryValues m_Values;
};
