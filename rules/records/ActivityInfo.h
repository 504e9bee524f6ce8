#pragma once
// A player's activity records: one CActivityInfo per activity content the player takes part
// in, kept by CCurrencyActivityInfoMng under the content ID.

#include <cstdint>
#include <map>
#include <memory>

class CActivityInfo
{
public:
    int32_t nSummaryID = -1;
    int32_t nContentID = -1;
    int32_t nState = 0;
    int64_t tBegin = 0;
    int64_t tEnd = 0;
    int64_t tUpdate = 0;
    int32_t nValue[3] = {0, 0, 0};
};

class CCurrencyActivityInfoMng
{
public:
    // The record of the content, or null.
    CActivityInfo* Find(int32_t contentID) const;
    int Count() const { return static_cast<int>(m_Records.size()); }
    // Deletes every record.
    void Clear() { m_Records.clear(); }

private:
    std::map<int32_t, std::unique_ptr<CActivityInfo>> m_Records;
};
