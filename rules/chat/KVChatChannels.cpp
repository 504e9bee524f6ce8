// The chat channels: who may speak, how often, at what cost, and who receives the line.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/TeamRecords.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/CorpsMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/items/KVFunc_ItemDelete.h"
#include "rules/items/StoreBoxMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"

namespace
{
constexpr const char* kChannelSource = "KVChatCtrl";
constexpr DWORD kChannelErrorCode = 0xE0010020u;
constexpr DWORD kChannelWarnCode = 0x60010000u;
constexpr WORD kHostObjectsAround = 1090;
constexpr WORD kHostAgentSwitch = 1092;
constexpr WORD kOtherServerCorpsChat = 4907;
constexpr int kChatTypePlayer = 103;
constexpr int kChatMaxNetID = 5000;
constexpr int kNoStepInterval = 600;
constexpr int kGMBroadcastUnits = 234;
constexpr int kAttrLevel = 3;
constexpr int kAttrPrivateValue = 30;
constexpr int kAttrCountry = 135;
constexpr int kAttrCorps = 136;
constexpr int kAttrCorpsMember = 176;
constexpr int kAttrCorpsTime = 190;
constexpr int kAttrRegionTime = 191;
constexpr int kAttrPrivateTime = 193;
constexpr int kAttrShoutTime = 194;
constexpr int kAttrTeamTime = 195;
constexpr int kAttrSceneTime = 196;
constexpr int kAttrItemTime[3] = {206, 207, 208};
constexpr int kChatPayPanels[] = {1, 16, 17, 18, 32, 2};

// The interval of a prestige level by its four steps, or -1 below the first step.
int ChatStepInterval(int prestige, const int32_t* levels, const int32_t* cooldowns)
{
    if (prestige < levels[0]) return -1;
    for (int i = 3; i >= 0; --i)
        if (prestige >= levels[i]) return cooldowns[i];
    return kNoStepInterval;
}

bool ChatStartsWith(const char16_t* text, const char16_t* prefix)
{
    for (int i = 0; prefix[i]; ++i)
        if (text[i] != prefix[i]) return false;
    return true;
}

bool ChatEquals(const char16_t* text, const char16_t* other)
{
    return ChatStartsWith(text, other) && text[chat_text::Units(other)] == 0;
}

// Each player of this server (the player list resolved by object ID).
template <class F>
void ForEachServerPlayer(F&& visit)
{
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
        if (player) visit(player);
    }
}

// The values of an online record a send needs, copied before the next host question.
struct SChatTarget
{
    DWORD dwGlobal = 0xFFFFFFFFu;
    int nConnected = 0;
    int nZone = -1;
    int nServer = -1;
    std::u16string strName;
};

SChatTarget ChatTargetOf(const SOnlineUserInfo& user)
{
    SChatTarget target;
    target.dwGlobal = static_cast<DWORD>(user.nGlobleID);
    target.nConnected = chat_user::Connected(user);
    target.nZone = chat_user::Zone(user);
    target.nServer = chat_user::GameServer(user);
    target.strName = user.strName.c_str() ? user.strName.c_str() : u"";
    return target;
}
}  // namespace

void CKVChatCtrl::ChatCurrentRegion(CKVPlayer* speaker)
{
    if (!speaker) return;
    const char16_t* text = m_pIncoming->wszChatText;
    if (speaker->GetRights() >= 4)
    {
        static constexpr char16_t kCallHireling[] = u"0call hireling ";
        const int callUnits = chat_text::Units(kCallHireling);
        if (ChatStartsWith(text, kCallHireling) && chat_text::Units(text) > callUnits)
        {
            const long npc =
                std::strtol(std::string(text + callUnits, text + chat_text::Units(text)).c_str(), nullptr, 10);
            speaker->CallHireling(static_cast<DWORD>(npc), nullptr, 1, -1.0f, -1.0f);
        }
        else if (ChatEquals(text, u"0create corps"))
        {
            if (CCorpsMng* corps = GetCorpsMng())
                corps->BeginCreateCorps(static_cast<DWORD>(speaker->IDGlobal()), u"哈哈");
        }
        else if (chat_text::Units(text) >= 5 && ChatStartsWith(text + 1, u"[GM]"))
        {
            char16_t line[kGMBroadcastUnits + 1] = {};
            chat_text::Copy(line, kGMBroadcastUnits + 1, text + 5);
            SBroadcastMessage message;
            message.byType = 3;
            message.wDisplay = 1;
            ChatSystemMsg(&message, line, 1, 0);
            return;
        }
    }
    if (!BeginReply(speaker, CHAT_CHANNEL_CURRENT)) return;
    if (!PassInterval(speaker, kAttrRegionTime, gFormulaParaSet.CHAT_CURRENTREGION_TIME)) return;
    StandardFill(speaker);
    if (!MakeBuffer()) return;

    int count = OBJECT_BUFFER;
    std::fill(std::begin(m_pObjects), std::end(m_pObjects), nullptr);
    int words[5] = {speaker->GetActorCRID(), 0, 0, 0, 0};
    SetHostParamAddress(words + 1, m_pObjects);
    SetHostParamAddress(words + 3, &count);
    SendHostMessage(kHostObjectsAround, words, 5);
    count = std::clamp(count, 0, static_cast<int>(OBJECT_BUFFER));
    for (int i = 0; i < count; ++i)
    {
        auto* object = static_cast<CKVObject*>(m_pObjects[i]);
        if (object && object->GetType() == kChatTypePlayer) SendChatMsg(static_cast<CKVPlayer*>(object));
    }
}

