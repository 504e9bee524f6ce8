#include "client/modules/ShellMainDlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/records/CharacterRecords.h"
#include "base/scene/SceneAttrib.h"
#include "base/scene/SceneLib.h"
#include "brelix/BXSafeStr.h"
#include "client/app/WinMain.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/MatchCode025.h"
#include "client/common/ProfessionActor.h"
#include "client/common/SafeFileName.h"
#include "client/data/DeviceData.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/modules/AviMng.h"
#include "client/modules/CommandBnDlg.h"
#include "client/modules/GameLoading.h"
#include "client/modules/NUILoadingDlg.h"
#include "d3d8/D3D8.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/Soldier.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "system/sound/BackgroundMusic.h"
#include "ui/core/MainMenuData.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/ShaderLight.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"
#include "win32/command_line.h"
#include "win32/file.h"
#include "win32/system.h"
#include "win32ui/messages.h"
#include "win32ui/window.h"

CShellMainDlg g_ShellMainDlg;

SShellLayout SShellLayout::Make(int width, int height)
{
    SShellLayout l;
    l.nAreaW = static_cast<int>(0.1191f * static_cast<float>(width));
    l.nAreaH = static_cast<int>(0.349f * static_cast<float>(height));
    l.nLeft = static_cast<int>(0.2373f * static_cast<float>(width));
    l.nTop = static_cast<int>(0.3841f * static_cast<float>(height));
    l.nWidth = width;
    l.nHeight = height;
    l.nGap = static_cast<int>(0.0879f * static_cast<float>(width));
    return l;
}

RECT SShellLayout::ButtonRect(int pos) const
{
    const LONG x = (nAreaW + 10 + nGap) * pos - 35 + nLeft;
    return RECT{x, nTop, x + nAreaW + 30, nTop + nAreaH};
}

int SShellLayout::InfoPanelX(int pos) const
{
    if (pos == 0) return nLeft + 50;
    if (pos == 1) return nLeft + nAreaW + nGap + 50;
    return nLeft + 2 * (nAreaW + nGap) - SHELL_INFO_PANEL_W;
}

std::string ShellUserCfgPath(const char* root, const char16_t* userName)
{
    char name[512] = {};
    if (userName) Quillet_WcsToMbcs(userName, name, sizeof(name));
    MakeSafeFileName(name);
    return std::string(root ? root : "") + "User\\" + name + ".cfg";
}

std::string ShellLogoutLine(int64_t utcSeconds)
{
    const time_t t = static_cast<time_t>(utcSeconds + 8 * 3600);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char line[200] = {};
    const size_t n = std::strftime(line, sizeof(line), "%y_%m_%d_%H_%M_%S==%c\n", &parts);
    return std::string(line, n);
}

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
constexpr size_t kShellSummaryName = 2;
constexpr size_t kShellSummaryPassword = 42;
constexpr size_t kShellPasswordSize = 34;
constexpr size_t kShellSummaryProtect = 76;
constexpr size_t kShellSummaryProfession = 79;
constexpr size_t kShellSummaryHair = 147;
constexpr size_t kShellSummaryFace = 148;
constexpr size_t kShellSummaryHands = 182;
constexpr uint32_t kShellTextHeld = 15541;
constexpr uint32_t kShellTextNothingToDelete = 2339;
constexpr uint32_t kShellTextDeletePending = 2332;
constexpr uint32_t kShellTextDeleteSent = 2333;
constexpr uint32_t kShellTextDeleteTimeout = 2328;
constexpr uint32_t kShellVideoRetries = 4;
constexpr int kShellVideo = 2;
constexpr uint32_t kShellTextQuitQuestion = 15542;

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

// Whether the window's key-down went to a question or a modal window of the interface.
bool ShellKeyTakenByWindow()
{
    const CUICore* core = CUICore::GetUICore();
    return CUIWndBase::s_pMessageBox || (core && core->IsKeyTakenByWindow());
}

}  // namespace

CShellMainDlg::CShellMainDlg()
{
    for (int i = 0; i < SHELL_ROLE_COUNT; ++i)
    {
        D3DXMatrixIdentity(&m_matShadow[i]);
        D3DXMatrixIdentity(&m_matPreview[i]);
        D3DXMatrixIdentity(&m_matWorld[i]);
    }
    D3DXMatrixIdentity(&m_matProj);
    D3DXMatrixIdentity(&m_matView);
}

CShellMainDlg::~CShellMainDlg()
{
    for (int i = 0; i < SHELL_ROLE_COUNT; ++i)
    {
        ReleaseFigure(i);
        delete m_pEffect[i];
        m_pEffect[i] = nullptr;
    }
}

