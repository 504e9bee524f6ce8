#include "rules/items/KVItemTime.h"

#include "win32/clock.h"

namespace
{
int32_t Sub32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

void CKVItemTime::SetBeginTimeFromClock()
{
    m_nBeginTime = static_cast<int32_t>(timeGetTime());
}

void CKVItemTime::SetEndTimeFromClock()
{
    m_nEndTime = static_cast<int32_t>(timeGetTime());
}

int CKVItemTime::GetSpaceTime()
{
    m_nSpaceTime = Sub32(m_nEndTime, m_nBeginTime);
    return m_nSpaceTime;
}

void CKVItemTime::SetBeginTimeFromClock64()
{
    m_n64BeginTime = static_cast<int64_t>(plat::Time());
}

void CKVItemTime::SetEndTimeFromClock64()
{
    m_n64EndTime = static_cast<int64_t>(plat::Time());
}

int64_t CKVItemTime::GetSpaceTime64()
{
    m_n64SpaceTime = static_cast<int64_t>(static_cast<uint64_t>(m_n64EndTime) - static_cast<uint64_t>(m_n64BeginTime));
    return m_n64SpaceTime;
}

int CKVItemTime::IsCanUse(int time) const
{
    return Sub32(time, m_nSpaceTime) < 1 ? 1 : 0;
}
