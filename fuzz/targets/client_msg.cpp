// Fuzz target: client request packs through the operator manager's entry. The input is the
// pack as the network layer hands it over (the length given is the input's size). Each input
// starts from a fresh world: a room, a logged-in player in it with a few stacked items in
// its bag, a chat control with one room, and a host that takes every message and pack
// without answering.

#include "FuzzTarget.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "testing/rules/counting_host.h"
#include "testing/rules/test_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536) return 0;
    kvtest::TestWorld world;
    CKVPlayer* player = world.Player(14, 1014, world.Room(30));
    player->SetInt(164, 20);
    for (int x = 0; x < 3; ++x)
    {
        CKVItem* item = world.ItemAt(player, 440001, 1, x, 0);
        item->SetInt(97, 4);
        item->SetInt(38, 10);
    }
    kvtest::CountingHost host;
    CKVChatCtrl chat;
    SChatRoomInfo room;
    room.nRoomID = 7;
    room.dwMasterID = 1014;
    room.wMaxMember = 4;
    chat.AddChatRoom(room);
    CKVOperatorMng* mng = host.GetKVOperatorMng();
    if (!mng) return 0;
    mng->ExplainClientMsg(data, static_cast<int>(size), player);
    return 0;
}
