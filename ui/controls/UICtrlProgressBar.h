#pragma once
// CUICtrlProgressBar: a stretched line whose length follows a position within a range. Vertical bars grow upward.

#include "ui/controls/UICtrlLine.h"

class CUICtrlProgressBar : public CUICtrlLine
{
public:
    CUICtrlProgressBar()
    {
        m_bStretch = 1;
        m_bActive = 0;
        RegistryWindow();
    }

    void ReSetWindowSize(DWORD width, DWORD height) override;

    // A minimum below 0 becomes 0, a maximum below the minimum becomes the minimum.
    void SetRange(int min, int max);
    void SetPos(int pos);
    int GetPos() const { return m_nPos; }
    int GetMinValue() const { return m_nMinValue; }
    int GetMaxValue() const { return m_nMaxValue; }
    int GetLeng() const { return m_nMaxValue - m_nMinValue; }
    DWORD GetFullLength() const { return m_dwFullLength; }

protected:
    int m_nPos = 1;
    int m_nMinValue = 0;
    int m_nMaxValue = 1;
    DWORD m_dwFullLength = 0;
    LONG m_nOrgX = 0;
    LONG m_nOrgY = 0;
};
