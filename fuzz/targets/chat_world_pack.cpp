// Fuzz target: what other game servers send the chat. The first byte picks the reader: even
// a chat-room world pack (header and body), odd a corps-chat piece of command 4907 (the rest
// cut into pieces at each 0xFE byte, so one input can carry a whole line). Each input starts
// from a chat control holding one room with a member and a blacklist entry.

#include <vector>

#include "FuzzTarget.h"
#include "rules/chat/KVChatCtrl.h"
#include "testing/rules/counting_host.h"
#include "testing/rules/test_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536) return 0;
    kvtest::TestWorld world;
    kvtest::CountingHost host;
    CKVChatCtrl chat;
    SChatRoomInfo room;
    room.nRoomID = 7;
    room.dwMasterID = 100;
    room.wMaxMember = 8;
    SChatRoomMemberInfo member;
    member.dwGlobalID = 200;
    room.AddMember(member);
    room.m_Blacks.push_back(member);
    chat.AddChatRoom(room);
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    if ((data[0] & 1) == 0)
    {
        chat.OnChatRoomWorldPack(body, static_cast<int>(length));
        return 0;
    }
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        if (i < length && body[i] != 0xFE) continue;
        chat.OnCorpsChatPiece(body + start, static_cast<int>(i - start));
        start = i + 1;
    }
    return 0;
}
