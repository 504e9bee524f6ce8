// The logic counters of the ranking-mission database manager: the cache of named counters and
// their refresh ages.

#include "rules/database/SortMissionDBMng.h"
#include "win32/clock.h"

CSortMissionDBMng::SLgcCounterEntry* CSortMissionDBMng::FindLgcCounter(const std::string& name)
{
    for (SLgcCounterEntry& entry : m_vecLgcCounter)
        if (entry.name == name) return &entry;
    return nullptr;
}

int CSortMissionDBMng::DoAddLGCCounter(const char* name, int increment)
{
    if (!name || !name[0]) return 0;
    SLgcCounterEntry* entry = FindLgcCounter(name);
    if (!entry)
    {
        DoGetLgcCounterInfo(name, false);
        entry = FindLgcCounter(name);
    }
    entry->data.nCount += increment;
    entry->data.tChangeTime = static_cast<int32_t>(plat::Time());
    return 0;
}

int CSortMissionDBMng::DoSetLGCCounter(const char* name, int value)
{
    if (!name || !name[0]) return 0;
    SLgcCounterEntry* entry = FindLgcCounter(name);
    if (!entry)
    {
        DoGetLgcCounterInfo(name, false);
        entry = FindLgcCounter(name);
    }
    entry->data.nCount = value;
    entry->data.tChangeTime = static_cast<int32_t>(plat::Time());
    return 0;
}

const SLgcCounterData& CSortMissionDBMng::DoGetLgcCounterInfo(const char* name, bool refresh)
{
    const std::string key = name ? name : "";
    if (SLgcCounterEntry* entry = FindLgcCounter(key))
    {
        if (refresh)
        {
            if (entry->data.nState == 2 || entry->data.nState == 4)
            {
                entry->data.nState = 1;
                ++m_nLgcReadRequests;
            }
            else if (entry->data.nState == 3)
            {
                entry->data.nState = 0;
                ++m_nLgcReadRequests;
            }
        }
        return entry->data;
    }
    m_vecLgcCounter.push_back(SLgcCounterEntry{SLgcCounterData{}, key});
    ++m_nLgcReadRequests;
    return m_vecLgcCounter.back().data;
}

unsigned CSortMissionDBMng::GetLgcRefreshTime(const char* name)
{
    const std::string key = name ? name : "";
    for (const auto& [entryName, time] : m_vecLgcRefreshTime)
        if (entryName == key) return time;
    m_vecLgcRefreshTime.emplace_back(key, 0u);
    return 0;
}

void CSortMissionDBMng::UpdateLGCInfo(const std::string& name, int count, int32_t readTime, int32_t changeTime)
{
    if (SLgcCounterEntry* entry = FindLgcCounter(name)) entry->data = SLgcCounterData{count, readTime, changeTime, 2};
}

void CSortMissionDBMng::UpdateLGCInfoLost(const std::string& name)
{
    SLgcCounterEntry* entry = FindLgcCounter(name);
    if (!entry) return;
    entry->data.nState = (entry->data.nState == 0 || entry->data.nState == 3) ? 3 : 4;
}

void CSortMissionDBMng::UpdateLgcRefreshTime(const std::string& name, unsigned time, bool keep)
{
    for (auto it = m_vecLgcRefreshTime.begin(); it != m_vecLgcRefreshTime.end(); ++it)
    {
        if (it->first != name) continue;
        if (keep)
            it->second = time;
        else
            m_vecLgcRefreshTime.erase(it);
        return;
    }
}
