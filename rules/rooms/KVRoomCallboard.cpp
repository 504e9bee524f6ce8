// The room's callboard with its reward board, and the expiry of rewards.
#include <cstdio>

#include "rules/boards/Callboard.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kRoomMaxCallboardID = 100;
constexpr int64_t kRewardHourSeconds = 3600;
}  // namespace

CCallboard* CKVRoom::GetCallboard(DWORD id)
{
    if (id > kRoomMaxCallboardID) return nullptr;
    if (m_pCallboard) return m_pCallboard.get();
    m_pCallboard = std::make_unique<CCallboard>();
    m_pCallboard->SetID(id);
    char folder[512];
    std::snprintf(folder, sizeof(folder), "SceneCallboard\\%s\\Callboard_%u", GetAlias(), id);
    m_pCallboard->Load(folder);
    if (CRewardBoard* rewards = m_pCallboard->GetRewardBoard())
    {
        rewards->SetID(id);
        rewards->SetChangeCount(0);
        std::snprintf(folder, sizeof(folder), "SceneCallboard\\%s\\Rewardboard_%u", GetAlias(), id);
        rewards->Load(folder);
    }
    return m_pCallboard.get();
}

void CKVRoom::ExpireRewards()
{
    CRewardBoard* rewards = m_pCallboard ? m_pCallboard->GetRewardBoard() : nullptr;
    if (!rewards) return;
    const int64_t hour = static_cast<int64_t>(plat::Time()) / kRewardHourSeconds;
    for (int i = 0; i < rewards->GetBulletinCount();)
    {
        const CReward* reward = rewards->GetBulletinByIndex(i);
        if (reward->GetRealFinishTime() / kRewardHourSeconds < hour)
        {
            rewards->DeleteReward(reward->GetID(), CRewardBoard::PERSIST);
            rewards->SetChangeCount(rewards->GetChangeCount() + 1);
        }
        else
        {
            ++i;
        }
    }
}
