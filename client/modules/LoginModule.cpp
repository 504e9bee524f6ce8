#include "client/modules/LoginModule.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "client/app/GameApp.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/modules/AviMng.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "rules/data/GameDataLoad.h"
#include "rules/front/KVPaths.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"
#include "win32/command_line.h"
#include "win32/profile.h"
#include "win32ui/messages.h"

CLoginModule g_LoginModule;

namespace
{
// Every launcher token is read within a buffer of this size.
constexpr size_t kLoginTokenSize = 1024;

void LoginBall(const char16_t* text)
{
    if (CUIMessageBallMng::s_pMsgBallDlg) CUIMessageBallMng::s_pMsgBallDlg->AddMsgBall(text, 0, 0, nullptr, 0);
}

std::string LoginConfigFile()
{
    std::string path = g_PathMng.GetSystemPath();
    return path + "default.ini";
}

std::string LoginIniText(const char* section, const char* key, const char* def, const std::string& file)
{
    char value[kLoginTokenSize] = {};
    GetPrivateProfileStringA(section, key, def, value, sizeof(value), file.c_str());
    return value;
}

// Copies an address within the module's 520 bytes, always terminated.
void CopyLoginAddress(char (&out)[CLoginModule::kAddressSize], const char* text)
{
    const size_t n = strnlen(text, sizeof(out) - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

void LoginUserNameToBlock(SLoginBlock& block, const char* name)
{
    char16_t wide[21] = {};
    Quillet_MbcsToWcs(name, wide, 21);
    SetLoginBlockUserName(block, wide);
}
}  // namespace

HRESULT CLoginModule::Build()
{
    std::string verFile = std::string(g_PathMng.GetRootPath()) + "ver.bin";
    BX_GetModuleVersion(verFile.c_str(), &m_Version);
    if (CUIDriver::s_pDriver) CUIDriver::s_pDriver->EnableTrueTypeFont(1);
    m_bSkipNextRender = 1;
    m_bConnectStarted = 0;

    m_dwVideoState = g_AviMng.IsBuilt();
    m_bVideoPlaying = m_dwVideoState && g_AviMng.Play(LOGIN_VIDEO) >= 0 ? 1 : 0;

    Valid();

    char program[kLoginTokenSize] = {};
    int mode = -1;
    const char* line = GetCommandLineA();
    if (std::sscanf(line ? line : "", "%1023s %d", program, &mode) < 2) mode = -1;
    m_nLauncherMode = mode;
    g_CfgMirvane.m_UI.ui_SaveChat = mode == 1 ? 1 : 0;

    if (CUIDriver::s_pDriver)
        m_dwBackPic =
            CUIDriver::s_pDriver->BuildPic(LOGIN_BACKGROUND_PICTURE, UI_TEXTUREMNG_UI, 0, 0, 800, 600, 800, 600);

    if (m_nLauncherMode >= 0)
        LoginFromTicket(line);
    else
        LoginFromDefaultIni();

    KV_OnInitClientPart();
    if (gpGameApp) gpGameApp->UpdateWindowTitle();
    m_bBuilt = 1;
    return S_OK;
}

HRESULT CLoginModule::Release()
{
    g_AviMng.Stop();
    m_bVideoPlaying = 0;
    if (CUIDriver::s_pDriver && m_dwBackPic) CUIDriver::s_pDriver->DelPic(m_dwBackPic);
    m_dwBackPic = 0;
    Unhook();
    if (CUIMessageBallMng::s_pMsgBallDlg) CUIMessageBallMng::s_pMsgBallDlg->Empty();
    m_bSkipNextRender = 1;
    m_bBuilt = 0;
    return S_OK;
}

int CLoginModule::ReceiveMsg(UINT msg, int param1, int)
{
    if (msg == WM_KEYDOWN && param1 == static_cast<int>(VK_SPACE) && !CUICore::IsConsoleOpen() &&
        (m_bLoginFailed || GetStatusTextId() == LOGIN_TEXT_TIMEOUT))
    {
        if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_QUIT);
    }
    return 1;
}

void CLoginModule::LoginFromTicket(const char* commandLine)
{
    char tok[11][kLoginTokenSize] = {};
    int mode = -1;
    int port = 0;
    unsigned int ticketNumber = 0;
    std::sscanf(commandLine ? commandLine : "",
                "%1023s %d %1023s %d %1023s %1023s %1023s %u %1023s %1023s %1023s %1023s %1023s", tok[0], &mode, tok[1],
                &port, tok[2], tok[3], tok[4], &ticketNumber, tok[5], tok[6], tok[7], tok[8], tok[9]);
    const char* address = tok[1];
    const char* userToken = tok[2];
    const char* ticket = tok[3];
    const char* keyToken = tok[4];

    CopyLoginAddress(m_szServerAddress, address);
    m_dwServerPort = static_cast<uint32_t>(port);
    LoginUserNameToBlock(m_LoginBlock, DecodeLoginUserName(userToken).c_str());

    uint8_t key[LOGIN_TICKET_KEY_SIZE] = {};
    const std::string keyText = LoginIniText("default TicketKey", "KEY", SLoginDefaults::kTicketKey, LoginConfigFile());
    std::memcpy(key, keyText.data(), keyText.size() < sizeof(key) ? keyText.size() : sizeof(key));
    DecodeLoginTicket(m_LoginBlock, keyToken, ticket, key);

    m_dwTicketNumber = ticketNumber;
    m_LoginBlock.dwTicketNumber = ticketNumber;
    CopyLoginToken(m_LoginBlock.szToken9, sizeof(m_LoginBlock.szToken9), tok[5]);
    CopyLoginToken(m_LoginBlock.szToken10, sizeof(m_LoginBlock.szToken10), tok[6]);
    CopyLoginToken(m_LoginBlock.szToken11, sizeof(m_LoginBlock.szToken11), tok[7]);
    for (int i = 0; i < KV_SERVER_NAME_COUNT; ++i)
    {
        const char* name = KV_GetServerName(i);
        if (name[0] && std::strcmp(name, tok[7]) == 0) KV_SetNewExcelSwitch(1);
    }
    if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg()) shell->SetServerNames(tok[8], tok[9]);
    m_LoginBlock.wVersion2 = static_cast<uint16_t>(m_Version.dwFileVersionMS >> 16);
    m_LoginBlock.wVersion1 = static_cast<uint16_t>(m_Version.dwFileVersionMS & 0xFFFF);
}

