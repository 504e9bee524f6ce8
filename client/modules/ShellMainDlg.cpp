#include "client/modules/ShellMainDlg.h"

#include <cstdio>
#include <cstring>

#include "base/records/CharacterRecords.h"
#include "base/scene/SceneAttrib.h"
#include "base/scene/SceneLib.h"
#include "brelix/BXSafeStr.h"
#include "client/common/MatchCode025.h"
#include "client/modules/CommandBnDlg.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "system/core/SysGlobals.h"
#include "ui/core/MainMenuData.h"
#include "win32/clock.h"
#include "win32/command_line.h"

CShellMainDlg g_ShellMainDlg;

namespace
{
constexpr uint32_t kShellTextEnterPending = 10979;
constexpr uint32_t kShellTextNoSelection = 7008;
constexpr uint32_t kShellTextNoCharacter = 9001;
constexpr uint32_t kShellTextWaiting = 5104;
constexpr uint32_t kShellTextNetDown = 5080;
constexpr uint32_t kShellTextUnknown = 7003;
constexpr uint32_t kShellTextNoScene = 34849;
constexpr uint32_t kShellTextSceneClosed = 34218;
constexpr size_t kShellSummaryFlags = 155;
constexpr size_t kShellSummaryAge = 169;
constexpr size_t kShellSummaryScene = 80;

struct SEnterFailRange
{
    int first;
    int last;
    uint32_t text;
};

// The failure texts of an enter-game reply; 1019 has its own message.
const SEnterFailRange kEnterFailRanges[] = {
    {20, 20, 35332},     {1001, 1016, 35333}, {1017, 1017, 5094},  {1018, 1018, 6556},
    {1020, 1026, 35350}, {1027, 1027, 6555},  {1028, 1034, 35357}, {1035, 1035, 15536},
    {1036, 1050, 35364}, {1051, 1051, 35532}, {2001, 2001, 35379},
};

std::u16string ShellNumber(int value)
{
    std::u16string out;
    for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
    return out;
}

const SMAINMENU_DATA_CHARACTOR_INFO* ShellRoleEntry(int role)
{
    CMainMenuData* data = CMainMenuData::GetMenuData();
    if (!data || role < 0 || role >= SHELL_ROLE_COUNT || !data->m_Characters[role].bUsed) return nullptr;
    return &data->m_Characters[role];
}

void CommandBarEnable(int on)
{
    if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg()) on ? bar->EnableByCount() : bar->DisableAll();
}
}  // namespace

HRESULT CShellMainDlg::Build()
{
    m_bEnterGameSent = 0;
    m_nPendingPos = -1;
    for (uint32_t& s : m_dwSlotState) s = 0;
    m_bWaiting = 0;
    m_bBuilt = 1;
    return 0;
}

HRESULT CShellMainDlg::Release()
{
    m_bBuilt = 0;
    return 0;
}

DWORD CShellMainDlg::Now() const
{
    return m_pfnClock ? m_pfnClock() : timeGetTime();
}

void CShellMainDlg::SetStatus(const std::u16string& text)
{
    if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg()) bar->SetStatusText(text.c_str());
}

int CShellMainDlg::CharacterCount() const
{
    int count = 0;
    for (int i = 0; i < SHELL_ROLE_COUNT; ++i)
        if (ShellRoleEntry(i)) ++count;
    return count;
}

void CShellMainDlg::SetSlotState(int pos, DWORD state)
{
    if (pos >= 0 && pos < SHELL_ROLE_COUNT) m_dwSlotState[pos] = state;
}

int CShellMainDlg::IsSlotState(int pos, DWORD state) const
{
    return pos >= 0 && pos < SHELL_ROLE_COUNT && m_dwSlotState[pos] == state ? 1 : 0;
}

int CShellMainDlg::IsNetReady()
{
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (net && net->GetConnection()->IsConnected() && net->GetStatus() == NET_STATUS_LOGGED_IN) return 1;
    SetStatus(Quillet_GetStringW(kShellTextNetDown));
    return 0;
}

