#pragma once
// The About box (dialog 100): the program's name and version and an OK button.

#include "win32dlg/Dialog.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
};
