#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "kelmor/Kelmor.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVObject.h"
#include "rules/front/KVQuest.h"
#include "rules/front/LgcFuncTimeStat.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/rooms/KVRoom.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
std::set<int> Range(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> out;
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; ++i) out.insert(i);
    return out;
}

template <size_t N>
std::set<int> Floats(const BYTE (&table)[N])
{
    std::set<int> out;
    for (size_t i = 0; i < N; ++i)
        if (table[i] == CKVObject::ATTR_FLOAT) out.insert(static_cast<int>(i));
    return out;
}

class KVObjectTest : public ::testing::Test
{
protected:
    kvtest::TypeTablesGuard tables;
};

TEST_F(KVObjectTest, ClassesSetTypeAndAttributeCount)
{
    struct Case
    {
        CKVObject* object;
        int type;
        int count;
    };
    CKVObject base;
    CKVRoom room;
    CKVItem item;
    CKVPerson person;
    CKVPlayer player;
    CKVQuest quest;
    for (const Case& c : std::vector<Case>{{&base, 0, 3},
                                           {&room, 100, 3},
                                           {&item, 101, 110},
                                           {&person, 102, 155},
                                           {&player, 103, 217},
                                           {&quest, 108, 3}})
    {
        EXPECT_EQ(c.object->GetType(), c.type);
        EXPECT_EQ(c.object->GetAttrCount(), c.count) << c.type;
        EXPECT_EQ(c.object->GetInt(c.count - 1), 0) << c.type;
        EXPECT_EQ(c.object->GetInt(c.count), -1) << c.type;
        EXPECT_EQ(c.object->ID(), -1);
        EXPECT_EQ(c.object->GetActorCRID(), -1);
        EXPECT_EQ(c.object->GetParent(), -1);
    }
    EXPECT_EQ(player.IDNet(), -1);
}

TEST_F(KVObjectTest, CoreInitFillsTheFloatLists)
{
    CORE_Init();
    const std::set<int> person = Range({{2, 2},
                                        {4, 9},
                                        {12, 23},
                                        {25, 25},
                                        {32, 34},
                                        {48, 49},
                                        {51, 53},
                                        {64, 78},
                                        {84, 89},
                                        {97, 97},
                                        {100, 101},
                                        {106, 107},
                                        {109, 109},
                                        {111, 111},
                                        {113, 120},
                                        {126, 126}});
    std::set<int> player = person;
    player.insert({187, 212, 213, 214});

    EXPECT_EQ(Floats(CKVObject::m_AttrTypeTable), std::set<int>{2});
    EXPECT_EQ(Floats(CKVRoom::m_AttrTypeTable), std::set<int>{2});
    EXPECT_EQ(Floats(CKVItem::m_AttrTypeTable), (std::set<int>{2, 21, 22, 36, 37, 72, 76}));
    EXPECT_EQ(Floats(CKVPerson::m_AttrTypeTable), person);
    EXPECT_EQ(Floats(CKVPlayer::m_AttrTypeTable), player);
    // Nothing but 0 and 1 in any table.
    for (BYTE b : CKVPlayer::m_AttrTypeTable) EXPECT_LE(b, 1);
    for (BYTE b : CKVItem::m_AttrTypeTable) EXPECT_LE(b, 1);
}

TEST_F(KVObjectTest, BeforeCoreInitEveryAttributeIsAnInt)
{
    kvtest::TypeTablesGuard::ZeroAll();
    CKVObject base;
    CKVPlayer player;
    base.SetFloat(2, 2.9f);
    EXPECT_EQ(base.GetInt(2), 2);
    EXPECT_EQ(base.GetFloat(2), 2.0f);
    player.SetFloat(187, -7.5f);
    EXPECT_EQ(player.GetInt(187), -7);
}

