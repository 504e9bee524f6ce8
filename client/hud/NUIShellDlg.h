#pragma once
// CNUIShellDlg: the in-game shell panel. Only the names the program's frame uses are here
// yet: the account name, the server and area names, the shown and entering flags.

#include <string>

class CNUIShellDlg
{
public:
    CNUIShellDlg() { s_pShellDlg = this; }
    ~CNUIShellDlg()
    {
        if (s_pShellDlg == this) s_pShellDlg = nullptr;
    }
    CNUIShellDlg(const CNUIShellDlg&) = delete;
    CNUIShellDlg& operator=(const CNUIShellDlg&) = delete;

    static CNUIShellDlg* GetShellDlg() { return s_pShellDlg; }

    int IsShown() const { return m_bShown; }
    void SetShown(int shown) { m_bShown = shown; }
    // Set while the game is being entered (the loading module).
    void SetEntering(int entering) { m_bEntering = entering; }
    int IsEntering() const { return m_bEntering; }
    // The in-game panels' layout: loaded when the game starts, saved when it ends.
    void LoadUILayout() { m_bLayoutLoaded = 1; }
    void SaveUILayoutAndClose() { m_bLayoutLoaded = 0; }
    int IsUILayoutLoaded() const { return m_bLayoutLoaded; }

    // The account's wide name (empty until set).
    const char16_t* GetUserName() const { return m_AccountName.c_str(); }
    void SetAccountName(const char16_t* name) { m_AccountName = name ? name : u""; }
    // The server and area names, 8-bit as the launcher gives them; kept wide.
    void SetServerNames(const char* server, const char* area);
    const char16_t* GetServerName() const { return m_ServerName.c_str(); }
    const char16_t* GetAreaName() const { return m_AreaName.c_str(); }
    // Hands a player to the shell's social panels (id, slot, kind, name); the panels join
    // later, nothing is kept yet.
    void ApplyToPlayer(unsigned id, int slot, int kind, const char16_t* name)
    {
        (void)id, (void)slot, (void)kind, (void)name;
    }

private:
    int m_bShown = 0;
    int m_bEntering = 0;
    int m_bLayoutLoaded = 0;
    std::u16string m_AccountName;
    std::u16string m_ServerName;
    std::u16string m_AreaName;

    inline static CNUIShellDlg* s_pShellDlg = nullptr;
};
