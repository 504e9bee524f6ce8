#include "netclient/ClientCharacter.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "netclient/MapMsgProcess.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "netclient/UIMsgProcess.h"
#include "system/core/SysMessage.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kChannelWarningCode = 0x50010000;
// A first fragment carries its header and the joined message's five words.
constexpr int kFirstFragmentMin = 20;

void DispatchGamePack(void* pack, int len)
{
    WORD id = 0;
    std::memcpy(&id, static_cast<const BYTE*>(pack) + 2, sizeof(id));
    if (id >= NET_MAP_FIRST_ID && id <= NET_MAP_LAST_ID)
    {
        if (CMapMsgProcess::m_pMapMsgProcess) CMapMsgProcess::m_pMapMsgProcess->Map_Explain(pack, len);
    }
    else if (CUIMsgProcess::m_pUIMsgProcess)
    {
        CUIMsgProcess::m_pUIMsgProcess->UI_Explain(pack, len);
    }
}
}  // namespace

CClientCharacter::CClientCharacter()
{
    InitializeCriticalSection(&m_csRecv);
}

CClientCharacter::~CClientCharacter()
{
    EnterCriticalSection(&m_csRecv);
    for (char* pack : m_recvChain) DestroyHPack(pack, 1);
    m_recvChain.clear();
    LeaveCriticalSection(&m_csRecv);
    while (SUnitePackNode* node = m_pUniteHead)
    {
        m_pUniteHead = node->pNext;
        delete[] node->pBuffer;
        delete node;
    }
    DeleteCriticalSection(&m_csRecv);
}

void CClientCharacter::AppendRecvPack(char* pack)
{
    if (pack) m_recvChain.push_back(pack);
}

char* CClientCharacter::TakeRecvPack()
{
    if (m_recvChain.empty()) return nullptr;
    char* pack = m_recvChain.front();
    m_recvChain.pop_front();
    return pack;
}

void CClientCharacter::SendLogic()
{
    CNewNetClient* client = CNewNetClient::m_pNewNetClient;
    if (!client) return;
    CConnection* connection = client->GetConnection();
    const bool connected = connection->IsConnected();
    if (m_nStatus == CLIENT_CHARACTER_STATUS_SKIP)
    {
        m_nStatus = CLIENT_CHARACTER_STATUS_RUN;
        return;
    }
    if (g_SysMsgQueue.GetLength() == 0) return;
    const WORD para[4] = {static_cast<WORD>(m_dwCharacterID & 0xFFFF), 0, 0, 0};
    MPACK_HEADER* packet = nullptr;
    while (g_SysMsgQueue.GetLength() > 0)
    {
        // Make the packet before the message is taken: when that fails, the rest stay queued.
        if (connected && !packet)
        {
            packet = CreateMPackBuffer(connection->m_dwSendSequence++, NET_PACKET_DATA, 0, para);
            if (!packet) return;
        }
        BYTE* raw = g_SysMsgQueue.GetPointer();
        if (!raw) continue;
        auto* pack = reinterpret_cast<char*>(raw);
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, pack, sizeof(header));
        if (connected && header.wPara[0] == NET_MSG_LEAVE_GAME && header.wPara[1] == NET_LEAVE_TO_SELECT)
            client->SetLeaveAsked(1);
        if (header.wPara[0] == NET_MSG_PING && header.wPackSize >= HPACK_HEADER_SIZE + 8)
        {
            const uint32_t now = GetTickCount();
            std::memcpy(pack + 14, &now, sizeof(now));
        }
        if (connected && !AddToMPack(packet, pack, header.wPackSize))
        {
            connection->PushToSend(packet);
            DestroyBuffer(packet);
            packet = CreateMPackBuffer(connection->m_dwSendSequence++, NET_PACKET_DATA, 0, para);
            if (packet) AddToMPack(packet, pack, header.wPackSize);
        }
        DestroyHPack(pack, 1);
    }
    if (packet)
    {
        if (packet->wLength > MPACK_HEADER_SIZE && connected) connection->PushToSend(packet);
        DestroyBuffer(packet);
    }
    if (connection->IsConnected()) connection->SendNow();
}

