#include "rules/records/RuleHelpers.h"

#include "base/time/GameClock.h"

const float A_ELAPSED_TIME_LOGICFRAME[9] = {0.5f, 1.0f, 3.0f, 10.0f, 30.0f, 60.0f, 300.0f, 1800.0f, 3600.0f};

namespace
{
struct SPanelSize
{
    BYTE columns;
    BYTE rows;
};

constexpr SPanelSize kPanels[52] = {
    {1, 1},   {10, 6}, {10, 6}, {17, 1}, {22, 1}, {12, 1}, {12, 1}, {12, 1}, {1, 1},   {12, 12}, {10, 6},
    {6, 6},   {5, 4},  {9, 1},  {8, 8},  {5, 4},  {10, 6}, {10, 6}, {10, 6}, {12, 12}, {12, 12}, {12, 12},
    {6, 1},   {5, 1},  {2, 4},  {7, 1},  {3, 1},  {5, 1},  {7, 1},  {6, 1},  {4, 1},   {7, 1},   {10, 6},
    {12, 12}, {18, 2}, {2, 2},  {3, 2},  {23, 2}, {3, 2},  {5, 2},  {3, 3},  {3, 3},   {3, 3},   {3, 3},
    {3, 3},   {3, 3},  {3, 3},  {4, 6},  {1, 2},  {5, 2},  {1, 2},  {2, 1},
};
}  // namespace

std::pair<int, int> GetItemCellSize(int sizeCode)
{
    switch (sizeCode)
    {
        case -1:
            return {0, 0};
        case 1:
            return {1, 2};
        case 2:
            return {1, 3};
        case 3:
            return {1, 4};
        case 4:
            return {2, 1};
        case 5:
            return {2, 2};
        case 6:
            return {2, 3};
        case 7:
            return {2, 4};
        default:
            return {1, 1};
    }
}

BYTE GetUIPanelWidth(int panel)
{
    return panel >= 0 && panel < 52 ? kPanels[panel].columns : 0;
}
BYTE GetUIPanelHeight(int panel)
{
    return panel >= 0 && panel < 52 ? kPanels[panel].rows : 0;
}

float GetLogicFrequencyPeriod(int frequencyClass)
{
    if (frequencyClass < 0) frequencyClass = 0;
    if (frequencyClass > 8) frequencyClass = 8;
    return A_ELAPSED_TIME_LOGICFRAME[frequencyClass];
}

float GetClockAppTime()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}
