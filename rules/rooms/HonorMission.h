#pragma once
// CHonorMission: the honour ranking of a game server (mission 20000). The first object made
// registers itself as the single instance. Here: its life and the entry check, which keeps
// no ranking yet.

class CKVPlayer;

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
};
