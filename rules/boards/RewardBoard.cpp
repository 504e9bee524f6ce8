#include "rules/boards/RewardBoard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "rules/front/ICmdCentral.h"

namespace
{
template <class V>
void PutListValue(std::vector<uint8_t>& out, V value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(V));
    std::memcpy(out.data() + at, &value, sizeof(V));
}
}  // namespace

void CRewardBoard::SendListToPlayer(int netID) const
{
    const int count = std::min(GetBulletinCount(), MAX_LISTED);
    DWORD first = 1;
    for (int at = 0; at < count; at += PAGE_ENTRIES)
    {
        const int n = std::min(PAGE_ENTRIES, count - at);
        std::vector<uint8_t> page;
        page.reserve(PAGE_HEAD_BYTES + PAGE_ENTRY_BYTES * static_cast<uint32_t>(n));
        PutListValue(page, first);
        PutListValue(page, m_dwID);
        PutListValue(page, m_nChangeCount);
        PutListValue(page, static_cast<uint32_t>(n));
        for (int i = at; i < at + n; ++i)
        {
            const CReward& reward = m_Entries[static_cast<size_t>(i)];
            PutListValue(page, reward.GetID());
            PutListValue(page, reward.GetBeginTime());
        }
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, CReward::MSG_BOARD, CODE_LIST, 0xFFFF, 0xFFFF,
                                           page.data(), static_cast<WORD>(page.size()));
        first = 0;
    }
}

CRewardBoard* SelectRewordBoardByID(DWORD)
{
    return nullptr;
}

int CalculateRewardMoney(int a, int b, int c)
{
    const uint32_t product = static_cast<uint32_t>(a) * static_cast<uint32_t>(b);
    return static_cast<int>(product + static_cast<uint32_t>(c) + 10u);
}
