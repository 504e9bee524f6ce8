#include "client/modules/CommandBnDlg.h"

#include "client/common/ClientAccessors.h"
#include "client/hud/system/NUIControl.h"
#include "client/modules/ShellMainDlg.h"
#include "quillet/TextRes.h"
#include "system/core/ModuleMng.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLabelButton.h"
#include "ui/core/MainMenuData.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

namespace
{
CShellMainDlg* CommandBnOwner(CShellMainDlg* owner)
{
    return owner ? owner : &g_ShellMainDlg;
}
}  // namespace

DWORD CCommandBnDlg::Now() const
{
    return m_pfnClock ? m_pfnClock() : timeGetTime();
}

int CCommandBnDlg::Create(const char* layout)
{
    if (!layout) return 0;
    const int built = InitUIWindow(layout, 200, 200);
    if (!built) return 0;
    m_nCreated = built;
    const LONG width = GetAppWinCx();
    const LONG height = GetAppWinCy();
    SetWindowPosition(static_cast<LONG>((static_cast<DWORD>(width) - GetWindowWidth()) / 2),
                      height - static_cast<LONG>(GetWindowHeight()));
    return built;
}

void CCommandBnDlg::SetButtonActive(int id, int on)
{
    if (id < COMMAND_BN_ENTER || id > COMMAND_BN_QUIT) return;
    m_bActive[id - COMMAND_BN_ENTER] = on ? 1 : 0;
    if (m_nCreated) GetLabelButton(static_cast<DWORD>(id)).SetWindowActive(on ? 1 : 0);
}

void CCommandBnDlg::DisableAll()
{
    for (int id : {COMMAND_BN_ENTER, COMMAND_BN_CREATE, COMMAND_BN_OPTIONS, COMMAND_BN_DELETE}) SetButtonActive(id, 0);
}

void CCommandBnDlg::EnableByCount(int count)
{
    SetButtonActive(COMMAND_BN_ENTER, 1);
    SetButtonActive(COMMAND_BN_OPTIONS, 1);
    SetButtonActive(COMMAND_BN_CREATE, count < 3);
    SetButtonActive(COMMAND_BN_DELETE, count >= 1);
}

void CCommandBnDlg::Show(int on)
{
    m_bShown = on ? 1 : 0;
    if (m_nCreated) ShowWindow(m_bShown);
}

void CCommandBnDlg::SetStatusText(const char16_t* text)
{
    if (m_nCreated) GetLabel(0).SetCaption(u"");
    m_strStatus.clear();
    if (!text || !text[0]) return;
    m_bStatusShown = 1;
    m_strStatus = std::u16string(text).substr(0, 128);
}

const std::u16string& CCommandBnDlg::UpdateStatus(DWORD now)
{
    if (!m_bStatusShown) return m_strShown;
    if (!m_dwStatusStart)
    {
        m_dwStatusStart = now;
        m_strShown.clear();
    }
    else if (now - m_dwStatusStart > COMMAND_BN_STATUS_MS)
    {
        m_strShown.clear();
        m_dwStatusStart = 0;
        m_bStatusShown = 0;
    }
    else
        m_strShown = ((now - m_dwStatusStart) / COMMAND_BN_BLINK_MS) % 2 ? m_strStatus : std::u16string();
    if (m_nCreated) GetLabel(12).SetCaption(m_strShown.c_str());
    return m_strShown;
}

void CCommandBnDlg::Render(LONG x, LONG y)
{
    UpdateStatus(Now());
    CUIWndDialog::Render(x, y);
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!m_bNotice || !driver) return;
    const std::u16string notice = Quillet_GetStringW(26813);
    driver->SetFontType(1);
    const int width = driver->GetStringWidth(notice.c_str(), 5, 1);
    driver->ShowString(notice.c_str(), static_cast<int>(notice.size()), GetAppWinCx() / 2 - width / 2,
                       GetAppWinCy() / 2, 0xFF00FF00, 0, 0, 0);
    driver->SetFontType(0);
}

void CCommandBnDlg::Click(DWORD button, LONG, LONG)
{
    if (button == 1) OnCommand(GetActiveChildWndIndex());
}

void CCommandBnDlg::OnCommand(int id)
{
    CShellMainDlg* shell = CommandBnOwner(m_pOwner);
    switch (id)
    {
        case COMMAND_BN_ENTER:
            if (shell->IsNetReady() && shell->IsRoleSelectable())
            {
                PlaySoundInUI(594, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
                SetStatusText(nullptr);
                shell->EnterGame();
            }
            break;
        case COMMAND_BN_CREATE:
            if (shell->IsNetReady())
            {
                SetStatusText(nullptr);
                GoCreate();
            }
            break;
        case COMMAND_BN_QUIT:
            SetStatusText(nullptr);
            shell->ShowQuitDialog();
            break;
        case COMMAND_BN_OPTIONS:
            if (CNUIControl* options = CNUIControl::GetControl()) options->ShowPanel(options->IsCurTabShown() ? 0 : 1);
            break;
        case COMMAND_BN_DELETE:
            if (shell->IsNetReady() && shell->IsRoleSelectable())
            {
                SetStatusText(nullptr);
                shell->BeginDelete();
            }
            break;
        default:
            break;
    }
}

void CCommandBnDlg::GoCreate()
{
    CMainMenuData* data = CMainMenuData::GetMenuData();
    const int slot = data ? data->GetNullCharacter() : -1;
    if (slot > 2)
    {
        SetStatusText(Quillet_GetStringW(7004));
        return;
    }
    if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_CREATE_CHARACTER);
    CommandBnOwner(m_pOwner)->SetPendingSelection(slot);
}
