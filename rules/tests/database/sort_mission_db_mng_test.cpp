// The ranking-mission manager without a database: tables and receivers, seeding, the time
// parser, result cells, the lock's retry bound and the configuration as it is applied.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/SellItemTradePackage.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/services/DataBaseResult.h"
#include "rules/tests/formula_para_guard.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"

using ::testing::Contains;
using ::testing::HasSubstr;

namespace
{
// A driver whose inserts fail and whose lock row has always expired.
class SortMissionLockDriver : public CVirtualDB
{
public:
    int ConnectHost(const char*, int, const char*, const char*, const char*) override { return 0; }
    int OpenDB(const char*) override { return 0; }
    int Query(const char*) override { return 0; }
    int CloseDB() override { return 0; }
    int GetStoreResult(CDataBaseResult* result) override
    {
        const uint32_t width = 19;
        result->Reset(1, &width);
        result->AddRow({CDataBaseResultAtom("2026-01-01 00:10:00", 19)});
        return 1;
    }
    int AffectedRows() override { return 0; }
    int ListTables(CDataBaseResult*) override { return -1; }
    int ListDataBase(CDataBaseResult*) override { return -1; }
    int GetDBErrno() const override { return 0; }
    const char* GetDBError() const override { return ""; }
    int QueryPrepared(const char* statement, const SDBParam*, uint32_t, CDataBaseResult* result) override
    {
        const std::string text = statement;
        if (text.rfind("INSERT", 0) == 0)
        {
            ++inserts;
            return -1;
        }
        if (text.rfind("DELETE", 0) == 0)
        {
            ++deletes;
            return 0;  // the row stays
        }
        const uint32_t widths[2] = {19, 10};
        result->Reset(2, widths);
        result->AddRow({CDataBaseResultAtom("2026-01-01 00:00:00", 19), CDataBaseResultAtom("60", 2)});
        return 1;
    }
    int inserts = 0;
    int deletes = 0;
};

class SortMissionReceiver : public CSortMissionDBMng::CCallBackWhenEnterTopLevel
{
public:
    explicit SortMissionReceiver(int* deleted) : m_pDeleted(deleted) {}
    ~SortMissionReceiver() override { ++*m_pDeleted; }
    void OnEnterTopLevel(const SMissionPrizeInfoForReturn&) override {}

private:
    int* m_pDeleted;
};

SServerCfgValues SortMissionValues(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows)
{
    SServerCfgValues values;
    for (const auto& [section, name, value] : rows) values.values[{section, name}] = value;
    return values;
}
}  // namespace

TEST(SortMissionDBMng, TablesDayAndReceivers)
{
    CSortMissionDBMng db(nullptr, 0, 2);
    const char* const names[13] = {"w", "lw", "g", "p", "s", "a", "c", "l", "r", "cfg", "ss", "cw", "h"};
    db.SetTableNames("db", names);
    EXPECT_STREQ(db.GetTableNameByEnum(CSortMissionDBMng::TABLE_HONOR), "h");
    EXPECT_STREQ(db.GetTableNameByEnum(CSortMissionDBMng::SORT_PRIZE_ACTIVITY), "a") << "table 6, not 4";
    EXPECT_STREQ(db.GetTableNameByEnum(CSortMissionDBMng::SORT_PRIZE_LAST_WEEK), "lw");
    EXPECT_EQ(db.GetTableNameByEnum(static_cast<CSortMissionDBMng::ENUM_TABLE>(14)), nullptr);
    EXPECT_EQ(db.GetTableNameByEnum(static_cast<CSortMissionDBMng::ENUM_SORT_MISSION_PRIZE>(4)), nullptr);
    EXPECT_EQ(db.CreateDBTable(static_cast<CSortMissionDBMng::ENUM_TABLE>(0)), -1);

    EXPECT_EQ(db.SetDayForUpdate(7), 2);
    EXPECT_EQ(db.SetDayForUpdate(-1), 2);
    EXPECT_EQ(db.SetDayForUpdate(6), 2);
    EXPECT_EQ(db.GetDayForUpdate(), 6);

    int deleted = 0;
    auto* owned = new SortMissionReceiver(&deleted);
    EXPECT_EQ(db.SetNewCallBackPtr(owned, true), nullptr);
    SortMissionReceiver kept(&deleted);
    EXPECT_EQ(db.SetNewCallBackPtr(&kept, false), nullptr) << "the owned receiver is deleted";
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(db.SetNewCallBackPtr(nullptr, false), &kept);
}

