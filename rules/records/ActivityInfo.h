#pragma once
// Activities: the summary table's questions (which row, is it running), one player's record
// of one activity content, and the player's records kept under their content IDs.

#include <cstdint>
#include <map>
#include <memory>

class CExcelTableMng;

// An integer cell of an activity table; -1 for an empty or missing one.
int ActivityCell(CExcelTableMng& table, int row, int col);

// Indexes of a record's three values; value 0 is the running value.
enum EActivityInfo_Param : int
{
    ACTIVITY_INFO_VALUE_0 = 0,
    ACTIVITY_INFO_VALUE_1 = 1,
    ACTIVITY_INFO_VALUE_2 = 2,
};

// What the client receives of one record.
#pragma pack(push, 1)
struct SCurrencyActivityInfo
{
    int32_t nSummaryID = -1;
    int32_t nContentID = -1;
    int32_t nState = 0;
    int32_t nValue0 = 0;
    int32_t nValue1 = 0;
};
#pragma pack(pop)
static_assert(sizeof(SCurrencyActivityInfo) == 20);

class CActivityInfo
{
public:
    int32_t GetSummaryID() const { return m_nSummaryID; }
    void SetSummaryID(int32_t id) { m_nSummaryID = id; }
    int32_t GetContentID() const { return m_nContentID; }
    void SetContentID(int32_t id) { m_nContentID = id; }
    int32_t GetState() const { return m_nState; }
    void SetState(int32_t state) { m_nState = state; }
    int64_t GetBeginTime() const { return m_tBegin; }
    void SetBeginTime(int64_t time) { m_tBegin = time; }
    int64_t GetEndTime() const { return m_tEnd; }
    void SetEndTime(int64_t time) { m_tEnd = time; }
    // The moment of the last daily reset.
    int64_t GetUpdateTime() const { return m_tUpdate; }
    void SetUpdateTime(int64_t time) { m_tUpdate = time; }
    // 0 for an index outside 0-2; setting such an index changes nothing.
    int32_t GetValue(EActivityInfo_Param index) const;
    void SetValue(EActivityInfo_Param index, int32_t value);
    void OpToCurrencyActivityInfo(SCurrencyActivityInfo& out) const;

private:
    int32_t m_nSummaryID = -1;
    int32_t m_nContentID = -1;
    int32_t m_nState = 0;
    int64_t m_tBegin = 0;
    int64_t m_tEnd = 0;
    int64_t m_tUpdate = 0;
    int32_t m_nValue[3] = {0, 0, 0};
};

// Questions about the activity summary table; no state of its own.
class CActivityInfoTableMng
{
public:
    static CActivityInfoTableMng* GetInstance();
    // The first summary row of the ID whose zone is this server's ("QuHaoID ") or -1; -1 for
    // none or without the table.
    int GetActivitySummaryTableLine(int summaryID) const;
    // 1 while the row is timed (column 1 is 1) and now lies within its begin and end texts,
    // both ends included; else 0.
    int IsActivityTime(int row) const;
};

// A player's records by content ID; owns them.
class CCurrencyActivityInfoMng
{
public:
    using RecordMap = std::map<int32_t, std::unique_ptr<CActivityInfo>>;

    // Takes the record unless the content ID is present already: 1 taken, 0 left to the
    // caller (null or a present ID).
    int AddAcivityInfo(int32_t contentID, CActivityInfo* record);
    // The record of the content, or null.
    CActivityInfo* GetActivityInfo(int32_t contentID) const;
    CActivityInfo* Find(int32_t contentID) const { return GetActivityInfo(contentID); }
    int IsActivitySummary(int32_t summaryID) const;
    // Value 0 of each record of the summary raised by (or set to) the amount, held at the
    // content row's maximum; once more for every matching content row.
    int UpdateActivityInfo(int32_t summaryID, int amount);
    int SetActivityInfo(int32_t summaryID, int value);
    // Value 0 and the state of daily contents go back to 0 once the local day changed since
    // the record's update time.
    int UpdateActivityDayValue();
    // Drops the records whose activity is no longer running here.
    void DelActivityInfo();
    int DeleteActivitySummary(int32_t summaryID);
    // Today's activity points (summary 100), on Mondays also the week's (200).
    void ResetHuoYueDu(bool monday);
    void Clear() { m_Records.clear(); }
    int Count() const { return static_cast<int>(m_Records.size()); }
    const RecordMap& Records() const { return m_Records; }

private:
    int ChangeValues(int32_t summaryID, int amount, bool set);

    RecordMap m_Records;
};
