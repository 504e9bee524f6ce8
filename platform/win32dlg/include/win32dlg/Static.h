#pragma once
// Static controls: texts and icons.

#include "mfc/Wnd.h"

class CStatic : public CWnd
{
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
};
