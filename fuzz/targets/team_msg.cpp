// Fuzz target: team messages from other game servers. The first byte picks the message
// (4001, 4003, 4004, 4005); the rest is its body. Each input starts from a manager holding
// team 0x05000001 with two members.

#include "FuzzTarget.h"
#include "rules/records/TeamMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int kMessages[4] = {KV_TEAM_MSG_ADD_MEMBER, KV_TEAM_MSG_UPDATE_TEAM, KV_TEAM_MSG_DEL_TEAM,
                                     KV_TEAM_MSG_DEL_MEMBER};
    if (size < 1 || size > 4096) return 0;
    CTeamMng mng;
    CTeam* team = mng.AddTeam(1, 0x05000001u);
    team->AddMember(7001, 1, 0);
    team->AddMember(7002, 2, 0);
    mng.ApplyOtherServerMsg(kMessages[data[0] % 4], data + 1, static_cast<int>(size - 1));
    return 0;
}
