#pragma once
// The player state panel's rules apart from its window: the network level of a ping, the
// level digit slots, the "%d/%d" value texts, the potion chosen for a missing amount and the
// quality periods with the client report they add up to.

#include <cstdint>
#include <map>

#include "system/core/ClientMonitor.h"

struct SConfigUI;

// 0 (best, five bars) to 4 (one bar) by "ui_NetState0".."ui_NetState3"; -1 for a negative
// ping that passes none of the tests.
int GetNetLevel(int ping, const SConfigUI& ui);

// The digits of slots 21 to 25 for the level (-1: hidden).
void GetLevelSlotDigits(int level, int digits[5]);

// "a/b" into the 64-unit buffer, cut to fit and always terminated.
void FormatValueText(char16_t (&out)[64], int a, int b);

// The threshold of a right click at x on a bar: (x - bar x) / bar width; 0 for a bar without width.
float ThresholdFromClick(int x, int barX, int barWidth);

struct SPotionCell
{
    int32_t panel = 0;
    uint8_t x = 0;
    uint8_t y = 0;
    uint32_t itemId = 0;
};

// Items that automatic use never takes.
int IsExcludedPotion(uint32_t itemId);
// The potion whose restore amount is closest to `missing` (the first of equal distances, in
// ascending amount), skipping excluded items; null when none is left.
const SPotionCell* ChoosePotion(const std::map<int32_t, SPotionCell>& potions, int missing);

// The quality statistics of the panel: periods of "ui_SenseTime" seconds counted good or bad,
// and every "ClientReportInterval" seconds the report sent as system message 18133.
struct SPlayerStateQuality
{
    float senseTime = 0.0f;
    float badFpsTime = 0.0f;
    float badNetTime = 0.0f;
    float badLogicTime = 0.0f;
    float reportTime = 0.5f;
    SQuvClientReport report;

    // One frame of dt seconds; badFps: the frame rate is below "ui_FPSLevel1". Returns 1 when
    // a period ended with a bad frame rate (the caller shows ball 15864).
    int Step(float dt, int badFps, int ping, int logicPing, const SConfigUI& ui, float reportInterval);
    // The report's 34 serialised bytes: u16 0, six u32 counters, the two u32 of the file version.
    static void SerializeReport(const SQuvClientReport& report, uint8_t (&out)[SQuvClientReport::kRecordSize]);
};
