#include "rules/records/ActivityInfo.h"

#include <ctime>
#include <iterator>

#include "base/tables/ExcelTableMng.h"
#include "base/timefmt/TimeFunctions.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "win32/clock.h"

namespace
{
constexpr int kSummaryIDCol = 0;
constexpr int kSummaryTimedCol = 1;
constexpr int kSummaryBeginCol = 2;
constexpr int kSummaryEndCol = 3;
constexpr int kSummaryZoneCol = 6;
constexpr int kContentSummaryCol = 1;
constexpr int kContentIDCol = 2;
constexpr int kContentMaxCol = 3;
constexpr int kContentDailyCol = 13;

bool ValidActivityIndex(EActivityInfo_Param index)
{
    return index >= ACTIVITY_INFO_VALUE_0 && index <= ACTIVITY_INFO_VALUE_2;
}
}  // namespace

int32_t CActivityInfo::GetValue(EActivityInfo_Param index) const
{
    return ValidActivityIndex(index) ? m_nValue[index] : 0;
}

void CActivityInfo::SetValue(EActivityInfo_Param index, int32_t value)
{
    if (ValidActivityIndex(index)) m_nValue[index] = value;
}

void CActivityInfo::OpToCurrencyActivityInfo(SCurrencyActivityInfo& out) const
{
    out.nSummaryID = m_nSummaryID;
    out.nContentID = m_nContentID;
    out.nState = m_nState;
    out.nValue0 = m_nValue[0];
    out.nValue1 = m_nValue[1];
}

int ActivityCell(CExcelTableMng& table, int row, int col)
{
    int value = -1;
    table.Get(row, col, value, -1);
    return value;
}

CActivityInfoTableMng* CActivityInfoTableMng::GetInstance()
{
    static CActivityInfoTableMng instance;
    return &instance;
}

int CActivityInfoTableMng::GetActivitySummaryTableLine(int summaryID) const
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_ACTIVITY_SUMMARY, nullptr);
    if (!table) return -1;
    const int rows = static_cast<int>(table->GetMaxLn());
    const int zone = gFormulaParaSet.QuHaoID;
    for (int row = 0; row < rows; ++row)
    {
        if (ActivityCell(*table, row, kSummaryIDCol) != summaryID) continue;
        const int rowZone = ActivityCell(*table, row, kSummaryZoneCol);
        if (rowZone == zone || rowZone == -1) return row;
    }
    return -1;
}

int CActivityInfoTableMng::IsActivityTime(int row) const
{
    if (!IsLegalExcelLine(row)) return 0;
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_ACTIVITY_SUMMARY, nullptr);
    if (!table || ActivityCell(*table, row, kSummaryTimedCol) != 1) return 0;
    char begin[128] = {};
    char end[128] = {};
    table->Get(row, kSummaryBeginCol, begin, sizeof(begin), "");
    table->Get(row, kSummaryEndCol, end, sizeof(end), "");
    const LONG from = StringToDatetime(begin);
    const LONG to = StringToDatetime(end);
    if (from < 1 || to < 1) return 0;
    const int64_t now = static_cast<int64_t>(plat::Time());
    return from <= now && now <= to ? 1 : 0;
}

int CCurrencyActivityInfoMng::AddAcivityInfo(int32_t contentID, CActivityInfo* record)
{
    if (!record || m_Records.count(contentID)) return 0;
    m_Records.emplace(contentID, std::unique_ptr<CActivityInfo>(record));
    return 1;
}

CActivityInfo* CCurrencyActivityInfoMng::GetActivityInfo(int32_t contentID) const
{
    const auto it = m_Records.find(contentID);
    return it == m_Records.end() ? nullptr : it->second.get();
}

int CCurrencyActivityInfoMng::IsActivitySummary(int32_t summaryID) const
{
    for (const auto& [id, record] : m_Records)
        if (record && record->GetSummaryID() == summaryID) return 1;
    return 0;
}

int CCurrencyActivityInfoMng::ChangeValues(int32_t summaryID, int amount, bool set)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_ACTIVITY_CONTENT, nullptr);
    if (!table) return 0;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (auto& entry : m_Records)
    {
        CActivityInfo* record = entry.second.get();
        if (!record) continue;
        for (int row = 0; row < rows; ++row)
        {
            if (ActivityCell(*table, row, kContentSummaryCol) != summaryID ||
                ActivityCell(*table, row, kContentIDCol) != record->GetContentID())
                continue;
            const int32_t old = record->GetValue(ACTIVITY_INFO_VALUE_0);
            int32_t value =
                set ? amount : static_cast<int32_t>(static_cast<uint32_t>(old) + static_cast<uint32_t>(amount));
            const int max = ActivityCell(*table, row, kContentMaxCol);
            if (value > max) value = max;
            record->SetValue(ACTIVITY_INFO_VALUE_0, value);
        }
    }
    return 1;
}

int CCurrencyActivityInfoMng::UpdateActivityInfo(int32_t summaryID, int amount)
{
    return ChangeValues(summaryID, amount, false);
}

int CCurrencyActivityInfoMng::SetActivityInfo(int32_t summaryID, int value)
{
    return ChangeValues(summaryID, value, true);
}

int CCurrencyActivityInfoMng::UpdateActivityDayValue()
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_ACTIVITY_CONTENT, nullptr);
    if (!table) return 0;
    const time_t now = plat::Time();
    std::tm today{};
    if (!plat::LocalTime(now, &today)) return 0;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (auto& entry : m_Records)
    {
        CActivityInfo* record = entry.second.get();
        if (!record) continue;
        for (int row = 0; row < rows; ++row)
        {
            if (ActivityCell(*table, row, kContentIDCol) != record->GetContentID() ||
                ActivityCell(*table, row, kContentDailyCol) != 1)
                continue;
            std::tm last{};
            const bool known = plat::LocalTime(static_cast<time_t>(record->GetUpdateTime()), &last) != nullptr;
            if (known && last.tm_mday == today.tm_mday && last.tm_mon == today.tm_mon && last.tm_year == today.tm_year)
                continue;
            record->SetValue(ACTIVITY_INFO_VALUE_0, 0);
            record->SetState(0);
            record->SetUpdateTime(static_cast<int64_t>(now));
        }
    }
    return 1;
}

void CCurrencyActivityInfoMng::DelActivityInfo()
{
    CActivityInfoTableMng* tables = CActivityInfoTableMng::GetInstance();
    for (auto it = m_Records.begin(); it != m_Records.end();)
    {
        bool keep = false;
        if (it->second)
        {
            const int row = tables->GetActivitySummaryTableLine(it->second->GetSummaryID());
            keep = row >= 0 && tables->IsActivityTime(row) == 1;
        }
        it = keep ? std::next(it) : m_Records.erase(it);
    }
}

int CCurrencyActivityInfoMng::DeleteActivitySummary(int32_t summaryID)
{
    for (auto it = m_Records.begin(); it != m_Records.end();)
        it = it->second && it->second->GetSummaryID() == summaryID ? m_Records.erase(it) : std::next(it);
    return 1;
}

void CCurrencyActivityInfoMng::ResetHuoYueDu(bool monday)
{
    DeleteActivitySummary(100);
    if (monday) DeleteActivitySummary(200);
}
