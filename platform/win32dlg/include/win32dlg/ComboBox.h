#pragma once
// Drop-down lists: a list of texts in insertion order and at most one choice. A click on the
// field opens the list under it over the other controls; a click on a row chooses it and closes
// the list, a click elsewhere closes it. While it is open Up and Down move the choice, Enter and
// Esc close it (Esc does not reach the dialog); Alt+Down or F4 opens it from the keyboard.

#include "mfc/Wnd.h"

inline constexpr int CB_ERR = -1;

class CComboBox : public CWnd
{
public:
    // The field's height and each row's in the open list, in pixels.
    static constexpr int kFieldHeight = 21;
    static constexpr int kRowHeight = 18;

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
