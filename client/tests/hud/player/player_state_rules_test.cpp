#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "client/hud/player/PlayerStateRules.h"
#include "client/tests/support/sys_msg_drain.h"
#include "system/config/ConfigUI.h"

namespace
{
TEST(PlayerStateRules, NetLevelsAndLevelSlots)
{
    SConfigUI ui;  // 400, 800, 1200, 1800
    const int pings[][2] = {{0, 0}, {400, 0}, {401, 1}, {800, 1}, {1200, 2}, {1800, 3}, {1801, 4}};
    for (const auto& p : pings) EXPECT_EQ(GetNetLevel(p[0], ui), p[1]) << p[0];
    ui.ui_NetState0 = ui.ui_NetState1 = ui.ui_NetState2 = ui.ui_NetState3 = -10;
    EXPECT_EQ(GetNetLevel(-5, ui), -1);  // negative, passing no test: unchanged

    struct Case
    {
        int level;
        int digits[5];
    };
    const Case cases[] = {{0, {-1, -1, -1, -1, -1}}, {9, {-1, 9, -1, -1, -1}}, {10, {-1, -1, -1, 1, 0}},
                          {100, {1, 0, 0, -1, -1}},  {999, {9, 9, 9, -1, -1}}, {1000, {-1, -1, -1, -1, -1}}};
    for (const Case& c : cases)
    {
        int digits[5];
        GetLevelSlotDigits(c.level, digits);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(digits[i], c.digits[i]) << c.level << " slot " << 21 + i;
    }
}

TEST(PlayerStateRules, TextsThresholdsAndPotions)
{
    char16_t text[64];
    FormatValueText(text, 100, 1000);
    EXPECT_EQ(std::u16string(text), u"100/1000");
    FormatValueText(text, -2147483647 - 1, -2147483647 - 1);
    EXPECT_EQ(std::u16string(text), u"-2147483648/-2147483648");

    EXPECT_FLOAT_EQ(ThresholdFromClick(50, 50, 120), 0.0f);
    EXPECT_NEAR(ThresholdFromClick(169, 50, 120), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(ThresholdFromClick(60, 50, 0), 0.0f);  // no width: no division

    std::map<int32_t, SPotionCell> potions;
    potions[300] = {1, 0, 0, 400001};
    potions[1000] = {1, 1, 0, 400002};
    EXPECT_EQ(ChoosePotion(potions, 900)->itemId, 400002u);  // 100 against 600
    EXPECT_EQ(ChoosePotion(potions, 650)->itemId, 400001u);  // equal distances: the smaller amount first
    potions[1000].itemId = 480105;                           // never used automatically
    EXPECT_EQ(ChoosePotion(potions, 900)->itemId, 400001u);
    potions[300].itemId = 410103;
    EXPECT_EQ(ChoosePotion(potions, 900), nullptr);
}

TEST(PlayerStateRules, PeriodsAndTheReport)
{
    hudtest::DrainSysMessages();
    SConfigUI ui;
    ui.ui_SenseTime = 1;
    SPlayerStateQuality q;
    q.report.FileVersion = SFileVersion{};
    // Two bad-frame-rate seconds close one bad period; the report waits for its interval.
    EXPECT_EQ(q.Step(1.0f, 1, 2000, 10, ui, 30.0f), 0);
    EXPECT_EQ(q.Step(1.0f, 1, 2000, 10, ui, 30.0f), 0);
    EXPECT_EQ(q.Step(1.0f, 1, 2000, 10, ui, 30.0f), 1);
    EXPECT_EQ(q.report.dwPerformanceBad, 1u);
    EXPECT_EQ(q.report.dwNetPingBad, 1u);
    EXPECT_EQ(q.report.dwLogicPingNormal, 1u);
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());

    q.reportTime = 30.0f;
    q.Step(0.5f, 0, 0, 0, ui, 30.0f);
    const auto sent = hudtest::DrainSysMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18133);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 65535);
    ASSERT_EQ(sent[0].body.size(), 34u);
    uint32_t counters[6];
    std::memcpy(counters, sent[0].body.data() + 2, sizeof counters);
    EXPECT_EQ(counters[0], 1u);  // bad network periods first
    EXPECT_EQ(counters[4], 1u);
    EXPECT_EQ(q.report.dwPerformanceBad, 0u);  // the counters start again
    EXPECT_EQ(q.reportTime, 0.0f);

    q.reportTime = 1000.0f;
    q.Step(0.5f, 0, 0, 0, ui, -1.0f);  // a negative interval never reports
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());
}
}  // namespace
