#pragma once
// Data exchange between a dialog's controls and its members.

#include "win32/types.h"

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CWnd* m_pDlgWnd;
    // Marks the exchange as failed; UpdateData then answers FALSE.
    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }

private:
    bool m_bFailed = false;
};

// Binds a control object to the dialog's control `id` (once; a missing id fails).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// The index of the checked radio button in the group that starts at `id` (-1 for none);
// loading checks that button and unchecks the rest.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// A check box's state: 0 or 1.
void DDX_Check(CDataExchange* dx, int id, int& value);