TEST(SortMissionDBMng, ConstructionSeedsTheSpecialGoods)
{
    const std::string rows = kvtest::TableRow(26, {{0, "3"}, {2, "500"}, {22, "2.5"}, {23, "-1"}}) +
                             kvtest::TableRow(26, {{0, "4"}, {2, "501"}, {22, "0"}, {23, "1"}}) +
                             kvtest::TableRow(26, {{0, "5"}, {2, "502"}, {22, "1"}, {23, "2"}});
    kvtest::ScopedTableLoad table(g_NpcSellItemsTable, rows, kvtest::TABLE_TEXT);
    CSortMissionDBMng db(nullptr, 0, 0);
    EXPECT_EQ(db.GetSpecialSellItemInfo().size(), 4u);
    for (int nation = 0; nation < 3; ++nation) EXPECT_EQ(db.GetSpecialSellItemNumber(500, 3, nation), 0);
    EXPECT_EQ(db.GetSpecialSellItemNumber(501, 4, 1), -1) << "column 22 at 0 adds nothing";
    EXPECT_EQ(db.GetSpecialSellItemNumber(502, 5, 2), 0);
}

TEST(SortMissionDBMng, StandardTimeStrings)
{
    struct Case
    {
        const char* text;
        int result;
    };
    const Case cases[] = {
        {"2026-02-30 23:59:59", 0},  // days are only tested against 1-31
        {"1900-01-01 00:00:00", 0},   {"2100-12-31 00:00:00", 0},  {"2026-13-01 00:00:00", -1},
        {"2026-1-01 00:00:00", -1},   {"2026-01-01 24:00:00", -1}, {"2026-01-01 00:60:00", -1},
        {"2026-01-32 00:00:00", -1},  {"2101-01-01 00:00:00", -1}, {"2026-01-01T00:00:00", -1},
        {"2026-01-01 00:00:00x", -1}, {"2026-01-01 00:00", -1},
    };
    for (const Case& c : cases)
    {
        std::tm tm{};
        tm.tm_wday = 5;
        EXPECT_EQ(CSortMissionDBMng::GetTimeStructByStanderdTimeString(c.text, &tm), c.result) << c.text;
        if (c.result == 0)
        {
            EXPECT_EQ(tm.tm_isdst, -1) << c.text;
        }
        else
        {
            EXPECT_EQ(tm.tm_year, 0) << c.text << " left a value";
        }
    }
    std::tm tm{};
    ASSERT_EQ(CSortMissionDBMng::GetTimeStructByStanderdTimeString("2026-03-04 05:06:07", &tm), 0);
    EXPECT_EQ(tm.tm_year, 126);
    EXPECT_EQ(tm.tm_mon, 2);
    EXPECT_EQ(tm.tm_mday, 4);
    EXPECT_EQ(tm.tm_sec, 7);
    EXPECT_EQ(CSortMissionDBMng::GetTimeStructByStanderdTimeString("2026-03-04 05:06:07", nullptr), -1);
}

