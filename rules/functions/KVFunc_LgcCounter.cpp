#include "rules/functions/KVFunc_LgcCounter.h"

#include <cstdint>

#include "rules/database/SortMissionDBMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
CSortMissionDBMng* LgcCounterDatabase()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    return mng ? mng->m_pSortMissionDBMng : nullptr;
}
}  // namespace

void AddLgcCounter(const char* name, int n)
{
    if (CSortMissionDBMng* db = LgcCounterDatabase()) db->DoAddLGCCounter(name, n);
}

void SetLgcCounter(const char* name, int n)
{
    if (CSortMissionDBMng* db = LgcCounterDatabase()) db->DoSetLGCCounter(name, n);
}

const SLgcCounterData& GetLgcCounterEx(const char* name, bool refresh)
{
    static const SLgcCounterData kNoLgcCounter{};
    CSortMissionDBMng* db = LgcCounterDatabase();
    return db ? db->DoGetLgcCounterInfo(name, refresh) : kNoLgcCounter;
}

int GetLgcCounter(const char* name, unsigned period, int fallback)
{
    CSortMissionDBMng* db = LgcCounterDatabase();
    if (!db) return fallback;
    if (const unsigned configured = db->GetLgcRefreshTime(name)) period = configured;
    const SLgcCounterData record = db->DoGetLgcCounterInfo(name, false);
    switch (record.nState)
    {
        case 1:
            return record.nCount;
        case 2:
        case 4:
        {
            const int64_t age = static_cast<int64_t>(plat::Time()) - record.tReadTime;
            if (age <= static_cast<int64_t>(period)) return record.nCount;
            return db->DoGetLgcCounterInfo(name, true).nCount;
        }
        case 3:
        {
            const int value = db->DoGetLgcCounterInfo(name, true).nCount;
            return fallback != 0 ? fallback : value;
        }
        case 0:
            return fallback != 0 ? fallback : record.nCount;
        default:
            return fallback;
    }
}
