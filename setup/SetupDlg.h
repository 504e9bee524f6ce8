#pragma once
// The settings dialog (dialog 102): the program's main window.

#include "win32dlg/Dialog.h"

class CSetupDlg : public CDialog
{
public:
    explicit CSetupDlg(CWnd* parent = nullptr);
};
