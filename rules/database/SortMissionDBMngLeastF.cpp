// least form until its rules land
#include <cstdio>
#include <ctime>

#include "rules/database/SortMissionDBMng.h"

CSortMissionDBMng::CCallBackWhenEnterTopLevel* CSortMissionDBMng::SetNewCallBackPtr(
    CCallBackWhenEnterTopLevel* callBack, bool own)
{
    CCallBackWhenEnterTopLevel* previous = m_pOwnedCallBackLeastF ? nullptr : m_pCallBackLeastF;
    m_pOwnedCallBackLeastF.reset(own ? callBack : nullptr);
    m_pCallBackLeastF = callBack;
    return previous;
}

int CSortMissionDBMng::SetDayForUpdate(int day)
{
    const int previous = m_nDayForUpdate;
    if (day >= 0 && day <= 6) m_nDayForUpdate = day;
    return previous;
}

int64_t CSortMissionDBMng::GetTime64ByStandardTimeString(const char* text)
{
    std::tm parts{};
    if (!text || std::sscanf(text, "%d-%d-%d %d:%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour,
                             &parts.tm_min, &parts.tm_sec) != 6)
        parts = std::tm{};
    else
    {
        parts.tm_year -= 1900;
        parts.tm_mon -= 1;
    }
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

int CSortMissionDBMng::DoAchieveMission(int, int, int, int, int, int, int, const char16_t*)
{
    return 0;
}

void CSortMissionDBMng::DoSendMissionPrizeList(int, int) {}

int CSortMissionDBMng::DoPlayerGetPrize(ENUM_SORT_MISSION_PRIZE, int, int, int64_t)
{
    return 0;
}

int CSortMissionDBMng::DoGetMissionResult(int, int, unsigned)
{
    return 0;
}

int CSortMissionDBMng::DoGetActivityMissionResult(int, int, int, int, unsigned, unsigned)
{
    return 0;
}
