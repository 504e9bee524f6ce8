#pragma once
// CPublicMessageDlg: the public-message dialog. Its own window is still to come: each operation
// here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CPublicMessageDlg : public TDlgSingleton<CPublicMessageDlg>
{
public:
    void Create() { Record("Create"); }
};
