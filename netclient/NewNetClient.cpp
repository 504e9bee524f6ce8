#include "netclient/NewNetClient.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/packs/ConnectPack.h"
#include "netclient/NetLog.h"
#include "netclient/NetWire.h"
#include "quillet/TextRes.h"
#include "system/core/ModuleMng.h"
#include "system/scene/SceneMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"
#include "win32/system.h"
#include "win32/thread.h"

CNewNetClient* CNewNetClient::m_pNewNetClient = nullptr;
CMSGEventLeaveGame CNewNetClient::s_EventLeaveGame;
PFN_NET_OPEN_WEBPAGE CNewNetClient::s_pfnOpenWebpage = nullptr;
MessageEventExit CNewNetClient::s_EventExit;

namespace
{
constexpr DWORD kNetWarningCode = 0x50010000;
// How long shutdown waits for the receive worker to end.
constexpr DWORD kRecvWorkerJoinMs = 5000;
constexpr int kShowHidden = 0;

PFN_NET_MESSAGE_BOX g_pfnNetMessageBoxSink = nullptr;
}  // namespace

void MessageEventExit::OnMessageBoxOK(CUICtrlMessageBox*)
{
    if (CModuleMng* modules = CModuleMng::GetModuleMng()) modules->QuitWithExitCode(m_eCode);
}

void SetNetMessageBoxSink(PFN_NET_MESSAGE_BOX sink)
{
    g_pfnNetMessageBoxSink = sink;
}

void NetMessageBox(ctrlMessageBoxEvent* event, const char16_t* text, int style, CMessageBase* onOK)
{
    if (g_pfnNetMessageBoxSink)
    {
        g_pfnNetMessageBoxSink(event, text, style, onOK);
        return;
    }
    CUIMessageBoxDlg* service = CUIMessageBoxDlg::GetMessageBoxDlg();
    CUICtrlMessageBox* box = service ? service->MessageBoxA(event, 0, nullptr, text, nullptr, style) : nullptr;
    if (box && onOK)
        box->SetOnOKFunction(onOK);
    else
        delete onOK;
}

int NetMessageBoxOnTop(ctrlMessageBoxEvent* event, const char16_t* text, int style)
{
    if (g_pfnNetMessageBoxSink)
    {
        g_pfnNetMessageBoxSink(event, text, style, nullptr);
        return 1;
    }
    CUIMessageBoxDlg* service = CUIMessageBoxDlg::GetMessageBoxDlg();
    return service && service->MessageBoxOnTop(event, text, style) ? 1 : 0;
}

void CNewNetClient::DoConncetWebpage()
{
    if (s_pfnOpenWebpage)
        s_pfnOpenWebpage(NET_SERVICE_WEBPAGE, kShowHidden);
    else
        OutputWarning(kNetWarningCode, __FILE__, __LINE__, "no browser to open %s", NET_SERVICE_WEBPAGE);
}

void SLoginReturnInfo::Reset()
{
    dwValue0 = dwValue4 = dwValue8 = 0xFFFFFFFF;
    dwValue12 = 0;
    std::memset(byValue16, 0, sizeof(byValue16));
    std::memset(byValue56, 0, sizeof(byValue56));
    dwValue90 = 0xFFFFFFFF;
    dwValue143 = 0;
}

void ResetBaseCharacterInfo(SBaseCharacterInfo& info)
{
    info.wSize = SBaseCharacterInfo::kSize;
    std::memset(info.szName, 0, sizeof(info.szName));
    std::memset(info.byValue42, 0, sizeof(info.byValue42));
    info.byProfession = 0;
    info.wSceneID = 0xFFFF;
    info.wLevel = 0;
    info.byValue84 = 0;
    info.dwValue85 = 0;
    info.dwExp = 0;
    info.nNetID = -1;
    info.nValue97 = -1;
    std::memset(info.byValue115, 0, sizeof(info.byValue115));
    std::memset(info.byValue147, 0, sizeof(info.byValue147));
}

void CMSGEventLeaveGame::OnOK()
{
    if (CSceneMng* scenes = CSceneMng::GetSceneMng())
    {
        scenes->DeadObjLogicFrame();
        scenes->GetLoadingWorker()->PushLeaveGameTask();
    }
    m_bBlock = 0;
    m_bLeaveRequested = 0;
}

CNewNetClient::CNewNetClient()
{
    for (SBaseCharacterInfo& slot : m_Characters) ResetBaseCharacterInfo(slot);
    std::memset(&m_LoginInfo, 0, sizeof(m_LoginInfo));
    m_LoginInfo.Reset();
    if (!m_pNewNetClient) m_pNewNetClient = this;
    InitializeCriticalSection(&m_csClientSelf);
}

CNewNetClient::~CNewNetClient()
{
    m_bReleasing = 1;
    CNetClient::Destroy();  // the transport thread wakes the worker no more
    StopRecvWorker();
    ClearClientSelf();
    DeleteCriticalSection(&m_csClientSelf);
    if (m_pNewNetClient == this) m_pNewNetClient = nullptr;
}

void CNewNetClient::StopRecvWorker()
{
    HANDLE worker = m_hRecvWorker[0];
    if (!worker) return;
    m_bReleasing = 1;
    ResumeThread(worker);
    if (WaitForSingleObject(worker, kRecvWorkerJoinMs) != WAIT_OBJECT_0)
        OutputWarning(kNetWarningCode, __FILE__, __LINE__, "the network receive worker did not stop");
    CloseHandle(worker);
    m_hRecvWorker[0] = nullptr;
}