HRESULT CShellMainDlg::Build()
{
    m_dwListReplies = 0;
    m_bReleased = 0;
    SetPlayMusicInGame(23, 0, 8, 1);
    if (CMainMenuData* data = CMainMenuData::GetMenuData())
        for (int i = 0; i < SHELL_ROLE_COUNT; ++i) data->m_Characters[i].bUsed = 0;

    if (!m_bBuilt)
    {
        g_CfgMirvane.m_UI.CurrentRole = -1;
        D3DXMatrixPerspectiveFovLH(&m_matProj, D3DX_PI / 4.0f, 1.31f, 1.0f, 200.0f);
        const D3DXVECTOR3 eye(0.0f, -0.4f, 5.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
        D3DXMatrixLookAtLH(&m_matView, &eye, &at, &up);
        if (CUIDriver::s_pDriver)
            m_dwBackPic = CUIDriver::s_pDriver->BuildPic(99, UI_TEXTUREMNG_UI, 0, 0, 800, 600, 800, 600);
    }
    if (m_bEnterGameSent)
    {
        m_bEnterGameSent = 0;
        Sleep(2000);
    }
    m_nPendingPos = -1;
    std::srand(static_cast<unsigned>(timeGetTime()));
    m_nCount = 0;
    m_nHovered = m_nHighlighted = -1;
    if (m_bBuilt) Release();
    m_bReleased = 0;
    // The module was made before the message pool: it takes the window's messages from here on.
    Valid();

    m_bVideoAvailable = g_AviMng.IsBuilt() ? 1 : 0;
    m_bVideoPlaying = m_bVideoAvailable && g_AviMng.Play(kShellVideo) >= 0 ? 1 : 0;
    m_bBuilt = 1;
    m_Layout = SShellLayout::Make(GetAppWinCx(), GetAppWinCy());
    for (int& shown : m_bPlateShown) shown = 0;
    m_bCtrl = 0;
    for (int i = 0; i < SHELL_ROLE_COUNT; ++i)
    {
        CSelPlayerBnDlg& button = m_Buttons[i];
        button.SetAlphaFillFlag(0);
        const RECT r = m_Layout.ButtonRect(i);
        button.ReSetWindowSize(static_cast<DWORD>(r.right - r.left), static_cast<DWORD>(r.bottom - r.top));
        button.SetWindowPosition(r.left, r.top);
        button.Show(1);
        button.SetPosition(static_cast<uint32_t>(i));
    }
    const int configuredWidth = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    for (int i = 0; i < SHELL_ROLE_COUNT; ++i)
    {
        CUIWndDialog& plate = m_NamePlate[i];
        if (!m_bNamePlateBuilt) plate.InitUIWindow("OuterSelNameDlg", 10, 10);
        plate.SetAlphaFillFlag(0);
        const int w = static_cast<int>(plate.GetWindowWidth());
        plate.SetWindowPosition(SShellLayout::PlateX(configuredWidth, w, i), m_Layout.PlateY());
    }
    m_bNamePlateBuilt = 1;
    m_GameLogo.Init();
    m_GameLogo.Show(1);

    if (!CCommandBnDlg::GetCommandBnDlg()) m_pOwnedBar = std::make_unique<CCommandBnDlg>();
    if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg())
    {
        bar->SetOwner(this);
        if (!m_bBarCreated) m_bBarCreated = bar->Create("OutSelCommand");
        bar->Show(1);
    }
    m_bInfoPanelShown = 0;
    const int barHeight =
        CCommandBnDlg::GetCommandBnDlg() ? static_cast<int>(CCommandBnDlg::GetCommandBnDlg()->GetWindowHeight()) : 0;
    if (!m_bDialogsBuilt)
    {
        m_InfoDlg.Create("OuterSelInfo1");
        m_MsgDlg.Init("OuterSelMsgOutDlg");
        m_MsgDlg.SetAlphaFillFlag(0);
        m_DelDlg.Init("OuterSelDelInfo");
        m_DelDlg.SetAlphaFillFlag(0);
        m_QuitDlg.Init("OuterCreateConfirmDlg");
        m_QuitDlg.GetLabel(6).SetCaption(Quillet_GetStringW(kShellTextQuitQuestion));
        m_QuitDlg.SetAlphaFillFlag(0);
        m_bDialogsBuilt = 1;
    }
    m_ptInfoPanel = POINT{(m_Layout.nWidth - SHELL_INFO_PANEL_W) / 2, m_Layout.InfoPanelY(barHeight)};
    m_InfoDlg.SetWindowPosition(m_ptInfoPanel.x, m_ptInfoPanel.y);
    m_InfoDlg.ShowWindow(0);
    m_MsgDlg.ShowWindow(1);
    m_DelDlg.Show(0);
    m_PwdDlg.Init();
    m_QuitDlg.Show(0);
    if (CNUIControl* options = CNUIControl::GetControl()) options->Init();
    if (CUIMessageBallMng::s_pMsgBallDlg) CUIMessageBallMng::s_pMsgBallDlg->Empty();

    m_bWaiting = 0;
    SetControls(1);
    SetStatus(u"");
    for (uint32_t& st : m_dwSlotState) st = 0;
    m_dwHoverStart = 0xFFFFFFFFu;

    if (CNewNetClient* net = CNewNetClient::m_pNewNetClient) net->SetStatus(NET_STATUS_LOGGED_IN);
    if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg()) boxes->CloseAllMessageBox();
    RequestCharacterList();

    if (CNUILoadingDlg* loading = CNUILoadingDlg::GetLoadingDlg()) loading->EndAsked();
    if (CModuleMng* mng = CModuleMng::GetModuleMng())
        if (HWND window = mng->GetMainWnd())
        {
            SetActiveWindow(window);
            ShowWindow(window, 1);
        }

    const CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    g_CfgMirvane.LoadFromUserFile(ShellUserCfgPath(g_PathMng.GetRootPath(), shell ? shell->GetUserName() : u"").c_str(),
                                  nullptr);
    return S_OK;
}

