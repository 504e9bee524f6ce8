// Fuzz target: a stream of transport packets as the server sends it, through the network
// client: cut like the transport cuts it, data packets split into game packs that the
// character channel joins and dispatches, command packets queued and explained (with the network log's formatting on;
// its folder does not exist, so nothing is written).

#include <cstring>

#include "FuzzTarget.h"
#include "dorvel/MPack.h"
#include "netclient/NetLog.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "system/config/SystemConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536) return 0;
    NetLogSetFolder("/nonexistent-net-log-folder\\");
    g_CfgMirvane.m_Net.n_Log = 1;
    {
        CNewNetClient client;
        size_t at = 0;
        for (;;)
        {
            const int total = MPackStreamLength(data + at, size - at);
            if (total <= 0) break;
            MPACK_HEADER* packet = CopyMPack(data + at, total);
            if (!packet) break;
            if (packet->wKind == NET_PACKET_DATA)
                client.ExplainDataMsg(MPackData(packet), total - MPACK_HEADER_SIZE);
            else if (packet->wKind == NET_PACKET_COMMAND)
                client.AddClientSelfCmdMsg(NET_PACKET_COMMAND, packet, total);
            DestroyBuffer(packet);
            at += static_cast<size_t>(total);
        }
        client.Logic();
        client.GetClientCharacter().ReceiveLogic();  // joins fragments, dispatches the rest
    }
    CNewNetClient::s_EventLeaveGame.m_bBlock = 0;
    CNewNetClient::s_EventLeaveGame.m_bLeaveRequested = 0;
    return 0;
}
