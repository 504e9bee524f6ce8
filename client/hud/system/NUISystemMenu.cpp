#include "client/hud/system/NUISystemMenu.h"

#include <cstdio>
#include <string>

#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/NUIHelp.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/system/NUICredit.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "netclient/NewNetClient.h"
#include "quillet/TextRes.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sound/BackgroundMusic.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"

CNUISystemMenu::SleepFunc CNUISystemMenu::s_pSleep = &Sleep;

namespace
{
int SystemMenuModuleState()
{
    const CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng ? static_cast<int>(mng->GetModuleState()) : 0;
}

void SystemMenuRequestState(ENUM_MODULE_STATE state)
{
    if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(state);
}

// The reason text of a leave-game notice of kind 1.
DWORD LeaveReasonTextID(int reason)
{
    static constexpr DWORD kReasonTexts[] = {35692, 35693, 35694, 35695, 35696, 35697, 35698, 35699};
    if (reason >= 1 && reason <= 8) return kReasonTexts[reason - 1];
    return reason == 9 ? 35703 : 35704;
}

std::u16string SystemMenuText(DWORD id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

// The text with its first two "%s"/"%d" marks replaced by the reason text and number.
std::u16string LeaveReasonLine(const std::u16string& format, const std::u16string& reasonText, int reason)
{
    const std::string digits = std::to_string(reason);
    const std::u16string number(digits.begin(), digits.end());
    std::u16string out;
    int used = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] == u'%' && i + 1 < format.size() && used < 2 &&
            (format[i + 1] == u's' || format[i + 1] == u'd' || format[i + 1] == u'u'))
        {
            out += used == 0 ? reasonText : number;
            ++used;
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

void ResetSocialPanels()
{
    if (CNUITeamAsk* ask = CNUITeamAsk::GetInstance()) ask->ResetAll();
    if (CNUITeammate* team = CNUITeammate::GetInstance()) team->ResetAll();
    if (CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance()) friends->ResetData();
}
}  // namespace

int CNUISystemMenu::Create()
{
    if (m_bCreated) return 1;
    const int built = InitUIWindow("SYSTMEMENU");
    if (!built) return built;
    for (int id = 5; id <= 9; ++id)
    {
        auto* left = dynamic_cast<CUICtrlPic*>(GetChild(id - 5));
        if (left && CUIDriver::s_pDriver)
        {
            m_hMirrorPic[id - 5] = CUIDriver::GetUIDriver().CopyPic(left->GetPic());
            CUIDriver::GetUIDriver().MirrorPic(m_hMirrorPic[id - 5], 0);
        }
        if (auto* right = dynamic_cast<CUICtrlPic*>(GetChild(id))) right->SetPic(m_hMirrorPic[id - 5]);
    }
    m_bCreated = 1;
    return 1;
}

void CNUISystemMenu::ShowWindow(int show)
{
    if (const VANTOR_CONFIG* cfg = Vantor_GetCfg())
    {
        const int w = Vantor_GetWinCxByRes(cfg->eResolution);
        const int h = Vantor_GetWinCyByRes(cfg->eResolution);
        SetWindowPosition(w / 2 - static_cast<int>(GetWindowWidth()) / 2,
                          h / 2 - static_cast<int>(GetWindowHeight()) / 2);
    }
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
    if (!m_bShown) g_OpenSystemButtons.SetDialogHidden(22, 1);
}

void CNUISystemMenu::HodKeyLogic()
{
    ShowWindow(m_bShown ? 0 : 1);
}

void CNUISystemMenu::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUISystemMenu::OnChildClick(int id)
{
    const CUICore* core = CUICore::GetUICore();
    // A button lets go of what the mouse holds before it acts: the menu stays answering.
    if (core && core->IsPicOnMouse() && id != 10 && (!LetGoOfMouseItem() || core->IsPicOnMouse())) return;
    CStallPrepareDlg* stall = CStallPrepareDlg::GetInstance();
    switch (id)
    {
        case 10:
            m_nPendingAction = kBackToGame;
            ShowWindow(0);
            break;
        case 11:
            m_nPendingAction = kOptionsOpened;
            CNUIControl::ShowPanel(1);
            ShowWindow(0);
            break;
        case 12:
            m_nPendingAction = kCreditsOpened;
            if (CNUICredit* credit = CNUICredit::GetInstance()) credit->ShowWindow(1);
            ShowWindow(0);
            break;
        case 13:
            if (stall && (stall->IsShown() || (stall->GetStallRestoreDlg() && stall->GetStallRestoreDlg()->IsShown())))
            {
                ShowMessageBox(Quillet_GetStringW(15295));
                return;
            }
            m_nPendingAction = kLeaveAsked;
            if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
                boxes->MessageBoxA(this, 4, nullptr, Quillet_GetStringW(15296), nullptr, 0);
            ShowWindow(0);
            break;
        case 14:
            if (stall && stall->IsShown())
            {
                ShowMessageBox(Quillet_GetStringW(15297));
                return;
            }
            m_nPendingAction = kQuitAsked;
            if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
                boxes->MessageBoxA(this, 8, nullptr, Quillet_GetStringW(15298), nullptr, 0);
            ShowWindow(0);
            break;
        default:
            break;
    }
}

void CNUISystemMenu::OnMessageBoxOK(CUICtrlMessageBox* box)
{
    ShowWindow(0);
    const uintptr_t id = box ? box->GetData() : 0;
    if (id == 2 || id == 4)
        LeaveToCharacterSelect();
    else if (id == 8)
    {
        m_nPendingAction = kIdle;
        if (SystemMenuModuleState() != MODULE_GAME)
            QuitGame();
        else if (CNUIExitCountdown* countdown = CNUIExitCountdown::GetInstance())
            countdown->ShowWindow(1);
    }
}

void CNUISystemMenu::OnMessageBoxCancel(CUICtrlMessageBox*)
{
    m_nPendingAction = SystemMenuModuleState();
}

void CNUISystemMenu::LeaveToCharacterSelect()
{
    SYS_Message(18134, 4, 0xFFFF, 0xFFFF, nullptr, 0);
    SYS_Message(4203, 1, 0xFFFF, 0xFFFF, nullptr, 0);
    if (m_nPendingAction == kQuitAsked)
    {
        SystemMenuRequestState(MODULE_QUIT);
        SYS_Message(4203, 2, 0xFFFF, 0xFFFF, nullptr, 0);
        return;
    }
    // Leaving takes seconds (the world unloaded, character select built): the loading screen
    // shows it from the next frame on, and stays on the display until character select draws.
    if (CNUILoadingDlg* loading = CNUILoadingDlg::GetLoadingDlg()) loading->BeginLeaving();
}

int CNUISystemMenu::AskExitGame()
{
    if (m_nPendingAction == kQuitAsked) return 1;
    if (!m_bCreated) Create();
    m_nPendingAction = kQuitAsked;
    if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
        boxes->MessageBoxA(this, 8, nullptr, Quillet_GetStringW(15298), nullptr, 0);
    if (SystemMenuModuleState() == MODULE_GAME) ShowWindow(0);
    return 1;
}

void CNUISystemMenu::ShowLeaveGameNotice(int kind, int reason, int)
{
    // The server ends the game: whatever closes the program now, it was put off.
    if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->KeepExitCode(PROGRAM_EXIT_FORCED_OFF);
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    if (kind == 1)
    {
        std::u16string text = LeaveReasonLine(SystemMenuText(35705), SystemMenuText(LeaveReasonTextID(reason)), reason);
        text += u"\r\n";
        text += SystemMenuText(reason == 6 || reason == 7 || reason == 9 ? 35706 : 35623);
        text += u"\r\n";
        text += SystemMenuText(35707);
        CUICtrlMessageBox* box = boxes ? boxes->MessageBoxA(nullptr, 0, nullptr, text.c_str(), nullptr, 1) : nullptr;
        if (box)
            SetMsgBoxOKCallback(box, this, &CNUISystemMenu::RequestQuit);
        else
            RequestQuit();
        return;
    }
    CUICtrlMessageBox* box =
        boxes ? boxes->MessageBoxA(nullptr, 0, nullptr, Quillet_GetStringW(34971), nullptr, 1) : nullptr;
    if (box)
        SetMsgBoxOKCallback(box, this, &CNUISystemMenu::QuitGame);
    else
        QuitGame();
}

void CNUISystemMenu::RequestQuit()
{
    SystemMenuRequestState(MODULE_QUIT);
}

void CNUISystemMenu::QuitGame()
{
    const int state = SystemMenuModuleState();
    if (state == MODULE_LOGIN)
    {
        SystemMenuRequestState(MODULE_QUIT);
        return;
    }
    if (state == MODULE_LOADING || state == MODULE_GAME)
    {
        ResetSocialPanels();
        SYS_Message(18134, 4, 0xFFFF, 0xFFFF, nullptr, 0);
    }
    if (CNUIHelp* help = CNUIHelp::GetHelp(); help && help->IsShown()) help->ShowWindow(0);
    SYS_Message(4203, 2, 0xFFFF, 0xFFFF, nullptr, 0);
    if (CNewNetClient* net = CNewNetClient::m_pNewNetClient)
        for (int i = 0; i < 10; ++i)
        {
            net->SendLogic();
            if (s_pSleep) s_pSleep(50);
        }
    if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg()) shell->BackupAndCloseWindows();
    StopSenceMusic(1);
    PlaySoundInUI(30, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    if (CSceneMng* scenes = CSceneMng::GetSceneMng()) scenes->UnloadAllScene();
    SystemMenuRequestState(MODULE_QUIT);
}

void CNUISystemMenu::UnloadGameWorld()
{
    ResetSocialPanels();
    if (CModuleMng::GetModuleMng())
    {
        if (CChecker* checker = CChecker::GetChecker()) checker->SetCurrentPlayerCRID(0xFFFFFFFFu);
        if (CSceneMng* scenes = CSceneMng::GetSceneMng())
        {
            if (auto* client = dynamic_cast<CClientSceneMng*>(scenes)) client->UnLoadAllScene_Task();
            if (s_pSleep) s_pSleep(500);
            scenes->UnloadAllScene();
        }
        GetClientActorLoadMng().Clear(1);
        GetClientRideLoadMng().Clear(1);
        GetClientSkinSetLoadMng().Clear(1);
    }
    m_nPendingAction = kIdle;
}

void CNUISystemMenu::SetMsgBoxOKCallback(CUICtrlMessageBox* box, CNUISystemMenu* object, void (CNUISystemMenu::*func)())
{
    if (!box) return;
    box->ClearOnOKFunction();
    if (object) box->SetOnOKFunction(new CCtrlMessageBoxMessage_0<CNUISystemMenu>(object, func));
}
