// Logic counters: the cache of the ranking-mission database manager and the reads by state.
#include <gtest/gtest.h>

#include <string>

#include "rules/database/SortMissionDBMng.h"
#include "rules/functions/KVFunc_LgcCounter.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
// The database's answers, given by the test.
class LgcCounterTestDB : public CSortMissionDBMng
{
public:
    LgcCounterTestDB() : CSortMissionDBMng(nullptr, 0, 0) {}
    using CSortMissionDBMng::UpdateLGCInfo;
    using CSortMissionDBMng::UpdateLGCInfoLost;
    using CSortMissionDBMng::UpdateLgcRefreshTime;
};

constexpr time_t kLgcNow = 1700000000;

class LgcCounterTest : public testing::Test
{
protected:
    LgcCounterTest()
    {
        m_clock.SetTime(kLgcNow);
        m_db = new LgcCounterTestDB;
        m_mng.m_pSortMissionDBMng = m_db;
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
    }
    ~LgcCounterTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    plat::TestClock m_clock;
    CKVOperatorMng m_mng;  // owns the database manager
    LgcCounterTestDB* m_db = nullptr;
};

TEST(LgcCounterWithoutDatabase, DoesNothingAndAnswersTheFallback)
{
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    AddLgcCounter("kills", 5);
    SetLgcCounter("kills", 5);
    EXPECT_EQ(GetLgcCounter("kills", 60, 17), 17);
    EXPECT_EQ(GetLgcCounterEx("kills", true).nCount, 0);
    CKVOperatorMng mng;  // a manager without its database manager
    CKVOperatorMng::m_pKVOperatorMng = &mng;
    AddLgcCounter("kills", 5);
    EXPECT_EQ(GetLgcCounter("kills", 60, -3), -3);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
}

TEST_F(LgcCounterTest, CacheEntriesAskForOneReadAtATime)
{
    EXPECT_EQ(m_db->DoAddLGCCounter("", 3), 0);
    EXPECT_EQ(m_db->GetLgcReadRequests(), 0u);
    // An add of 0 makes the entry (state 0) and asks for its read.
    m_db->DoAddLGCCounter("gate", 0);
    EXPECT_EQ(m_db->GetLgcReadRequests(), 1u);
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("gate", false).nState, 0);
    AddLgcCounter("gate", 4);
    AddLgcCounter("gate", -1);
    EXPECT_EQ(GetLgcCounterEx("gate", false).nCount, 3);
    EXPECT_EQ(GetLgcCounterEx("gate", false).tChangeTime, kLgcNow);
    SetLgcCounter("gate", 40);
    EXPECT_EQ(GetLgcCounterEx("gate", false).nCount, 40);

    m_db->UpdateLGCInfo("gate", 41, kLgcNow, 1234);
    EXPECT_EQ(GetLgcCounterEx("gate", false).nState, 2);
    // Two refreshes before the read returns ask once.
    GetLgcCounterEx("gate", true);
    GetLgcCounterEx("gate", true);
    EXPECT_EQ(m_db->GetLgcReadRequests(), 2u);
    EXPECT_EQ(GetLgcCounterEx("gate", false).nState, 1);
    m_db->UpdateLGCInfoLost("gate");
    EXPECT_EQ(GetLgcCounterEx("gate", false).nState, 4);
    m_db->UpdateLGCInfoLost("unknown");  // nothing to change

    m_db->DoGetLgcCounterInfo("never", false);
    m_db->UpdateLGCInfoLost("never");
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("never", false).nState, 3);
    m_db->DoGetLgcCounterInfo("never", true);
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("never", false).nState, 0);
}

TEST_F(LgcCounterTest, ReadsByRefreshKind)
{
    const struct
    {
        int state;
        int32_t readAge;
        int fallback;
        int expected;
        bool reread;
    } cases[] = {
        {1, 500, 9, 5, false}, {2, 60, 9, 5, false}, {2, 61, 9, 5, true}, {4, 10, 9, 5, false},
        {4, 100, 0, 5, true},  {3, 0, 9, 9, true},   {3, 0, 0, 5, true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(n);
        const std::string name = "counter" + std::to_string(n++);
        m_db->DoGetLgcCounterInfo(name.c_str(), false);
        if (c.state == 3)
        {
            m_db->DoAddLGCCounter(name.c_str(), 5);
            m_db->UpdateLGCInfoLost(name);  // the first read failed: 0 -> 3
        }
        else
        {
            m_db->UpdateLGCInfo(name, 5, static_cast<int32_t>(kLgcNow) - c.readAge, 0);
            if (c.state == 4) m_db->UpdateLGCInfoLost(name);                  // 2 -> 4
            if (c.state == 1) m_db->DoGetLgcCounterInfo(name.c_str(), true);  // 2 -> 1
        }
        ASSERT_EQ(m_db->DoGetLgcCounterInfo(name.c_str(), false).nState, c.state);
        const unsigned before = m_db->GetLgcReadRequests();
        EXPECT_EQ(GetLgcCounter(name.c_str(), 60, c.fallback), c.expected);
        EXPECT_EQ(m_db->GetLgcReadRequests() - before, c.reread ? 1u : 0u);
    }
    // A fresh entry (state 0): the fallback unless it is 0, else the cached value.
    EXPECT_EQ(GetLgcCounter("fresh", 60, 9), 9);
    AddLgcCounter("fresh", 5);
    EXPECT_EQ(GetLgcCounter("fresh", 60, 0), 5);
}

TEST_F(LgcCounterTest, AConfiguredRefreshAgeReplacesThePeriod)
{
    EXPECT_EQ(m_db->GetLgcRefreshTime("age"), 0u);
    EXPECT_EQ(m_db->GetLgcRefreshTime("age"), 0u);  // still unread
    m_db->UpdateLgcRefreshTime("age", 1000, true);
    EXPECT_EQ(m_db->GetLgcRefreshTime("age"), 1000u);
    m_db->DoGetLgcCounterInfo("age", false);
    m_db->UpdateLGCInfo("age", 8, static_cast<int32_t>(kLgcNow) - 500, 0);
    const unsigned before = m_db->GetLgcReadRequests();
    EXPECT_EQ(GetLgcCounter("age", 60, 1), 8);  // 500 s is within the configured 1000 s
    EXPECT_EQ(m_db->GetLgcReadRequests(), before);
    m_db->UpdateLgcRefreshTime("age", 0, false);  // forgotten: asked again
    EXPECT_EQ(m_db->GetLgcRefreshTime("age"), 0u);
}
}  // namespace
