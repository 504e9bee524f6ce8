// Leave messages, system broadcasts and logic chat: the chat that does not follow the
// channels' common shape.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "quillet/TextRes.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/KVSaveSystem.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kLeaveSource = "KVChatCtrl";
constexpr DWORD kLeaveLengthCode = 0xE0010020u;
constexpr DWORD kLeaveSaveCode = 0xE0010016u;
constexpr DWORD kLeaveBufferCode = 0xE0010021u;
constexpr DWORD kLeaveWarnCode = 0x60010000u;
constexpr DWORD kBroadcastKindCode = 0x50010002u;
constexpr WORD kLeaveMsgRecord = 13311;
constexpr WORD kLeaveNotice = 13372;
constexpr WORD kHostSystemLeaveMsg = 1080;
constexpr int kLeaveTimeAttr = 192;
constexpr int kLeaveTypePlayer = 103;
constexpr int kLeaveMaxNetID = 5000;
constexpr uint32_t kBroadcastStep = 4096;
constexpr int kLgcTextBytes = 480;
constexpr int kLgcNameBytes = 40;
// Every record ChatLeaveMsg stores is at most this long, so a stored message is never
// refused at delivery.
constexpr int kLeaveDeliveryBound = CKVChatCtrl::MAX_SEND_LEN;
}  // namespace

void CKVChatCtrl::ChatLeaveMsg(CKVPlayer* speaker)
{
    if (!speaker) return;
    if (!BeginReply(speaker, CHAT_CHANNEL_LEAVE_MSG)) return;
    const SChatCtoSInfo& in = *m_pIncoming;
    if (in.dwParam == 0xFFFFFFFFu || in.dwTarget == 0xFFFFFFFFu)
    {
        OutputError(kLeaveLengthCode, kLeaveSource, __LINE__, "聊天系统：离线信息！聊天对象的全局ID或角色ID为空！");
        return;
    }
    if (CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(static_cast<int>(in.dwParam), 1))
    {
        ChatPrivate(speaker);
        return;
    }
    if (!PassInterval(speaker, kLeaveTimeAttr, gFormulaParaSet.CHAT_LEAVEMSG_TIME)) return;
    StandardFill(speaker);
    m_pOutgoing->llChannel6Param = static_cast<int64_t>(plat::Time());
    if (!MakeBuffer()) return;
    CKVSaveSystem* save = CKVSaveSystem::m_pKVSaveSystem;
    const HRESULT result = save ? save->SaveOfflineMsg(static_cast<int>(in.dwParam), static_cast<int>(in.dwTarget),
                                                       SendBuffer(), SendLength())
                                : E_FAIL;
    if (result != 0) OutputError(kLeaveSaveCode, kLeaveSource, __LINE__, "聊天系统：保存离线信息时出错！");
}

void CKVChatCtrl::ChatSendLeaveMsg(DWORD globalID, DWORD userID)
{
    if (globalID == 0xFFFFFFFFu || userID == 0xFFFFFFFFu)
    {
        OutputError(kLeaveBufferCode, kLeaveSource, __LINE__, "聊天系统：全局ID或CRID无效！");
        return;
    }
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(globalID));
    if (!player || player->IDUser() != userID)
    {
        OutputError(kLeaveBufferCode, kLeaveSource, __LINE__,
                    "聊天系统：离线信息！pPlayer无效！或GlobleID、UserID不配套！");
        return;
    }
    CKVSaveSystem* save = CKVSaveSystem::m_pKVSaveSystem;
    if (!save) return;
    const int loaded = std::clamp(save->LoadOfflineMsg(static_cast<int>(globalID), static_cast<int>(userID),
                                                       m_pLeaveMsgBuffer.get(), LEAVE_MSG_BUFFER),
                                  0, static_cast<int>(LEAVE_MSG_BUFFER));
    if (loaded < 5) return;
    const uint8_t* at = m_pLeaveMsgBuffer.get();
    int left = loaded;
    while (left > 4)
    {
        int32_t length = 0;
        std::memcpy(&length, at, sizeof(length));
        at += 4;
        left -= 4;
        if (length < 1 || length > kLeaveDeliveryBound || length > left)
        {
            OutputError(kLeaveLengthCode, kLeaveSource, __LINE__, "聊天系统：字符串长度超出！无效值为：%d", length);
            return;
        }
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kLeaveMsgRecord, 0xFFFF, 0xFFFF, 0xFFFF, at,
                                           static_cast<WORD>(length));
        at += length;
        left -= length;
    }
}

