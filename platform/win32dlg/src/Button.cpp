#include "win32dlg/Button.h"

#include "Controls.h"
#include "win32dlg/Static.h"

const CRuntimeClass* CButton::GetThisClass()
{
    static const CRuntimeClass cls{"CButton", CWnd::GetThisClass()};
    return &cls;
}

int CButton::GetCheck() const
{
    const win32dlg::ControlData* state = win32dlg::DataOf(m_hWnd);
    return state ? state->check : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    if (win32dlg::ControlData* state = win32dlg::DataOf(m_hWnd))
    {
        state->check = check != BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
        Invalidate();
    }
}

const CRuntimeClass* CStatic::GetThisClass()
{
    static const CRuntimeClass cls{"CStatic", CWnd::GetThisClass()};
    return &cls;
}
