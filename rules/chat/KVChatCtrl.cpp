// The chat control's frame: construction, the request entry, the word filter, accessory
// packs, serialization into the send buffer, the sends and the interval check.
#include "rules/chat/KVChatCtrl.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "base/log/ErrorReport.h"
#include "base/records/TeamRecords.h"
#include "base/time/TimeMonitor.h"
#include "brelix/BXArchive.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/WordFilter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

CKVChatCtrl* CKVChatCtrl::m_pKVChatCtrl = nullptr;

namespace
{
constexpr const char* kChatSource = "KVChatCtrl";
constexpr DWORD kChatErrorCode = 0xE0010000u;
constexpr DWORD kChatFilterCode = 0xE001000Eu;
constexpr DWORD kChatBufferCode = 0xE0010021u;
constexpr WORD kMsgChatRecord = 13311;
constexpr WORD kMsgChannelMask = 13342;
constexpr int kChatPlayerMaskAttr = 189;
constexpr uint32_t kChatBufferStep = 4096;
constexpr uint32_t kChatArchiveBuffer = 4096;
constexpr uint32_t kChatLoadFileSize = 4096;
}  // namespace

namespace chat_user
{
// The online record's country, connected flag, zone and game server.
int Country(const SOnlineUserInfo& user)
{
    return user.byValue26;
}
int Connected(const SOnlineUserInfo& user)
{
    return user.byValue37;
}
int Zone(const SOnlineUserInfo& user)
{
    return user.nValue12;
}
int GameServer(const SOnlineUserInfo& user)
{
    return user.nGameServerID;
}
}  // namespace chat_user

CKVChatCtrl::CKVChatCtrl()
    : m_pIncoming(std::make_unique<SChatCtoSInfo>()),
      m_pOutgoing(std::make_unique<SChatStoCInfo>()),
      m_pItemScratch(std::make_unique<SSTOCUpdateItemWholeInfo>()),
      m_pLeaveMsgBuffer(std::make_unique<uint8_t[]>(LEAVE_MSG_BUFFER))
{
    if (!m_pKVChatCtrl) m_pKVChatCtrl = this;
    m_dwLastAnnocePoll = GetTickCount();
    m_SendBuffer.Create(kChatBufferStep, kChatBufferStep);
}

CKVChatCtrl::~CKVChatCtrl()
{
    if (m_pKVChatCtrl == this) m_pKVChatCtrl = nullptr;
    m_SendBuffer.Destory();
    m_BroadcastBuffer.Destory();
    FinishLastChatLog();
    ClearChatRooms();
}

void CKVChatCtrl::Logic()
{
    ChatRoomLogic();
    AnnoceLogic();
}

int CKVChatCtrl::OnChatRequest(CKVPlayer* player, const void* body, int length)
{
    if (!player || !body || length <= 0) return 0;
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(body, static_cast<uint32_t>(length)))) return 0;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, kChatLoadFileSize);
        if (!m_pIncoming->Serialize(ar)) return 0;
    }
    catch (...)
    {
        m_pIncoming->Clear();
        return 0;
    }
    const int64_t now = plat::Time();
    if (now - player->GetAnExcuseDate() < player->GetAnExcuseTime())
    {
        ShowRollMsg(player, u"您处在禁言状态，不能发言!", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
        return 1;
    }
    player->SetAnExcuseTime(0);
    player->SetAnExcuseDate(0);
    if (gFormulaParaSet.EnableChatLog) DealChatLog(player);
    const WORD channel = m_pIncoming->wChannel;
    RecordTimeMonitor_Number(channel);
    switch (channel)
    {
        case CHAT_CHANNEL_CURRENT:
            ChatCurrentRegion(player);
            break;
        case CHAT_CHANNEL_TEAM:
            ChatTeam(player);
            break;
        case CHAT_CHANNEL_SHOUT:
            ChatShout(player, 1);
            break;
        case CHAT_CHANNEL_COUNTRY:
            ChatCountry(player);
            break;
        case CHAT_CHANNEL_PRIVATE:
            ChatPrivate(player);
            break;
        case CHAT_CHANNEL_LEAVE_MSG:
            ChatLeaveMsg(player);
            break;
        case CHAT_CHANNEL_SCENE:
            ChatScene(player);
            break;
        case CHAT_CHANNEL_CORPS:
            ChatCorps(player);
            break;
        case CHAT_CHANNEL_SERVER_SHOUT:
        case CHAT_CHANNEL_ZONE_SHOUT:
        case CHAT_CHANNEL_ZONE_ANNOUNCE:
            ChatFromItem(player, static_cast<CHAT_CHANNEL_ID>(channel));
            break;
        case CHAT_CHANNEL_CHAT_ROOM:
            ChatRoom(player);
            break;
        default:
            break;
    }
    return 1;
}