void CKVChatCtrl::ChatTeam(CKVPlayer* speaker)
{
    if (!speaker) return;
    if (!BeginReply(speaker, CHAT_CHANNEL_TEAM)) return;
    if (!PassInterval(speaker, kAttrTeamTime, gFormulaParaSet.CHAT_TEAM_TIME)) return;
    StandardFill(speaker);
    if (!MakeBuffer()) return;
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(speaker) : nullptr;
    if (!team) return;
    std::vector<DWORD> members;
    const CTeam::MemberList& list = team->GetMemberList();
    for (POSITION pos = list.GetHeadPosition(); pos;) members.push_back(list.GetNext(pos).dwGlobleID);
    for (DWORD member : members) SendChatMsgEx(member, 1, -1, -1);
}

void CKVChatCtrl::ChatShout(CKVPlayer* speaker, int limited)
{
    if (!speaker) return;
    if (!BeginReply(speaker, limited ? CHAT_CHANNEL_SHOUT : CHAT_CHANNEL_SERVER_SHOUT)) return;
    if (speaker->GetRights() < 3 && limited)
    {
        const int interval = ChatStepInterval(speaker->GetPrestigeLevel(), gFormulaParaSet.WorldCallPraisePrestigeLevel,
                                              gFormulaParaSet.WorldCallCoolDown);
        if (interval < 0) return;
        if (!PassInterval(speaker, kAttrShoutTime, interval)) return;
    }
    StandardFill(speaker);
    m_pOutgoing->wValue5 = m_pIncoming->wValue5;
    if (!MakeBuffer()) return;
    SendToEveryConnected();
}

void CKVChatCtrl::SendToEveryConnected()
{
    const int last = std::min(CKVOperatorMng::KVGetMaxCharacterID(), kChatMaxNetID);
    for (int netID = 0; netID <= last; ++netID)
        if (CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(netID)) SendChatMsg(player);
}

void CKVChatCtrl::ChatCountry(CKVPlayer* speaker)
{
    if (!speaker) return;
    if (!BeginReply(speaker, CHAT_CHANNEL_COUNTRY)) return;
    if (speaker->GetRights() < 3)
    {
        const int interval = ChatStepInterval(speaker->GetPrestigeLevel(), gFormulaParaSet.WorldCallPraisePrestigeLevel,
                                              gFormulaParaSet.WorldCallCoolDown);
        if (interval < 0) return;
        if (!PassInterval(speaker, kAttrShoutTime, interval)) return;
    }
    const int country = speaker->GetInt(kAttrCountry);
    m_pIncoming->wValue4 = static_cast<WORD>(country);
    StandardFill(speaker);
    m_pOutgoing->wValue4 = static_cast<WORD>(country);
    if (!MakeBuffer()) return;
    std::vector<SChatTarget> targets;
    for (const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoBegin(); user;
         user = CKVOperatorMng::KVGetOnlineUserInfoNext())
        if (chat_user::Connected(*user) && chat_user::Country(*user) == country) targets.push_back(ChatTargetOf(*user));
    for (const SChatTarget& t : targets) SendChatMsgEx(t.dwGlobal, t.nConnected, t.nZone, t.nServer);
}