HRESULT CShellMainDlg::Release()
{
    m_bReleased = 1;
    Unhook();
    StopSenceMusic(1);
    if (CUIDriver::s_pDriver && m_dwBackPic) CUIDriver::s_pDriver->DelPic(m_dwBackPic);
    m_dwBackPic = 0;
    g_AviMng.Stop();
    m_bVideoPlaying = 0;
    for (int i = 0; i < SHELL_ROLE_COUNT; ++i)
    {
        ReleaseFigure(i);
        m_bPlateShown[i] = 0;
    }
    m_bBuilt = 0;
    if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg()) bar->Show(0);
    if (CNUIControl* options = CNUIControl::GetControl()) options->ShowPanel(0);
    m_bInfoPanelShown = 0;
    m_InfoDlg.ShowWindow(0);
    m_DelDlg.Show(0);
    m_MsgDlg.ShowWindow(0);
    m_QuitDlg.Show(0);
    m_PwdDlg.Show(0);
    for (CSelPlayerBnDlg& button : m_Buttons) button.Show(0);
    for (CUIWndDialog& plate : m_NamePlate) plate.ShowWindow(0);
    for (CGraphicEffectPlayer*& effect : m_pEffect)
    {
        if (effect && effect->IsBuilt()) effect->Release(1, EFFECTLIB_RELEASE_ALL);
        delete effect;
        effect = nullptr;
    }
    const std::string root = g_PathMng.GetRootPath();
    CreateDirectoryA((root + "User\\").c_str(), nullptr);
    const CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    g_CfgMirvane.SaveToUserFile(ShellUserCfgPath(root.c_str(), shell ? shell->GetUserName() : u"").c_str(), nullptr);
    if (CUICore* core = CUICore::GetUICore()) core->CloseAllWindow();
    for (uint32_t& st : m_dwSlotState) st = 0;
    m_bDeletePending = 0;
    return S_OK;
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
    const int role = GetCurrentRole();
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

    CGameLoading::SetEnterInfo(static_cast<int>(m_dwAge), static_cast<int>(m_dwFirstEntry));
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
    SetBarEnabled(0);
}