void CKVChatCtrl::GetChatAllChannelState(CKVPlayer* player)
{
    if (!player) return;
    const uint32_t mask = static_cast<uint32_t>(player->GetInt(kChatPlayerMaskAttr));
    uint8_t body[4];
    std::memcpy(body, &mask, sizeof(body));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgChannelMask, 0, 1, 0xFFFF, body,
                                       sizeof(body));
}

void CKVChatCtrl::SetChatChannelState(CKVPlayer* player, DWORD channel, int on)
{
    if (!player) return;
    switch (channel)
    {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 12:
        case 13:
            player->SetChannelState(channel, on);
            break;
        default:
            break;
    }
}

int CKVChatCtrl::LeachHardcore()
{
    if (!gpWordFilter)
    {
        OutputError(kChatFilterCode, kChatSource, __LINE__, "聊天系统：敏感词汇过滤错误，gpWordFilter指针为空！");
        return 0;
    }
    SChatCtoSInfo& in = *m_pIncoming;
    auto filter = [this](char16_t* field, WORD& length, int units)
    {
        if (length == 0) return 1;
        std::fill(std::begin(m_wszFilterOut), std::end(m_wszFilterOut), u'\0');
        int bytes = length;
        const int answer = gpWordFilter->CheckText(field, &bytes, m_wszFilterOut);
        if (answer == 2) return 0;
        if (answer == 1)
        {
            m_wszFilterOut[FILTER_UNITS - 1] = 0;
            int n = 0;
            while (n < units - 1 && m_wszFilterOut[n]) ++n;
            std::copy(m_wszFilterOut, m_wszFilterOut + n, field);
            std::fill(field + n, field + units, u'\0');
        }
        return 1;
    };
    if (!filter(in.wszChatName, in.wNameLen, CHAT_NAME_UNITS)) return 0;
    if (!filter(in.wszChatText, in.wTextLen, CHAT_TEXT_UNITS)) return 0;
    return 1;
}

int CKVChatCtrl::ExplainAccessoryPack(CKVPlayer* speaker)
{
    if (!speaker) return 0;
    const SChatCtoSInfo& in = *m_pIncoming;
    SChatStoCInfo& out = *m_pOutgoing;
    out.wPackNum = 0;
    if (in.wPackNum == 0 || in.wPackNum > CHAT_MAX_PACK_NUM) return 1;
    out.wPackNum = in.wPackNum;
    for (int i = 0; i < in.wPackNum; ++i)
    {
        const SChatAccessoryPack& from = in.Packs[i];
        SChatAccessoryPack& to = out.Packs[i];
        to.Clear();
        if (from.dwType == CHAT_PACK_ITEM && from.wLen == 4)
        {
            DWORD itemID = 0;
            std::memcpy(&itemID, from.byData, sizeof(itemID));
            CKVItem* item = speaker->GetItemOnMe(itemID, -1);
            if (!item) continue;
            if (item->FillSTOCWholeData(*m_pItemScratch) != 1)
            {
                OutputError(kChatErrorCode, kChatSource, __LINE__,
                            "聊天：道具填充有误[1]！道具ID<%d>，角色GlboleID<%d>，UserID<%d>", item->GetInt(3),
                            speaker->IDGlobal(), static_cast<int>(speaker->IDUser()));
                continue;
            }
            const int saved = m_pItemScratch->SaveToBuffer(to.byData, CHAT_PACK_DATA_SIZE);
            if (saved < 0)
            {
                OutputError(kChatErrorCode, kChatSource, __LINE__,
                            "聊天：道具填充有误[2]！道具ID<%d>，角色GlboleID<%d>，UserID<%d>", item->GetInt(3),
                            speaker->IDGlobal(), static_cast<int>(speaker->IDUser()));
                continue;
            }
            to.wLen = static_cast<WORD>(saved);
            to.dwType = CHAT_PACK_ITEM_INFO;
        }
        else if (from.dwType == CHAT_PACK_LINK && from.wLen <= CHAT_PACK_DATA_SIZE)
        {
            std::memcpy(to.byData, from.byData, from.wLen);
            to.wLen = from.wLen;
            to.dwType = CHAT_PACK_LINK_INFO;
        }
    }
    return 1;
}

int CKVChatCtrl::MakeBuffer()
{
    if (!m_SendBuffer.IsCreated() && FAILED(m_SendBuffer.Create(kChatBufferStep, kChatBufferStep))) return 0;
    m_SendBuffer.SetLength(0);
    m_SendBuffer.Seek(0, 0);
    int ok = 0;
    try
    {
        CBXArchive ar(&m_SendBuffer, CBXArchive::store, kChatArchiveBuffer);
        ok = m_pOutgoing->Serialize(ar);
        if (ok) ar.Close();
    }
    catch (...)
    {
        ok = 0;
    }
    if (!ok)
    {
        m_SendBuffer.SetLength(0);
        OutputError(kChatBufferCode, kChatSource, __LINE__, "聊天系统：发送数据缓冲区序列化失败！发送数据不合法！");
        return 0;
    }
    const int length = SendLength();
    if (length > MAX_SEND_LEN)
    {
        OutputError(kChatBufferCode, kChatSource, __LINE__, "聊天系统：发送数据缓冲区超长！数据缓冲区长度<%d>", length);
        return 0;
    }
    return 1;
}

