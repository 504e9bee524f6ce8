#pragma once
// CShellMainDlg: the module of character select (state 2). The enter-game request is here:
// the record of command 204, the wait for the answer and the texts of a failure or refusal.

#include <cstdint>
#include <string>

#include "ui/core/ModuleBase.h"
#include "win32/types.h"

inline constexpr int SHELL_ROLE_COUNT = 3;
inline constexpr DWORD SHELL_ENTER_WAIT_MS = 60000;
inline constexpr DWORD SHELL_ENTER_MESSAGE_MS = 2000;
inline constexpr uint16_t SHELL_DATA_ENTER_GAME = 13014;

class CShellMainDlg : public CModuleBase
{
public:
    HRESULT Build() override;
    HRESULT Release() override;
    ENUM_MODULE_STATE GetState() override { return MODULE_SHELL; }
    int OnCmdMsg(int code, DWORD a, DWORD b, DWORD c) override;
    int OnDataMsg(int code, DWORD a, DWORD b, DWORD c, const void* data, int length) override;

    // 1 when the connection is up and logged in; else text 5080 on the status line and 0.
    int IsNetReady();
    void EnterGame();
    void BeginWaitEnterGame();
    void UpdateWaitEnterGame();
    void OnEnterGameFailed(int code);
    void OnEnterGameRefused(int code);
    void ShowSceneUnavailable();
    void SetSlotState(int pos, DWORD state);
    int IsSlotState(int pos, DWORD state) const;

    // The message strip's text.
    void ShowInfoMessage(const char16_t* text) { m_strInfoMessage = text ? text : u""; }
    const std::u16string& GetInfoMessage() const { return m_strInfoMessage; }

    int GetCurrentRole() const { return m_nCurrentRole; }
    void SetCurrentRole(int role) { m_nCurrentRole = role; }
    uint32_t IsEnterGameSent() const { return m_bEnterGameSent; }
    uint32_t IsWaiting() const { return m_bWaiting; }
    int32_t GetPendingPos() const { return m_nPendingPos; }
    uint32_t GetFirstEntry() const { return m_dwFirstEntry; }
    uint32_t GetAge() const { return m_dwAge; }

    // Where "now" comes from (timeGetTime without one); for tests.
    void SetClock(DWORD (*clock)()) { m_pfnClock = clock; }

private:
    DWORD Now() const;
    void SetStatus(const std::u16string& text);
    int CharacterCount() const;

    int m_nCurrentRole = -1;
    uint32_t m_bEnterGameSent = 0;
    int32_t m_nPendingPos = -1;
    uint32_t m_dwSlotState[SHELL_ROLE_COUNT] = {};
    uint32_t m_bWaiting = 0;
    DWORD m_dwWaitStart = 0;
    DWORD m_dwLastWaitMessage = 0;
    uint32_t m_dwFirstEntry = 0;
    uint32_t m_dwAge = 0;
    std::u16string m_strInfoMessage;
    DWORD (*m_pfnClock)() = nullptr;
};

extern CShellMainDlg g_ShellMainDlg;
