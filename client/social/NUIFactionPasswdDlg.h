#pragma once
// CNUIFactionPasswdDlg: the password step of leaving a corps (mode 3) or dismissing it (mode
// 2); idle (1) while hidden. The typed password goes only to the corps window's request.

#include <string>

#include "client/common/DlgCallLog.h"

class CNUIFactionPasswdDlg : public TDlgSingleton<CNUIFactionPasswdDlg>
{
public:
    static constexpr int kWithout = 13, kOK = 14, kCancel = 15, kPassword = 17, kPrompt = 18;

    int Create();
    void ShowWindow(int show);
    void PreparePrompt();
    void Click(int id);

    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    // The password box's text (hidden input; typed or from the soft keyboard).
    void SetPasswordText(const std::u16string& text) { m_strPassword = text; }
    const std::u16string& GetPrompt() const { return m_strPrompt; }
    const std::u16string& GetLastBox() const { return m_strLastBox; }

private:
    void ClearPassword();

    int m_nMode = 1;
    int m_bCreated = 0;
    std::u16string m_strPassword;
    std::u16string m_strPrompt;
    std::u16string m_strLastBox;
};