void CNewNetClient::ClearClientSelf()
{
    for (MPACK_HEADER* packet : m_ClientSelfList) DestroyBuffer(packet);
    m_ClientSelfList.clear();
}

int CNewNetClient::Build(const sockaddr_in& server)
{
    if (m_bBuilt) return 1;
    m_bBuilt = 1;
    SetEcdType(1);
    m_bReleasing = 0;
    CreateRecvChain(1);
    HANDLE worker = CreateThread(nullptr, 0, NetGameClient_RecvWorker, this, CREATE_SUSPENDED, nullptr);
    m_hRecvWorker[0] = worker;
    if (!worker) return 0;
    return CNetClient::Build(server);
}

DWORD CNewNetClient::NetGameClient_RecvWorker(LPVOID param)
{
    auto* client = static_cast<CNewNetClient*>(param);
    char line[96];
    std::snprintf(line, sizeof(line), "************* NetGameClient_RecvWorker id %x(%d)", GetCurrentThreadId(),
                  static_cast<int>(GetCurrentThreadId()));
    OutputDebugStringA(line);
    while (!client->m_bReleasing)
    {
        for (;;)
        {
            client->EnterCriticalSection_Recv(0);
            MPACK_HEADER* packet = client->GetRecvItem(0);
            client->LeaveCriticalSection_Recv(0);
            if (!packet) break;
            client->HandleReceivedPacket(packet);
            DestroyBuffer(packet);
        }
        if (client->m_bReleasing) break;
        client->SuspendRecvWorkerThread(0);
    }
    return 0;
}

void CNewNetClient::HandleReceivedPacket(MPACK_HEADER* packet)
{
    const int total = packet->wLength;
    if (packet->wKind == NET_PACKET_DATA)
    {
        ExplainDataMsg(MPackData(packet), total - MPACK_HEADER_SIZE);
    }
    else if (packet->wKind == NET_PACKET_COMMAND && total >= MPACK_HEADER_SIZE)
    {
        MPACK_HEADER* copy = CreateMPack(packet->dwSequence, MPackData(packet), total - MPACK_HEADER_SIZE,
                                         NET_PACKET_COMMAND, 0, packet->wPara);
        if (copy) PushClientSelf(copy);
    }
}

void CNewNetClient::PushClientSelf(MPACK_HEADER* copy)
{
    EnterCriticalSection_ClientSelf();
    m_ClientSelfList.push_back(copy);
    LeaveCriticalSection_ClientSelf();
}

int CNewNetClient::ExplainDataMsg(void* data, int len)
{
    if (!data || len < 1) return 0;
    const auto* bytes = static_cast<const BYTE*>(data);
    int at = 0;
    while (len - at >= 1)
    {
        const uint32_t remaining = static_cast<uint32_t>(len - at);
        const uint32_t packLength = remaining >= 2 ? NetReadU16(bytes, len, at) : 0;
        if (packLength < NET_PACK_MIN_LENGTH || packLength > NET_PACK_MAX_LENGTH || packLength > remaining)
        {
            OutputWarning(kNetWarningCode, __FILE__, __LINE__,
                          "game pack of length %u at %d of a %d-byte data packet; the rest is dropped", packLength, at,
                          len);
            break;
        }
        char* pack = CreateEmptyHPack(nullptr, 0);
        if (!pack) break;
        CopyRecvDataToHPack(pack, bytes + at, remaining);
        auto* header = reinterpret_cast<HPACK_CLIENT_HEADER*>(pack);
        if (header->wPara[0] == NET_MSG_PING_ECHO && packLength >= NET_PACK_MIN_LENGTH + 4)
        {
            uint32_t sent = 0;
            std::memcpy(&sent, pack + HPACK_HEADER_SIZE, 4);
            const uint32_t echo = GetTickCount() - sent;
            std::memcpy(pack + HPACK_HEADER_SIZE, &echo, 4);
        }
        m_ClientCharacter.EnterCriticalSection_Recv();
        m_ClientCharacter.AppendRecvPack(pack);
        m_ClientCharacter.LeaveCriticalSection_Recv();
        at += static_cast<int>(packLength);
    }
    return 1;
}

int CNewNetClient::Logic()
{
    const DWORD now = timeGetTime();
    if (!m_bWatchStarted)
    {
        m_bWatchStarted = true;
        m_dwWatchTime = now;
    }
    else if (m_bBuilt && now - m_dwWatchTime > NET_CONNECTION_WATCH_MS)
    {
        m_dwWatchTime = now;
        if (!m_Connection.IsConnected())
        {
            ++m_nLostNotices;
            NetMessageBoxOnTop(&s_EventExit, Quillet_GetStringW(NET_TEXT_CONNECTION_LOST), 1);
        }
    }
    // Taken under the lock, explained outside it in the same order: a reply's handler may
    // queue more work for the worker without waiting on it.
    ClientSelfList waiting;
    EnterCriticalSection_ClientSelf();
    waiting.swap(m_ClientSelfList);
    LeaveCriticalSection_ClientSelf();
    for (MPACK_HEADER* packet : waiting)
    {
        ExplainClientSelfCmdMsg(packet);
        DestroyBuffer(packet);
    }
    return 1;
}

int CNewNetClient::Release()
{
    EnterCriticalSection_ClientSelf();
    ClearClientSelf();
    LeaveCriticalSection_ClientSelf();
    return 1;
}

int CNewNetClient::SendOpenMessage()
{
    m_Info.dwOpen = 0;
    return 1;
}