void CKVChatCtrl::ChatSystemLeaveMsg(DWORD globalID, DWORD userID, const char16_t* text, int length)
{
    if (length <= 0 || !text || globalID == 0xFFFFFFFFu || userID == 0xFFFFFFFFu)
    {
        OutputWarning(kLeaveWarnCode, kLeaveSource, __LINE__, "ChatSystemLeaveMsg() para error");
        return;
    }
    int words[5] = {static_cast<int>(globalID), static_cast<int>(userID), 0, 0, length};
    SetHostParamAddress(words + 2, text);
    const int sent =
        gpKVCmdCentral ? gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kHostSystemLeaveMsg, words, 5, nullptr, -1) : 0;
    if (sent == 0) OutputWarning(kLeaveWarnCode, kLeaveSource, __LINE__, "ChatSystemLeaveMsg() send to gs msg failed!");
}

void CKVChatCtrl::ChatSystemMsg(SBroadcastMessage* message, const char16_t* text, int allPlayers, DWORD passThrough)
{
    if (!message) return;
    if (!m_BroadcastBuffer.IsCreated() && FAILED(m_BroadcastBuffer.Create(kBroadcastStep, kBroadcastStep))) return;
    m_BroadcastBuffer.SetLength(0);
    m_BroadcastBuffer.Seek(0, 0);

    SChatStoCInfo& out = *m_pOutgoing;
    out.Clear();
    out.wChannel = CHAT_CHANNEL_SYSTEM;
    out.wResult = 0;
    const int units = std::min(chat_text::Units(text), static_cast<int>(CHAT_TEXT_UNITS) - 1);
    out.wTextLen = static_cast<WORD>((units + 1) * 2);
    out.wNameLen = 0;
    out.wName2Len = 0;
    out.dwChannel5Param = 0xFFFFFFFFu;
    out.dwSenderID1 = 0xFFFFFFFFu;
    out.dwSenderID2 = 0xFFFFFFFFu;
    out.dwName2ID = 0xFFFFFFFFu;
    if (passThrough != 0) out.dwValue1 = passThrough;
    chat_text::Copy(out.wszText, CHAT_TEXT_UNITS, text);
    out.dwChannel11Param = 0xFFFFFFFFu;

    int ok = 0;
    try
    {
        CBXArchive ar(&m_BroadcastBuffer, CBXArchive::store, 4096);
        ok = out.Serialize(ar);
        if (ok) ar.Close();
    }
    catch (...)
    {
        ok = 0;
    }
    if (!ok)
    {
        OutputError(kLeaveBufferCode, kLeaveSource, __LINE__,
                    "CMD_GSTOKV_CHAT_BROADCAST：发送数据缓冲区序列化失败！发送数据不合法！");
        return;
    }
    const uint8_t* bytes = m_BroadcastBuffer.GetBuffer();
    const WORD length = static_cast<WORD>(std::min<int64_t>(m_BroadcastBuffer.GetLength(), 0xFFFF));
    auto send = [&](int netID)
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, kLeaveMsgRecord, 0xFFFF, 0xFFFF, message->wDisplay,
                                           bytes, length);
    };
    switch (message->byType)
    {
        case 3:
        case 5:
            if (allPlayers && message->byType == 3)
            {
                const int last = std::min(CKVOperatorMng::KVGetMaxCharacterID(), kLeaveMaxNetID);
                for (int netID = 0; netID <= last; ++netID) send(netID);
                break;
            }
            [[fallthrough]];
        case 4:
            for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
            {
                CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
                if (!player || player->GetType() != kLeaveTypePlayer) continue;
                if (message->byType == 4 && player->GetSceneID() != message->wSceneID) continue;
                send(player->IDNet());
            }
            break;
        case 0:
        case 1:
        case 2:
            OutputError(kBroadcastKindCode, kLeaveSource, __LINE__, "聊天系统：错误的switch类型！");
            break;
        default:
            OutputError(kBroadcastKindCode, kLeaveSource, __LINE__, "聊天系统：无法识别的switch类型！");
            break;
    }
}

