// Feature switches read on every call and the calendar tests on a set clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "formula_para_guard.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"
#include "win32/ctime.h"

namespace
{
// Seconds since 1970 of a local date and time.
time_t FeatureSwitchLocal(int year, int month, int day, int hour, int minute)
{
    return static_cast<time_t>(CTime(year, month, day, hour, minute, 0).GetTime());
}

SFormulaParameter& FeatureSwitchP()
{
    return gFormulaParaSet;
}

class FeatureSwitchTest : public testing::Test
{
protected:
    kvtest::FormulaParaGuard m_guard;
    plat::TestClock m_clock;
};

TEST_F(FeatureSwitchTest, SwitchesAnswerTheCurrentValue)
{
    struct Case
    {
        const char* name;
        std::function<void(int)> set;
        std::function<int()> get;
        bool onlyOne;  // 1 only for the value 1
    };
    const Case cases[] = {
        {"GetCustomVersion", [](int v) { FeatureSwitchP().g_CustomVersion = v; },
         [] { return int(GetCustomVersion()); }, false},
        {"GetWorldType", [](int v) { FeatureSwitchP().WorldType = v; }, [] { return int(GetWorldType()); }, false},
        {"IsNationEditionIndep", [](int v) { FeatureSwitchP().NATION_EDITION.NationEdit = DWORD(v); },
         IsNationEditionIndep, false},
        {"IsTestServer", [](int v) { FeatureSwitchP().TESTSERVER.TestServer = DWORD(v); }, IsTestServer, false},
        {"LgcNationalDay", [](int v) { FeatureSwitchP().GuoQing = v; }, LgcNationalDay, true},
        {"IsChristmasOpen", [](int v) { FeatureSwitchP().CHRISTMAS.ChristmasOpen = v; }, IsChristmasOpen, false},
        {"LgcNewYearOpen", [](int v) { FeatureSwitchP().CHRISTMAS.NewYearOpen = v; }, LgcNewYearOpen, false},
        {"IsMarrowBoatFestival", [](int v) { FeatureSwitchP().MarrowBoatFestival.MarrowBoatFestival = v; },
         IsMarrowBoatFestival, true},
        {"LgcXuanTianOpen", [](int v) { FeatureSwitchP().XUANTIAN.Control = v; }, LgcXuanTianOpen, false},
        {"LgcXuanTianAwardID", [](int v) { FeatureSwitchP().XUANTIAN.XuanTianAwardID = v; },
         [] { return int(LgcXuanTianAwardID()); }, false},
        {"LgcXuanTianOpenTime", [](int v) { FeatureSwitchP().XUANTIAN.XuanTianHour1 = v; }, LgcXuanTianOpenTime, false},
        {"LgcXuanTianEndTime", [](int v) { FeatureSwitchP().XUANTIAN.XuanTianHour2 = v; }, LgcXuanTianEndTime, false},
        {"LgcEveryDayReward", [](int v) { FeatureSwitchP().XUANTIAN.EveryDayReward = v; }, LgcEveryDayReward, true},
        {"LgcMonster", [](int v) { FeatureSwitchP().XUANTIAN.MonsterOpen = v; }, LgcMonster, true},
        {"LgcStarSceneOpen", [](int v) { FeatureSwitchP().StarScene.StarSceneControl = v; }, LgcStarSceneOpen, false},
        {"LgcStarSceneOpenTime", [](int v) { FeatureSwitchP().StarScene.StarSceneHour1 = v; }, LgcStarSceneOpenTime,
         false},
        {"LgcStarSceneEndTime", [](int v) { FeatureSwitchP().StarScene.StarSceneHour2 = v; }, LgcStarSceneEndTime,
         false},
        {"LgcStarSceneAward", [](int v) { FeatureSwitchP().StarScene.StarSceneAward = v; },
         [] { return int(LgcStarSceneAward()); }, false},
        {"LgcMagicSoul", [](int v) { FeatureSwitchP().MagicSoul.LgcMagicSoul = v; }, [] { return int(LgcMagicSoul()); },
         false},
        {"LgcNewYearMainSwitch", [](int v) { FeatureSwitchP().NewYear2020.NewYearMainSwitch = v; },
         LgcNewYearMainSwitch, false},
        {"LgcNewYearDropItem", [](int v) { FeatureSwitchP().NewYear2020.NewYearDropItem = v; }, LgcNewYearDropItem,
         false},
        {"LgcNewYearSnowMan", [](int v) { FeatureSwitchP().NewYear2020.NewYearSnowMan = v; }, LgcNewYearSnowMan, false},
        {"LgcNewYearBeast", [](int v) { FeatureSwitchP().NewYear2020.NewYearBeast = v; }, LgcNewYearBeast, false},
        {"LgcRongChengOpen", [](int v) { FeatureSwitchP().RONGCHENGZHILUAN.RongChengControl = v; }, LgcRongChengOpen,
         false},
        {"LgcRongChengMonster", [](int v) { FeatureSwitchP().RONGCHENGZHILUAN.RongChengMonsterOpen = v; },
         LgcRongChengMonster, true},
        {"LgcRongChengOpenTime", [](int v) { FeatureSwitchP().RONGCHENGZHILUAN.RongChengHour1 = v; },
         LgcRongChengOpenTime, false},
        {"LgcRongChengEndTime", [](int v) { FeatureSwitchP().RONGCHENGZHILUAN.RongChengHour2 = v; },
         LgcRongChengEndTime, false},
        {"IsFuBenOpen", [](int v) { FeatureSwitchP().FUBEN.IsOpenFuBen = v; }, IsFuBenOpen, false},
        {"Is_ChiBangUpLevel", [](int v) { FeatureSwitchP().ChiSangUpLevel.ChiBang_UpLevel = v; }, Is_ChiBangUpLevel,
         false},
        {"IsZhanHunGeOpen", [](int v) { FeatureSwitchP().ZhanHunGe.ZhanHunGeOpen = v; }, IsZhanHunGeOpen, false},
        {"IsSuiPianZhengLi", [](int v) { FeatureSwitchP().SuiPianZhengLi.SuiPianZhengLi = v; }, IsSuiPianZhengLi,
         false},
        {"IsGuoQingBaoXiang", [](int v) { FeatureSwitchP().GuoQingBaoXiang.GuoQingBaoXiang = v; }, IsGuoQingBaoXiang,
         false},
        {"IsGuoQingSignin", [](int v) { FeatureSwitchP().GuoQingSignin.GuoQingSignin = v; }, IsGuoQingSignin, false},
        {"IsJunTuanLog", [](int v) { FeatureSwitchP().JunTuanLog.JunTuanLog = v; }, IsJunTuanLog, false},
        {"GetZhuanguojiDayLimit", [](int v) { FeatureSwitchP().ZhuanguojiDayLimit = v; }, GetZhuanguojiDayLimit, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int v : {0, 1, 2, 17})
        {
            c.set(v);
            EXPECT_EQ(c.get(), c.onlyOne ? (v == 1 ? 1 : 0) : v) << v;
        }
    }
    FeatureSwitchP().SwitchTradNPC = 255;
    EXPECT_EQ(LgcIsTradNPCOpen(), 255);

    SetMultipleExp(3);
    EXPECT_EQ(gFormulaParaSet.m_nMultipleExp, 3);
    kvtest::TestWorld world;
    world.Player(7, 1007);
    world.Player(8, 1008);
    world.Person();
    EXPECT_EQ(KV_GetNumPlayersInThisServer(), 2);
}

TEST_F(FeatureSwitchTest, DayNumberAndWeekdays)
{
    m_clock.SetTime(FeatureSwitchLocal(2024, 1, 7, 12, 0));  // a Sunday
    EXPECT_EQ(GetToday(), 124 * 365 + 6);
    // 31 December of a leap year and the next 1 January share a number.
    m_clock.SetTime(FeatureSwitchLocal(2024, 12, 31, 23, 0));
    const int last = GetToday();
    m_clock.SetTime(FeatureSwitchLocal(2025, 1, 1, 1, 0));
    EXPECT_EQ(GetToday(), last);
    m_clock.SetTime(FeatureSwitchLocal(2025, 1, 2, 1, 0));
    EXPECT_EQ(GetToday(), last + 1);

    FeatureSwitchP().CHANGETIME.ChangeTime = 1u | 64u;  // Sunday and Saturday
    m_clock.SetTime(FeatureSwitchLocal(2024, 1, 7, 12, 0));
    EXPECT_EQ(IsChangeTime(), 1);
    m_clock.SetTime(FeatureSwitchLocal(2024, 1, 6, 12, 0));
    EXPECT_EQ(IsChangeTime(), 7);
    m_clock.SetTime(FeatureSwitchLocal(2024, 1, 5, 12, 0));
    EXPECT_EQ(IsChangeTime(), 0);
}

TEST_F(FeatureSwitchTest, TimedBonusAnswersTheHour)
{
    FeatureSwitchP().HUANGJINYOUMING = {127, 0, 2, 20, 22};
    struct Case
    {
        int hour, minute, result;
    };
    for (const Case& c :
         {Case{0, 30, 0}, Case{1, 30, 1}, Case{2, 0, 0}, Case{20, 0, 20}, Case{21, 59, 21}, Case{22, 0, 0}})
    {
        m_clock.SetTime(FeatureSwitchLocal(2024, 1, 5, c.hour, c.minute));
        EXPECT_EQ(IsHuangJinYouMing(), c.result) << c.hour;
    }
    FeatureSwitchP().HUANGJINYOUMING.HuangJingYouMing = 127u & ~(1u << 5);  // Friday off
    m_clock.SetTime(FeatureSwitchLocal(2024, 1, 5, 1, 30));
    EXPECT_EQ(IsHuangJinYouMing(), 0);
}

TEST_F(FeatureSwitchTest, EventWindows)
{
    FeatureSwitchP().XUANTIAN = {127, 10, 12, 1, 0, 0, 0};
    FeatureSwitchP().StarScene = {127, 10, 12, 1, 0};
    FeatureSwitchP().RONGCHENGZHILUAN = {127, 0, 1, 10, 12};
    struct Case
    {
        int hour, xuanTian, star, rongCheng;
    };
    for (const Case& c : {Case{9, 0, 0, 0}, Case{10, 1, 1, 1}, Case{11, 1, 1, 1}, Case{12, 0, 0, 1}, Case{13, 0, 0, 0}})
    {
        m_clock.SetTime(FeatureSwitchLocal(2024, 1, 5, c.hour, 30));
        EXPECT_EQ(IsXuanTianOpen(), c.xuanTian) << c.hour;
        EXPECT_EQ(IsStarSceneOpen(), c.star) << c.hour;
        EXPECT_EQ(IsRongChengOpen(), c.rongCheng) << c.hour;
    }
    m_clock.SetTime(FeatureSwitchLocal(2024, 1, 5, 11, 0));  // a Friday
    FeatureSwitchP().StarScene.StarSceneControl = 0;
    EXPECT_EQ(IsStarSceneOpen(), 0);
    FeatureSwitchP().RONGCHENGZHILUAN.RongChengDay = 0;  // no day open
    EXPECT_EQ(IsRongChengOpen(), 0);

    // The field-war day rewrites the xuan-tian mask to Tuesday, Thursday and Saturday.
    EXPECT_EQ(IsXuanTianOpen(), 1);
    EXPECT_EQ(IsZhengZhanOpen(), 0);
    EXPECT_EQ(FeatureSwitchP().XUANTIAN.XuanTianDay, 84);
    EXPECT_EQ(IsXuanTianOpen(), 0);
    m_clock.SetTime(FeatureSwitchLocal(2024, 1, 4, 11, 0));  // Thursday
    EXPECT_EQ(IsZhengZhanOpen(), 1);
    EXPECT_EQ(IsXuanTianOpen(), 1);
}

struct NationRoom : CKVRoom
{
    int GetNationIsOpenToLgc() override { return 1; }
};

TEST_F(FeatureSwitchTest, NationSceneState)
{
    kvtest::TestWorld world;
    world.List(new NationRoom)->SetInt(1, 170);
    EXPECT_EQ(GetNationIsOpenLgc(), 0);  // no switch, no manager
    FeatureSwitchP().NATION_EDITION.NationEdit = 1;
    EXPECT_EQ(GetNationIsOpenLgc(), 0);  // no manager
    CKVOperatorMng mng;
    EXPECT_EQ(GetNationIsOpenLgc(), 0);  // no nation scene
    mng.SetNationSceneID(171);
    EXPECT_EQ(GetNationIsOpenLgc(), 0);  // no room of it
    mng.SetNationSceneID(170);
    EXPECT_EQ(GetNationIsOpenLgc(), 1);
    FeatureSwitchP().NATION_EDITION.NationEdit = 0;
    EXPECT_EQ(GetNationIsOpenLgc(), 0);

    char alias[] = "smith";
    LgcPersonRE(170, alias);  // finds nobody until the room rules give the lookup
}
}  // namespace
