#pragma once
// CUIMessageBoxDlg: the message-box service, a ring of pooled message boxes shown one at a
// time. The boxes join it with the message-box control; until then it lays out nothing and
// has no box open.

class CUIMessageBoxDlg
{
public:
    CUIMessageBoxDlg() { s_messageBoxDlg = this; }
    ~CUIMessageBoxDlg()
    {
        if (s_messageBoxDlg == this) s_messageBoxDlg = nullptr;
    }
    CUIMessageBoxDlg(const CUIMessageBoxDlg&) = delete;
    CUIMessageBoxDlg& operator=(const CUIMessageBoxDlg&) = delete;

    // Lays out every box; 1.
    int Build() { return 1; }
    // The number of boxes requested and not yet closed.
    int GetMessageBoxNumb() const { return m_nCount; }
    static CUIMessageBoxDlg* GetMessageBoxDlg() { return s_messageBoxDlg; }

    inline static CUIMessageBoxDlg* s_messageBoxDlg = nullptr;

private:
    int m_nIndex = 0;
    int m_nReserved = 0;
    int m_nCount = 0;
};
