#pragma once
// CUIAdvertisement: the advertisement strip. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CUIAdvertisement : public TDlgSingleton<CUIAdvertisement>
{
public:
    void Start() { Record("Start"); }
    void OnSubNotice0() { Record("OnSubNotice0"); }
    void OnSubNotice4() { Record("OnSubNotice4"); }
    void AddText(const char16_t* text, int p2, int b1, int b0, int x, int y)
    {
        Record("AddText", text, p2, b1, b0, x, y);
    }
    void AddAdText(const char16_t* text) { Record("AddAdText", text); }
    void ClearList() { Record("ClearList"); }
    // System message 4501 with the strip's current id joins with the strip.
    void SendRequest() { Record("SendRequest"); }
};
