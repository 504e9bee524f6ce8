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

bool CUIMessageBoxDlg::MakeRoom()
{
    if (m_nCount < kBoxCount - 1) return true;
    for (int k = 0; k < m_nCount; ++k)
    {
        CUICtrlMessageBox* box = Slot(m_nIndex + k);
        if (!box->AsksNothing()) continue;
        if (k == 0)
        {
            // Closed, not answered: nothing of it runs, and the next box comes on screen.
            const int open = m_nCount;
            box->ShowWindow(0);
            if (m_nCount == open) NextLogic();
            return true;
        }
        box->HideWaiting();
        box->AttachMessageBoxEvent(nullptr);
        const int dropped = m_nOrder[(m_nIndex + k) % kBoxCount];
        for (int j = k; j + 1 < m_nCount; ++j)
            m_nOrder[(m_nIndex + j) % kBoxCount] = m_nOrder[(m_nIndex + j + 1) % kBoxCount];
        m_nOrder[(m_nIndex + m_nCount - 1) % kBoxCount] = dropped;
        --m_nCount;
        return true;
    }
    return false;
}

CUICtrlMessageBox* CUIMessageBoxDlg::MessageBoxA(CUIWndBase* parent, const char16_t* text, const char16_t* caption,
                                                 int style)
{
    if (!MakeRoom()) return nullptr;
    CUICtrlMessageBox* box = Slot(m_nIndex + m_nCount);
    const bool waiting = m_nCount > 0;
    box->MessageBoxA(parent, text, caption, style);
    // A box that waits its turn is hidden without being answered.
    if (waiting) box->HideWaiting();
    ++m_nCount;
    return box;
}

CUICtrlMessageBox* CUIMessageBoxDlg::MessageBoxA(uintptr_t data, CUIWndBase* parent, const char16_t* text,
                                                 const char16_t* caption, int style)
{
    CUICtrlMessageBox* box = MessageBoxA(parent, text, caption, style);
    if (box) box->SetData(data);
    return box;
}

CUICtrlMessageBox* CUIMessageBoxDlg::MessageBoxA(ctrlMessageBoxEvent* event, uintptr_t data, CUIWndBase* parent,
                                                 const char16_t* text, const char16_t* caption, int style)
{
    CUICtrlMessageBox* box = MessageBoxA(parent, text, caption, style);
    if (!box) return nullptr;
    box->AttachMessageBoxEvent(event);
    box->SetData(data);
    return box;
}

CUICtrlMessageBox* CUIMessageBoxDlg::MessageBoxOnTop(ctrlMessageBoxEvent* event, const char16_t* text, int style)
{
    CUICtrlMessageBox* box = nullptr;
    if (m_nCount == 0)
        box = MessageBoxA(event, 0, nullptr, text, nullptr, style);
    else if (MakeRoom())
    {
        GetLogicMessageBox()->HideWaiting();
        m_nIndex = (m_nIndex + kBoxCount - 1) % kBoxCount;
        box = GetLogicMessageBox();
        box->MessageBoxA(nullptr, text, nullptr, style);
        box->AttachMessageBoxEvent(event);
        box->SetData(0);
        ++m_nCount;
    }
    if (box) box->SetOverEveryWindow(1);
    return box;
}

void CUIMessageBoxDlg::NextLogic()
{
    if (m_nCount > 0) --m_nCount;
    GetLogicMessageBox()->AttachMessageBoxEvent(nullptr);
    if (m_nCount > 0)
    {
        m_nIndex = (m_nIndex + 1) % kBoxCount;
        GetLogicMessageBox()->ShowWindow(1);
    }
}

void CUIMessageBoxDlg::CloseAllMessageBox()
{
    // Each answer closes one box; the bound keeps a box that refuses to close from looping forever.
    for (int guard = 0; m_nCount > 0 && guard < 4 * kBoxCount; ++guard) GetLogicMessageBox()->KeyDown(13);
}
