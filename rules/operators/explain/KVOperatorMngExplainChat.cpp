// Chat requests: lines, channel switches and the chat-room requests, handed to the chat
// control. Without a chat control nothing happens; a body too short for its fields is
// refused.
#include "base/records/ChatRoomRecords.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace client_request
{
int Chat(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    CKVChatCtrl* chat = CKVChatCtrl::m_pKVChatCtrl;
    if (!chat) return 1;
    int32_t room = -1;
    int32_t target = -1;
    switch (req.wID)
    {
        case 4223:
            chat->OnChatRequest(player, req.pData, req.nSize);
            return 1;
        case 4255:
            if (req.wP1 == 0 && req.wP2 == 0)
                chat->GetChatAllChannelState(player);
            else if (req.wP1 > 0 && req.wP2 == 1)
                chat->SetChatChannelState(player, req.wP1, req.wP3);
            return 1;
        case 4512:
            chat->GetRoomList(player);
            return 1;
        case 4513:
            chat->GetSelfRoomInfo(player);
            return 1;
        case 4515:
            if (req.I32(0, room)) chat->JoinChatRoom(player, room);
            return 1;
        case 4534:
            if (req.I32(0, room) && req.I32(4, target)) chat->ManagerMember(player, room, target, req.wP1);
            return 1;
        case 4535:
            if (req.I32(0, room)) chat->LeaveChatRoom(player, room, req.wP1);
            return 1;
        case 4536:
        {
            SCTOSChatRoomCreateInfo request;
            if (req.nSize > 0 && request.LoadFromBuffer(req.pData, static_cast<unsigned>(req.nSize)) >= 0)
                chat->UpdateChatRoom(player, &request, req.wP1);
            return 1;
        }
        case 4538:
            if (req.I32(0, room)) chat->GetMemberInfo(player, room);
            return 1;
        default:
            return -1;
    }
}
}  // namespace client_request
