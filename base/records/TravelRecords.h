#pragma once
// The memory images that move a player, with his soldiers and team, to a scene on another
// game server (1-byte packing).

#include <cstddef>
#include <cstdint>

#include "base/records/CharacterRecords.h"

#pragma pack(push, 1)
struct SSoldierMoveToOtherScene
{
    SSoldierMoveToOtherScene() { Reset(); }
    void Reset()
    {
        nValue0 = -1;
        nValue4 = 3;
        for (uint8_t& b : byValue8) b = 0;
    }

    int32_t nValue0;
    int32_t nValue4;
    uint8_t byValue8[32];
};

struct SGoToSceneInAnotherTeamInfo
{
    static constexpr int32_t kMaxMembers = 16;

    // Bytes of member ids in use: the member count, held to 0 to 16, times 4.
    int32_t GetSize() const
    {
        const int32_t n = nMemberNum < 0 ? 0 : (nMemberNum > kMaxMembers ? kMaxMembers : nMemberNum);
        return n * static_cast<int32_t>(sizeof(int32_t));
    }

    int32_t nMemberNum = 0;
    int32_t nMemberID[kMaxMembers] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t nValue68 = 0;
};

struct SGoToSceneInAnotherGameServerInfo
{
    static constexpr uint32_t kSize = 391;

    uint32_t dwSize = kSize;
    SEnterGameCoreInfo sCore;
    SSoldierMoveToOtherScene sSoldier;
    SGoToSceneInAnotherTeamInfo sTeam;
};
#pragma pack(pop)

static_assert(sizeof(SSoldierMoveToOtherScene) == 40 && offsetof(SSoldierMoveToOtherScene, byValue8) == 8);
static_assert(sizeof(SGoToSceneInAnotherTeamInfo) == 72 && offsetof(SGoToSceneInAnotherTeamInfo, nMemberID) == 4 &&
              offsetof(SGoToSceneInAnotherTeamInfo, nValue68) == 68);
static_assert(sizeof(SGoToSceneInAnotherGameServerInfo) == SGoToSceneInAnotherGameServerInfo::kSize);
static_assert(offsetof(SGoToSceneInAnotherGameServerInfo, sCore) == 4 &&
              offsetof(SGoToSceneInAnotherGameServerInfo, sSoldier) == 279 &&
              offsetof(SGoToSceneInAnotherGameServerInfo, sTeam) == 319);
