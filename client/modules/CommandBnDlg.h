#pragma once
// CCommandBnDlg: the command bar of character select: its status line, whether its four
// buttons take input, the delete and create buttons' own state and the first-visit notice.

#include <string>

class CCommandBnDlg
{
public:
    CCommandBnDlg() { s_pCommandBnDlg = this; }
    ~CCommandBnDlg()
    {
        if (s_pCommandBnDlg == this) s_pCommandBnDlg = nullptr;
    }
    CCommandBnDlg(const CCommandBnDlg&) = delete;
    CCommandBnDlg& operator=(const CCommandBnDlg&) = delete;

    static CCommandBnDlg* GetCommandBnDlg() { return s_pCommandBnDlg; }

    void SetStatusText(const char16_t* text) { m_strStatus = text ? text : u""; }
    const std::u16string& GetStatusText() const { return m_strStatus; }
    void DisableAll() { m_bEnabled = 0; }
    void EnableByCount() { m_bEnabled = 1; }
    int IsEnabled() const { return m_bEnabled; }
    void SetDeleteActive(int on) { m_bDeleteActive = on; }
    void SetCreateActive(int on) { m_bCreateActive = on; }
    int IsDeleteActive() const { return m_bDeleteActive; }
    int IsCreateActive() const { return m_bCreateActive; }
    void Show(int on) { m_bShown = on; }
    int IsShown() const { return m_bShown; }
    // The centre notice shows until the first list reply of the process.
    void SetNoticeFlag(int on) { m_bNotice = on; }
    int GetNoticeFlag() const { return m_bNotice; }

private:
    std::u16string m_strStatus;
    int m_bEnabled = 1;
    int m_bDeleteActive = 0;
    int m_bCreateActive = 1;
    int m_bShown = 0;
    int m_bNotice = 1;

    inline static CCommandBnDlg* s_pCommandBnDlg = nullptr;
};
