#include "netclient/UIMsgProcess.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/packs/PackHeader.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/FormulaParameter.h"
#include "system/core/ConsoleUI.h"
#include "system/core/IConsole.h"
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
        case NET_MSG_SERVER_VERSION:
            if (dataLength >= 8)
            {
                gFormulaParaSet.m_ServerVersion.dwFileVersionMS = NetReadU32(data, dataLength, 0);
                gFormulaParaSet.m_ServerVersion.dwFileVersionLS = NetReadU32(data, dataLength, 4);
                char version[64];
                gFormulaParaSet.m_ServerVersion.Print(version, sizeof(version));
                char16_t wide[64] = {};
                for (size_t i = 0; i + 1 < std::size(wide) && version[i]; ++i)
                    wide[i] = static_cast<char16_t>(version[i]);
                ComPrintf(u"GameServer's Version is %s", wide);
            }
            break;
        case NET_MSG_CONSOLE_TEXT:
            if (CConsoleUI* console = CConsoleUI::GetConsoleUI())
            {
                // The text is wide; the last unit of the buffer stays its terminator.
                char16_t text[1024] = {};
                const size_t n = std::min<size_t>(static_cast<size_t>(dataLength), sizeof(text) - sizeof(char16_t));
                std::memcpy(text, data, n);
                console->AddString(text);
            }
            break;
        default:
            // The player data's general handler takes what has no step of its own here.
            if (CPlayerData* player = CPlayerData::s_pPlayerData) player->OnMsgFormServer(pack, len);
            break;
    }
    return -1;
}