TEST(SortMissionDBMng, ResultCellsAreCheckedByTheirColumnWidth)
{
    using A = CDataBaseResultAtom;
    CDataBaseResult result;
    const uint32_t widths[4] = {1, 10, 3, 19};
    result.Reset(4, widths);
    result.AddRow({A("5", 1), A("7", 1), A("12345", 5), A("2026-01-02 03:04:05", 19)});
    const CDataBaseResultRow& row = result.GetRows().front();
    int32_t value = -1;
    EXPECT_EQ(row[0].getvalue(&value), A::ATOM_EMPTY) << "a column of width 1";
    EXPECT_EQ(row[1].getvalue(&value), A::ATOM_OK) << "one character of a wider column reads";
    EXPECT_EQ(value, 7);
    EXPECT_EQ(row[2].getvalue(&value), A::ATOM_NOT_TERMINATED);
    EXPECT_EQ(row[1].getvalue(static_cast<int32_t*>(nullptr)), A::ATOM_CANNOT_WRITE);
    std::tm tm{};
    EXPECT_EQ(row[3].getvalue(&tm), A::ATOM_OK);
    EXPECT_EQ(tm.tm_hour, 3);
    A null;
    EXPECT_EQ(null.getvalue(&value), A::ATOM_CANNOT_READ);
    EXPECT_EQ(static_cast<const char*>(null), nullptr);
    A text("ab", 2);
    EXPECT_EQ(text[1], 'b');
    EXPECT_THROW(text[2], std::out_of_range);
    A notNumber("1x", 2);
    EXPECT_EQ(notNumber.getvalue(&value), A::ATOM_CANNOT_READ);
    A badTime("2026-01-02", 10);
    EXPECT_EQ(badTime.getvalue(&tm), A::ATOM_CANNOT_READ);
    EXPECT_EQ(tm.tm_year, 0) << "a zeroed record";
}

TEST(SortMissionDBMng, ALockThatCannotBeDeletedGivesUpAfterThreeRounds)
{
    auto* driver = new SortMissionLockDriver();
    CSortMissionDBMng db(driver, CDataBaseContainer::OWNS_DRIVER, 0);
    EXPECT_EQ(db.SetLock("lock_x", 60), CSortMissionDBMng::LOCK_READ_FAILED);
    EXPECT_EQ(driver->deletes, 3);
    EXPECT_EQ(driver->inserts, 4);
}

TEST(SortMissionDBMng, ConfigurationIsClampedAsItIsApplied)
{
    kvtest::FormulaParaGuard guard;
    kvtest::ErrorLogCapture capture;
    const int savedQueueLength = gFormulaParaSet.m_ServerCfg.MaxDBAsynQueueLength_DB;
    const int savedAgent = sFormulaParamenter_ATA_EnableAgentBeginTime;
    CSortMissionDBMng db(nullptr, 0, 0);
    SServerCfgValues values = SortMissionValues({
        {"null_space", "RandActivityBeginTime", "24"},
        {"null_space", "RandActivityEndTime", "30"},
        {"null_space", "RandActivityPassTimeInWeek", "-1"},
        {"null_space", "RandActivitySettingTime", "25"},
        {"null_space", "PlayerExpMaxExpMultiple", "0.5"},
        {"server_cfg", "MaxDBAsynQueueLength_DB", "5"},
        {"ATA", "BeginTime", "1500"},
        {"spirit_info", "spirit_dec", "11"},
        {"TuvikLingActivity", "MaxLevel", "20"},
        {"ServerExpMult", "Group_Count", "3"},
        {"ServerExpMult", "Begin_00", "10"},
        {"ServerExpMult", "End_00", "20"},
        {"ServerExpMult", "WEI_00", "1.5"},
        {"ServerExpMult", "SHU_00", "1"},
        {"ServerExpMult", "WU_00", "1"},
        {"ServerExpMult", "NULL_00", "1"},
        {"ServerExpMult", "Begin_01", "20"},
        {"ServerExpMult", "End_01", "30"},
        {"ServerExpMult", "WEI_01", "1"},
        {"ServerExpMult", "SHU_01", "1"},
        {"ServerExpMult", "NULL_01", "1"},
        {"Zhuanguoji", "CountryList", "02"},
    });
    db.ApplyServerCfg(values);
    EXPECT_EQ(db.GetRandActivityBeginTime(), 12);
    EXPECT_EQ(db.GetRandActivityEndTime(), 24);
    EXPECT_EQ(db.GetRandActivityPassTimeInWeek(), 7);
    EXPECT_EQ(db.GetRandActivitySettingTime(), 0);
    EXPECT_FLOAT_EQ(gFormulaParaSet.PlayerExpMaxExpMultiple, 1.0f);
    EXPECT_EQ(gFormulaParaSet.m_ServerCfg.MaxDBAsynQueueLength_DB, 32);
    EXPECT_EQ(sFormulaParamenter_ATA_EnableAgentBeginTime, 60);
    EXPECT_FLOAT_EQ(gFormulaParaSet.m_fSpiritDec, 10.0f);
    EXPECT_EQ(gFormulaParaSet.m_ServerCfg.TuvikLingMaxLevel, 30);
    ASSERT_EQ(gFormulaParaSet.m_ServerExpMultBands.size(), 1u) << "the second group lacks its Wu multiplier";
    EXPECT_FLOAT_EQ(gFormulaParaSet.m_ServerExpMultBands[0].m_fMultiple[0], 1.5f);
    EXPECT_THAT(capture.Texts(), Contains(HasSubstr("查找第(1组)经验值倍率计算开始级别的时候失败了")));
    EXPECT_EQ(sFormulaParamenter_ZhuanGuoji_List, 0x5u);
    gFormulaParaSet.m_ServerCfg.MaxDBAsynQueueLength_DB = savedQueueLength;
    sFormulaParamenter_ATA_EnableAgentBeginTime = savedAgent;
    sFormulaParamenter_ZhuanGuoji_List = 0;
}

