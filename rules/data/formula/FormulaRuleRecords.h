#pragma once
// Records of the formula parameters that the file does not set: the server configuration
// table fills them on a game server, the client keeps the constructor's values.

#include <cstdint>
#include <vector>

#include "win32/types.h"

// The stimulation kill steps: eight thresholds, each with two values.
struct SLevelStepTable
{
    static constexpr int kRows = 8;

    struct SRow
    {
        float fValueA;
        float fValueB;
    };

    DWORD m_dwThreshold[kRows] = {40, 80, 135, 205, 290, 395, 520, 700};
    SRow m_Rows[kRows] = {{0.0f, -0.02f},  {0.04f, -0.04f}, {0.08f, -0.06f}, {0.12f, -0.1f},
                          {0.16f, -0.14f}, {0.2f, -0.18f},  {0.24f, -0.27f}, {0.28f, -0.5f}};

    // The value of the highest row whose threshold n reaches; 0 below every threshold.
    float GetValueA(DWORD n) const;
    float GetValueB(DWORD n) const;
};

// The weekly bonus day of the player experience.
struct SWeeklyBonusDay
{
    int32_t m_nEnable = 1;
    int32_t m_nMinLevel = 25;
    float m_fBonusDayMultiple = 3.0f;
    float m_fNextDayMultiple = 2.0f;
    int32_t m_nCountry = -1;
    DWORD m_dwWeekDay = 5;  // D: the bonus day is weekday number D mod 7 (1 Sunday .. 7 Saturday)
    std::vector<DWORD> m_Scenes;
};

// One level band of the server experience multiplier.
struct SServerExpMultBand
{
    float m_fMultiple[4] = {};  // by country index 0 to 3
    BYTE m_byLowLevel = 0;      // exclusive
    BYTE m_byHighLevel = 0;     // inclusive

    // True when this band ends below the other's start.
    bool operator<(const SServerExpMultBand& other) const { return m_byHighLevel < other.m_byLowLevel; }
};

// A level with a spare word; as a predicate it finds the band of the level.
struct SDWordPair
{
    DWORD first = 0;
    DWORD second = 0;

    SDWordPair& SetFirst(DWORD level)
    {
        first = level;
        return *this;
    }
    // lower < level <= upper.
    bool operator()(const SServerExpMultBand& band) const
    {
        return band.m_byLowLevel < first && first <= band.m_byHighLevel;
    }
};
