#pragma once
// Static controls: texts and icons.

#include "win32dlg/Wnd.h"

class CStatic : public CWnd
{
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
};
