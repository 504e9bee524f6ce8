// Special sell-item stocks and the competition week lists, kept in step between the game
// servers by the periodic logic command.

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSortMissionStockSource = "SortMissionDBMngSpecialSell.cpp";

// Process-wide state of the two steps (worker; the week lists are read in OnFinish).
struct SSortMissionStockState
{
    std::unique_ptr<std::map<SSpecialSellItemKey, float>> pTemplate;
    int nLastRefillKey = 0;
    int nSellCountdown = 6;
    int nCompetitionCountdown = 7;
    int nLastWeekDay = 0;
    uint32_t dwLoadedDays = 0;
    uint32_t dwChangedDays = 0;
    CSortMissionDBMng::CompetitionWeek week;
};

SSortMissionStockState& SortMissionStock()
{
    static SSortMissionStockState state;
    return state;
}

int SortMissionDateKey(const std::tm& tm)
{
    return tm.tm_year * 10000 + tm.tm_mon * 100 + tm.tm_mday;
}

float SortMissionStrength(const SNationalStrengthMap& map, uint32_t nation)
{
    const auto found = map.find(nation);
    return found == map.end() ? 0.0f : found->second;
}
}  // namespace

void CSortMissionCmdLogic::BuildSpecialSellTemplate(const SNationalStrengthMap& strength)
{
    SSortMissionStockState& state = SortMissionStock();
    if (state.pTemplate || strength.empty()) return;
    state.pTemplate = std::make_unique<std::map<SSpecialSellItemKey, float>>();
    const DWORD rows = g_NpcSellItemsTable.GetMaxLn();
    for (DWORD row = 0; row < rows; ++row)
    {
        float base = 0.0f;
        if (!g_NpcSellItemsTable.GetFloatValue(row, 22, base, 0.0f) || !(base > 0.0f)) continue;
        int item = 0, nation = 0, group = 0;
        g_NpcSellItemsTable.GetIntValue(row, 2, item, -1);
        g_NpcSellItemsTable.GetIntValue(row, 23, nation, -1);
        g_NpcSellItemsTable.GetIntValue(row, 0, group, -1);
        const auto key = [&](int n) {
            return SSpecialSellItemKey{static_cast<uint32_t>(n), static_cast<uint32_t>(group),
                                       static_cast<uint32_t>(item)};
        };
        if (nation == -1)
        {
            for (int n = 0; n < 3; ++n) state.pTemplate->emplace(key(n), base);
        }
        else if (strength.count(static_cast<uint32_t>(nation)))
        {
            state.pTemplate->emplace(key(nation), base);
        }
    }
}

