// The player's timers and the time splits of its counters.
#include <algorithm>
#include <climits>
#include <ctime>
#include <iterator>

#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kKilledTimer = 0xFFFFFFFFu;
constexpr DWORD kHostTimer = 88888;
constexpr int kMinutesPerYear = 525600;
constexpr int kMinutesPerDay = 1440;
}  // namespace

int CKVPlayer::SetPlayerTimer(DWORD id, int minutes, ENUM_TIMER_TYPE type)
{
    if (minutes < 1) return 0;
    const int32_t interval = minutes > INT32_MAX / 60 ? INT32_MAX : minutes * 60;
    const int64_t due = static_cast<int64_t>(plat::Time()) + interval;
    for (SKVPlayerTimerInfo& timer : m_PlayerTimers)
    {
        if (timer.dwID != id) continue;
        timer.nInterval = interval;
        timer.tmDue = due;
        timer.eType = type;
        return 1;
    }
    SKVPlayerTimerInfo timer;
    timer.dwID = id;
    timer.nInterval = interval;
    timer.tmDue = due;
    timer.eType = type;
    m_PlayerTimers.push_back(timer);
    return 1;
}

int CKVPlayer::KillPlayerTimer(DWORD id)
{
    for (SKVPlayerTimerInfo& timer : m_PlayerTimers)
    {
        if (timer.dwID != id) continue;
        timer.dwID = kKilledTimer;
        return 1;
    }
    return 0;
}

int CKVPlayer::GetPlayerTimerLastTime(DWORD id) const
{
    // Held to what an int of minutes can say, so a far due time cannot overflow.
    constexpr int64_t kSpan = int64_t{INT32_MAX} * 60;
    const int64_t now = static_cast<int64_t>(plat::Time());
    for (const SKVPlayerTimerInfo& timer : m_PlayerTimers)
    {
        if (timer.dwID != id) continue;
        const int64_t due = std::clamp(timer.tmDue, now - kSpan, now + kSpan);
        return static_cast<int>(std::clamp<int64_t>((due - now - 1) / 60 + 1, INT32_MIN, INT32_MAX));
    }
    return -1;
}

DWORD CKVPlayer::GetTodayDay()
{
    std::tm now{};
    return plat::LocalTime(plat::Time(), &now) ? static_cast<DWORD>(now.tm_yday) : 0;
}

void CKVPlayer::IsDayByNumber(DWORD number, int& years, int& days, int& hours, int& minutes)
{
    years = static_cast<int>(number / kMinutesPerYear);
    days = static_cast<int>(number % kMinutesPerYear / kMinutesPerDay);
    hours = static_cast<int>(number % kMinutesPerDay / 60);
    minutes = static_cast<int>(number % 60);
}

void CKVPlayer::GetPreTime(int& years, int& days, int& hours, int& minutes, int& today) const
{
    if (GetTodayStoreBoxNum() <= 0) return;
    IsDayByNumber(static_cast<DWORD>(GetStoreBoxDay()), years, days, hours, minutes);
    today = static_cast<int>(GetTodayDay());
}

void CKVPlayer::LogicTimer()
{
    const int64_t now = static_cast<int64_t>(plat::Time());
    CPersonStack current(this);
    for (auto it = m_PlayerTimers.begin(); it != m_PlayerTimers.end();)
    {
        if (it->dwID == kKilledTimer || it->dwID == kHostTimer)
        {
            it = m_PlayerTimers.erase(it);
            continue;
        }
        const auto fired = it++;
        if (fired->tmDue > now) continue;
        fired->tmDue = now + fired->nInterval;
        // The host may arm or kill timers here; neither unlinks a record.
        OnPlayerTimer(fired->dwID);
    }
    OnPlayerTimer(kHostTimer);
}
