// Friend lists, friend requests and answers, and the state of other players.

#include <cmath>
#include <cstring>
#include <vector>

#include "base/records/TeamRecords.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/EvenMsgSender.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/KVItem.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr WORD kFriendNone = 0xFFFF;
constexpr DWORD kFriendNoID = 0xFFFFFFFFu;
constexpr WORD kFriendListMsg = 13347;
constexpr WORD kFriendAnswerMsg = 13349;
constexpr WORD kFriendAskMsg = 13356;
constexpr WORD kOtherStateMsg = 13313;
constexpr int kFriendBatch = 8;
constexpr int kFriendNameRequests = 10;
constexpr WORD kFriendNameQuery = 1046;

void FriendSendRecord(int netID, WORD id, WORD p1, WORD p2, WORD p3, const SSToCFriendInfo& record)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, id, p1, p2, p3, &record,
                                       static_cast<WORD>(sizeof(record)));
}

// The record of a player here.
SSToCFriendInfo FriendRecordOf(const CKVPlayer* player)
{
    SSToCFriendInfo record;
    record.nCRID = player->GetActorCRID();
    record.nGlobleID = player->IDGlobal();
    record.nRelationValue = static_cast<int32_t>(player->IDUser());
    record.byOnline = 1;
    record.byRelation = 0;
    record.byValue14 = static_cast<uint8_t>(player->GetInt(137));
    record.SetName(player->GetName());
    return record;
}

// The record of a character from his host record (online) or only his global ID.
SSToCFriendInfo FriendRecordOf(DWORD globalID, const SOnlineUserInfo* online)
{
    if (const CKVPlayer* here = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(globalID)))
        return FriendRecordOf(here);
    SSToCFriendInfo record;
    record.nGlobleID = static_cast<int32_t>(globalID);
    record.byRelation = 0;
    if (online)
    {
        record.byOnline = 1;
        record.byValue14 = online->byAttr137;
        record.SetName(online->strName.c_str());
    }
    return record;
}

// The bytes of a value appended to an answer.
template <class T>
void OtherStateAppend(std::vector<uint8_t>& out, T value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

void OtherStateAppendItem(std::vector<uint8_t>& out, CKVPerson* person, int slot)
{
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(person, 3, slot, 0);
    OtherStateAppend<int32_t>(out, item ? item->GetInt(3) : 0);
    OtherStateAppend<int32_t>(out, item ? item->GetInt(66) : 0);
}

// Request 4251: a friend request or a list entry.
int FriendRequest(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t target = 0;
    if (!req.U32(0, target)) return 1;
    const SOnlineUserInfo* online = CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(target), 0);
    const SSToCFriendInfo a = FriendRecordOf(target, online);
    const SSToCFriendInfo b = FriendRecordOf(player);
    const int netID = player->IDNet();
    if (online && online->byValue26 == 0)
    {
        FriendSendRecord(netID, kFriendAnswerMsg, 0, 6, req.wP3, a);
        return 1;
    }
    if (req.wP1 == 0)
    {
        if (req.wP3 != 0) return 1;
        if (!online)
        {
            FriendSendRecord(netID, kFriendAnswerMsg, 0, 3, req.wP3, a);
            return 1;
        }
        FriendSendRecord(online->nNetID, kFriendAskMsg, 0, kFriendNone, 0, b);
        mng.OpenFriendRequest(static_cast<DWORD>(player->IDGlobal()), target);
        return 1;
    }
    const int kind = req.wP3;
    if (kind < FRIEND_LIST_ENEMY || kind > FRIEND_LIST_BLACK)
    {
        if (!online)
            FriendSendRecord(netID, kFriendAnswerMsg, 0, 3, req.wP3, a);
        else
            FriendSendRecord(online->nNetID, kFriendAskMsg, kFriendNone, kFriendNone, req.wP3, b);
        return 1;
    }
    if (!online)
    {
        FriendSendRecord(netID, kFriendAnswerMsg, 0, 3, req.wP3, a);
        return 1;
    }
    CKVFriendGroup& group = player->GetFriendGroup();
    const CKVPlayer* here = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(target));
    SKVFriendInfo info(0, target, here ? here->IDUser() : 0u, 0, 0, 0.0f);
    std::memcpy(info.byName, a.szName, sizeof(info.byName));
    if (kind == FRIEND_LIST_ENEMY)
        group.AddFriend(info, FRIEND_LIST_ENEMY, 0, 1);
    else if (kind == FRIEND_LIST_GENERAL)
    {
        if (!group.IsHaveFriend(target, FRIEND_LIST_FRIEND)) group.AddFriend(info, FRIEND_LIST_GENERAL, 0, 1);
    }
    else
        group.AddFriend(info, FRIEND_LIST_BLACK, 1, 1);
    FriendSendRecord(netID, kFriendAnswerMsg, 1, kFriendNone, req.wP3, a);
    return 1;
}