TEST(SortMissionDBMng, GameShopRows)
{
    SSellItemTrade item;
    SSellItemTradePackage* package = nullptr;
    ASSERT_TRUE(ParseGameShopRow(":5:100:101", "\"pk\"10:20:0:0:0", item, package));
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->dwID, 5u);
    EXPECT_EQ(package->GetEntryCount(), 2u);
    EXPECT_EQ(package->GetEntry(0), 100u);
    EXPECT_EQ(package->GetEntry(1), 101u);
    EXPECT_EQ(package->GetNameLen(), 2u);
    EXPECT_EQ(item.nPrice, 10);
    EXPECT_EQ(item.nUpperPrice, 10);
    EXPECT_EQ(item.dwPrice2, 20u);
    EXPECT_EQ(item.dwUpperPrice2, 20u);
    DeleteSellItemTradePackage(package);

    ASSERT_TRUE(ParseGameShopRow("600", "5:7:1:0:1:9:8", item, package));
    EXPECT_EQ(package, nullptr);
    EXPECT_EQ(item.dwItemID, 600u);
    EXPECT_EQ(item.nUpperPrice, 9);
    EXPECT_EQ(item.dwPrice2, 7u | SSellItemTrade::FLAG_A);
    EXPECT_EQ(item.dwUpperPrice2, 8u | SSellItemTrade::FLAG_C);
    EXPECT_FALSE(ParseGameShopRow("600", "5:7:1:0", item, package)) << "a missing token";
    EXPECT_FALSE(ParseGameShopRow("600", "5:7:0:0:0:4", item, package)) << "an upper price below its price";
    EXPECT_FALSE(ParseGameShopRow(":0:1", "1:1:0:0:0", item, package)) << "package id 0";
    EXPECT_FALSE(ParseGameShopRow(":1:1:2:3:4:5:6:7:8:9:10:11", "1:1:0:0:0", item, package)) << "11 items";
    EXPECT_FALSE(ParseGameShopRow(":1:1", "\"open:1:1:0:0:0", item, package)) << "no closing quote";
}

TEST(SortMissionDBMng, APrizeClaimInFlightIsNotStartedTwice)
{
    CSortMissionDBMng db(nullptr, 0, 0);
    EXPECT_TRUE(db.BeginPrizeClaim(2, 7, 100, 1000));
    EXPECT_FALSE(db.BeginPrizeClaim(2, 7, 100, 1000)) << "the same prize, kind, player and time";
    EXPECT_TRUE(db.BeginPrizeClaim(1, 7, 100, 1000));
    EXPECT_TRUE(db.BeginPrizeClaim(2, 7, 100, 1001));
    db.EndPrizeClaim(2, 7, 100, 1000);
    EXPECT_TRUE(db.BeginPrizeClaim(2, 7, 100, 1000)) << "claimable again once the delete has run";
}