void CShellMainDlg::UpdateWaitEnterGame()
{
    if (!m_bWaiting) return;
    const DWORD now = Now();
    if (now - m_dwWaitStart > SHELL_ENTER_WAIT_MS)
    {
        m_bWaiting = 0;
        m_dwWaitStart = m_dwLastWaitMessage = 0;
        SetBarEnabled(1);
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
    SetBarEnabled(1);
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
    SetBarEnabled(1);
    if (code == 108)
        SetStatus(u"108, " + std::u16string(Quillet_GetStringW(6557)));
    else if (code == 110)
        ShowSceneUnavailable();
    else if (code == 117)
        SetStatus(u"117, " + std::u16string(Quillet_GetStringW(7257)));
}

void CShellMainDlg::ShowSceneUnavailable()
{
    const SMAINMENU_DATA_CHARACTOR_INFO* entry = ShellRoleEntry(GetCurrentRole());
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

int CShellMainDlg::GetCurrentRole()
{
    return g_CfgMirvane.m_UI.CurrentRole;
}

void CShellMainDlg::SetCurrentRole(int role)
{
    g_CfgMirvane.m_UI.CurrentRole = role;
}

void CShellMainDlg::SetBarEnabled(int on)
{
    if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg()) on ? bar->EnableByCount(m_nCount) : bar->DisableAll();
}

int CShellMainDlg::IsRoleSelectable() const
{
    const int role = GetCurrentRole();
    return InPlace(role) && m_bHeld[role] && !m_bCtrl ? 0 : 1;
}

void CShellMainDlg::ShowQuitDialog()
{
    m_QuitDlg.Show(1);
}

void CShellMainDlg::SetControls(int on)
{
    m_bControlsEnabled = on;
    for (CSelPlayerBnDlg& button : m_Buttons) button.SetWindowActive(on);
    SetBarEnabled(on);
}

void CShellMainDlg::EnableControls()
{
    SetControls(1);
}

void CShellMainDlg::RequestCharacterList()
{
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (m_bWaiting) return;
    if (!net || !net->GetConnection()->IsConnected() || net->GetStatus() != NET_STATUS_LOGGED_IN)
    {
        SetStatus(Quillet_GetStringW(kShellTextNetDown));
        return;
    }
    for (int pos = 0; pos < SHELL_ROLE_COUNT; ++pos)
    {
        unsigned short params[4] = {NMC_LISTCHARACTER, static_cast<unsigned short>(pos), sizeof(SBaseCharacterInfo), 0};
        net->CommandSend(net->GetBaseCharacterInfo(pos), sizeof(SBaseCharacterInfo), params);
        net->GetConnection()->SendNow();
    }
}

void CShellMainDlg::ReleaseFigure(int pos)
{
    if (!InPlace(pos) || !m_pFigure[pos]) return;
    m_pFigure[pos]->Release();
    delete m_pFigure[pos];
    m_pFigure[pos] = nullptr;
}

void CShellMainDlg::AdoptFigure(int pos, CSoldier* figure)
{
    if (!InPlace(pos) || !m_pFigure[pos] || !figure)
    {
        delete figure;
        return;
    }
    figure->SetProfession(m_pFigure[pos]->GetProfession());
    ReleaseFigure(pos);
    m_pFigure[pos] = figure;
}

const std::u16string& CShellMainDlg::GetPlateText(int pos) const
{
    static const std::u16string empty;
    return InPlace(pos) && m_bPlateShown[pos] ? m_strPlate[pos] : empty;
}

void CShellMainDlg::ShowPlate(int pos)
{
    const SMAINMENU_DATA_CHARACTOR_INFO* entry = ShellRoleEntry(pos);
    if (!entry) return;
    char16_t name[21] = {};
    std::memcpy(name, entry->Record + kShellSummaryName, 40);
    m_strPlate[pos] = name;
    if (m_bHeld[pos]) m_strPlate[pos] += Quillet_GetStringW(kShellTextHeld);
    m_bPlateShown[pos] = 1;
    CUIWndDialog& plate = m_NamePlate[pos];
    plate.SetCaption(m_strPlate[pos].c_str());
    plate.SetCaptionColor(m_dwNameColour[pos], 0x00FFFFFF);
    plate.ShowWindow(1);
}

void CShellMainDlg::ShowNamePlate(int pos)
{
    if (!ShellRoleEntry(pos)) return;
    ShowPlate(pos);
    m_NamePlate[pos].SetWindowBkColor(m_bHeld[pos] ? 0xFF0000 : 0xFFFF00, m_bHeld[pos] ? 0xF0 : 0x00);
}

void CShellMainDlg::HideNamePlate(int pos)
{
    if (!InPlace(pos)) return;
    m_bPlateShown[pos] = 0;
    m_NamePlate[pos].ShowWindow(0);
}

int CShellMainDlg::IsListed(int pos) const
{
    return ShellRoleEntry(pos) ? 1 : 0;
}

void CShellMainDlg::ClearHover()
{
    m_nHovered = m_nHighlighted = -1;
    m_dwHoverStart = 0xFFFFFFFFu;
    m_bInfoPanelShown = 0;
    m_InfoDlg.ShowWindow(0);
}

void CShellMainDlg::ShowPasswordDialog()
{
    m_PwdDlg.Show(1);
}

void CShellMainDlg::ShowInfoMessage(const char16_t* text)
{
    m_strInfoMessage = text ? text : u"";
    m_MsgDlg.ShowMessage(text);
}

void CShellMainDlg::SetFigureAction(int pos, uint8_t action)
{
    if (!InPlace(pos) || !m_pFigure[pos]) return;
    m_pFigure[pos]->PlayAni(action, ANIPLAY_ONCE, 1.0f, 0.0f);
    if (pos == GetCurrentRole() && action == 3) m_dwAnimState = 3;
}

void CShellMainDlg::SetFigureLight(int pos, float diffuse, float ambient, float ambientAlpha)
{
    CShaderLight* light = InPlace(pos) && m_pFigure[pos] ? m_pFigure[pos]->GetShaderLightCntx() : nullptr;
    if (!light || !light->GetLight(0)) return;
    D3DLIGHT8 l = *light->GetLight(0);
    l.Diffuse = D3DCOLORVALUE{diffuse, diffuse, diffuse, 1.0f};
    if (ambient >= 0.0f) l.Ambient = D3DCOLORVALUE{ambient, ambient, ambient, ambientAlpha};
    light->SetLight(0, &l);
}

void CShellMainDlg::ShowCharacter(int pos, DWORD state)
{
    if (!InPlace(pos)) return;
    const SMAINMENU_DATA_CHARACTOR_INFO* entry = ShellRoleEntry(pos);
    if (entry)
    {
        const uint8_t* rec = entry->Record;
        if (!m_pFigure[pos])
        {
            ++m_nCount;
            const int profession = rec[kShellSummaryProfession];
            CSoldier* figure = new CSoldier();
            m_pFigure[pos] = figure;
            figure->SetAttrib(GetActorAttribSafe(GetCreateProfessionActorID(static_cast<DWORD>(profession))));
            figure->Build();
            figure->SetProfession(profession);

            D3DXMatrixTranslation(&m_matWorld[pos], 1.38f - 1.3f * static_cast<float>(pos), -1.35f, -0.7f);
            const D3DXVECTOR4 light(0.0f, 17.6f, -60.0f, 0.0f);
            const D3DXVECTOR3 point(0.0f, -1.35f, 0.0f), normal(0.0f, 1.0f, 0.0f);
            D3DXPLANE plane;
            D3DXPlaneFromPointNormal(&plane, &point, &normal);
            D3DXMatrixShadow(&m_matShadow[pos], &light, &plane);
            figure->PlayAni(0, ANIPLAY_ONCE, 1.0f, 0.0f);

            const float px = profession == 1 ? -135.0f : profession == 2 ? -120.0f : -122.0f;
            const D3DXVECTOR3 at(px, -110.0f, 200.0f), up(0.0f, 1.0f, 0.0f), dir(0.0f, 0.0f, -1.0f);
            CDeviceData::BuildWorldMatrix(&m_matPreview[pos], &at, &up, &dir, 110.0f);

            delete m_pEffect[pos];
            m_pEffect[pos] = new CGraphicEffectPlayer();
            const DWORD effectId = profession == 2 ? 64 : 47;
            if (m_pEffect[pos]->CTressEffectPlayer::Build(nullptr, effectId, 1, nullptr, 0xFFFFFFFFu,
                                                          g_pDeviceData ? g_pDeviceData->GetDevice() : nullptr, nullptr,
                                                          0xFFFFFFFFu) != 0)
            {
                delete m_pEffect[pos];
                m_pEffect[pos] = nullptr;
            }
            m_dwIdleInterval[pos] = static_cast<DWORD>(std::rand() % 6 + 5);

            if (CShaderLight* shader = figure->GetShaderLightCntx())
            {
                D3DXMATRIX identity;
                D3DXMatrixIdentity(&identity);
                shader->SetRootMatrix(&m_matWorld[pos]);
                shader->SetModelMatrix(&identity);
                D3DLIGHT8 l{};
                l.Type = D3DLIGHT_POINT;
                l.Diffuse = D3DCOLORVALUE{0.7f, 0.7f, 0.7f, 1.0f};
                l.Ambient = D3DCOLORVALUE{0.7f, 0.7f, 0.7f, 0.7f};
                l.Position = D3DVECTOR{0.0f, 2.0f, 2.0f};
                l.Range = 4.0f;
                l.Attenuation1 = 1.0f;
                shader->SetLight(0, &l);
            }
        }
        if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg())
        {
            bar->SetDeleteActive(1);
            if (m_nCount >= SHELL_ROLE_COUNT) bar->SetCreateActive(0);
        }
        m_bHeld[pos] = state == SHELL_LIST_STATE_HELD ? 1 : 0;
        if (m_bHeld[pos]) ShowPlate(pos);
        uint32_t flags = 0;
        std::memcpy(&flags, rec + kShellSummaryFlags, sizeof(flags));
        m_dwNameColour[pos] = (flags & 2) ? SHELL_NAME_COLOUR_RED : SHELL_NAME_COLOUR;
        if (m_pFigure[pos])
        {
            m_pFigure[pos]->SetFaceID(rec[kShellSummaryFace]);
            m_pFigure[pos]->SetHairID(rec[kShellSummaryHair]);
        }
        uint32_t hands[2] = {};
        std::memcpy(hands, rec + kShellSummaryHands, sizeof(hands));
        m_nWeaponState[pos] = GetUseWeaponState(static_cast<int>(hands[0]), static_cast<int>(hands[1]));
    }

    const int role = InPlace(GetCurrentRole()) ? GetCurrentRole() : 0;
    if (InPlace(m_nPendingSelection) && ShellRoleEntry(m_nPendingSelection))
    {
        PreselectCharacter(m_nPendingSelection);
        m_nLastSelected = m_nPendingSelection;
        m_nPendingSelection = -1;
    }
    else if (InPlace(m_nLastSelected) && ShellRoleEntry(m_nLastSelected))
        PreselectCharacter(m_nLastSelected);
    else if (ShellRoleEntry(role))
    {
        PreselectCharacter(role);
        m_nLastSelected = role;
    }
}