// Request 4256: the answer of the asked player (the sender) to an asker.
int FriendAnswer(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t askerID = 0;
    if (req.wP3 != 0 || !req.U32(0, askerID)) return 1;
    const SOnlineUserInfo* online = CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(askerID), 1);
    const SSToCFriendInfo b = FriendRecordOf(player);
    if (!online)
    {
        FriendSendRecord(player->IDNet(), kFriendAnswerMsg, 0, 3, 0, FriendRecordOf(askerID, nullptr));
        return 1;
    }
    CKVPlayer* asker = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(askerID));
    // An asker here must have asked this player, and the request must still be open.
    if (asker && !mng.CloseFriendRequest(askerID, static_cast<DWORD>(player->IDGlobal()))) return 1;
    if (req.wP1 != 1)
    {
        FriendSendRecord(asker ? asker->IDNet() : online->nNetID, kFriendAnswerMsg, 0, 5, 0, b);
        return 1;
    }
    if (asker)
    {
        CKVFriendGroup& group = asker->GetFriendGroup();
        if (group.IsFullFriend(FRIEND_LIST_FRIEND)) return 1;
        SKVFriendInfo info(0, static_cast<DWORD>(player->IDGlobal()), player->IDUser(), 0, 0, 0.0f);
        std::memcpy(info.byName, b.szName, sizeof(info.byName));
        group.AddFriend(info, FRIEND_LIST_FRIEND, 1, 0);
        FriendSendRecord(asker->IDNet(), kFriendAnswerMsg, 1, kFriendNone, 0, b);
        return 1;
    }
    uint8_t data[4 + sizeof(SSToCFriendInfo)];
    std::memcpy(data, &askerID, 4);
    std::memcpy(data + 4, &b, sizeof(b));
    CKVOperatorMng::SendMsgToOtherServer(4101, MSG_TO_OTHER_SERVER_ONE, static_cast<DWORD>(online->nGameServerID),
                                         kFriendNoID, kFriendNoID, kFriendNoID, data, static_cast<int>(sizeof(data)));
    return 1;
}

// Request 4396: a friend leaves a list.
int FriendRemove(CKVPlayer* player, const SClientRequest& req)
{
    uint32_t globalID = 0;
    if (!req.U32(0, globalID)) return 1;
    CKVFriendGroup& group = player->GetFriendGroup();
    if (req.wP3 == 0)
    {
        group.MoveFriend(globalID, FRIEND_LIST_FRIEND, FRIEND_LIST_GENERAL);
        ChangePlayerPrestige(player, -static_cast<double>(gFormulaParaSet.DelFriendReducePrestige), 0);
    }
    else
        group.DelFriend(globalID, static_cast<FRIEND_LIST_TYPE>(req.wP3), 1);
    return 1;
}
}  // namespace

void CKVOperatorMng::OpenFriendRequest(DWORD asker, DWORD asked)
{
    OpenTeamRequest(asker, FRIEND_REQUEST, asked, 0);
}

bool CKVOperatorMng::CloseFriendRequest(DWORD asker, DWORD asked)
{
    return CloseTeamRequest(asker, FRIEND_REQUEST, asked, 0);
}

