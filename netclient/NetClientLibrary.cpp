// The library's start and end: the one network client lives from load to unload.

#include "netclient/NetLog.h"
#include "netclient/NewNetClient.h"

namespace
{
struct SNetClientLibrary
{
    SNetClientLibrary()
    {
        NetLogWrite("================= Client routine started ==========================");
        client = new CNewNetClient;
    }
    ~SNetClientLibrary()
    {
        NetLogWrite("================= Client routine ended =============================");
        delete client;
    }
    SNetClientLibrary(const SNetClientLibrary&) = delete;
    SNetClientLibrary& operator=(const SNetClientLibrary&) = delete;

    CNewNetClient* client = nullptr;
};

SNetClientLibrary g_NetClientLibrary;
}  // namespace
