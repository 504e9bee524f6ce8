#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "base/packs/ConnectPack.h"
#include "netclient/NetCaptionTexts.h"
#include "netclient/NetLog.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/IConsole.h"
#include "system/core/ModuleMng.h"
#include "system/scene/ClientScene.h"
#include "system/scene/SceneMng.h"
#include "ui/core/MainMenuData.h"
#include "ui/core/ModuleBase.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/crt.h"

namespace
{
bool NetCommandLogOn()
{
    return g_CfgMirvane.m_Net.n_Log != 0;
}

const char16_t* NetText(uint32_t id)
{
    return Quillet_GetStringW(id);
}

// The text resources' text of `id`, or `chinese` when they hold none (or an empty one).
const char16_t* NetCaption(uint32_t id, const char16_t* chinese)
{
    const char16_t* text = NetText(id);
    return text && text[0] ? text : chinese;
}

// One value for a text's conversion: a text for "%s", a number for "%d" and "%u".
struct SNetTextArg
{
    const char16_t* text = nullptr;
    int64_t number = 0;
    SNetTextArg(const char16_t* t) : text(t) {}  // NOLINT(google-explicit-constructor)
    SNetTextArg(int64_t n) : number(n) {}        // NOLINT(google-explicit-constructor)
};

// Fills the conversions of an interface text in order. The texts come from a resource file,
// so a conversion is filled only by a value of its kind; any other "%" sequence, or one past
// the values, stays as written.
std::u16string NetFillText(const char16_t* format, std::initializer_list<SNetTextArg> args)
{
    std::u16string out;
    const SNetTextArg* next = args.begin();
    for (const char16_t* c = format ? format : u""; *c; ++c)
    {
        if (*c != u'%')
        {
            out += *c;
            continue;
        }
        const char16_t kind = c[1];
        if (kind == u'%')
        {
            out += u'%';
            ++c;
            continue;
        }
        const bool number = kind == u'd' || kind == u'u';
        if (next != args.end() && ((kind == u's' && next->text) || (number && !next->text)))
        {
            if (kind == u's')
            {
                out += next->text;
            }
            else
            {
                char16_t digits[24];
                if (kind == u'd')
                    _snwprintf(digits, 24, u"%d", static_cast<int32_t>(next->number));
                else
                    _snwprintf(digits, 24, u"%u", static_cast<uint32_t>(next->number));
                out += digits;
            }
            ++next;
            ++c;
            continue;
        }
        out += *c;
    }
    return out;
}

// A ball of level 0 with the manager's defaults.
void NetBall(const char16_t* text)
{
    if (CUIMessageBallMng::s_pMsgBallDlg) CUIMessageBallMng::s_pMsgBallDlg->AddMsgBall(text, 0, 0, nullptr, 0);
}

// The forced-off box's event: Cancel and closing end the program as OK does.
class CForcedOffEvent : public MessageEventExit
{
public:
    CForcedOffEvent() : MessageEventExit(PROGRAM_EXIT_FORCED_OFF) {}
    void OnMessageBoxClose(CUICtrlMessageBox* box) override { OnMessageBoxOK(box); }
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override { OnMessageBoxOK(box); }
};

// A plain box: no parent, no caption, handlers that do nothing.
void NetBox(const std::u16string& text, int style = 1, CMessageBase* onOK = nullptr)
{
    static ctrlMessageBoxEvent plain;
    NetMessageBox(&plain, text.c_str(), style, onOK);
}

void NetCmdToModule(ENUM_MODULE_STATE state, int code, DWORD a, DWORD b, DWORD c)
{
    if (CModuleBase* module = GetUIModule(state)) module->OnCmdMsg(code, a, b, c);
}

void NetDataToModule(ENUM_MODULE_STATE state, int code, DWORD a, DWORD b, DWORD c, const void* data, int length)
{
    if (CModuleBase* module = GetUIModule(state)) module->OnDataMsg(code, a, b, c, data, length);
}

// The OK of the real-name notice.
class CNetWebpageCall : public CMessageBase
{
public:
    explicit CNetWebpageCall(CNewNetClient* client) : m_pClient(client) {}
    void Run() override { m_pClient->DoConncetWebpage(); }

private:
    CNewNetClient* m_pClient;
};

const char16_t* NetLogoutReason(WORD code)
{
    switch (code)
    {
        case 106:
            return NetText(35613);
        case 108:
            return NetText(35614);
        case 109:
            return NetText(35615);
        case 110:
            return NetText(35616);
        case 111:
            return NetText(35617);
        case 112:
            return NetText(35618);
        case 113:
            return NetText(35619);
        case 115:
            return NetText(26507);
        case 116:
            return NetText(35620);
        case 117:
            return NetText(26508);
        case 118:
            return NetText(35621);
        case 119:
            return NetText(35622);
        default:
            return NetText(35511);
    }
}

// The failed-query ball of replies 711 and 712.
const char16_t* NetQueryFailure(WORD code, uint32_t otherwise)
{
    switch (code)
    {
        case 113:
            return NetText(26506);
        case 115:
            return NetText(26507);
        case 117:
            return NetText(26508);
        default:
            return NetText(otherwise);
    }
}

constexpr WORD kRealNameCode = 5555;
constexpr WORD kPlayTimeCode = 11;
constexpr WORD kSelectDataMsg = 12;
constexpr WORD kLeaveGameMsg = 13765;
// The creation module's answers to a scenario query: found, not found.
constexpr int kScenarioFoundCode = -92;
constexpr int kScenarioMissingCode = 10;
}  // namespace