void CSortMissionCmdLogic::RunSpecialSellStocks()
{
    SSortMissionStockState& state = SortMissionStock();
    if (!state.pTemplate || state.pTemplate->empty()) return;
    if (--state.nSellCountdown > 0) return;
    state.nSellCountdown = 6;
    CSortMissionDBMng& mng = *m_pMng;
    const char* table = mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_SPECIAL_SELL_ITEM);

    // The daily refill, by one server a day.
    std::tm now{};
    if (mng.GetDataBaseCurrentTime(&now) == 0)
    {
        const int today = SortMissionDateKey(now);
        if (now.tm_hour >= m_nRefillHour && state.nLastRefillKey < today &&
            mng.SetLock("lock_special_sell_item", 60) > 0)
        {
            std::tm stamp{};
            const int read = mng.GetTimeStampData(table, &stamp, nullptr);
            bool refill = read == 1;
            if (read == 0)
            {
                state.nLastRefillKey = SortMissionDateKey(stamp);
                refill = today > state.nLastRefillKey;
            }
            if (refill)
            {
                for (const auto& [key, base] : *state.pTemplate)
                {
                    mng.Query(" INSERT INTO %s (uExcelID, uGroupID, uNationalID, nStoreNum) VALUES (%d, %d, %d, 0); ",
                              table, key.dwItem, key.dwGroup, key.dwNation);
                    const int amount =
                        static_cast<int>(base * SortMissionStrength(m_mapNationalStrength, key.dwNation));
                    mng.Query(
                        " UPDATE %s SET nStoreNum = nStoreNum + %d WHERE uExcelID = %d AND uGroupID = %d AND "
                        "uNationalID = %d ; ",
                        table, amount, key.dwItem, key.dwGroup, key.dwNation);
                }
                mng.SetTimeStampData(table, nullptr, nullptr);
            }
            mng.ClrLock("lock_special_sell_item");
        }
    }

    // Sales made on this server.
    for (auto it = m_mapSpecialSellItem.begin(); it != m_mapSpecialSellItem.end();)
    {
        SSpecialSellItemData& data = it->second;
        if (data.nSoldDelta < 0)
        {
            OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionStockSource, __LINE__, "卖出道具数量为负数(%d)...",
                        data.nSoldDelta);
            data.nSoldDelta = 0;
        }
        if (data.nSoldDelta > 0)
        {
            const SSpecialSellItemKey& key = it->first;
            const int changed = mng.RunPrepared(nullptr, nullptr, 0,
                                                " UPDATE %s SET nStoreNum = nStoreNum - %d WHERE uExcelID = %d AND "
                                                "uGroupID = %d AND uNationalID = %d; ",
                                                table, data.nSoldDelta, key.dwItem, key.dwGroup, key.dwNation);
            if (changed == 0)
            {
                it = m_mapSpecialSellItem.erase(it);
                continue;
            }
            if (changed > 0) data.nSoldDelta = -data.nSoldDelta;
        }
        ++it;
    }

    // The stocks as every server sees them.
    if (mng.Query(" SELECT nStoreNum, uExcelID, uGroupID, uNationalID FROM %s; ", table) == 0)
    {
        CDataBaseResult result;
        if (mng.GetStoreResult(&result) > 1)
        {
            const int64_t nowTime = static_cast<int64_t>(plat::Time());
            for (const CDataBaseResultRow& row : result.GetRows())
            {
                int32_t stock = 0, item = 0, group = 0, nation = 0;
                try
                {
                    getvalue_throw(row[0], &stock);
                    getvalue_throw(row[1], &item);
                    getvalue_throw(row[2], &group);
                    getvalue_throw(row[3], &nation);
                }
                catch (const std::runtime_error& e)
                {
                    OutputError(CSortMissionDBMng::ERROR_DB, kSortMissionStockSource, __LINE__,
                                "数据库格式化数据异常(%s)", e.what());
                    continue;
                }
                const SSpecialSellItemKey key{static_cast<uint32_t>(nation), static_cast<uint32_t>(group),
                                              static_cast<uint32_t>(item)};
                const auto entry = m_mapSpecialSellItem.find(key);
                const auto base = state.pTemplate->find(key);
                const bool inMap = entry != m_mapSpecialSellItem.end();
                const bool inTemplate = base != state.pTemplate->end();
                if (inMap && inTemplate)
                {
                    if (entry->second.nStock != stock)
                    {
                        entry->second.nStock = stock;
                        entry->second.tTime = nowTime;
                    }
                    const int cap =
                        static_cast<int>(base->second * SortMissionStrength(m_mapNationalStrength, key.dwNation)) * 10;
                    if (stock > cap)
                        mng.Query(
                            "UPDATE %s SET nStoreNum = nStoreNum - %d WHERE uExcelID = %d AND uGroupID = %d AND "
                            "uNationalID = %d;",
                            table, stock - cap, item, group, nation);
                }
                else if (inTemplate)
                {
                    m_mapSpecialSellItem[key] = SSpecialSellItemData{0, stock, nowTime};
                }
                else
                {
                    if (inMap) m_mapSpecialSellItem.erase(entry);
                    mng.Query("DELETE FROM %s WHERE uExcelID = %d AND uGroupID = %d AND uNationalID = %d;", table, item,
                              group, nation);
                }
            }
        }
    }
    m_bSpecialSellChanged = true;
}

