// Fuzz target: commands of other game servers (host command 2020). The input is the record
// from its first byte (468 bytes at most, zero-padded), length word and kind included, so
// the length may lie. Each input meets a world with team 0x05000001 of two members and
// player 111 (net ID 11) in scene 40 holding a reward task and a friend.

#include <algorithm>
#include <cstring>

#include "FuzzTarget.h"
#include "rules/commands/KvCmdCentral.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/TeamMng.h"
#include "testing/rules/counting_host.h"
#include "testing/rules/test_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    kvtest::TestWorld world;
    kvtest::CountingHost host;
    CTeamMng teams;
    CTeam* team = teams.AddTeam(1, 0x05000001u);
    team->AddMember(7001, 1, 0);
    team->AddMember(111, 11, 0);
    CKVPlayer* player = world.Player(11, 111, world.Room(40));
    player->GetFriendGroup().SetBelongPlayer(player);
    SKVPlayerRewardTaskData task;
    task.Update.nTaskID = 5;
    task.TableData.nValue1 = MISSION_TYPE_12;
    player->AddRewardMission(task);
    SKVFriendInfo friendInfo;
    friendInfo.dwGlobleID = 222;
    friendInfo.dwUserID = 1;
    player->GetFriendGroup().AddFriend(friendInfo, FRIEND_LIST_FRIEND, 1, 0);

    SCommandToGSInfo record;
    std::memset(static_cast<void*>(&record), 0, sizeof(record));
    std::memcpy(static_cast<void*>(&record), data, std::min(size, sizeof(record)));
    int words[2] = {};
    SetHostParamAddress(words, &record);
    host.SendMessageA(MSG_SCOPE_SCENE, 2020, words, 2, nullptr, -1);
    player->GetFriendGroup().SetBelongPlayer(nullptr);
    KV_ReleaseMessageQueue();
    return 0;
}