int CNewNetClient::CommandSend(void* data, int len, unsigned short* params)
{
    if (NetCommandLogOn() && params) NetLogSentCommand(params, data, len);
    const WORD* p = params;
    if (p && p[0] == NMC_ENTERGAME) m_bEnterGameAsked = 1;
    const int queued =
        m_Connection.PushToSend(data, len, NET_PACKET_COMMAND, p ? p[0] : 0, p ? p[1] : 0, p ? p[2] : 0, p ? p[3] : 0);
    if (queued && p && p[0] == NMC_DELETECHARACTER) m_nDeleteAsked = p[1];
    if (queued && p && p[0] == NMC_CREATECHARACTER) m_bCreateAsked = 1;
    if (queued && p) SetSysAsked(p[0], 1);
    return queued;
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
    m_nDeleteAsked = slot;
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
            // Once logged in, a login reply changes nothing: it would take the status back and
            // the program back to character select.
            if (m_nStatus >= NET_STATUS_LOGGED_IN) break;
            if (p1 == 1)
            {
                m_nStatus = NET_STATUS_LOGGED_IN;
                if (CModuleBase* login = GetUIModule(MODULE_LOGIN))
                {
                    std::memcpy(&m_LoginInfo, data,
                                static_cast<size_t>(std::min<int>(dataLength, sizeof(m_LoginInfo))));
                    login->OnCmdMsg(-96, 0, 0, 0);
                }
            }
            else if (p2 == kRealNameCode)
            {
                NetBox(NetCaption(kNetCaptionRealName,
                                  u"系统检测到您的账号处于防沉迷保护状态，如果您已满18岁，请进行实名认证，\n "
                                  u"有任何问题请联系“官方客服”。"),
                       0, new CNetWebpageCall(this));
            }
            else
            {
                NetCmdToModule(MODULE_LOGIN, -95, p2, 0, 0);
            }
            break;
        case NMC_LOGOUT_RETURN:
            if (p1 == 1)
            {
                char16_t text[1024];
                // The reason's words only: its code stays in the command log.
                _snwprintf(text, std::size(text), u"%s\r\n%s", NetLogoutReason(p2), NetText(35623));
                text[std::size(text) - 1] = 0;
                NetBox(text);
            }
            break;
        case NMC_LISTCHARACTER_RETURN:
            if (p1 == 0)
            {
                NetCmdToModule(MODULE_SHELL, -99, p2, 0, 0);
            }
            else if (p2 < CMainMenuData::kCharacterSlots && dataLength >= SBaseCharacterInfo::kSize)
            {
                if (CMainMenuData* menu = CMainMenuData::GetMenuData())
                {
                    menu->m_Characters[p2].bUsed = 1;
                    std::memcpy(menu->m_Characters[p2].Record, data, SBaseCharacterInfo::kSize);
                }
                NetCmdToModule(MODULE_SHELL, -100, p2, p3, 0);
            }
            break;
        case NMC_CREATECHARACTER_RETURN:
            // An answer to no create command changes nothing.
            if (!m_bCreateAsked) break;
            m_bCreateAsked = 0;
            NetCmdToModule(MODULE_CREATE_CHARACTER, p1 != 0 ? -94 : -93, p2, 0, 0);
            break;
        case NMC_DELETECHARACTER_RETURN:
            // An answer to no delete command, or a success for another place than the one
            // asked, changes nothing.
            if (m_nDeleteAsked < 0 || (p1 != 0 && p2 != m_nDeleteAsked)) break;
            m_nDeleteAsked = -1;
            NetCmdToModule(MODULE_SHELL, p1 != 0 ? -98 : -97, p2, 0, 0);
            break;
        case NMC_ENTERGAME_RETURN:
        {
            // An answer to no enter-game command changes nothing.
            if (!m_bEnterGameAsked) break;
            const WORD words[4] = {NET_MSG_ENTER_GAME, p1, p2, p3};
            char* pack = CreateHPack(nullptr, 0, 0, words, 1);
            if (pack)
            {
                m_ClientCharacter.EnterCriticalSection_Recv();
                m_ClientCharacter.AppendRecvPack(pack);
                m_ClientCharacter.LeaveCriticalSection_Recv();
            }
            NetDataToModule(MODULE_SHELL, NET_MSG_ENTER_GAME, p1, p2, p3, data, dataLength);
            break;
        }
        case NMC_LEAVEGAME_RETURN:
            // An answer to no leave request changes nothing.
            if (!m_bLeaveAsked) break;
            m_bLeaveAsked = 0;
            s_EventLeaveGame.m_bLeaveRequested = 1;
            if (p1 == 1 && !s_EventLeaveGame.m_bBlock)
                s_EventLeaveGame.OnOK();
            else if (p1 != 1)
                NetMessageBox(nullptr, NetText(26498), 1);
            NetDataToModule(MODULE_SHELL, kLeaveGameMsg, p1, p2, p3, data, dataLength);
            break;
        case NMC_CLIENT_BROADCAST:
            if (CPlayerData* player = CPlayerData::s_pPlayerData)
                player->OnMsgFormServer(NMC_CLIENT_BROADCAST, p1, p2, p3, data, dataLength, nullptr);
            break;
        case NMC_QUERY_SCENARIO_RETURN:
        {
            const CModuleMng* modules = CModuleMng::GetModuleMng();
            const int state = modules ? modules->GetModuleState() : MODULE_NONE;
            if (p1 != 0 && state == MODULE_CREATE_CHARACTER)
                NetCmdToModule(MODULE_CREATE_CHARACTER, kScenarioFoundCode, p1, p2, p3);
            else if (p1 == 0 && state == MODULE_CREATE_CHARACTER)
                NetCmdToModule(MODULE_CREATE_CHARACTER, kScenarioMissingCode, p1, p2, p3);
            else if (p1 != 0 && state == MODULE_GAME)
            {
                CSceneMng* scenes = CSceneMng::GetSceneMng();
                CScene* scene = scenes && scenes->IsBuilt() ? scenes->FindSceneByID(p2) : nullptr;
                if (auto* client = dynamic_cast<CClientScene*>(scene); client && client->IsBuilt())
                    client->SetSvrPlayerCount(p3);
            }
            break;
        }
        case NMC_CREDIT_WARNING:
            NetBall(NetFillText(NetText(26511), {int64_t{p1}}).c_str());
            break;
        case NMC_SELECT_DATA:
            NetDataToModule(MODULE_SHELL, kSelectDataMsg, p1, p2, p3, data, dataLength);
            break;
        case NMC_FORCED_OFF:
        {
            // Every later reply is dropped, so the box says the game will close and does close
            // it: on top of every window, whatever answers it; without a box, at once.
            s_EventLeaveGame.m_bBlock = 1;
            std::u16string text;
            if (p2 == kPlayTimeCode)
            {
                text = NetCaption(kNetCaptionPlayTimeOff,
                                  u"防沉迷系统显示您累计在线时间已满三小时,请您下线休息,做适当运动.\n "
                                  u"为了您的健康，服务器暂时拒绝您的登录。");
                text += u"\r\n";
                text += NetText(35707);
            }
            else
            {
                const uint32_t reason = p2 >= 1 && p2 <= 8 ? 35691u + p2 : p2 == 9 ? 35703u : 35704u;
                text = NetFillText(NetText(35705), {NetText(reason), int64_t{p2}});
                text += u"\r\n";
                text += NetText(p2 == 6 || p2 == 7 || p2 == 9 ? 35706 : 35623);
                text += u"\r\n";
                text += NetText(35707);
            }
            static CForcedOffEvent forcedOff;
            if (!NetMessageBoxOnTop(&forcedOff, text.c_str(), 1)) forcedOff.OnMessageBoxOK(nullptr);
            break;
        }
        case NMC_INFO_SHORTOFCREDITS:
            if (p1 == 1) NetBall(NetText(26500));
            break;
        case NMC_FORCE_LOGOUT:
            NetBall(u"NMC_FORCE_LOGOUT");
            break;
        case NMC_SYS_KICKUSER_RETURN:
            // A ball only for the command asked; the console keeps any reply.
            if (TakeSysAnswer(NMC_SYS_KICKUSER) && p1 == 1) NetBall(NetFillText(NetText(35549), {int64_t{p2}}).c_str());
            break;
        case NMC_SYS_KICKCHARACTER_RETURN:
            if (TakeSysAnswer(NMC_SYS_KICKCHARACTER) && p1 == 1 && dataLength >= 4)
                NetBall(NetFillText(NetText(35550), {int64_t{NetReadU32(data, dataLength, 0)}}).c_str());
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
            if (TakeSysAnswer(NMC_SYS_QUERY) && p1 != 1) NetBall(NetText(26501));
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
            if (!TakeSysAnswer(NMC_SYS_QUERY_USER) && p1 != 1) break;
            if (p1 == 1)
                ComPrintf(u"ID为%d的用户在%u号场景", static_cast<int>(p2), unsigned{p3});
            else
                NetBall(NetQueryFailure(p2, 26505));
            break;
        case NMC_SYS_QUERY_CHARACTER_RETURN:
            if (!TakeSysAnswer(NMC_SYS_QUERY_CHARACTER) && p1 != 1) break;
            if (p1 == 1)
                ComPrintf(u"ID为%d的角色在%u号场景", static_cast<int>(p2), unsigned{p3});
            else
                NetBall(NetQueryFailure(p2, 26509));
            break;
        case NMC_SYS_QUERY_GAMESERVER_RETURN:
            if (TakeSysAnswer(NMC_SYS_QUERY_GAMESERVER) && p1 != 1) NetBall(NetText(26510));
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