void CSortMissionCmdLogic::RunCompetitionWeek()
{
    SSortMissionStockState& state = SortMissionStock();
    if (state.nCompetitionCountdown-- != 1) return;
    state.nCompetitionCountdown = 6;
    CSortMissionDBMng& mng = *m_pMng;
    const char* table = mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_COMPETITION_WEEK);
    std::tm local{};
    plat::LocalTime(plat::Time(), &local);
    const int today = local.tm_wday;
    if (today != state.nLastWeekDay)
    {
        char lock[64];
        std::snprintf(lock, sizeof(lock), "lock_%s", table);
        if (mng.SetLock(lock, 30) > 0)
        {
            std::tm now{};
            mng.GetDataBaseCurrentTime(&now);
            std::tm stamp{};
            const int read = mng.GetTimeStampData(table, &stamp, nullptr);
            if (read == 1 || (read == 0 && SortMissionDateKey(stamp) < SortMissionDateKey(now)))
            {
                mng.Query(" DELETE FROM %s WHERE nWeekDay = %d ", table, state.nLastWeekDay);
                mng.ClrLock(lock);
                state.dwChangedDays |= 1u << state.nLastWeekDay;
                mng.SetTimeStampData(table, nullptr, nullptr);
            }
        }
        state.nLastWeekDay = today;
    }
    for (int day = 0; day < 7; ++day)
    {
        if ((state.dwLoadedDays & (1u << day)) && day != today) continue;
        state.dwLoadedDays |= 1u << day;
        state.dwChangedDays |= 1u << day;
        // The narrow columns are read as numbers of a wider result column.
        if (mng.Query(" SELECT nGlobalID, nMark, nNation + 0, nLevel + 0, nPro + 0, strName FROM %s  WHERE nWeekDay = "
                      "%d ORDER BY nMark DESC LIMIT 10; ",
                      table, day) != 0)
            continue;
        CDataBaseResult result;
        if (mng.GetStoreResult(&result) <= 0) continue;
        std::vector<CSortMissionDBMng::CompetitionEntry>& list = state.week[static_cast<size_t>(day)];
        list.clear();
        list.reserve(result.GetRowNum());
        for (const CDataBaseResultRow& row : result.GetRows())
        {
            int32_t globalID = 0, mark = 0, nation = 0, level = 0, profession = 0;
            std::u16string name;
            try
            {
                getvalue_throw(row[0], &globalID);
                getvalue_throw(row[1], &mark);
                getvalue_throw(row[2], &nation);
                getvalue_throw(row[3], &level);
                getvalue_throw(row[4], &profession);
                getvalue_throw(row[5], &name);
            }
            catch (const std::runtime_error& e)
            {
                OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionStockSource, __LINE__,
                            "查找当天数据的时候数据错误(runtime_error:%s)", e.what());
                continue;
            }
            const uint32_t length = static_cast<uint32_t>(std::min<size_t>(name.size(), 19));
            const uint32_t packed = (static_cast<uint32_t>(level) & 0xFF) | ((static_cast<uint32_t>(nation) & 3) << 8) |
                                    ((static_cast<uint32_t>(profession) & 7) << 10) | (length << 13);
            CSortMissionDBMng::CompetitionEntry entry{};
            std::memcpy(entry.data(), &globalID, 4);
            std::memcpy(entry.data() + 4, &mark, 4);
            std::memcpy(entry.data() + 8, &packed, 4);
            std::memcpy(entry.data() + 12, name.data(), 2 * length);
            list.push_back(entry);
        }
    }
}

void CSortMissionCmdLogic::ClearChangedDays()
{
    SortMissionStock().dwChangedDays = 0;
}

void CSortMissionCmdLogic::ApplyCompetitionWeek(CSortMissionDBMng& mng)
{
    SSortMissionStockState& state = SortMissionStock();
    for (unsigned day = 0; day < 7; ++day)
    {
        if (!(state.dwChangedDays & (1u << day))) continue;
        // A copy goes in: the process-wide list stays for the next run.
        std::vector<CSortMissionDBMng::CompetitionEntry> list = state.week[day];
        mng.SwapCompetitionWeekInfo(day, list);
    }
}