void CKVChatCtrl::ChatPrivate(CKVPlayer* speaker)
{
    if (!speaker) return;
    if (!BeginReply(speaker, CHAT_CHANNEL_PRIVATE)) return;
    SChatCtoSInfo& in = *m_pIncoming;
    const SOnlineUserInfo* user = nullptr;
    if (in.dwParam != 0xFFFFFFFFu)
        user = CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(in.dwParam), 0);
    else if (in.wszChatName[0] == 0)
    {
        OutputError(kChannelErrorCode, kChannelSource, __LINE__, "聊天系统：私聊！聊天对象的全局ID，和名字都空！");
        return;
    }
    if (!user)
    {
        if (in.wszChatName[0] == 0) return;
        if (ChatEquals(in.wszChatName, u"[GS]"))
        {
            ServerCommand(speaker);
            return;
        }
        user = CKVOperatorMng::KVGetOnlineUserInfoByName(in.wszChatName, 0);
        if (!user) return;
    }
    const SChatTarget target = ChatTargetOf(*user);
    if (!PassInterval(speaker, kAttrPrivateTime, gFormulaParaSet.CHAT_PRIVATE_TIME)) return;
    StandardFill(speaker);
    SChatStoCInfo& out = *m_pOutgoing;
    out.wName2Len = static_cast<WORD>((std::min<size_t>(target.strName.size(), CHAT_NAME_UNITS - 1) + 1) * 2);
    out.dwChannel5Param = static_cast<DWORD>(speaker->GetInt(kAttrPrivateValue));
    out.dwName2ID = target.dwGlobal;
    chat_text::Copy(out.wszName2, CHAT_NAME_UNITS, target.strName.c_str());
    if (!MakeBuffer()) return;
    if (speaker->GetChannelState(CHAT_CHANNEL_TEAM)) SendChatMsg(speaker);
    if (target.dwGlobal != static_cast<DWORD>(speaker->IDGlobal()))
        SendChatMsgEx(target.dwGlobal, target.nConnected, target.nZone, target.nServer);
}

void CKVChatCtrl::ServerCommand(CKVPlayer* speaker)
{
    const char16_t* text = m_pIncoming->wszChatText;
    if (text[0] == 0) return;
    std::u16string line;
    for (int i = 1; text[i]; ++i)
    {
        if (i > static_cast<int>(CHAT_TEXT_UNITS) - 1) return;
        line.push_back(text[i]);
    }
    int agent = 0;
    size_t start = 0;
    while (start <= line.size())
    {
        const size_t slash = line.find(u'/', start);
        const std::u16string part =
            line.substr(start, slash == std::u16string::npos ? std::u16string::npos : slash - start);
        static constexpr char kAgent[] = "AGENT";
        bool isAgent = part.size() >= 5;
        for (int i = 0; isAgent && i < 5; ++i)
            isAgent = part[i] < 128 && std::toupper(static_cast<int>(part[i])) == kAgent[i];
        if (isAgent)
        {
            agent = part.size() > 5 && part[5] == u'0' ? 0 : 1;
            break;
        }
        if (slash == std::u16string::npos) break;
        start = slash + 1;
    }
    int words[2] = {agent, speaker->ID()};
    SendHostMessage(kHostAgentSwitch, words, 2, speaker->IDNet());
}

void CKVChatCtrl::ChatScene(CKVPlayer* speaker)
{
    if (!speaker) return;
    if (speaker->GetRights() >= 3)
    {
        m_pOutgoing->Clear();
        m_pOutgoing->wChannel = CHAT_CHANNEL_SCENE;
    }
    else
    {
        if (!IsNewPlayerBirthScene(speaker->GetSceneID()) &&
            speaker->GetInt(kAttrLevel) < gFormulaParaSet.SceneChatMinLevel)
            return;
        const int interval = ChatStepInterval(speaker->GetPrestigeLevel(), gFormulaParaSet.SceneCallPraisePrestigeLevel,
                                              gFormulaParaSet.SceneCallCoolDown);
        if (interval < 0) return;
        if (!BeginReply(speaker, CHAT_CHANNEL_SCENE)) return;
        if (!PassInterval(speaker, kAttrSceneTime, interval)) return;
    }
    StandardFill(speaker);
    if (!MakeBuffer()) return;
    const int scene = speaker->GetSceneID();
    ForEachServerPlayer(
        [&](CKVPlayer* player)
        {
            if (player->GetChannelState(CHAT_CHANNEL_SCENE) && player->GetSceneID() == scene) SendChatMsg(player);
        });
}

void CKVChatCtrl::ChatCorps(CKVPlayer* speaker)
{
    if (!speaker)
    {
        OutputWarning(kChannelWarnCode, kChannelSource, __LINE__, "ChatCorps() 玩家为空！");
        return;
    }
    if (!BeginReply(speaker, CHAT_CHANNEL_CORPS)) return;
    if (!PassInterval(speaker, kAttrCorpsTime, gFormulaParaSet.CHAT_CORPS_TIME)) return;
    StandardFill(speaker);
    if (!MakeBuffer()) return;
    const int corps = speaker->GetInt(kAttrCorps);
    if (corps == -1 || corps == 0 || speaker->GetInt(kAttrCorpsMember) == -1) return;
    SendToCorps(corps);
    SendCorpsChatToOtherServers(speaker, static_cast<DWORD>(corps));
}