void CLoginModule::LoginFromDefaultIni()
{
    const std::string file = LoginConfigFile();
    const std::string ip = LoginIniText("default Server IP", "IP", SLoginDefaults::kServerIP, file);
    CopyLoginAddress(m_szServerAddress, ip.c_str());
    LoginUserNameToBlock(m_LoginBlock,
                         LoginIniText("default Username", "USERNAME", SLoginDefaults::kUserName, file).c_str());
    char password[35] = {};
    GetPrivateProfileStringA("default Password", "PASSWORD", SLoginDefaults::kPassword, password, sizeof(password),
                             file.c_str());
    SetLoginBlockDigest(m_LoginBlock, password);
    std::memset(password, 0, sizeof(password));
    m_dwTicketNumber = 0;
    m_LoginBlock.dwTicketNumber = 0;
    KV_SetNewExcelSwitch(
        std::atoi(LoginIniText("default LoadNewExcel", "LoadNewExcel", SLoginDefaults::kLoadNewExcel, file).c_str()));
    m_LoginBlock.wVersion2 = static_cast<uint16_t>(m_Version.dwFileVersionMS >> 16);
    m_LoginBlock.wVersion1 = static_cast<uint16_t>(m_Version.dwFileVersionMS & 0xFFFF);
}

void CLoginModule::Connect()
{
    if (!m_szServerAddress[0] || m_bConnectStarted) return;
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(m_dwServerPort));
    const bool parsed = inet_pton(AF_INET, m_szServerAddress, &addr.sin_addr) == 1;
    m_bConnectStarted = 1;
    if (!net || !parsed || !net->Build(addr))
    {
        LoginBall(Quillet_GetStringW(LOGIN_TEXT_CONNECT_FAILED));
        return;
    }
    SendLogin();
}

