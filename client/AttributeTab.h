#pragma once
// CAttributeTab: the attribute tab of the character window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CAttributeTab : public TDlgSingleton<CAttributeTab>
{
public:
    void OnSwitchNotice(const void* data, int length) { Record("OnSwitchNotice", data, length); }
};
