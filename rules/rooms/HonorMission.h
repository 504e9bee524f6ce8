#pragma once

#include <vector>
// CHonorMission: the honour ranking of a game server (mission 20000). The first object made
// registers itself as the single instance. Here: its life and the entry check, which keeps
// no ranking yet.

class CKVPlayer;

struct SMissionInfoForHornorReturn;

class CHonorMission
{
public:
    CHonorMission();
    ~CHonorMission();
    CHonorMission(const CHonorMission&) = delete;
    CHonorMission& operator=(const CHonorMission&) = delete;

    // Brings the player's honour record up to date; always false.
    bool CheckHonorData(CKVPlayer* player);

    static CHonorMission* m_sHonorMission;

    // least forms (honour records): the list from the database, and a copy of the list
    void FillHonorMission(SMissionInfoForHornorReturn entries[10]);
    std::vector<SMissionInfoForHornorReturn> GetHonorVC() const;
};
