#pragma once
// CNUITxtLook: the text viewer. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUITxtLook : public TDlgSingleton<CNUITxtLook>
{
public:
    // Nothing for an empty text.
    void ShowText(const char16_t* text, int length)
    {
        if (!text || !*text) return;
        m_bShown = 1;
        Record("ShowText", text, length);
    }
};