int CKVOperatorMng::SendUpdateFriendListMsg(int netID, int onlyList1)
{
    if (static_cast<DWORD>(netID) == kFriendNoID) return 0;
    CKVPlayer* player = GetPlayerByIDNet(netID);
    if (!player) return 0;
    CKVFriendGroup& group = player->GetFriendGroup();
    if (onlyList1)
    {
        SendUpdateFriendList_OneList(player, group.GetList(FRIEND_LIST_ENEMY), FRIEND_LIST_ENEMY);
        return 1;
    }
    for (FRIEND_LIST_TYPE type : {FRIEND_LIST_FRIEND, FRIEND_LIST_ENEMY, FRIEND_LIST_GENERAL, FRIEND_LIST_BLACK})
        SendUpdateFriendList_OneList(player, group.GetList(type), type);
    return 1;
}

void CKVOperatorMng::SendUpdateFriendList_OneList(CKVPlayer* player, KVFriendList* list, FRIEND_LIST_TYPE type)
{
    if (!player || !list || type < FRIEND_LIST_FRIEND || type > FRIEND_LIST_BLACK || list->empty()) return;
    std::vector<SSToCFriendInfo> batch;
    WORD part = 1;
    int nameRequests = 0;
    const auto flush = [&]()
    {
        if (batch.empty()) return;
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kFriendListMsg,
                                           static_cast<WORD>(batch.size()), part, static_cast<WORD>(type), batch.data(),
                                           static_cast<WORD>(batch.size() * sizeof(SSToCFriendInfo)));
        batch.clear();
        part = 2;
    };
    for (const SKVFriendInfo& entry : *list)
    {
        SSToCFriendInfo record;
        record.nGlobleID = static_cast<int32_t>(entry.dwGlobleID);
        record.nRelationValue = static_cast<int32_t>(entry.dwUserID);
        record.byRelation = entry.byKind;
        record.byOnline = 0;
        if (CKVPlayer* friendHere = GetPlayerByGlobalID(static_cast<int>(entry.dwGlobleID)))
        {
            record.byOnline = 1;
            record.nCRID = friendHere->GetActorCRID();
            record.SetName(friendHere->GetName());
        }
        else if (const SOnlineUserInfo* online = KVGetOnlineUserInfoByGlobleID(static_cast<int>(entry.dwGlobleID), 0))
        {
            record.byOnline = 1;
            record.SetName(online->strName.c_str());
        }
        else
        {
            char16_t stored[SKVFriendInfo::NAME_LEN + 1] = {};
            std::memcpy(stored, entry.byName, sizeof(entry.byName));
            if (stored[0] != 0)
                record.SetName(stored);
            else if (nameRequests < kFriendNameRequests && g_pEvenMsgSender)
            {
                ++nameRequests;
                int params[5] = {static_cast<int>(0x80000001u), static_cast<int>(entry.dwGlobleID),
                                 player->GetActorCRID(), static_cast<int>(player->GetSceneID()), 63};
                g_pEvenMsgSender->AddMessage(MSG_SCOPE_HOST, kFriendNameQuery, params, 5, nullptr, player->IDNet());
            }
        }
        batch.push_back(record);
        if (static_cast<int>(batch.size()) == kFriendBatch) flush();
    }
    flush();
}

