#include "system/game/GameEvent.h"

#include <gtest/gtest.h>

#include "system/core/SysGlobals.h"

namespace
{
CGameEvent EventAt(DWORD filter, float time, float x, DWORD para = 0)
{
    CGameEvent e;
    e.SetTime(time);
    e.SetPos(x, 0.0f, 0.0f);
    e.SetRepeatFilter(filter, para);
    return e;
}

TEST(GameEvent, RepeatsFollowTheLastEventsFilter)
{
    struct Case
    {
        DWORD lastFilter, newFilter;
        float dt, dx;
        DWORD lastPara, newPara;
        int repeat;
    };
    const Case cases[] = {
        {3, 3, 10.0f, 20.0f, 0, 0, 1},                                    // time and place both close
        {3, 3, 20.0f, 20.0f, 0, 0, 0},                                    // too late
        {3, 3, 10.0f, 33.0f, 0, 0, 0},                                    // too far (32 units)
        {1, 5, 1.0f, 0.0f, 0, 0, 0},                                      // another filter
        {0, 0, 0.0f, 0.0f, 0, 0, 0},                                      // no filter: never a repeat
        {4, 4, 100.0f, 900.0f, 7, 7, 1},                                  // same parameter only
        {4, 4, 0.0f, 0.0f, 7, 8, 0},     {2, 2, -50.0f, 31.0f, 0, 0, 1},  // place only: time does not count
    };
    for (const Case& c : cases)
    {
        const CGameEvent last = EventAt(c.lastFilter, 100.0f, 0.0f, c.lastPara);
        const CGameEvent next = EventAt(c.newFilter, 100.0f + c.dt, c.dx, c.newPara);
        EXPECT_EQ(last.IsRepeat(&next), c.repeat) << c.lastFilter << " " << c.dt << " " << c.dx;
    }
}

TEST(GameEvent, ComponentsAndCleanUp)
{
    CGameEvent e;
    EXPECT_EQ(e.GetComponents(), 0u);
    EXPECT_EQ(e.GetTime(), -1.0f);
    EXPECT_EQ(e.GetSoundIndex(), -1);
    e.SetSoundEffect(12, 1);
    EXPECT_TRUE(e.IsHaveSound() && e.IsHaveSoundPlayInScene());
    e.SetSoundEffect(12, 0);
    EXPECT_TRUE(e.IsHaveSound() && !e.IsHaveSoundPlayInScene());
    e.SetSoundEffect(-1, 1);
    EXPECT_FALSE(e.IsHaveSound() || e.IsHaveSoundPlayInScene());
    e.SetMusic(static_cast<ENUM_GAMEMUSIC_TYPE>(3));
    EXPECT_TRUE(e.IsHaveMusic());
    e.SetMusic(static_cast<ENUM_GAMEMUSIC_TYPE>(0xFFFFFFFF));
    EXPECT_FALSE(e.IsHaveMusic());
    EXPECT_EQ(e.GetMusicType(), 3);
    SRollingHelp help;
    help.Set(u"hello", 1.0f, 0xFF00FF00, 1, 9, 0, 0, 0xFFFFFFFF, 0);
    e.SetRollingHelp(&help);
    EXPECT_TRUE(e.IsHaveRollingHelp());
    EXPECT_EQ(e.GetRollingHelp().dwColor, 0xFF00FF00u);
    e.SetRollingHelp(nullptr);
    EXPECT_FALSE(e.IsHaveRollingHelp());
    EXPECT_FALSE(e.GetRollingHelp().IsHaveString());
    e.SetRadarEvent(1);
    e.SetLevel(GAMEEVENT_LEVEL_ERROR);
    EXPECT_TRUE(e.IsHaveRadarEvent() && e.IsError());
    e.CleanUp();
    EXPECT_EQ(e.GetComponents(), 0u);
    EXPECT_TRUE(e.IsReminder());
    EXPECT_EQ(e.GetPos().y, -1.0f);
}

struct DemoScope
{
    explicit DemoScope(int on) : saved(g_bDemo) { g_bDemo = on; }
    ~DemoScope() { g_bDemo = saved; }
    int saved;
};

TEST(GameEventCenter, DropsRepeatsAndKeepsEveryDeliveredEventAsTheLast)
{
    CGameEventCenter center;
    ASSERT_EQ(CGameEventCenter::GetGameEventCenter(), &center);
    CRollingHelpMng help;
    ASSERT_EQ(help.Build(4), S_OK);
    SRollingHelp line;
    line.Set(u"captured", 1.5f, 0xFFFFFF00, 1, 0xFFFFFFFF, 2, 5, 0xFFFFFFFF, 0);

    CGameEvent first = EventAt(3, 10.0f, 0.0f);
    first.SetRollingHelp(&line);
    {
        DemoScope demo(1);
        EXPECT_EQ(center.SentEvent(&first, CGameEventCenter::ALL_COUNTRIES), 1);
        EXPECT_EQ(help.GetNumItems(), 0);
    }
    EXPECT_EQ(center.SentEvent(&first, CGameEventCenter::ALL_COUNTRIES), S_OK);  // the first is never a repeat
    EXPECT_EQ(help.GetNumItems(), 1);
    CGameEvent again = EventAt(3, 20.0f, 20.0f);
    again.SetRollingHelp(&line);
    EXPECT_EQ(center.SentEvent(&again, CGameEventCenter::ALL_COUNTRIES), 1);
    EXPECT_EQ(help.GetNumItems(), 1);
    EXPECT_EQ(center.GetLastEvent()->GetTime(), 10.0f);  // a dropped event is not kept

    // One country: neither delivered nor dropped, but it becomes the last event.
    CGameEvent other = EventAt(3, 40.0f, 0.0f);
    other.SetRollingHelp(&line);
    EXPECT_EQ(center.SentEvent(&other, 7), S_OK);
    EXPECT_EQ(help.GetNumItems(), 1);
    EXPECT_EQ(center.GetLastEvent()->GetTime(), 40.0f);

    // The sound in the interface and the music run without failing.
    CGameEvent sound = EventAt(0, 41.0f, 0.0f);
    sound.SetSoundEffect(617, 0);
    sound.SetMusic(static_cast<ENUM_GAMEMUSIC_TYPE>(2));
    EXPECT_GE(center.SentEvent(&sound, CGameEventCenter::ALL_COUNTRIES), 0);
    EXPECT_EQ(center.SentEvent(nullptr, CGameEventCenter::ALL_COUNTRIES), E_FAIL);
}

TEST(GameEventCenter, ARollingHelpWithoutItsManagerFailsButIsStillTheLastEvent)
{
    ASSERT_EQ(CRollingHelpMng::GetRollingHelpMng(), nullptr);
    {
        CGameEventCenter center;
        CGameEventCenter second;  // only the first is registered
        EXPECT_EQ(CGameEventCenter::GetGameEventCenter(), &center);
        SRollingHelp line;
        line.Set(u"x", 1.0f, 0xFFFFFFFF, 1, 0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 0);
        CGameEvent e = EventAt(1, 5.0f, 0.0f);
        e.SetRollingHelp(&line);
        EXPECT_EQ(center.ReceiveEvent(&e), E_FAIL);
        EXPECT_EQ(center.SentEvent(&e, CGameEventCenter::ALL_COUNTRIES), E_FAIL);
        EXPECT_EQ(center.GetLastEvent()->GetTime(), 5.0f);
        EXPECT_EQ(center.ReceiveEvent(nullptr), E_FAIL);
    }
    EXPECT_EQ(CGameEventCenter::GetGameEventCenter(), nullptr);  // cleared with its center
}
}  // namespace
