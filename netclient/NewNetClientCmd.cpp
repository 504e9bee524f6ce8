#include <algorithm>
#include <cstring>

#include "base/packs/ConnectPack.h"
#include "netclient/NetLog.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "system/config/SystemConfig.h"
#include "system/core/IConsole.h"

namespace
{
bool NetCommandLogOn()
{
    return g_CfgMirvane.m_Net.n_Log != 0;
}
}  // namespace

int CNewNetClient::CommandSend(void* data, int len, unsigned short* params)
{
    if (NetCommandLogOn() && params) NetLogSentCommand(params, data, len);
    const WORD* p = params;
    return m_Connection.PushToSend(data, len, NET_PACKET_COMMAND, p ? p[0] : 0, p ? p[1] : 0, p ? p[2] : 0,
                                   p ? p[3] : 0);
}

int CNewNetClient::CommandSendWidthAuth(void* data, int len, int auth, unsigned short* params)
{
    if (NetCommandLogOn() && params) NetLogSentCommand(params, data, len);
    const WORD* p = params;
    return m_Connection.PushToSendWithAuth(data, len, NET_PACKET_COMMAND, static_cast<DWORD>(auth), p ? p[0] : 0,
                                           p ? p[1] : 0, p ? p[2] : 0, p ? p[3] : 0);
}

int CNewNetClient::SendMessageA(unsigned short kind, void* data, int len, unsigned short* params)
{
    if (!data || len <= 0 || !m_Connection.IsConnected()) return 0;
    const WORD* p = params;
    if (!m_Connection.PushToSend(data, len, kind, p ? p[0] : 0, p ? p[1] : 0, p ? p[2] : 0, p ? p[3] : 0)) return 0;
    m_Connection.SendNow();
    return 1;
}

int CNewNetClient::CreateCharacter(int slot, SBaseCharacterInfo* info)
{
    if (slot < 0 || slot >= NET_CHARACTER_SLOTS || !info) return 0;
    m_Characters[slot] = *info;
    unsigned short params[4] = {NMC_CREATECHARACTER, static_cast<WORD>(slot), SBaseCharacterInfo::kSize, 0};
    if (!CommandSend(&m_Characters[slot], SBaseCharacterInfo::kSize, params)) return 0;
    m_Connection.SendNow();
    return 1;
}

int CNewNetClient::DeleteCharacter(int slot)
{
    if (slot < 0 || slot >= NET_CHARACTER_SLOTS) return 0;
    ResetBaseCharacterInfo(m_Characters[slot]);
    unsigned short params[4] = {NMC_DELETECHARACTER, static_cast<WORD>(slot), 0, 0};
    if (NetCommandLogOn()) NetLogSentCommand(params, nullptr, 0);
    if (!m_Connection.PushToSend(nullptr, 0, NET_PACKET_COMMAND, params[0], params[1], 0, 0)) return 0;
    m_Connection.SendNow();
    return 1;
}

SBaseCharacterInfo* CNewNetClient::GetBaseCharacterInfo(int slot)
{
    return slot >= 0 && slot < NET_CHARACTER_SLOTS ? &m_Characters[slot] : nullptr;
}

int CNewNetClient::SetBaseCharacterInfo(int slot, SBaseCharacterInfo* info)
{
    if (slot < 0 || slot >= NET_CHARACTER_SLOTS || !info) return 0;
    m_Characters[slot] = *info;
    return 1;
}

int CNewNetClient::IsCharacterExist(int slot)
{
    return slot >= 0 && slot < NET_CHARACTER_SLOTS && m_Characters[slot].szName[0] != 0 ? 1 : 0;
}

int CNewNetClient::GetNumberCharacterCreated()
{
    return static_cast<int>(std::count_if(std::begin(m_Characters), std::end(m_Characters),
                                          [](const SBaseCharacterInfo& c) { return c.szName[0] != 0; }));
}

int CNewNetClient::AddClientSelfCmdMsg(unsigned short, MPACK_HEADER* packet, int length)
{
    if (!packet || length <= 0) return -1;
    const int total = std::min<int>(length, packet->wLength);
    if (total < MPACK_HEADER_SIZE) return -1;
    MPACK_HEADER* copy = CreateMPack(packet->dwSequence, MPackData(packet), total - MPACK_HEADER_SIZE,
                                     NET_PACKET_COMMAND, 0, packet->wPara);
    if (!copy) return -1;
    PushClientSelf(copy);
    return 1;
}

int CNewNetClient::ExplainClientSelfCmdMsg(MPACK_HEADER* packet)
{
    if (!packet) return 0;
    return ExplainCmdMsg(packet->wPara[0], packet, packet->wLength);
}