void CShellMainDlg::PreselectCharacter(int pos)
{
    if (!InPlace(pos)) return;
    m_nHighlighted = pos;
    m_Buttons[pos].SetState(3);
    m_Buttons[pos].SetHover(1);
    SetCurrentRole(pos);
    m_nLastSelected = pos;
    ShowPlate(pos);
    m_NamePlate[pos].SetWindowBkColor(0xFF0000, 0xF0);
    SetFigureLight(pos, 0.8f, 0.9f, 0.5f);
    m_dwAnimState = 4;
    SetFigureAction(pos, 4);
}

void CShellMainDlg::SelectCharacter(int pos)
{
    if (!InPlace(pos)) return;
    m_nHighlighted = pos;
    m_Buttons[pos].SetState(3);
    m_Buttons[pos].SetHover(1);
    SetCurrentRole(pos);
    m_nLastSelected = pos;
    ShowPlate(pos);
    m_NamePlate[pos].SetWindowBkColor(0xFF0000, 0xF0);
    SetFigureLight(pos, 0.8f, 1.0f, 0.5f);
    m_dwAnimState = 3;
    SetFigureAction(pos, 3);
}

void CShellMainDlg::UnselectCharacter()
{
    if (InPlace(m_nHighlighted)) HideNamePlate(m_nHighlighted);
    const int role = GetCurrentRole();
    if (InPlace(role) && m_pFigure[role])
    {
        HideNamePlate(role);
        m_dwAnimState = 8;
        SetFigureAction(role, 8);
        SetFigureLight(role, 0.5f, 0.5f, 0.5f);
    }
}

void CShellMainDlg::HoverCharacter(int pos)
{
    if (!ShellRoleEntry(pos) || pos == m_nHovered) return;
    m_dwHoverStart = Now();
    m_nHovered = pos;
}

