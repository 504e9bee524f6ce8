// The library's start and end: the network client and the two message processors live from
// load to unload.

#include "netclient/MapMsgProcess.h"
#include "netclient/NetLog.h"
#include "netclient/NewNetClient.h"
#include "netclient/UIMsgProcess.h"

namespace
{
struct SNetClientLibrary
{
    SNetClientLibrary()
    {
        NetLogWrite("================= Client routine started ==========================");
        client = new CNewNetClient;
        mapProcess = new CMapMsgProcess;
        uiProcess = new CUIMsgProcess;
    }
    ~SNetClientLibrary()
    {
        NetLogWrite("================= Client routine ended =============================");
        delete uiProcess;
        delete mapProcess;
        delete client;
    }
    SNetClientLibrary(const SNetClientLibrary&) = delete;
    SNetClientLibrary& operator=(const SNetClientLibrary&) = delete;

    CNewNetClient* client = nullptr;
    CMapMsgProcess* mapProcess = nullptr;
    CUIMsgProcess* uiProcess = nullptr;
};

SNetClientLibrary g_NetClientLibrary;
}  // namespace