int CKVChatCtrl::SendChatMsg(CKVPlayer* player)
{
    const int length = SendLength();
    if (!player || !m_SendBuffer.IsCreated() || length < 1 || length > MAX_SEND_LEN) return 0;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgChatRecord, 0xFFFF, 0xFFFF, 0xFFFF,
                                       SendBuffer(), static_cast<WORD>(length));
    return 1;
}

int CKVChatCtrl::SendChatMsgEx(DWORD globalID, int, int zone, int gameServer)
{
    if (!m_SendBuffer.IsCreated()) return 0;
    return SendToUser(globalID, SendBuffer(), SendLength(), zone, gameServer, 0);
}

int CKVChatCtrl::SendAnnouceMsgEx(DWORD globalID, int, const BYTE* data, int length, int zone, int gameServer)
{
    return SendToUser(globalID, data, length, zone, gameServer, 1);
}

int CKVChatCtrl::SendToUser(DWORD globalID, const BYTE* data, int length, int zone, int gameServer, BYTE flag)
{
    if (globalID == 0xFFFFFFFFu || !data || length < 1 || length > MAX_SEND_LEN) return 0;
    const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(globalID), flag);
    if (!user) return 0;
    if (chat_user::Connected(*user))
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, user->nNetID, kMsgChatRecord, 0xFFFF, 0xFFFF, 0xFFFF, data,
                                           static_cast<WORD>(length));
        return 1;
    }
    if (!gpKVCmdCentral) return 0;
    return gpKVCmdCentral->SendChatToOnePlayerFromWorldServerEx(data, length, zone, gameServer, globalID);
}

int CKVChatCtrl::BeginReply(CKVPlayer* speaker, DWORD channel)
{
    m_pOutgoing->Clear();
    m_pOutgoing->wChannel = static_cast<WORD>(channel);
    if (LeachHardcore()) return 1;
    m_pOutgoing->wResult = 1;
    if (MakeBuffer()) SendChatMsg(speaker);
    return 0;
}

void CKVChatCtrl::StandardFill(CKVPlayer* speaker)
{
    const SChatCtoSInfo& in = *m_pIncoming;
    SChatStoCInfo& out = *m_pOutgoing;
    ExplainAccessoryPack(speaker);
    out.dwValue1 = in.dwValue1;
    out.byValue3 = static_cast<uint8_t>(speaker->GetPrestigeLevel());
    out.wResult = 0;
    out.wTextLen = in.wTextLen;
    const char16_t* name = speaker->GetName();
    size_t nameUnits = 0;
    while (name && name[nameUnits]) ++nameUnits;
    out.wNameLen = static_cast<WORD>((nameUnits + 1) * 2);
    out.wName2Len = in.wNameLen;
    out.dwChannel5Param = 0xFFFFFFFFu;
    out.dwSenderID1 = static_cast<DWORD>(speaker->GetActorCRID());
    out.dwSenderID2 = static_cast<DWORD>(speaker->IDGlobal());
    chat_text::Copy(out.wszName, CHAT_NAME_UNITS, name);
    out.dwName2ID = in.dwParam;
    chat_text::Copy(out.wszName2, CHAT_NAME_UNITS, in.wszChatName);
    chat_text::Copy(out.wszText, CHAT_TEXT_UNITS, in.wszChatText);
    out.dwChannel11Param = 0xFFFFFFFFu;
    chat_text::Copy(out.wszGateName, CHAT_NAME_UNITS, in.wszGateName);
    out.wGateNameLen = in.wGateNameLen;
}

int CKVChatCtrl::PassInterval(CKVPlayer* speaker, int attribute, int seconds)
{
    const DWORD now = GetTickCount();
    const DWORD last = static_cast<DWORD>(speaker->GetInt(attribute));
    const uint64_t span = static_cast<uint64_t>(seconds < 0 ? 0 : seconds) * 1000u;
    if (now >= last && now - last <= span) return 0;
    speaker->SetInt(attribute, static_cast<int>(now));
    return 1;
}

namespace chat_text
{
void Copy(char16_t* to, int units, const char16_t* from)
{
    int n = 0;
    while (from && n < units - 1 && from[n])
    {
        to[n] = from[n];
        ++n;
    }
    std::fill(to + n, to + units, u'\0');
}

int Units(const char16_t* text)
{
    int n = 0;
    while (text && text[n]) ++n;
    return n;
}
}  // namespace chat_text