void CShellMainDlg::EnterGame()
{
    if (m_bEnterGameSent)
    {
        ShowInfoMessage(Quillet_GetStringW(kShellTextEnterPending));
        return;
    }
    const int role = m_nCurrentRole;
    if (role < 0 || role >= SHELL_ROLE_COUNT)
    {
        SetStatus(Quillet_GetStringW(CharacterCount() > 0 ? kShellTextNoSelection : kShellTextNoCharacter));
        return;
    }
    const SMAINMENU_DATA_CHARACTOR_INFO* entry = ShellRoleEntry(role);
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    CMainMenuData* data = CMainMenuData::GetMenuData();
    if (!entry || !data || m_dwSlotState[role] != 0 || !net || !net->GetConnection()->IsConnected() ||
        net->GetStatus() != NET_STATUS_LOGGED_IN)
        return;

    SEnterGameExtraInfo info;
    BX_GetModuleVersion("Mirvane", &info.sVersion);
    const char* line = GetCommandLineA();
    if (line && std::strstr(line, "-nodbi"))
    {
        // The name holds 19 characters and its terminator.
        char16_t name[20] = {};
        Quillet_MbcsToWcs(data->m_strText[0].c_str(), name, 20);
        std::memcpy(info.sCore.szName, name, sizeof(name));
        info.sCore.byProfession = 1;
        info.sCore.byValue84 = static_cast<uint8_t>(MatchCode025(info.sCore.byProfession));
    }
    else
    {
        std::memcpy(&info.sCore, entry->Record, sizeof(info.sCore));
        uint32_t flags = 0;
        std::memcpy(&flags, entry->Record + kShellSummaryFlags, sizeof(flags));
        m_dwFirstEntry = (flags & 1) ? 0 : 1;
        m_dwAge = entry->Record[kShellSummaryAge];
    }

    SNewNetClientInfo block{};
    BX_SafeStrCpy(block.szText[0], sizeof(block.szText[0]), data->m_strText[0].c_str());
    BX_SafeStrCpy(block.szText[1], sizeof(block.szText[1]), data->m_strText[0].c_str());
    BX_SafeStrCpy(block.szText[2], sizeof(block.szText[2]), data->m_strText[1].c_str());
    std::snprintf(block.szText[3], sizeof(block.szText[3]), "%d %d", 5, 5);
    BX_SafeStrCpy(block.szText[4], sizeof(block.szText[4]), data->m_strText[3].c_str());
    block.dwValue0 = static_cast<uint32_t>(data->m_nValues[0]);
    block.dwOpen = 0;
    net->SetInfo(block);

    unsigned short params[4] = {NMC_ENTERGAME, static_cast<unsigned short>(role), 0, 0};
    net->CommandSend(&info, sizeof(info), params);
    net->GetConnection()->SendNow();

    m_bEnterGameSent = 1;
    BeginWaitEnterGame();
    m_nPendingPos = role;
    SetSlotState(role, 1);
}

void CShellMainDlg::BeginWaitEnterGame()
{
    m_bWaiting = 1;
    m_dwWaitStart = m_dwLastWaitMessage = Now();
    SetStatus(Quillet_GetStringW(kShellTextWaiting));
    CommandBarEnable(0);
}

void CShellMainDlg::UpdateWaitEnterGame()
{
    if (!m_bWaiting) return;
    const DWORD now = Now();
    if (now - m_dwWaitStart > SHELL_ENTER_WAIT_MS)
    {
        m_bWaiting = 0;
        m_dwWaitStart = m_dwLastWaitMessage = 0;
        CommandBarEnable(1);
    }
    else if (now - m_dwLastWaitMessage > SHELL_ENTER_MESSAGE_MS)
    {
        SetStatus(Quillet_GetStringW(kShellTextWaiting));
        m_dwLastWaitMessage = now;
    }
}

void CShellMainDlg::OnEnterGameFailed(int code)
{
    m_bWaiting = 0;
    if (m_nPendingPos >= 0)
    {
        m_bEnterGameSent = 0;
        SetSlotState(m_nPendingPos, 0);
    }
    CommandBarEnable(1);
    if (code == 1019)
    {
        ShowSceneUnavailable();
        return;
    }
    uint32_t id = 0;
    for (const SEnterFailRange& r : kEnterFailRanges)
        if (code >= r.first && code <= r.last) id = r.text + static_cast<uint32_t>(code - r.first);
    std::u16string text = id ? Quillet_GetStringW(id) : u"";
    if (text.empty()) text = Quillet_GetStringW(kShellTextUnknown);
    if (text.empty()) return;
    SetStatus(text + u",  " + ShellNumber(code));
}

void CShellMainDlg::OnEnterGameRefused(int code)
{
    m_bWaiting = 0;
    CommandBarEnable(1);
    if (code == 108)
        SetStatus(u"108, " + std::u16string(Quillet_GetStringW(6557)));
    else if (code == 110)
        ShowSceneUnavailable();
    else if (code == 117)
        SetStatus(u"117, " + std::u16string(Quillet_GetStringW(7257)));
}

void CShellMainDlg::ShowSceneUnavailable()
{
    const SMAINMENU_DATA_CHARACTOR_INFO* entry = ShellRoleEntry(m_nCurrentRole);
    uint16_t sceneId = 0xFFFF;
    if (entry) std::memcpy(&sceneId, entry->Record + kShellSummaryScene, sizeof(sceneId));
    const SSceneAttrib* attrib =
        entry && g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(sceneId) : nullptr;
    if (!attrib)
    {
        SetStatus(Quillet_GetStringW(kShellTextNoScene));
        return;
    }
    std::u16string text = Quillet_GetStringW(kShellTextSceneClosed);
    const std::u16string name = Quillet_GetStringW(attrib->m_dwNameTextID);
    for (size_t at = text.find(u"&001"); at != std::u16string::npos; at = text.find(u"&001", at + name.size()))
        text.replace(at, 4, name);
    SetStatus(text);
}

int CShellMainDlg::OnCmdMsg(int code, DWORD a, DWORD, DWORD)
{
    if (code == 0) OnEnterGameRefused(static_cast<int>(a));
    return 0;
}

int CShellMainDlg::OnDataMsg(int code, DWORD a, DWORD b, DWORD, const void*, int)
{
    if (code == SHELL_DATA_ENTER_GAME && a == 0) OnEnterGameFailed(static_cast<int>(b));
    return 0;
}
