#pragma once
// CUIMessageBoxDlg: the message-box service, a ring of 16 pooled message boxes shown one at a time in the order
// requested; later requests wait hidden until the earlier ones are answered. The request that fills the ring answers
// the oldest open box with OK, so requests are never refused.

#include <cstdint>

#include "ui/controls/UICtrlMessageBox.h"

class CUIMessageBoxDlg
{
public:
    static constexpr int kBoxCount = 16;

    CUIMessageBoxDlg() { s_messageBoxDlg = this; }
    ~CUIMessageBoxDlg()
    {
        if (s_messageBoxDlg == this) s_messageBoxDlg = nullptr;
    }
    CUIMessageBoxDlg(const CUIMessageBoxDlg&) = delete;
    CUIMessageBoxDlg& operator=(const CUIMessageBoxDlg&) = delete;

    // Lays out every box and gives it the move range 0-800 x 0-600; 1.
    int Build();
    CUICtrlMessageBox* MessageBoxA(CUIWndBase* parent, const char16_t* text, const char16_t* caption, int style);
    CUICtrlMessageBox* MessageBoxA(uintptr_t data, CUIWndBase* parent, const char16_t* text, const char16_t* caption,
                                   int style);
    CUICtrlMessageBox* MessageBoxA(ctrlMessageBoxEvent* event, uintptr_t data, CUIWndBase* parent, const char16_t* text,
                                   const char16_t* caption, int style);
    // A box that goes on screen at once, with no parent and no caption: the box on screen goes
    // back to wait, unanswered, and comes again when this one is answered. With no box open, or
    // the ring all but full, it is an ordinary request.
    CUICtrlMessageBox* MessageBoxOnTop(ctrlMessageBoxEvent* event, const char16_t* text, int style);
    // Called by a box when it closes: the next waiting box is shown.
    void NextLogic();
    // Answers every open box with OK, oldest first.
    void CloseAllMessageBox();
    CUICtrlMessageBox* GetLogicMessageBox() { return &m_Box[m_nIndex]; }
    // The number of boxes requested and not yet closed.
    int GetMessageBoxNumb() const { return m_nCount; }
    int GetLogicIndex() const { return m_nIndex; }
    CUICtrlMessageBox* GetBox(int i) { return i >= 0 && i < kBoxCount ? &m_Box[i] : nullptr; }
    static CUIMessageBoxDlg* GetMessageBoxDlg() { return s_messageBoxDlg; }

    inline static CUIMessageBoxDlg* s_messageBoxDlg = nullptr;

private:
    CUICtrlMessageBox m_Box[kBoxCount];
    int m_nIndex = 0;
    [[maybe_unused]] int m_nReserved = 0;
    int m_nCount = 0;
};
