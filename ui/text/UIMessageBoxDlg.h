#pragma once
// CUIMessageBoxDlg: the message-box service, a ring of 16 pooled message boxes shown one at a time in the order
// requested; later requests wait hidden until the earlier ones are answered. At most 15 are open: a request that
// would fill the ring drops the oldest open box that asks nothing, unanswered, or is refused when every open box
// asks something. No request ever answers a box.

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
    // The box, or null when refused.
    CUICtrlMessageBox* MessageBoxA(CUIWndBase* parent, const char16_t* text, const char16_t* caption, int style);
    CUICtrlMessageBox* MessageBoxA(uintptr_t data, CUIWndBase* parent, const char16_t* text, const char16_t* caption,
                                   int style);
    CUICtrlMessageBox* MessageBoxA(ctrlMessageBoxEvent* event, uintptr_t data, CUIWndBase* parent, const char16_t* text,
                                   const char16_t* caption, int style);
    // A box that goes on screen at once, over every window of the program, with no parent and
    // no caption: the box on screen goes back to wait, unanswered, and comes again when this
    // one is answered. Room is made for it as for any request.
    CUICtrlMessageBox* MessageBoxOnTop(ctrlMessageBoxEvent* event, const char16_t* text, int style);
    // Called by a box when it closes: the next waiting box is shown.
    void NextLogic();
    // Answers every open box with OK, oldest first.
    void CloseAllMessageBox();
    CUICtrlMessageBox* GetLogicMessageBox() { return Slot(m_nIndex); }
    // The number of boxes requested and not yet closed.
    int GetMessageBoxNumb() const { return m_nCount; }
    int GetLogicIndex() const { return m_nIndex; }
    // Box i of the pool.
    CUICtrlMessageBox* GetBox(int i) { return i >= 0 && i < kBoxCount ? &m_Box[i] : nullptr; }
    // The k-th open box in request order (0 is the one on screen), or null.
    CUICtrlMessageBox* GetOpenBox(int k) { return k >= 0 && k < m_nCount ? Slot(m_nIndex + k) : nullptr; }
    static CUIMessageBoxDlg* GetMessageBoxDlg() { return s_messageBoxDlg; }

    inline static CUIMessageBoxDlg* s_messageBoxDlg = nullptr;

private:
    // The box at a place of the ring.
    CUICtrlMessageBox* Slot(int place) { return &m_Box[m_nOrder[place % kBoxCount]]; }
    // Room for one more open box: true when fewer than 15 are open or the oldest open box that
    // asks nothing was dropped.
    bool MakeRoom();

    CUICtrlMessageBox m_Box[kBoxCount];
    int m_nIndex = 0;
    [[maybe_unused]] int m_nReserved = 0;
    int m_nCount = 0;
    // The pool's box at each place of the ring: a box dropped from the middle of the queue
    // leaves its place to the ones behind it.
    int m_nOrder[kBoxCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};
