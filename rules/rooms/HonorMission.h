#pragma once
// CHonorMission: the honour ranking of a game server, ordered by the value of the honour
// mission (20000). Every player with a positive value sits in one sorted list; the first ten
// stand in a fixed table that goes to the clients (message 13809). The first object made
// registers itself as the single instance.

#include <cstddef>
#include <cstdint>
#include <vector>

class CKVPlayer;

#pragma pack(push, 1)
// One ranked player: place 1-10, nation, user, player, honour and the name; also the wire
// record of message 13809 and a stored honour row.
struct SMissionInfoForHornorReturn
{
    int32_t uNoID = -1;
    int32_t uNationalID = -1;
    int32_t uUserID = -1;
    int32_t uGlobID = -1;
    int32_t nHonorValue = 0;
    char16_t szName[20] = {};
};
#pragma pack(pop)
static_assert(sizeof(SMissionInfoForHornorReturn) == 60);
static_assert(offsetof(SMissionInfoForHornorReturn, uNationalID) == 4);
static_assert(offsetof(SMissionInfoForHornorReturn, uUserID) == 8);
static_assert(offsetof(SMissionInfoForHornorReturn, uGlobID) == 12);
static_assert(offsetof(SMissionInfoForHornorReturn, nHonorValue) == 16);
static_assert(offsetof(SMissionInfoForHornorReturn, szName) == 20);

class CHonorMission
{
public:
    static constexpr int HONOR_MISSION_ID = 20000;
    static constexpr int TOP_COUNT = 10;
    static constexpr size_t MAX_RECORDS = 1000000;
    static constexpr uint16_t PACK_HONOR_TOP = 13809;

    CHonorMission();
    ~CHonorMission();
    CHonorMission(const CHonorMission&) = delete;
    CHonorMission& operator=(const CHonorMission&) = delete;

    // Empties the list; every top slot gets rank, country, user and global ID -1 and value 0.
    void HonorClear();
    // Loads the stored top ten: each record to its top slot, and to the list when it names a
    // user (not -1) with a value of at least 1.
    void FillHonorMission(const SMissionInfoForHornorReturn* entries);
    // Brings the player's record up to date, re-ranks and sends the table; always false.
    bool CheckHonorData(CKVPlayer* player);
    void UpdateAttrHonorValue();
    void SendHonorValue2PlayerByNetID(int netID) const;
    void SendHonorValue2OnLinePlayer() const;
    bool LevelHonorMap(CKVPlayer*) const { return false; }
    std::vector<SMissionInfoForHornorReturn> GetHonorVC() const { return m_List; }
    const SMissionInfoForHornorReturn* GetTop() const { return m_Top; }
    int GetCounter() const { return m_nCounter; }

    static CHonorMission* m_sHonorMission;

private:
    std::vector<SMissionInfoForHornorReturn> m_List;
    SMissionInfoForHornorReturn m_Top[TOP_COUNT];
    int m_nCounter = 0;
};

// The single honour-mission list; null while there is none.
inline CHonorMission* GetHonorMission()
{
    return CHonorMission::m_sHonorMission;
}
