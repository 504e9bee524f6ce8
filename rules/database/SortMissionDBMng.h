#pragma once
// CSortMissionDBMng: the ranking-mission database manager on a database container, owned
// by the operator manager. Here: what the operator manager and the activity rules call;
// the commands that do the database work come with the ranking-mission database.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/services/DataBaseContainer.h"

class CSortMissionDBMng : public CDataBaseContainer
{
public:
    // The driver, the container flag and the week day (0 Sunday) of the weekly rotation.
    CSortMissionDBMng(CVirtualDB* pDB, DWORD dwFlag, int updateDay);
    ~CSortMissionDBMng() override;

    // Queues the periodic logic command; the argument is not used.
    void DoSortMissionLogic(int frame);
    // Records an achieved activity mission: 0 once queued, -1 for a null or empty name,
    // else nonzero (nothing is recorded without the database commands).
    int DoAchieveActivityMission(int missionID, int kills, int globalID, int userID, int level, int nation,
                                 int profession, const char16_t* name, int keepRows, bool higherIsBetter,
                                 bool overwrite);
    // Deletes the activity ranking of the mission.
    int DoUpdateActivityMission(int missionID);

    int GetDayForUpdate() const { return m_nDayForUpdate; }

    // The competition week: seven days, Sunday first, each a list of 52-byte entries.
    using CompetitionEntry = std::array<uint8_t, 52>;
    using CompetitionWeek = std::array<std::vector<CompetitionEntry>, 7>;
    // The week the database last gave; null while none was read.
    const CompetitionWeek* DoGetCompetitionWeekInfo() const { return m_bHaveWeek ? &m_Week : nullptr; }
    void SetCompetitionWeekInfo(const CompetitionWeek& week)
    {
        m_Week = week;
        m_bHaveWeek = true;
    }

private:
    int m_nDayForUpdate;
    CompetitionWeek m_Week;
    bool m_bHaveWeek = false;
};