void CShellMainDlg::AnimateFigure(int pos)
{
    CSoldier* figure = m_pFigure[pos];
    const int free = figure->IsPlayAni() ? 0 : 1;
    const int profession = figure->GetProfession();
    if (profession < 0 || profession > 5)
    {
        figure->PlayAni(0, ANIPLAY_LOOP, 1.0f, 0.0f);
        return;
    }
    const int random = profession == 1 ? 1 : 0;
    if (pos == GetCurrentRole())
    {
        if (m_dwAnimState == 3 && free)
        {
            figure->PlayAni(4, ANIPLAY_ONCE, 1.0f, 0.0f);
            m_dwAnimState = 4;
        }
        else if (m_dwAnimState == 4 && free)
            figure->PlayAni(4, ANIPLAY_ONCE, 1.0f, 0.0f);
        return;
    }
    uint32_t& phase = m_dwIdlePhase[random][pos];
    DWORD& since = m_dwIdleTime[random][pos];
    const DWORD now = Now();
    if (m_dwAnimState == 8 && free)
    {
        figure->PlayAni(0, ANIPLAY_ONCE, 1.0f, 0.0f);
        since = now;
        phase = 1;
        m_dwAnimState = 0;
    }
    else if (phase == 0)
    {
        if (free)
        {
            figure->PlayAni(0, ANIPLAY_ONCE, 1.0f, 0.0f);
            phase = 1;
            since = now;
        }
    }
    else
    {
        const DWORD period = random ? m_dwIdleInterval[pos] * 1000 : 6000;
        if (now - since > period)
        {
            if (free)
            {
                since = now;
                phase = 0;
                if (random) m_dwIdleInterval[pos] = static_cast<DWORD>(std::rand() % 6 + 5);
            }
        }
        else if (free)
            figure->PlayAni(0, ANIPLAY_ONCE, 1.0f, 0.0f);
    }
}

void CShellMainDlg::ShowBox(const std::u16string& text)
{
    m_strLastBox = text;
    ShowMessageBox(text.c_str());
}

HRESULT CShellMainDlg::FrameMove(float elapsed)
{
    SetPlayMusicInGame(23, 0, 8, 1);
    PlayContinue();

    const DWORD now = Now();
    if (!m_DelDlg.IsShown() && InPlace(m_nHovered) && m_dwHoverStart != 0xFFFFFFFFu &&
        now - m_dwHoverStart > SHELL_HOVER_POPUP_MS && m_pFigure[m_nHovered])
    {
        m_nInfoPanelPos = m_nHovered;
        m_InfoDlg.ShowCharacter(m_nHovered);
        m_ptInfoPanel.x = m_Layout.InfoPanelX(m_nHovered);
        m_InfoDlg.SetWindowPosition(m_ptInfoPanel.x, m_ptInfoPanel.y);
        m_InfoDlg.ShowWindow(1);
        m_bInfoPanelShown = 1;
        m_dwHoverStart = 0xFFFFFFFFu;
    }

    for (int pos = 0; pos < SHELL_ROLE_COUNT; ++pos)
    {
        if (!m_pFigure[pos]) continue;
        if (CGraphicEffectPlayer* effect = m_pEffect[pos]; effect && effect->IsBuilt())
        {
            effect->FrameMove(elapsed, nullptr);
            if (!effect->IsPlaying()) effect->Play(elapsed);
        }
        AnimateFigure(pos);
        m_pFigure[pos]->FrameMoveForUI();
    }

    if (m_bDeletePending && now - m_dwDeleteTime > SHELL_DELETE_TIMEOUT_MS)
    {
        m_bDeletePending = 0;
        const std::u16string text = Quillet_GetStringW(kShellTextDeleteTimeout);
        m_strLastBox = text;
        if (CUICtrlMessageBox* box = ShowMessageBox(text.c_str()))
            if (CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu())
                box->SetOnOKFunction(new CCtrlMessageBoxMessage_0<CNUISystemMenu>(menu, &CNUISystemMenu::QuitGame));
    }
    return S_OK;
}