TEST_F(KVObjectTest, AttributeAccessAfterCoreInit)
{
    CORE_Init();
    const float nan = std::nanf("");
    struct Case
    {
        int number;
        float written;
        int readInt;
        float readFloat;
    };
    // Attribute 2 of a base object is a float, 0 and 1 are ints.
    const Case cases[] = {
        {0, 2.9f, 2, 2.0f},
        {0, -2.9f, -2, -2.0f},
        {0, nan, INT32_MIN, static_cast<float>(INT32_MIN)},
        {0, 3.0e9f, INT32_MIN, static_cast<float>(INT32_MIN)},
        {2, -2.9f, -2, -2.9f},
        {2, 2147483520.0f, 2147483520, 2147483520.0f},
        {2, 3.0e9f, INT32_MIN, 3.0e9f},
        {2, -3.0e9f, INT32_MIN, -3.0e9f},
        {3, 5.0f, -1, -1.0f},
        {-1, 5.0f, -1, -1.0f},
    };
    for (const Case& c : cases)
    {
        CKVObject o;
        o.SetFloat(c.number, c.written);
        EXPECT_EQ(o.GetInt(c.number), c.readInt) << c.number << " " << c.written;
        EXPECT_EQ(o.GetFloat(c.number), c.readFloat) << c.number << " " << c.written;
        EXPECT_EQ(o.GetAttrCount(), 3);
    }

    CKVObject o;
    o.SetInt(2, 7);
    EXPECT_EQ(o.GetFloat(2), 7.0f);
    EXPECT_EQ(o.GetInt(2), 7);
    o.NewInt(1, -5);
    EXPECT_EQ(o.GetInt(1), -5);
    EXPECT_EQ(o.GetFloat(1), -5.0f);
    o.SetFloat(2, nan);
    EXPECT_EQ(o.GetInt(2), INT32_MIN);
    EXPECT_TRUE(std::isnan(o.GetFloat(2)));
    o.SetInt(3, 1);
    EXPECT_EQ(o.GetAttrCount(), 3);
}

// The batched read gives what GetInt gives one by one: ints in place, a float truncated, an
// unknown type byte and a number past the cells -1.
TEST_F(KVObjectTest, GetIntsReadsAsGetIntDoes)
{
    CORE_Init();
    CKVItem item;
    item.SetInt(3, 440002);
    item.SetInt(39, -4);
    item.SetFloat(72, 12.75f);
    CKVItem::m_AttrTypeTable[40] = 7;
    item.SetInt(100, 9);
    const auto got = item.GetInts<3, 39, 72, 40, 100>();
    EXPECT_EQ(got, (std::array<int, 5>{440002, -4, 12, -1, 9}));
    EXPECT_EQ(
        got, (std::array<int, 5>{item.GetInt(3), item.GetInt(39), item.GetInt(72), item.GetInt(40), item.GetInt(100)}));

    // Cells cut to three by a copy: every number goes the long way.
    CKVPlayer player;
    CKVObject small;
    small.SetInt(0, 5);
    small.SetFloat(2, -1.5f);
    player.Copy(&small, 1);
    EXPECT_EQ((player.GetInts<0, 2, 100>()), (std::array<int, 3>{5, player.GetInt(2), -1}));
}

TEST_F(KVObjectTest, UnknownTypeByteReadsMinusOneAndStoresNothing)
{
    CKVObject::m_AttrTypeTable[1] = 7;
    CKVObject o;
    o.SetInt(1, 9);
    o.SetFloat(1, 9.0f);
    EXPECT_EQ(o.GetInt(1), -1);
    EXPECT_EQ(o.GetFloat(1), -1.0f);
}

TEST_F(KVObjectTest, CopyAcrossClassesNeverReadsPastTheTypeTable)
{
    CORE_Init();
    CKVPlayer player;
    player.SetInt(200, 42);
    player.SetFloat(2, 1.5f);
    player.SetActorCRID(77);

    CKVObject base;
    base.Copy(&player, 1);
    EXPECT_EQ(base.GetAttrCount(), 217);
    EXPECT_EQ(base.GetActorCRID(), 77);
    EXPECT_EQ(base.GetType(), 0);  // attributes only
    EXPECT_EQ(base.GetFloat(2), 1.5f);
    EXPECT_EQ(base.GetInt(200), -1);
    base.SetInt(200, 1);
    EXPECT_EQ(base.GetInt(200), -1);

    CKVObject small;
    player.Copy(&small, 1);
    EXPECT_EQ(player.GetAttrCount(), 3);
    EXPECT_EQ(player.GetInt(200), -1);
    player.SetInt(100, 1);
    EXPECT_EQ(player.GetAttrCount(), 3);

    base.Copy(nullptr, 0);
    EXPECT_EQ(base.GetAttrCount(), 217);
}