void CKVChatCtrl::ChatLgc(CKVPlayer* player, DWORD channel, const char16_t* name, DWORD value, const char16_t* text,
                          ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD)
{
    if (!player || player->GetType() != kLeaveTypePlayer) return;
    if (!text || !name)
    {
        const int textBytes = text ? (chat_text::Units(text) + 1) * 2 : 0;
        const int nameBytes = name ? (chat_text::Units(name) + 1) * 2 : 0;
        OutputError(kLeaveLengthCode, kLeaveSource, __LINE__, "聊天系统：字符串长度超出！无效值为：%d 或 %d ",
                    textBytes, nameBytes);
        return;
    }
    int textBytes = (chat_text::Units(text) + 1) * 2;
    int nameBytes = (chat_text::Units(name) + 1) * 2;
    if (textBytes > kLgcTextBytes)
    {
        OutputError(kLeaveLengthCode, kLeaveSource, __LINE__,
                    "聊天系统：(LGC聊天内容)字符串长度超出，被截断！无效值为：%d", textBytes);
        textBytes = kLgcTextBytes;
    }
    if (nameBytes > kLgcNameBytes)
    {
        OutputError(kLeaveLengthCode, kLeaveSource, __LINE__,
                    "聊天系统：(LGC聊天名字)字符串长度超出，被截断！无效值为：%d ", nameBytes);
        nameBytes = kLgcNameBytes;
    }
    if (channel == 0 || channel > 13) return;
    if (channel == CHAT_CHANNEL_NOTICE)
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kLeaveNotice, 1, static_cast<WORD>(ball),
                                           static_cast<WORD>(func), text, static_cast<WORD>(textBytes));
        return;
    }
    SChatStoCInfo& out = *m_pOutgoing;
    out.Clear();
    out.wChannel = static_cast<WORD>(channel);
    out.wResult = 0;
    out.wTextLen = static_cast<WORD>(textBytes);
    out.wNameLen = static_cast<WORD>(nameBytes);
    out.wName2Len = 0;
    out.dwChannel5Param = value;
    out.dwSenderID1 = 0xFFFFFFFFu;
    out.dwSenderID2 = 0xFFFFFFFFu;
    chat_text::Copy(out.wszName, CHAT_NAME_UNITS, name);
    out.dwName2ID = 0xFFFFFFFFu;
    chat_text::Copy(out.wszText, CHAT_TEXT_UNITS, text);
    out.dwChannel11Param = 0xFFFFFFFFu;
    if (MakeBuffer()) SendChatMsg(player);
}

namespace
{
const char16_t* LgcText(DWORD id)
{
    if (id == 0xFFFFFFFFu) return u"";
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}
}  // namespace

void CKVChatCtrl::ChatLgc(CKVPlayer* player, DWORD channel, DWORD nameID, DWORD value, const char16_t* text,
                          ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD extra)
{
    ChatLgc(player, channel, LgcText(nameID), value, text, func, ball, extra);
}

void CKVChatCtrl::ChatLgc(CKVPlayer* player, DWORD channel, const char16_t* name, DWORD value, DWORD textID,
                          ENUM_MSG_FUNC func, ENUM_MSG_BALL_TYPE ball, DWORD extra)
{
    ChatLgc(player, channel, name, value, LgcText(textID), func, ball, extra);
}

void CKVChatCtrl::ChatLgc(CKVPlayer* player, DWORD channel, DWORD nameID, DWORD value, DWORD textID, ENUM_MSG_FUNC func,
                          ENUM_MSG_BALL_TYPE ball, DWORD extra)
{
    if (channel != CHAT_CHANNEL_NOTICE)
    {
        ChatLgc(player, channel, LgcText(nameID), value, LgcText(textID), func, ball, extra);
        return;
    }
    if (!player) return;
    uint8_t body[8];
    std::memcpy(body, &textID, 4);
    std::memcpy(body + 4, &extra, 4);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kLeaveNotice, 0, static_cast<WORD>(ball),
                                       static_cast<WORD>(func), body, sizeof(body));
}
