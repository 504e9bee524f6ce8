#include "client/hud/NUIShellDlg.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "client/common/ChatSaveMng.h"
#include "client/common/RadarSaveIni.h"
#include "client/common/WindowIni.h"
#include "client/hud/NUIControl.h"
#include "client/hud/NUISystemMenu.h"
#include "client/hud/OpenSystemButtons.h"
#include "client/hud/TableLookups.h"
#include "client/hud/UILayoutSections.h"
#include "client/hud/UserFilePath.h"
#include "client/hud/VideoMemory.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UIMessageBallMng.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr uint32_t kLowVideoMemoryText = 34975;

// A numbered text as a message ball (type 0, no command); an empty text shows nothing.
void ShowShellMsgBall(uint32_t textId)
{
    const char16_t* text = Quillet_GetStringW(textId);
    CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg;
    if (!text || !*text || !balls) return;
    balls->AddMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

// Deletes every '*' of the text, in one pass.
void DeleteStars(std::u16string& text)
{
    size_t kept = 0;
    for (char16_t c : text)
        if (c != u'*') text[kept++] = c;
    text.resize(kept);
}

std::u16string WideFromMbcs(const char* text, std::vector<char16_t>& work)
{
    std::fill(work.begin(), work.end(), u'\0');
    Quillet_MbcsToWcs(text, work.data(), static_cast<uint32_t>(work.size()));
    work.back() = 0;
    return std::u16string(work.data());
}

// True when the video memory is too small for the configured window size.
bool IsVideoMemoryLow(DWORD megabytes, int width, int height)
{
    return (megabytes < 20 && (width > 800 || height > 600)) || (megabytes < 40 && (width > 1024 || height > 768));
}
}  // namespace

CNUIShellDlg::CNUIShellDlg()
{
    s_pShellDlg = this;
}

CNUIShellDlg::~CNUIShellDlg()
{
    if (g_pChatSaveMng) g_pChatSaveMng->Clear();
    if (m_bAdded)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    if (s_pShellDlg == this) s_pShellDlg = nullptr;
    m_bInGame = 0;
}

void CNUIShellDlg::uicore_task()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    if (!mng || !g_bGameActive) return;
    const CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (mouse && mouse->IsOptSetting()) return;
    if (mng->GetKBMng()->GetKeyState(27) & 0xF0) CloseAllDialogs(0);
}

void CNUIShellDlg::SetAccountName(const char16_t* name)
{
    if (!name) return;
    int i = 0;
    for (; i + 1 < kAccountNameUnits && name[i]; ++i) m_szAccountName[i] = name[i];
    std::fill(m_szAccountName + i, m_szAccountName + kAccountNameUnits, u'\0');
}

void CNUIShellDlg::SetServerNames(const char* server, const char* area)
{
    if (!server || !area) return;
    if (!m_ServerName.empty() && !m_AreaName.empty()) return;
    const size_t longer = std::max(std::strlen(server), std::strlen(area));
    std::vector<char16_t> work(longer * 2 + 2);
    m_ServerName = WideFromMbcs(server, work);
    m_AreaName = WideFromMbcs(area, work);
    DeleteStars(m_ServerName);
    DeleteStars(m_AreaName);
}

uint32_t CNUIShellDlg::ResultMsgTextID(uint16_t code)
{
    static constexpr uint32_t kTexts[] = {0,     26732, 26733, 15317, 26734, 26735,
                                          26736, 26737, 26738, 35288, 35289, 35290};
    return code < std::size(kTexts) ? kTexts[code] : 0;
}

void CNUIShellDlg::ShowResultMsg(uint16_t code)
{
    const uint32_t textId = ResultMsgTextID(code);
    if (textId) ShowShellMsgBall(textId);
}

void CNUIShellDlg::BackupAndCloseWindows()
{
    CUICore* core = CUICore::GetUICore();
    if (!core) return;
    const int count = core->BackCurOpenWnd(m_pOpenWindows, kOpenWindowSlots);
    m_dwOpenWindowCount = static_cast<uint32_t>(count < 0 ? 0 : count);
    core->CloseAllWindow();
}

void CNUIShellDlg::ClearBackedUpWindows()
{
    for (uint32_t i = 0; i < m_dwOpenWindowCount; ++i)
        if (auto* dialog = dynamic_cast<CUIWndDialog*>(m_pOpenWindows[i])) dialog->ClealLogicData();
}

int CNUIShellDlg::LoadUILayout()
{
    m_bStartupRequested = 0;
    m_bInGame = 1;
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);

    const DWORD megabytes = GetVideoMemoryMB();
    const ENUM_VANTOR_RESOLUTION resolution = Vantor_GetCfg()->eResolution;
    if (IsVideoMemoryLow(megabytes, Vantor_GetWinCxByRes(resolution), Vantor_GetWinCyByRes(resolution)))
        ShowShellMsgBall(kLowVideoMemoryText);

    const std::string userFile = UserFilePath("User", GetUserName(), ".cfg");
    if (!userFile.empty()) g_CfgMirvane.LoadFromUserFile(userFile.c_str(), nullptr);

    if (m_bCreated)
    {
        ClearBackedUpWindows();
        return 1;
    }
    if (g_pOpenSystemButtons)
    {
        g_pOpenSystemButtons->BuildSlots();
        RefreshSystemKeyTexts();
    }
    m_bCreated = 1;
    if (g_WindowIni.Open() == static_cast<int32_t>(g_CfgMirvane.m_VantorCfg.eResolution))
    {
        size_t count = 0;
        const SUILayoutSection* sections = GetUILayoutSections(count);
        LoadUILayoutSections(g_WindowIni, sections, count);
    }
    g_RadarSaveIni.Open();
    return 1;
}

void CNUIShellDlg::SaveUILayoutAndClose()
{
    m_bStartupRequested = 0;
    g_WindowIni.SaveInt("Configuration", "resolution", static_cast<int>(g_CfgMirvane.m_VantorCfg.eResolution));
    size_t count = 0;
    const SUILayoutSection* sections = GetUILayoutSections(count);
    SaveUILayoutSections(g_WindowIni, sections, count);
    const std::string userFile = UserFilePath("User", GetUserName(), ".cfg");
    if (!userFile.empty()) g_CfgMirvane.SaveToUserFile(userFile.c_str(), nullptr);
    BackupAndCloseWindows();
    if (g_pChatSaveMng) g_pChatSaveMng->Clear();
    *GetOnlineTimeNoticeCell() = 0;
    if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
    m_bInGame = 0;
}

void ToggleHideControlPanel()
{
    BOOL& hide = g_CfgMirvane.m_UI.ui_HideControlPanel;
    hide = hide ? 0 : 1;
}

int CloseOpenDialogs(int includeSystemMenu)
{
    if (!CNUIShellDlg::GetShellDlg()) return 0;
    int closed = 0;
    CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu();
    if (includeSystemMenu && menu && menu->IsShown())
    {
        menu->ShowWindow(0);
        closed = 1;
    }
    CNUIControl* control = CNUIControl::GetControl();
    if (control && control->IsCurTabShown())
    {
        control->ShowPanel(0);
        closed = 1;
    }
    return closed;
}

int CloseAllDialogs(int includeSystemMenu)
{
    return CloseOpenDialogs(includeSystemMenu);
}