int CNewNetClient::ExplainCmdMsg(unsigned short id, MPACK_HEADER* packet, int length)
{
    if (!packet || length < 1) return 0;
    if (s_EventLeaveGame.m_bBlock) return 1;
    // A command shorter than its header, or longer than its buffer, is not read.
    length = std::min<int>(length, packet->wLength);
    if (length < MPACK_HEADER_SIZE) return 0;
    if (NetCommandLogOn()) NetLogReceivedReply(id, packet, length);
    const WORD p1 = packet->wPara[1];
    const WORD p2 = packet->wPara[2];
    const WORD p3 = packet->wPara[3];
    const BYTE* data = MPackData(packet);
    const int dataLength = length - MPACK_HEADER_SIZE;
    switch (id)
    {
        case NMC_LOGIN_RETURN:
            if (p1 == 1)
            {
                m_nStatus = NET_STATUS_LOGGED_IN;
                std::memcpy(&m_LoginInfo, data, static_cast<size_t>(std::min<int>(dataLength, sizeof(m_LoginInfo))));
            }
            break;
        case NMC_LISTCHARACTER_RETURN:
            if (p1 != 0 && p2 < NET_CHARACTER_SLOTS && dataLength >= SBaseCharacterInfo::kSize)
                std::memcpy(&m_Characters[p2], data, SBaseCharacterInfo::kSize);
            break;
        case NMC_ENTERGAME_RETURN:
        {
            const WORD words[4] = {NET_MSG_ENTER_GAME, p1, p2, p3};
            char* pack = CreateHPack(nullptr, 0, 0, words, 1);
            if (pack)
            {
                m_ClientCharacter.EnterCriticalSection_Recv();
                m_ClientCharacter.AppendRecvPack(pack);
                m_ClientCharacter.LeaveCriticalSection_Recv();
            }
            break;
        }
        case NMC_LEAVEGAME_RETURN:
            s_EventLeaveGame.m_bLeaveRequested = 1;
            if (p1 == 1 && !s_EventLeaveGame.m_bBlock) s_EventLeaveGame.OnOK();
            break;
        case NMC_FORCED_OFF:
            s_EventLeaveGame.m_bBlock = 1;
            break;
        case NMC_APPLYUSER_RETURN:
            ComPrintf(u"收到了不应该收到的消息NMC_APPLYUSER_RETURN");
            break;
        case NMC_SYS_ENACTIVE_ADMINISTRATOR_RETURN:
            if (p1 == 1)
                ComPrintf(u"Your rights is active!");
            else
                ComPrintf(u"Failed to enactive your rights! ErrorCode=%d", static_cast<int>(p2));
            break;
        case NMC_SYS_QUERY_RETURN:
            if (p1 == 1 && dataLength >= 24)
            {
                ComPrintf(u"Gate information：");
                ComPrintf(u"Number of ClientConnected----------%u", NetReadU32(data, dataLength, 0));
                ComPrintf(u"Number of ClientLogin--------------%u", NetReadU32(data, dataLength, 4));
                ComPrintf(u"Number of CharacterNumber----------%u", NetReadU32(data, dataLength, 8));
                ComPrintf(u"Number of GameServerConnected------%u", unsigned{NetReadU16(data, dataLength, 12)});
                ComPrintf(u"GameServer information：");
                ComPrintf(u"Number of CharacterNumber----------%u", NetReadU32(data, dataLength, 14));
                ComPrintf(u"Number of ScenarioNumber-----------%u", unsigned{NetReadU16(data, dataLength, 18)});
                ComPrintf(u"HeartBeat--------------------------%u", NetReadU32(data, dataLength, 20));
            }
            break;
        case NMC_SYS_QUERY_USER_RETURN:
            if (p1 == 1) ComPrintf(u"ID为%d的用户在%u号场景", static_cast<int>(p2), unsigned{p3});
            break;
        case NMC_SYS_QUERY_CHARACTER_RETURN:
            if (p1 == 1) ComPrintf(u"ID为%d的角色在%u号场景", static_cast<int>(p2), unsigned{p3});
            break;
        case NMC_SYS_QUERY_GAMESERVER_RETURN:
            if (p1 == 1 && dataLength >= 16)
            {
                ComPrintf(u"当前GS信息：");
                ComPrintf(u"GameServer's connectionID------%d", static_cast<int>(NetReadU32(data, dataLength, 0)));
                ComPrintf(u"GameServer's scenario number---%d", static_cast<int>(NetReadU32(data, dataLength, 4)));
                ComPrintf(u"GameServer's character number--%d", static_cast<int>(NetReadU32(data, dataLength, 8)));
                ComPrintf(u"GameServer's IP：--------------%u", NetReadU32(data, dataLength, 12));
            }
            break;
        default:
            break;
    }
    return -1;
}
