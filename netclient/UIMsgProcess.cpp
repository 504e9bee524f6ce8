#include "netclient/UIMsgProcess.h"

#include <cstring>

#include "base/packs/PackHeader.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "win32/clock.h"

CUIMsgProcess* CUIMsgProcess::m_pUIMsgProcess = nullptr;

CUIMsgProcess::CUIMsgProcess()
{
    if (!m_pUIMsgProcess) m_pUIMsgProcess = this;
}

CUIMsgProcess::~CUIMsgProcess()
{
    if (m_pUIMsgProcess == this) m_pUIMsgProcess = nullptr;
}

int CUIMsgProcess::UI_Explain(void* pack, int len)
{
    if (!pack || len < static_cast<int>(HPACK_HEADER_SIZE)) return -1;
    HPACK_CLIENT_HEADER header;
    std::memcpy(&header, pack, sizeof(header));
    const auto* data = static_cast<const BYTE*>(pack) + HPACK_HEADER_SIZE;
    const int dataLength = len - static_cast<int>(HPACK_HEADER_SIZE);
    CNewNetClient* client = CNewNetClient::m_pNewNetClient;
    if (!client) return -1;
    switch (header.wPara[0])
    {
        case NET_MSG_ENTER_GAME:
            if (header.wPara[1] == 1) client->SetStatus(NET_STATUS_IN_GAME);
            break;
        case NET_MSG_PING_ECHO:
            if (dataLength >= 4)
            {
                client->m_dwPingTime = NetReadU32(data, dataLength, 0);
                client->m_bWaitPing = 0;
            }
            break;
        case NET_MSG_SERVER_TIME:
            if (dataLength >= 4)
            {
                client->m_dwServerTimeDiff = GetTickCount() - NetReadU32(data, dataLength, 0);
                client->m_bWaitServerTime = 0;
            }
            break;
        default:
            break;
    }
    return -1;
}
