#pragma once
// CCommandBnDlg: the command bar of character select ("OutSelCommand"): enter, options,
// create, delete and quit, a status text that blinks in 700-ms halves for 15 s, and the
// centre notice shown until the first list reply of the process.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CShellMainDlg;

inline constexpr int COMMAND_BN_ENTER = 7;
inline constexpr int COMMAND_BN_OPTIONS = 8;
inline constexpr int COMMAND_BN_CREATE = 9;
inline constexpr int COMMAND_BN_DELETE = 10;
inline constexpr int COMMAND_BN_QUIT = 11;
inline constexpr DWORD COMMAND_BN_BLINK_MS = 700;
inline constexpr DWORD COMMAND_BN_STATUS_MS = 15000;

class CCommandBnDlg : public TDlgSingleton<CCommandBnDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    CCommandBnDlg() = default;
    CCommandBnDlg(const CCommandBnDlg&) = delete;
    CCommandBnDlg& operator=(const CCommandBnDlg&) = delete;

    static CCommandBnDlg* GetCommandBnDlg() { return GetInstance(); }

    // 0 for a null name or a layout that does not build; else the layout's result. The bar
    // sits at the bottom centre of the screen.
    int Create(const char* layout);
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void MouseUp(DWORD, LONG, LONG) override {}
    // What a left click on button `id` does.
    void OnCommand(int id);

    // Null or empty clears the line; a text shows (blinking) from the next frame on.
    void SetStatusText(const char16_t* text);
    const std::u16string& GetStatusText() const { return m_strStatus; }
    // The blinking at time `now`; returns the text the status label shows.
    const std::u16string& UpdateStatus(DWORD now);
    int IsStatusShown() const { return m_bStatusShown; }

    // Enter, options, create and delete inactive.
    void DisableAll();
    // Enter and options active, create below 3 characters, delete from 1.
    void EnableByCount(int count);
    void SetCreateActive(int on) { SetButtonActive(COMMAND_BN_CREATE, on); }
    void SetDeleteActive(int on) { SetButtonActive(COMMAND_BN_DELETE, on); }
    int IsButtonActive(int id) const
    {
        return id >= COMMAND_BN_ENTER && id <= COMMAND_BN_QUIT ? m_bActive[id - COMMAND_BN_ENTER] : 0;
    }
    int IsEnabled() const { return IsButtonActive(COMMAND_BN_ENTER); }
    int IsCreateActive() const { return IsButtonActive(COMMAND_BN_CREATE); }
    int IsDeleteActive() const { return IsButtonActive(COMMAND_BN_DELETE); }
    void Show(int on);
    int IsShown() const { return m_bShown; }
    // The centre notice shows until the first list reply of the process.
    void SetNoticeFlag(int on) { m_bNotice = on; }
    int GetNoticeFlag() const { return m_bNotice; }
    // The first free place of the shell data: the creation screen, or text 7004 past 2.
    void GoCreate();

    void SetOwner(CShellMainDlg* owner) { m_pOwner = owner; }
    CShellMainDlg* GetOwner() const { return m_pOwner; }
    void SetClock(DWORD (*clock)()) { m_pfnClock = clock; }

private:
    void SetButtonActive(int id, int on);
    DWORD Now() const;

    std::u16string m_strStatus;
    std::u16string m_strShown;
    uint8_t m_bStatusShown = 0;
    DWORD m_dwStatusStart = 0;
    int m_nCreated = 0;
    int m_bActive[5] = {1, 1, 1, 0, 1};
    int m_bShown = 0;
    int m_bNotice = 1;
    CShellMainDlg* m_pOwner = nullptr;
    DWORD (*m_pfnClock)() = nullptr;
};
