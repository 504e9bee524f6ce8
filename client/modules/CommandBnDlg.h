#pragma once
// CCommandBnDlg: the command bar of character select. Only what the enter-game request calls
// is here yet: its status line and whether its four buttons take input.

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

private:
    std::u16string m_strStatus;
    int m_bEnabled = 1;

    inline static CCommandBnDlg* s_pCommandBnDlg = nullptr;
};
