#pragma once
// CNUIRadar: the radar window. Its own window is still to come: each operation here keeps what
// it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIRadar : public TDlgSingleton<CNUIRadar>
{
};