void CKVChatCtrl::SendToCorps(int corps)
{
    ForEachServerPlayer(
        [&](CKVPlayer* player)
        {
            if (player->GetInt(kAttrCorps) == corps && player->GetInt(kAttrCorpsMember) != -1) SendChatMsg(player);
        });
}

void CKVChatCtrl::SendFactionChatMsg(SChatStoCInfoToOtherServer* record)
{
    if (!record || record->dwExtra == 0xFFFFFFFFu) return;
    *m_pOutgoing = *record;
    if (!MakeBuffer()) return;
    SendToCorps(static_cast<int>(record->dwExtra));
}

void CKVChatCtrl::ChatFromItem(CKVPlayer* speaker, CHAT_CHANNEL_ID channel)
{
    // The version is tested before a queued store-box shout is taken, so none is lost.
    if (gFormulaParaSet.g_CustomVersion < 9 || !speaker) return;
    int boxPaid = 0;
    if (CStoreBoxMng* boxes = CStoreBoxMng::GetStoreBoxMng())
        boxPaid = boxes->PlayerShout(speaker, static_cast<int>(channel));
    if (!BeginReply(speaker, channel)) return;
    int excelID = 0;
    int seconds = 0;
    int timeAttr = 0;
    switch (channel)
    {
        case CHAT_CHANNEL_SERVER_SHOUT:
            excelID = gFormulaParaSet.CHAT_ITEM_GATE_ID;
            seconds = gFormulaParaSet.CHAT_ITEM_GATE_SHOUT_TIME;
            timeAttr = kAttrItemTime[0];
            break;
        case CHAT_CHANNEL_ZONE_SHOUT:
            excelID = gFormulaParaSet.CHAT_ITEM_ZONE_ID;
            seconds = gFormulaParaSet.CHAT_ITEM_ZONE_SHOUT_TIME;
            timeAttr = kAttrItemTime[1];
            break;
        case CHAT_CHANNEL_ZONE_ANNOUNCE:
            excelID = gFormulaParaSet.CHAT_ITEM_ENOUNCE_ID;
            seconds = gFormulaParaSet.CHAT_ITEM_ANNOUCE_TIME;
            timeAttr = kAttrItemTime[2];
            break;
        default:
            return;
    }
    if (excelID == 0) return;
    const CKVItem* payItem =
        speaker->FindFirstItem(kChatPayPanels, static_cast<int>(std::size(kChatPayPanels)), excelID, excelID);
    if (!payItem && !boxPaid) return;
    if (boxPaid)
    {
        speaker->SetInt(timeAttr, static_cast<int>(GetTickCount()));
    }
    else
    {
        // The interval is tested before the item is used up, so a dropped request costs nothing.
        if (!PassInterval(speaker, timeAttr, seconds)) return;
        if (channel != CHAT_CHANNEL_ZONE_ANNOUNCE) DeleteItemFromPerson(excelID, 1, speaker, 1);
    }
    if (channel == CHAT_CHANNEL_SERVER_SHOUT)
    {
        ChatShout(speaker, 0);
        return;
    }
    StandardFill(speaker);
    m_pOutgoing->wValue5 = m_pIncoming->wValue5;
    if (!MakeBuffer()) return;
    if (channel == CHAT_CHANNEL_ZONE_SHOUT)
    {
        std::vector<SChatTarget> targets;
        for (const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoBegin(); user;
             user = CKVOperatorMng::KVGetOnlineUserInfoNext())
            targets.push_back(ChatTargetOf(*user));
        for (const SChatTarget& t : targets) SendChatMsgEx(t.dwGlobal, t.nConnected, t.nZone, t.nServer);
        return;
    }
    QueueAnnoce(speaker);
}

void CKVChatCtrl::ChatRoom(CKVPlayer* speaker)
{
    if (!speaker) return;
    if (!BeginReply(speaker, CHAT_CHANNEL_CHAT_ROOM)) return;
    StandardFill(speaker);
    const int roomID = m_pIncoming->nValue2;
    if (roomID == -1) return;
    if (!MakeBuffer()) return;
    const SChatRoomInfo* room = FindChatRoom(roomID);
    if (!room || !room->IsMember(static_cast<DWORD>(speaker->IDGlobal()))) return;
    std::vector<SChatTarget> targets;
    for (DWORD member : room->MemberIDs())
        if (const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(member), 0))
            targets.push_back(ChatTargetOf(*user));
    for (const SChatTarget& t : targets) SendChatMsgEx(t.dwGlobal, t.nConnected, t.nZone, t.nServer);
}

void CKVChatCtrl::ChatMsgFromOtherZone(const SChatStoCInfo& record)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(record.dwSenderID1));
    if (!player) return;
    *m_pOutgoing = record;
    if (MakeBuffer()) SendChatMsg(player);
}
