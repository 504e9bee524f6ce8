#pragma once
// Server configuration of the team kill bonuses (sections "MakeTeamActivity" and
// "TeamForLowLevelPlayerActivity"): a man-and-woman pair and a crowded team earn more
// experience on weekend windows, and low-level members take the new-server rate. Factors of
// 1.0 or less switch a bonus off.

#include <cstdint>

struct STeamActivityConfig
{
    float AnWomanAndMan = 1.0f;
    int32_t AnWomanAndManLevelAbs = 0;
    int32_t AnWomanAndManWeekCount = 0;  // week of the month, 1-5
    int32_t AnWomanAndManBeginTime = 0;  // minutes of the day
    int32_t AnWomanAndManEndTime = 0;
    float FifteenPlayerExp = 1.0f;
    int32_t FifteenPlayerLowMember = 0;
    int32_t FifteenPlayerLowLevel = 0;
    int32_t FifteenPlayerWeekCount = 0;
    int32_t FifteenPlayerBeginTime = 0;
    int32_t FifteenPlayerEndTime = 0;
    int32_t TeamForLowLevelPlayerActivityMaxPlayerLevel = 0;
    // The new-server rate: switch, least members below the level, the window (minutes of the
    // day, both ends inclusive) and the rate.
    uint8_t TeamForLowLevelPlayerActivity = 0;
    uint8_t TeamForLowLevelPlayerActivityMinTeamPlayer = 0;
    uint16_t TeamForLowLevelPlayerActivityStartHourAndMin = 0;
    uint16_t TeamForLowLevelPlayerActivityEndHourAndMin = 0;
    float TeamForLowLevelPlayerActivityExpMultipleDec = 1.0f;
};