void CClientCharacter::ReceiveLogic()
{
    if (!CNewNetClient::m_pNewNetClient) return;
    if (m_nStatus == CLIENT_CHARACTER_STATUS_SKIP)
    {
        m_nStatus = CLIENT_CHARACTER_STATUS_RUN;
        return;
    }
    for (;;)
    {
        EnterCriticalSection(&m_csRecv);
        char* pack = TakeRecvPack();
        LeaveCriticalSection(&m_csRecv);
        if (!pack) break;
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, pack, sizeof(header));
        const WORD id = header.wPara[0];
        if (id >= NET_FRAGMENT_FIRST_ID && id <= NET_FRAGMENT_LAST_ID)
            UnitePack(pack, header.wPackSize);
        else
            DispatchGamePack(pack, header.wPackSize);
        DestroyHPack(pack, 1);
    }
}

int CClientCharacter::UnitePack(void* pack, int len)
{
    if (len > static_cast<int>(NET_PACK_MAX_LENGTH))
    {
        OutputWarning(kChannelWarningCode, __FILE__, __LINE__, "UnitePack数据空间太大%d", len);
        return 0;
    }
    if (!pack || len < static_cast<int>(HPACK_HEADER_SIZE))
    {
        OutputWarning(kChannelWarningCode, __FILE__, __LINE__, "UnitePack无法读取数据空间大小%d", len);
        return 0;
    }
    const auto* bytes = static_cast<const BYTE*>(pack);
    SNetFragmentHeader fragment;
    std::memcpy(&fragment, bytes, sizeof(fragment));
    if (fragment.wKind == NET_FRAGMENT_KIND_FIRST)
    {
        if (m_dwUniting >= CLIENT_CHARACTER_MAX_UNITING)
        {
            OutputWarning(kChannelWarningCode, __FILE__, __LINE__, "UnitePack需要和好几个包了%u", m_dwUniting);
            return 0;
        }
        if (len < kFirstFragmentMin)
        {
            OutputWarning(kChannelWarningCode, __FILE__, __LINE__, "UnitePack包头太小%d", len);
            return 0;
        }
        SNetFragmentFirst first;
        std::memcpy(&first, bytes + sizeof(fragment), sizeof(first));
        const uint32_t capacity = uint32_t{first.wDataLength} + HPACK_HEADER_SIZE;
        if (capacity > NET_FRAGMENT_MAX_CAPACITY)
        {
            OutputWarning(kChannelWarningCode, __FILE__, __LINE__, "UnitePack包Size很大%d", static_cast<int>(capacity));
            return 0;
        }
        auto* node = new SUnitePackNode;
        node->wKey1 = fragment.wKey1;
        node->wKey2 = fragment.wKey2;
        node->dwCapacity = capacity;
        node->pBuffer = new char[capacity];
        HPACK_CLIENT_HEADER joined;
        joined.wPackSize = HPACK_HEADER_SIZE;
        joined.wPara[0] = first.wMsgID;
        for (int i = 0; i < 3; ++i) joined.wPara[i + 1] = first.wPara[i];
        std::memcpy(node->pBuffer, &joined, sizeof(joined));
        node->pNext = m_pUniteHead;
        m_pUniteHead = node;
        ++m_dwUniting;
        return 1;
    }
    SUnitePackNode* prev = nullptr;
    SUnitePackNode* node = m_pUniteHead;
    while (node && !(node->pBuffer && node->wKey1 == fragment.wKey1 && node->wKey2 == fragment.wKey2))
    {
        prev = node;
        node = node->pNext;
    }
    if (!node) return 0;
    HPACK_CLIENT_HEADER joined;
    std::memcpy(&joined, node->pBuffer, sizeof(joined));
    const uint32_t piece = static_cast<uint32_t>(len) - HPACK_HEADER_SIZE;
    if (uint32_t{joined.wPackSize} + piece > node->dwCapacity) return 0;
    std::memcpy(node->pBuffer + joined.wPackSize, bytes + HPACK_HEADER_SIZE, piece);
    joined.wPackSize = static_cast<WORD>(joined.wPackSize + piece);
    std::memcpy(node->pBuffer, &joined, sizeof(joined));
    if (fragment.wKind == NET_FRAGMENT_KIND_LAST)
    {
        (prev ? prev->pNext : m_pUniteHead) = node->pNext;
        --m_dwUniting;
        DispatchGamePack(node->pBuffer, joined.wPackSize);
        delete[] node->pBuffer;
        delete node;
    }
    return 1;
}
