#pragma once
// CRewardBoard: the board of rewards that a room's callboard owns, with the change count the
// room keeps (0 once loaded, one more for each expired reward) and the list pages it sends.

#include "rules/boards/CallboardBase.h"
#include "rules/boards/Reward.h"

class CRewardBoard : public CCallboardBase<CReward>
{
public:
    // Only the first this many rewards are listed.
    static constexpr int MAX_LISTED = 100;
    static constexpr int PAGE_ENTRIES = 30;
    static constexpr uint32_t PAGE_HEAD_BYTES = 16;
    static constexpr uint32_t PAGE_ENTRY_BYTES = 12;
    static constexpr WORD CODE_LIST = 201;

    CRewardBoard() = default;
    CRewardBoard(const CRewardBoard& other) = default;
    CRewardBoard& operator=(const CRewardBoard& other) = default;
    ~CRewardBoard() override = default;

    int GetChangeCount() const { return m_nChangeCount; }
    void SetChangeCount(int count) { m_nChangeCount = count; }

    // No count limit.
    DWORD AddReward(CReward& reward, DWORD flags) { return AddBulletin(reward, flags); }
    int DeleteReward(DWORD id, DWORD flags) { return DeleteBulletin(id, flags); }
    // Pages {first-page flag, board ID, change count, n, n x {ID, begin time}} of at most 30
    // rewards (of the first 100) to the client as 13376 code 201; nothing for no rewards.
    void SendListToPlayer(int netID) const;

private:
    int32_t m_nChangeCount = -1;
};

// Reward boards are reached only through their callboard: null for every ID.
CRewardBoard* SelectRewordBoardByID(DWORD id);
// a x b + c + 10 (wrapping like 32-bit arithmetic).
int CalculateRewardMoney(int a, int b, int c);
