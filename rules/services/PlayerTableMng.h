#pragma once
// CPlayerTableMng: the online player table of a server host: which characters are online,
// under which global ID and in which online state (the host's own values), in the order the
// host reported them. The host fills and asks it; the library only keeps it.
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests reach it.

#include <cstdint>
#include <vector>

#include "kelmor/TaggedAllocator.h"

#pragma pack(push, 1)
struct SPlayerOnlineInfo
{
    int32_t nCharacterID = -1;
    int32_t nGlobleID = -1;
    int32_t nOnlineType = 0;
};
#pragma pack(pop)
static_assert(sizeof(SPlayerOnlineInfo) == 12);

class CPlayerTableMng
{
public:
    static constexpr uint32_t NOT_FOUND = 0xFFFFFFFFu;

    CPlayerTableMng();
    ~CPlayerTableMng();
    CPlayerTableMng(const CPlayerTableMng& other);
    CPlayerTableMng& operator=(const CPlayerTableMng& other);

    // A non-zero flag appends the character when it is not listed yet (a listed one is left
    // as it is) and gives 1; flag 0 removes it and gives the removal's result.
    int UpdatePlayerInfo(int32_t characterID, int32_t globleID, int32_t onlineType, int32_t online);
    // Removes the first entry of the character, the rest keeping their order: 1, or 0 when
    // none is listed.
    int RemovePlayerInfoByCharacterID(int32_t characterID);

    // Index of the first entry that matches; NOT_FOUND when none.
    uint32_t GetInfoIndexByCharacterID(int32_t characterID) const;
    uint32_t GetInfoIndexByGlobleID(int32_t globleID) const;
    // Online type of the first entry that matches; -1 when none.
    int32_t GetOnlineTypeByCharacterID(int32_t characterID) const;
    int32_t GetOnlineTypeByGlobleID(int32_t globleID) const;

    size_t GetCount() const { return m_Infos.size(); }
    const SPlayerOnlineInfo& GetAt(size_t index) const { return m_Infos[index]; }

    // The first table constructed while none was; null once it is destroyed.
    static CPlayerTableMng* m_pPlayerTableMng;

private:
    using InfoVector =
        std::vector<SPlayerOnlineInfo, kelmor::TaggedAllocator<SPlayerOnlineInfo, "__ALLOC__PLAYER_TABLE_H__">>;
    InfoVector m_Infos;
};

// The library's one table.
extern CPlayerTableMng g_PlayerTableMng;
