#pragma once
// Drop-down lists: a list of texts in insertion order and at most one choice.

#include "mfc/Wnd.h"

inline constexpr int CB_ERR = -1;

class CComboBox : public CWnd
{
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    // Appends a text; returns its index (CB_ERR without a window or text).
    int AddString(LPCSTR text);
    void ResetContent();
    // Chooses an item and returns its index; an index outside the list clears the choice
    // and answers CB_ERR.
    int SetCurSel(int index);
    // The chosen item; CB_ERR when nothing is chosen.
    int GetCurSel() const;
    int GetCount() const;
    // The item's text; CB_ERR (and an empty text) for an index outside the list.
    int GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
};
