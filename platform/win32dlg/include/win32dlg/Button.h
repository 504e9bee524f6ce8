#pragma once
// Buttons: push buttons, auto radio buttons (in groups), auto check boxes, group boxes.

#include "mfc/Wnd.h"

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

class CButton : public CWnd
{
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    int GetCheck() const;
    void SetCheck(int check);
};