int CKVOperatorMng::DoGet_OtherPlayer_State(DWORD targetID, WORD byGlobalID, WORD p3, DWORD mask, int p1, int netID,
                                            int forward, DWORD mask2)
{
    CKVPerson* target = nullptr;
    if (byGlobalID)
    {
        target = GetPlayerByGlobalID(static_cast<int>(targetID));
        if (!target)
        {
            const SOnlineUserInfo* online =
                forward ? KVGetOnlineUserInfoByGlobleID(static_cast<int>(targetID), 1) : nullptr;
            if (online)
            {
                const int32_t data[6] = {static_cast<int32_t>(targetID), byGlobalID, p3,
                                         static_cast<int32_t>(mask),     p1,         netID};
                SendMsgToOtherServer(4901, MSG_TO_OTHER_SERVER_ONE, static_cast<DWORD>(online->nSceneID), kFriendNoID,
                                     kFriendNoID, kFriendNoID, data, static_cast<int>(sizeof(data)));
            }
            return 0;
        }
    }
    else
    {
        target = GetPersonByCRID(static_cast<int>(targetID));
        if (!target) return 0;
    }
    CKVPlayer* player = target->GetType() == 103 ? static_cast<CKVPlayer*>(target) : nullptr;
    std::vector<uint8_t> out;
    OtherStateAppend<uint32_t>(out, mask);
    OtherStateAppend<uint32_t>(out, targetID);
    OtherStateAppend<uint32_t>(out, mask2);
    const auto on = [mask](int bit) { return (mask >> bit & 1u) != 0; };
    if (on(0))
    {
        const std::u16string name = target->GetName();
        OtherStateAppend<uint32_t>(out, static_cast<uint32_t>(name.size() * 2));
        const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
        out.insert(out.end(), bytes, bytes + name.size() * 2);
    }
    if (on(1)) OtherStateAppend<int32_t>(out, target->GetInt(137));
    if (on(3)) OtherStateAppend<int32_t>(out, player ? player->GetPrestigeValue() : 0);
    const int slots[] = {0, 1, 2, 3, 5, 4, 8, 6, 7, 9, 10};
    for (int i = 0; i < 11; ++i)
        if (on(7 + i)) OtherStateAppendItem(out, target, slots[i]);
    if (on(18))
    {
        OtherStateAppend<uint32_t>(out, static_cast<uint32_t>(GetPersonSceneID(target)));
    }
    if (on(19))
    {
        float x = 0.0f;
        float y = 0.0f;
        GetPersonPos(target->GetActorCRID(), x, y);
        OtherStateAppend<float>(out, x);
        OtherStateAppend<float>(out, y);
    }
    if (on(20))
        for (int attr : {4, 5, 70}) OtherStateAppend<float>(out, target->GetFloat(attr));
    if (on(21))
        for (int attr : {6, 7, 71}) OtherStateAppend<float>(out, target->GetFloat(attr));
    if (on(22)) OtherStateAppend<int32_t>(out, target->GetInt(30));
    if (on(23)) OtherStateAppend<int32_t>(out, target->GetInt(161));
    if (on(24)) OtherStateAppend<int32_t>(out, target->GetInt(3));
    if (on(25)) OtherStateAppend<uint32_t>(out, player ? static_cast<uint32_t>(player->IDGlobal()) : kFriendNoID);
    if (on(26)) OtherStateAppend<uint32_t>(out, player ? player->IDUser() : kFriendNoID);
    if (on(27)) OtherStateAppend<int32_t>(out, target->GetInt(163));
    if (on(28)) OtherStateAppend<int32_t>(out, target->GetInt(135));
    if (on(29) && player)
    {
        OtherStateAppend<uint32_t>(out, player->GetMonickerType());
        char16_t title[8] = {};
        const char16_t* monicker = player->GetMonicker();
        for (int i = 0; monicker && i < 8 && monicker[i]; ++i) title[i] = monicker[i];
        const auto* bytes = reinterpret_cast<const uint8_t*>(title);
        out.insert(out.end(), bytes, bytes + sizeof(title));
    }
    if (on(30)) OtherStateAppend<int32_t>(out, target->GetInt(211));
    if (on(31)) OtherStateAppendItem(out, target, 13);
    if (player)
    {
        if (mask2 & 1u) OtherStateAppend<float>(out, player->GetFloat(212));
        if (mask2 & 2u) OtherStateAppend<float>(out, player->GetFloat(213));
        if (mask2 & 4u) OtherStateAppend<float>(out, player->GetFloat(214));
    }
    if (mask2 & 8u) OtherStateAppendItem(out, target, 16);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, kOtherStateMsg, static_cast<WORD>(p1), byGlobalID, p3,
                                       out.data(), static_cast<WORD>(out.size()));
    return 1;
}

int client_request::Friend(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    switch (req.wID)
    {
        case 4251:
            return FriendRequest(mng, player, req);
        case 4256:
            return FriendAnswer(mng, player, req);
        case 4396:
            return FriendRemove(player, req);
        case 4398:
            mng.SendUpdateFriendListMsg(player->IDNet(), 0);
            return 1;
        default:
        {
            uint32_t words[3] = {};
            if (!req.U32(0, words[0]) || !req.U32(4, words[1]) || !req.U32(8, words[2])) return 1;
            mng.DoGet_OtherPlayer_State(words[1], req.wP2, req.wP3, words[0], req.wP1, player->IDNet(), 1, words[2]);
            return 1;
        }
    }
}