TEST_F(KVObjectTest, FullCopyTakesIdentityChildrenAndParentsButNotTimersOrLogicInts)
{
    plat::TestClock clock;
    CKVItem src;
    src.SetID(5);
    src.SetIndex("idx");
    src.SetName(u"名字");
    src.SetAlias("al");
    src.ShouldSave(1);
    src.UserCreate(1);
    src.AddChild(8);
    src.AddChild(9);
    src.SetParent(3);
    src.SetOldParent(2);
    src.SetLgcInt(0, 4);
    src.SetTimer(1, 5, KV_TIMER_DUE_TIME);

    CKVObject dst;
    dst.AddChild(100);
    dst.Copy(&src, 0);
    EXPECT_EQ(dst.GetType(), 101);
    EXPECT_EQ(dst.ID(), 5);
    EXPECT_STREQ(dst.GetIndex(), "idx");
    EXPECT_EQ(dst.GetStrName().str(), u"名字");
    EXPECT_STREQ(dst.GetAlias(), "al");
    EXPECT_EQ(dst.IfShouldBeSaved(), 1);
    EXPECT_EQ(dst.IsUserCreated(), 1);
    EXPECT_EQ(dst.ChildCount(), 2);
    POSITION pos = dst.GetHeadPosChild();
    EXPECT_EQ(dst.GetNextChild(pos), 8);
    EXPECT_EQ(dst.GetNextChild(pos), 9);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(dst.GetParent(), 3);
    EXPECT_EQ(dst.GetOldParent(), 2);
    EXPECT_EQ(dst.GetLgcIntCount(), 0);
    EXPECT_EQ(dst.GetTimerCount(), 0);
    EXPECT_EQ(dst.GetAttrCount(), 110);
    EXPECT_EQ(dst.GetInt(50), -1);  // the base table has 3 entries
}

TEST_F(KVObjectTest, ClearFreesTheArraysButKeepsChildrenAndTimers)
{
    plat::TestClock clock;
    CKVObject o;
    o.SetType(101);
    o.SetID(4);
    o.SetIndex("x");
    o.SetActorCRID(9);
    o.ShouldSave(1);
    o.SetLgcInt(2, 2);
    o.AddChild(3);
    o.SetParent(1);
    o.SetTimer(1, 1, KV_TIMER_DUE_TIME);
    o.Clear();
    EXPECT_EQ(o.GetType(), 0);
    EXPECT_EQ(o.ID(), -1);
    EXPECT_STREQ(o.GetIndex(), "");
    EXPECT_EQ(o.GetActorCRID(), -1);
    EXPECT_EQ(o.IfShouldBeSaved(), 0);
    EXPECT_EQ(o.GetInt(0), -1);
    o.SetInt(0, 5);
    EXPECT_EQ(o.GetInt(0), -1);
    EXPECT_EQ(o.GetLgcInt(2), -1);
    EXPECT_EQ(o.ChildCount(), 1);
    EXPECT_EQ(o.GetParent(), 1);
    EXPECT_EQ(o.GetTimerCount(), 1);

    o.Destroy();
    EXPECT_EQ(o.ChildCount(), 0);
    EXPECT_EQ(o.GetParent(), -1);
    EXPECT_EQ(o.GetTimerCount(), 0);
}

