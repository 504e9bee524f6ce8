#include "rules/functions/KVFunc_Message.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "brelix/KVWideStr.h"
#include "quillet/Convert.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr WORD kRollTextID = 0;
constexpr WORD kRollText = 17;
constexpr WORD kRollTaskItem = 7;
constexpr uint32_t kMaxRollChars = 1024;
constexpr uint32_t kMaxCrossServerChars = 199;
constexpr int kMaxCrossServerRecord = 450;
constexpr int kBroadcastTextSize = 240;

void MessagePutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutChars(std::vector<uint8_t>& out, const char16_t* text, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        out.push_back(static_cast<uint8_t>(text[i]));
        out.push_back(static_cast<uint8_t>(text[i] >> 8));
    }
}

void SendRoll(const CKVPlayer* player, WORD subKind, int ball, int func, const std::vector<uint8_t>& body)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), KV_PACK_ROLL_MSG, subKind,
                                       static_cast<WORD>(ball), static_cast<WORD>(func), body.data(),
                                       static_cast<WORD>(body.size()));
}

// Every valid player of the server's player list standing in the scene.
template <class F>
void ForPlayersInScene(int sceneID, F send)
{
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
        if (player && player->GetSceneID() == sceneID) send(player);
    }
}
}  // namespace

void ShowRollMsg(const CKVPlayer* player, DWORD textID, ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD param)
{
    if (!player) return;
    std::vector<uint8_t> body;
    MessagePutU32(body, textID);
    MessagePutU32(body, param);
    SendRoll(player, kRollTextID, ball, func, body);
}

void ShowRollMsg(const CKVPlayer* player, const char16_t* text, ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD)
{
    if (!player || !text || !text[0]) return;
    const uint32_t length = KV_wcsnlen(text, kMaxRollChars);
    const uint32_t count = length + 1 > kMaxRollChars ? kMaxRollChars : length + 1;
    std::vector<char16_t> chars(text, text + count);
    chars.back() = u'\0';
    std::vector<uint8_t> body;
    MessagePutU32(body, count);
    PutChars(body, chars.data(), count);
    SendRoll(player, kRollText, ball, func, body);
}

void SendRollMsgToAllPlayer(int sceneID, DWORD textID, ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD param)
{
    if (sceneID == -1) return;
    ForPlayersInScene(sceneID, [&](CKVPlayer* player) { ShowRollMsg(player, textID, func, ball, param); });
}

void SendRollMsgToAllPlayer(int sceneID, const char16_t* text, ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball)
{
    if (!CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(sceneID)))
    {
        SendRollMsgToAllPlayer(ROLLMSG_SENDTO_SCENE, sceneID, text, func, ball);
        return;
    }
    ForPlayersInScene(sceneID, [&](CKVPlayer* player) { ShowRollMsg(player, text, func, ball, 0); });
}

void SendRollMsgToAllPlayer(ENUM_ROLLMSG_SENDTO sendTo, int target, const char16_t* text, ENUM_MSG_FUNC func,
                            ENUM_MSG_BALL_TYPE ball)
{
    if (!text) return;
    const uint32_t length = KV_wcsnlen(text, kMaxCrossServerChars + 1);
    if (length < 1 || length > kMaxCrossServerChars) return;
    if (sendTo != ROLLMSG_SENDTO_NATION && sendTo != ROLLMSG_SENDTO_SCENE) return;
    std::vector<uint8_t> record;
    MessagePutU32(record, static_cast<uint32_t>(sendTo));
    MessagePutU32(record, static_cast<uint32_t>(func));
    MessagePutU32(record, static_cast<uint32_t>(ball));
    MessagePutU32(record, static_cast<uint32_t>(target));
    MessagePutU32(record, length);
    PutChars(record, text, length);
    record.push_back(0);
    record.push_back(0);
    const int size = static_cast<int>(record.size());
    if (size < 1 || size > kMaxCrossServerRecord) return;
    if (sendTo == ROLLMSG_SENDTO_NATION)
        CKVOperatorMng::SendMsgToOtherServer(KV_CMD_ROLL_MSG_TO_OTHER_SERVER, MSG_TO_OTHER_SERVER_ALL, 0xFFFFFFFFu,
                                             0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, record.data(), size);
    else
        CKVOperatorMng::SendMsgToOtherServer(KV_CMD_ROLL_MSG_TO_OTHER_SERVER, MSG_TO_OTHER_SERVER_ONE,
                                             static_cast<DWORD>(target), 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                             record.data(), size);
}

void ShowTaskItemNumberRollMsg(CKVPlayer* player, DWORD a, int b, int c, DWORD d)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return;
    std::vector<uint8_t> body;
    MessagePutU32(body, a);
    MessagePutU32(body, static_cast<uint32_t>(c));
    MessagePutU32(body, static_cast<uint32_t>(b));
    MessagePutU32(body, d);
    SendRoll(player, kRollTaskItem, 1, 0, body);
}

void SendSystemMsg(const char16_t* text, int type, int kind, int sceneID, int log, DWORD param)
{
    if (!text || type < 3 || type > 5 || kind < 0 || kind > 2) return;
    const uint32_t length = KV_wcsnlen(text, kMaxCrossServerChars + 1);
    if (length < 1 || length > kMaxCrossServerChars) return;
    SBroadcastMessage record;
    record.byType = static_cast<uint8_t>(type);
    record.wSceneID = static_cast<uint16_t>(sceneID);
    record.wDisplay = static_cast<uint16_t>(kind);
    char16_t buffer[kBroadcastTextSize] = {};
    std::memcpy(buffer, text, length * sizeof(char16_t));
    if (CKVChatCtrl* chat = CKVChatCtrl::m_pKVChatCtrl) chat->ChatSystemMsg(&record, buffer, 1, param);
    if (log)
        OutputError(0xE0010000u, "KVFunc", __LINE__, "系统公告log:<%s>",
                    quillet::Utf16ToGbk(std::u16string_view(buffer, length)).c_str());
}

void AddPublicMessage(const CKVRoom*, const char16_t* text, int a, int b)
{
    if (!text) return;
    const uint32_t bytes = 2u * KV_wcslen(text) + 2u;
    if (bytes > 0xFFFFu) return;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        const CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
        if (!player) continue;
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), KV_PACK_PUBLIC_MSG, 0, static_cast<WORD>(b),
                                           static_cast<WORD>(a), text, static_cast<WORD>(bytes));
    }
}