HRESULT CShellMainDlg::Render(IDirect3DDevice8* device)
{
    if (!m_bBuilt) return 1;
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!(m_bVideoAvailable && m_bVideoPlaying && g_AviMng.Render() >= 0))
    {
        CAttackPlayer::m_bLoadAction = 1;
        if (driver && m_dwBackPic)
            driver->ExtendPic(m_dwBackPic, 0, 0, static_cast<DWORD>(GetAppWinCx()), static_cast<DWORD>(GetAppWinCy()),
                              0);
        if (!m_bVideoAvailable)
            m_bVideoPlaying = 0;
        else if (!m_bVideoPlaying && s_dwVideoRetries < kShellVideoRetries)
        {
            ++s_dwVideoRetries;
            m_bVideoPlaying = g_AviMng.Play(kShellVideo) >= 0 ? 1 : 0;
        }
    }
    // The staged background goes out before the figures, which draw over it.
    if (driver) driver->EndBatch();
    if (!device)
    {
        if (m_bWaiting) UpdateWaitEnterGame();
        return 0;
    }

    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    D3DXMATRIX world, view, proj;
    device->GetTransform(D3DTS_WORLD, &world);
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &proj);
    device->SetTransform(D3DTS_PROJECTION, &m_matProj);
    device->SetTransform(D3DTS_VIEW, &m_matView);

    DWORD filters[3] = {};
    static constexpr D3DTEXTURESTAGESTATETYPE kFilters[3] = {D3DTSS_MAGFILTER, D3DTSS_MINFILTER, D3DTSS_MIPFILTER};
    for (int pos = 0; pos < SHELL_ROLE_COUNT; ++pos)
    {
        CSoldier* figure = m_pFigure[pos];
        if (!figure) continue;
        for (int i = 0; i < 3; ++i) device->GetTextureStageState(0, kFilters[i], &filters[i]);
        DWORD colorOp = 0, colorArg1 = 0, colorArg2 = 0, alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0, op1 = 0;
        device->GetTextureStageState(0, D3DTSS_COLOROP, &colorOp);
        device->GetTextureStageState(0, D3DTSS_COLORARG1, &colorArg1);
        device->GetTextureStageState(0, D3DTSS_COLORARG2, &colorArg2);
        device->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
        device->GetTextureStageState(0, D3DTSS_ALPHAARG1, &alphaArg1);
        device->GetTextureStageState(0, D3DTSS_ALPHAARG2, &alphaArg2);
        device->GetTextureStageState(1, D3DTSS_COLOROP, &op1);
        // Each figure tests and writes depth, also after the effect preset of the one before.
        device->SetRenderState(D3DRS_ZENABLE, TRUE);
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        if (m_bHeld[pos])
        {
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
            device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xF0A20000);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
            device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
            device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
            figure->RenderForUI(device, &m_matWorld[pos], 1);
        }
        else
        {
            device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
            device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
            device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
            device->SetRenderState(D3DRS_ALPHAREF, 0x70);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            figure->RenderForUI(device, &m_matWorld[pos], 1);

            D3DXMATRIX shadow;
            D3DXMatrixMultiply(&shadow, &m_matWorld[pos], &m_matShadow[pos]);
            device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x50000000);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
            device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
            figure->RenderForUI(device, &shadow, 1);
        }
        device->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, colorArg1);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, colorArg2);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, alphaArg1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, alphaArg2);
        device->SetTextureStageState(1, D3DTSS_COLOROP, op1);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);

        if (pos == GetCurrentRole() && m_pEffect[pos] && m_pEffect[pos]->IsBuilt())
        {
            D3DXMATRIX scale, move, at;
            D3DXMatrixScaling(&scale, 0.5f, 0.5f, 0.5f);
            D3DXMatrixTranslation(&move, 0.0f, 0.0f, 0.8f);
            D3DXMatrixMultiply(&at, &scale, &move);
            D3DXMatrixMultiply(&at, &at, &m_matWorld[pos]);
            device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
            device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
            device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
            if (CRSMng* rs = CRSMng::GetRSMng()) rs->SetState(RS_STATE_EFFECT, 0);
            device->SetRenderState(D3DRS_FOGENABLE, FALSE);
            m_pEffect[pos]->CTressEffectPlayer::Render(device, &at, nullptr, nullptr, nullptr);
        }
        for (int i = 0; i < 3; ++i) device->SetTextureStageState(0, kFilters[i], filters[i]);
    }
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &proj);
    if (m_bWaiting) UpdateWaitEnterGame();
    return 0;
}

int CShellMainDlg::ReceiveMsg(UINT msg, int param1, int param2)
{
    if (CUICore::IsConsoleOpen()) return 1;
    if (msg == WM_KEYUP && param1 == 17) m_bCtrl = 0;
    // A key that answered a question or went to a modal window is not the screen's too.
    if (msg == WM_KEYDOWN && ShellKeyTakenByWindow()) return 1;
    CNUIControl* options = CNUIControl::GetControl();
    const int optionsShown = options && options->IsCurTabShown() ? 1 : 0;
    if (optionsShown && CMouseInput::GetStaticMouseInput())
    {
        CMouseInput* input = CMouseInput::GetStaticMouseInput();
        // Esc closes the option window, as in the world, unless it is the key being bound.
        if (msg == WM_KEYDOWN && param1 == 27 && !input->IsOptSetting())
        {
            options->ShowPanel(0);
            return 1;
        }
        return input->ReceiveMsg(msg, param1, param2);
    }
    if (m_PwdDlg.IsShown())
    {
        m_PwdDlg.OnKeyMsg(msg, param1, 0);
        return 1;
    }
    if (msg != WM_KEYDOWN) return 1;
    const int editing = CUIWndBase::GetCurEditBox() ? 1 : 0;
    switch (param1)
    {
        case 13:
            if (!m_DelDlg.IsShown() && !optionsShown && !m_QuitDlg.IsShown()) EnterGame();
            break;
        case 27:
            if (!m_DelDlg.IsShown() && !optionsShown && !m_bInfoPanelShown && !m_QuitDlg.IsShown()) ShowQuitDialog();
            break;
        case 46:
            if (!m_DelDlg.IsShown() && !m_QuitDlg.IsShown() && !editing) BeginDelete();
            break;
        case 67:
            if (m_nCount < SHELL_ROLE_COUNT && !m_DelDlg.IsShown() && !editing)
                if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_CREATE_CHARACTER);
            break;
        default:
            break;
    }
    return 1;
}

void CShellMainDlg::BeginDelete()
{
    if (m_bEnterGameSent) return;
    if (!ShellRoleEntry(GetCurrentRole()))
    {
        SetStatus(Quillet_GetStringW(kShellTextNothingToDelete));
        return;
    }
    m_bInfoPanelShown = 0;
    m_InfoDlg.ShowWindow(0);
    m_DelDlg.Show(1);
    m_DelDlg.FillInfo();
    SetControls(0);
}

