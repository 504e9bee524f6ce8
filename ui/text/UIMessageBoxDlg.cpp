#include "ui/text/UIMessageBoxDlg.h"

int CUIMessageBoxDlg::Build()
{
    for (CUICtrlMessageBox& box : m_Box)
    {
        box.InitMessageBox();
        box.LockX(0, 800);
        box.LockY(0, 600);
    }
    return 1;
}

CUICtrlMessageBox* CUIMessageBoxDlg::MessageBoxA(CUIWndBase* parent, const char16_t* text, const char16_t* caption,
                                                 int style)
{
    CUICtrlMessageBox* box = &m_Box[(m_nIndex + m_nCount) % kBoxCount];
    const bool waiting = m_nCount > 0;
    box->MessageBoxA(parent, text, caption, style);
    // A box that waits its turn is hidden without being answered.
    if (waiting) box->HideWaiting();
    ++m_nCount;
    if (m_nCount >= kBoxCount) m_Box[m_nIndex].KeyDown(13);
    return box;
}

CUICtrlMessageBox* CUIMessageBoxDlg::MessageBoxA(uintptr_t data, CUIWndBase* parent, const char16_t* text,
                                                 const char16_t* caption, int style)
{
    CUICtrlMessageBox* box = MessageBoxA(parent, text, caption, style);
    box->SetData(data);
    return box;
}

CUICtrlMessageBox* CUIMessageBoxDlg::MessageBoxA(ctrlMessageBoxEvent* event, uintptr_t data, CUIWndBase* parent,
                                                 const char16_t* text, const char16_t* caption, int style)
{
    CUICtrlMessageBox* box = MessageBoxA(parent, text, caption, style);
    box->AttachMessageBoxEvent(event);
    box->SetData(data);
    return box;
}

CUICtrlMessageBox* CUIMessageBoxDlg::MessageBoxOnTop(ctrlMessageBoxEvent* event, const char16_t* text, int style)
{
    if (m_nCount == 0 || m_nCount >= kBoxCount - 1) return MessageBoxA(event, 0, nullptr, text, nullptr, style);
    m_Box[m_nIndex].HideWaiting();
    m_nIndex = (m_nIndex + kBoxCount - 1) % kBoxCount;
    CUICtrlMessageBox* box = &m_Box[m_nIndex];
    box->MessageBoxA(nullptr, text, nullptr, style);
    box->AttachMessageBoxEvent(event);
    box->SetData(0);
    ++m_nCount;
    return box;
}

void CUIMessageBoxDlg::NextLogic()
{
    if (m_nCount > 0) --m_nCount;
    m_Box[m_nIndex].AttachMessageBoxEvent(nullptr);
    if (m_nCount > 0)
    {
        m_nIndex = (m_nIndex + 1) % kBoxCount;
        m_Box[m_nIndex].ShowWindow(1);
    }
}

void CUIMessageBoxDlg::CloseAllMessageBox()
{
    // Each answer closes one box; the bound keeps a box that refuses to close from looping forever.
    for (int guard = 0; m_nCount > 0 && guard < 4 * kBoxCount; ++guard) m_Box[m_nIndex].KeyDown(13);
}