int CLoginModule::SendLogin()
{
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (!net || !net->GetConnection()->IsConnected()) return 0;
    net->SetStatus(NET_STATUS_LOGIN_SENT);
    unsigned short params[4] = {NMC_LOGIN, 0, 0, 0};
    net->CommandSend(&m_LoginBlock, sizeof(m_LoginBlock), params);
    net->GetConnection()->SendNow();
    if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
    {
        char16_t name[21] = {};
        for (int i = 0; i < 20; ++i)
            name[i] = static_cast<char16_t>(m_LoginBlock.byUserName[2 * i] | (m_LoginBlock.byUserName[2 * i + 1] << 8));
        shell->SetAccountName(name);
    }
    ++m_dwLoginsSent;
    m_dwLastLoginTime = GetTickCount();
    return 1;
}

uint32_t CLoginModule::GetStatusTextId() const
{
    return LoginStatusTextId(m_dwLoginsSent, m_dwLastLoginTime, GetTickCount(), m_bLoginFailed);
}

int CLoginModule::OnCmdMsg(int code, DWORD a, DWORD, DWORD)
{
    switch (code)
    {
        case -96:
            if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_SHELL);
            break;
        case -95:
            LoginBall(LoginErrorText(static_cast<int>(a)).c_str());
            m_bLoginFailed = 1;
            SendLogin();
            break;
        case -91:
            LoginBall(Quillet_GetStringW(LOGIN_TEXT_REPLY_91));
            break;
        default:
            LoginBall(Quillet_GetStringW(LOGIN_TEXT_REPLY_OTHER));
            break;
    }
    return 0;
}

HRESULT CLoginModule::Render(IDirect3DDevice8*)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    const int width = GetAppWinCx();
    const int height = GetAppWinCy();
    if (!(m_bVideoPlaying && g_AviMng.Render() >= 0))
    {
        if (driver && m_dwBackPic) driver->DrawPic(m_dwBackPic, 0, 0, width, height);
        if (m_dwVideoState && !m_bVideoPlaying && m_dwVideoRestarts < LOGIN_VIDEO_RESTARTS)
        {
            ++m_dwVideoRestarts;
            m_bVideoPlaying = g_AviMng.Play(LOGIN_VIDEO) >= 0 ? 1 : 0;
        }
    }

    if (!m_bSkipNextRender && !m_bConnectStarted) Connect();

    if (driver)
    {
        const uint32_t ids[3] = {15530, LOGIN_TEXT_FAILED, LOGIN_TEXT_TIMEOUT};
        for (int i = 0; i < 3; ++i)
            if (m_nTextWidth[i] < 0) m_nTextWidth[i] = driver->GetStringWidth(Quillet_GetStringW(ids[i]), 0, 1);

        const uint32_t id = GetStatusTextId();
        std::u16string text = Quillet_GetStringW(id);
        if (id == LOGIN_TEXT_WAITING) text += u"...";
        const int textWidth = driver->GetStringWidth(text.c_str(), 0, 1);
        const int textHeight = driver->GetFontHeight();
        const int x = (width - textWidth) / 2;
        const int y = (height - textHeight) / 2;
        driver->FillScreen(x - 8, y - 4, textWidth + 16, textHeight + 8, 0xFF000000, 0.0f);
        driver->ShowString(text.c_str(), static_cast<int>(text.size()), x, y, 0xFFFFFFFF, 0, 0, 0);
    }
    m_bSkipNextRender = 0;
    return S_OK;
}