TEST_F(KVObjectTest, LogicInts)
{
    CKVObject o;
    EXPECT_EQ(o.GetLgcInt(0), -1);
    o.SetLgcInt(5, 9);
    ASSERT_EQ(o.GetLgcIntCount(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(o.GetLgcInt(i), -1);
    EXPECT_EQ(o.GetLgcInt(5), 9);
    o.SetLgcInt(64, 1);
    o.SetLgcInt(-1, 1);
    EXPECT_EQ(o.GetLgcIntCount(), 6);
    o.SetLgcInt(63, 1);
    EXPECT_EQ(o.GetLgcIntCount(), 64);

    CKVObject n;
    EXPECT_EQ(n.SetLgcIntNumber(65), 0);
    EXPECT_EQ(n.GetLgcIntCount(), 0);
    EXPECT_EQ(n.SetLgcIntNumber(10), 1);
    EXPECT_EQ(n.GetLgcIntCount(), 10);
    EXPECT_EQ(n.GetLgcInt(9), -1);
    EXPECT_EQ(n.SetLgcIntNumber(3), 1);
    EXPECT_EQ(n.GetLgcIntCount(), 10);
    EXPECT_EQ(n.SetLgcIntNumber(64), 1);
    EXPECT_EQ(n.GetLgcIntCount(), 64);
}

TEST_F(KVObjectTest, ChildrenKeepInsertionOrder)
{
    SKMTagUsage before{};
    KM_GetTagUsage("CKVChildren", &before);
    CKVObject o;
    o.AddChild(4);
    o.AddChild(7);
    o.AddChild(4);
    SKMTagUsage during{};
    KM_GetTagUsage("CKVChildren", &during);
    EXPECT_EQ(during.dwCurBlocks, before.dwCurBlocks + 3);

    EXPECT_EQ(o.ChildCount(), 3);
    EXPECT_EQ(o.GetChild(o.FindChildByIndex(1)), 7);
    EXPECT_EQ(o.FindChildByIndex(3), nullptr);
    EXPECT_EQ(o.FindChildByIndex(-1), nullptr);
    EXPECT_EQ(o.FindChildByID(4), o.GetHeadPosChild());
    o.RemoveChild(4);  // the first one
    POSITION pos = o.GetHeadPosChild();
    EXPECT_EQ(o.GetNextChild(pos), 7);
    EXPECT_EQ(o.GetNextChild(pos), 4);
    EXPECT_EQ(pos, nullptr);
    o.RemoveChild(99);
    o.RemoveChild(o.FindChildByID(7));
    EXPECT_EQ(o.ChildCount(), 1);
    o.SetParent(3);
    o.SetOldParent(2);
    o.ClearAll();
    EXPECT_EQ(o.ChildCount(), 0);
    EXPECT_EQ(o.GetHeadPosChild(), nullptr);
    EXPECT_EQ(o.GetParent(), -1);
    EXPECT_EQ(o.GetOldParent(), -1);

    SKMTagUsage after{};
    KM_GetTagUsage("CKVChildren", &after);
    EXPECT_EQ(after.dwCurBlocks, before.dwCurBlocks);
}

class TimerProbe : public CKVObject
{
public:
    using CKVObject::TimerLogic;
    void OnTimer(DWORD id) override
    {
        fired.push_back(id);
        if (id == destroyOn) Destroy();
    }
    std::vector<DWORD> fired;
    DWORD destroyOn = 0;
};

constexpr time_t kObjectT0 = 1'600'000'000;

TEST(KVObjectTimers, SetAgainChangesOnlyTheInterval)
{
    plat::TestClock clock;
    clock.SetTime(kObjectT0);
    TimerProbe o;
    EXPECT_EQ(o.SetTimer(1, 0, KV_TIMER_DUE_TIME), 0);
    EXPECT_EQ(o.SetTimer(1, -5, KV_TIMER_DUE_TIME), 0);
    EXPECT_EQ(o.GetTimerCount(), 0);
    EXPECT_EQ(o.SetTimer(1, 10, KV_TIMER_DUE_TIME), 1);  // due at t0 + 10
    clock.SetTime(kObjectT0 + 5);
    EXPECT_EQ(o.SetTimer(1, 3, KV_TIMER_REMAIN), 1);  // still due at t0 + 10
    EXPECT_EQ(o.GetTimerCount(), 1);

    struct Step
    {
        time_t at;
        std::vector<DWORD> fired;
    };
    for (const Step& s : std::vector<Step>{{kObjectT0 + 9, {88888}},
                                           {kObjectT0 + 10, {1, 88888}},
                                           {kObjectT0 + 12, {88888}},
                                           {kObjectT0 + 13, {1, 88888}},
                                           {kObjectT0 + 100, {1, 88888}},
                                           {kObjectT0 + 102, {88888}}})
    {
        clock.SetTime(s.at);
        o.fired.clear();
        o.TimerLogic();
        EXPECT_EQ(o.fired, s.fired) << s.at - kObjectT0;
    }
}

TEST(KVObjectTimers, KilledAndTickRecordsAreDroppedUnfired)
{
    plat::TestClock clock;
    clock.SetTime(kObjectT0);
    TimerProbe o;
    o.TimerLogic();
    EXPECT_EQ(o.fired, std::vector<DWORD>{88888});  // also with no timers

    o.SetTimer(1, 1, KV_TIMER_DUE_TIME);
    o.SetTimer(2, 1, KV_TIMER_DUE_TIME);
    o.SetTimer(88888, 1, KV_TIMER_DUE_TIME);
    EXPECT_EQ(o.KillTimer(1), 1);
    EXPECT_EQ(o.KillTimer(1), 0);  // a killed record no longer matches
    EXPECT_EQ(o.KillTimer(0xFFFFFFFFu), 0);
    EXPECT_EQ(o.GetTimerCount(), 3);
    clock.SetTime(kObjectT0 + 1);
    o.fired.clear();
    o.TimerLogic();
    EXPECT_EQ(o.fired, (std::vector<DWORD>{2, 88888}));
    EXPECT_EQ(o.GetTimerCount(), 1);

    // A killed ID can be set again as a new record.
    EXPECT_EQ(o.SetTimer(2, 5, KV_TIMER_DUE_TIME), 1);
    EXPECT_EQ(o.KillTimer(2), 1);
    EXPECT_EQ(o.SetTimer(2, 1, KV_TIMER_DUE_TIME), 1);
    EXPECT_EQ(o.GetTimerCount(), 2);
}

TEST(KVObjectTimers, DestroyInsideOnTimerIsSafe)
{
    plat::TestClock clock;
    clock.SetTime(kObjectT0);
    TimerProbe o;
    o.destroyOn = 1;
    o.SetTimer(1, 1, KV_TIMER_DUE_TIME);
    o.SetTimer(2, 1, KV_TIMER_DUE_TIME);
    clock.SetTime(kObjectT0 + 1);
    o.TimerLogic();
    EXPECT_EQ(o.fired, (std::vector<DWORD>{1, 88888}));
    EXPECT_EQ(o.GetTimerCount(), 1);  // the running record, killed, goes at the next pass
    o.fired.clear();
    clock.SetTime(kObjectT0 + 2);
    o.TimerLogic();
    EXPECT_EQ(o.fired, std::vector<DWORD>{88888});
    EXPECT_EQ(o.GetTimerCount(), 0);
}

TEST(LgcFuncTimeStat, ReportsOnlyAbove100Milliseconds)
{
    plat::TestClock clock;
    struct Case
    {
        const char* name;
        uint64_t elapsed;
        const char* text;
    };
    for (const Case& c : {Case{"Fn", 100, nullptr}, Case{"Fn", 101, "LGC函数<Fn>执行时间超长<101>毫秒！NPCID<7>"},
                          Case{nullptr, 250, "LGC函数<>执行时间超长<250>毫秒！NPCID<7>"}})
    {
        kvtest::ErrorLogCapture capture;
        {
            CLgcFuncTimeStat stat(7, c.name);
            clock.Advance(c.elapsed);
        }
        if (!c.text)
        {
            EXPECT_TRUE(capture.Lines().empty());
            continue;
        }
        EXPECT_EQ(kvtest::ReportEntries(capture),
                  std::vector<std::string>{"Error： " + std::string(c.text) + "|0x0|4|KVCore|78"});
    }
}
}  // namespace
