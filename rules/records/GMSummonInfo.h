#pragma once
// SGMSummonInfo: a GM's summon request, built by the "summon" command and carried to the
// other game servers as the user bytes of command 4909. The target is a global character ID
// (bytes 20-23) or an alias of at most 19 characters, as the flags say.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#pragma pack(push, 1)
struct SGMSummonInfo
{
    static constexpr uint32_t FLAG_OTHER_SERVERS = 1;  // may go to the other game servers
    static constexpr uint32_t FLAG_GLOBAL_ID = 2;      // target by global ID
    static constexpr uint32_t FLAG_ALIAS = 4;          // target by alias
    static constexpr uint32_t FLAG_TEAM = 8;           // the target player's whole team
    static constexpr uint32_t FLAG_ALL = 16;           // every person; players of other scenes move
    static constexpr int TARGET_SIZE = 20;
    static constexpr int ALIAS_MAX = TARGET_SIZE - 1;

    uint32_t dwFlags = FLAG_OTHER_SERVERS;
    int32_t nSceneID = -1;
    int32_t nX = -1;
    int32_t nY = -1;
    int32_t nGMNetID = -1;
    uint8_t byTarget[TARGET_SIZE] = {};

    bool Has(uint32_t flag) const { return (dwFlags & flag) != 0; }
    // Target by global ID: the flag of the alias goes, the target holds the ID alone.
    void SetGlobalID(int32_t globalID)
    {
        dwFlags = (dwFlags | FLAG_GLOBAL_ID) & ~FLAG_ALIAS;
        std::memset(byTarget, 0, sizeof(byTarget));
        std::memcpy(byTarget, &globalID, sizeof(globalID));
    }
    int32_t GetGlobalID() const
    {
        int32_t globalID = 0;
        std::memcpy(&globalID, byTarget, sizeof(globalID));
        return globalID;
    }
    // Target by alias, cut to 19 characters.
    void SetAlias(const char* alias)
    {
        dwFlags = (dwFlags | FLAG_ALIAS) & ~FLAG_GLOBAL_ID;
        std::memset(byTarget, 0, sizeof(byTarget));
        if (alias) std::memcpy(byTarget, alias, strnlen(alias, ALIAS_MAX));
    }
    // The alias up to its zero or the end of the field (a received record may lack the zero).
    std::string GetAlias() const
    {
        const char* text = reinterpret_cast<const char*>(byTarget);
        return std::string(text, strnlen(text, TARGET_SIZE));
    }
};
#pragma pack(pop)

static_assert(sizeof(SGMSummonInfo) == 40);
static_assert(offsetof(SGMSummonInfo, nSceneID) == 4 && offsetof(SGMSummonInfo, nX) == 8 &&
              offsetof(SGMSummonInfo, nY) == 12 && offsetof(SGMSummonInfo, nGMNetID) == 16 &&
              offsetof(SGMSummonInfo, byTarget) == 20);