void CShellMainDlg::SendDelete(const char16_t* password)
{
    if (m_bDeletePending)
    {
        ShowBox(Quillet_GetStringW(kShellTextDeletePending));
        return;
    }
    if (m_bEnterGameSent)
    {
        ShowInfoMessage(Quillet_GetStringW(kShellTextEnterPending));
        return;
    }
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (!net || !net->GetConnection()->IsConnected() || net->GetStatus() != NET_STATUS_LOGGED_IN) return;
    const int role = GetCurrentRole();
    if (!InPlace(role))
    {
        SetStatus(Quillet_GetStringW(kShellTextNoSelection));
        return;
    }
    SBaseCharacterInfo* record = net->GetBaseCharacterInfo(role);
    if (!record) return;
    const SMAINMENU_DATA_CHARACTOR_INFO* entry = ShellRoleEntry(role);
    if (entry && entry->Record[kShellSummaryProtect])
    {
        char text[kShellPasswordSize] = {};
        if (password && password[0]) Quillet_WcsToMbcs(password, text, sizeof(text));
        if (!text[0]) text[0] = '*';
        std::memcpy(reinterpret_cast<uint8_t*>(record) + kShellSummaryPassword, text, sizeof(text));
        std::memset(text, 0, sizeof(text));
    }
    unsigned short params[4] = {NMC_DELETECHARACTER, static_cast<unsigned short>(role), sizeof(SBaseCharacterInfo), 0};
    net->CommandSend(record, sizeof(SBaseCharacterInfo), params);
    net->GetConnection()->SendNow();
    m_bDeletePending = 1;
    m_dwDeleteTime = Now();
    ShowInfoMessage(Quillet_GetStringW(kShellTextDeleteSent));
}

void CShellMainDlg::OnDeleteSucceeded(int pos)
{
    if (!InPlace(pos)) return;
    if (CMainMenuData* data = CMainMenuData::GetMenuData())
        std::memset(static_cast<void*>(&data->m_Characters[pos]), 0, sizeof(data->m_Characters[pos]));
    ReleaseFigure(pos);
    HideNamePlate(GetCurrentRole());
    --m_nCount;
    SetCurrentRole(-1);
    m_nLastSelected = -1;
    if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg())
    {
        if (m_nCount == 0) bar->SetDeleteActive(0);
        bar->SetCreateActive(1);
    }
}

void CShellMainDlg::OnDeleteFailed(int code)
{
    uint32_t id = 0;
    if (code == 1014 || code == 1017 || code == 1020) id = 6558;
    if (code == 1018) id = 6556;
    // The line says why in words; the server's code means nothing to a person.
    if (id) SetStatus(Quillet_GetStringW(id));
}

void CShellMainDlg::LogoutAndQuit()
{
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (net && net->GetConnection()->IsConnected() && net->GetStatus() == NET_STATUS_LOGGED_IN)
    {
        unsigned short params[4] = {NMC_LOGOUT, 0, 0, 0};
        net->CommandSend(nullptr, 0, params);
        net->GetConnection()->SendNow();
        if (FILE* log = std::fopen(m_strLogoutLog.c_str(), "a+"))
        {
            std::fseek(log, 0, SEEK_END);
            const std::string line = ShellLogoutLine(static_cast<int64_t>(std::time(nullptr)));
            std::fwrite(line.data(), 1, line.size(), log);
            std::fclose(log);
        }
    }
    if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_QUIT);
}

int CShellMainDlg::OnCmdMsg(int code, DWORD a, DWORD b, DWORD c)
{
    if (m_bReleased) return 0;
    m_nEventWord[0] = static_cast<int32_t>(a);
    m_nEventWord[1] = static_cast<int32_t>(b);
    m_nEventWord[2] = static_cast<int32_t>(c);
    switch (code)
    {
        case -100:
            ShowCharacter(static_cast<int>(a), b);
            [[fallthrough]];
        case -99:
            ++m_dwListReplies;
            if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg()) bar->SetNoticeFlag(0);
            break;
        case -98:
            OnDeleteSucceeded(static_cast<int>(a));
            m_bDeletePending = 0;
            break;
        case -97:
            OnDeleteFailed(static_cast<int>(a));
            m_bDeletePending = 0;
            break;
        case -96:
            RequestCharacterList();
            break;
        case 0:
            OnEnterGameRefused(static_cast<int>(a));
            break;
        case 9:
            SetStatus(ShellNumber(static_cast<int>(a)) + u", " + Quillet_GetStringW(18604));
            break;
        default:
            break;
    }
    if (m_dwListReplies > 8)
        if (CCommandBnDlg* bar = CCommandBnDlg::GetCommandBnDlg()) bar->Show(1);
    return 0;
}

int CShellMainDlg::OnDataMsg(int code, DWORD a, DWORD b, DWORD, const void*, int)
{
    if (code == SHELL_DATA_ENTER_GAME && a == 0) OnEnterGameFailed(static_cast<int>(b));
    if (code == SHELL_DATA_LEAVE_GAME)
    {
        // A refused leave keeps the world, and takes down the screen shown for leaving it.
        if (a != 1)
        {
            if (CNUILoadingDlg* loading = CNUILoadingDlg::GetLoadingDlg()) loading->EndAsked();
        }
        else if (CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu())
            menu->UnloadGameWorld();
    }
    return 0;
}
