#include "client/hud/player/PlayerStateRules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/config/ConfigUI.h"
#include "system/core/SysMessage.h"

int GetNetLevel(int ping, const SConfigUI& ui)
{
    if (ping <= ui.ui_NetState0) return 0;
    if (ping <= ui.ui_NetState1) return 1;
    if (ping <= ui.ui_NetState2) return 2;
    if (ping <= ui.ui_NetState3) return 3;
    return ping < 0 ? -1 : 4;
}

void GetLevelSlotDigits(int level, int digits[5])
{
    for (int i = 0; i < 5; ++i) digits[i] = -1;
    if (level >= 1 && level <= 9)
        digits[1] = level;
    else if (level >= 10 && level <= 99)
    {
        digits[3] = level / 10;
        digits[4] = level % 10;
    }
    else if (level >= 100 && level <= 999)
    {
        digits[0] = level / 100;
        digits[1] = level / 10 % 10;
        digits[2] = level % 10;
    }
}

void FormatValueText(char16_t (&out)[64], int a, int b)
{
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "%d/%d", a, b);
    int i = 0;
    for (; i < 63 && narrow[i]; ++i) out[i] = static_cast<char16_t>(narrow[i]);
    out[i] = 0;
}

float ThresholdFromClick(int x, int barX, int barWidth)
{
    return barWidth > 0 ? static_cast<float>(x - barX) / static_cast<float>(barWidth) : 0.0f;
}

int IsExcludedPotion(uint32_t itemId)
{
    return (itemId >= 480103 && itemId < 480111) || (itemId >= 410089 && itemId < 410095) || itemId == 410103 ||
                   itemId == 410104
               ? 1
               : 0;
}

const SPotionCell* ChoosePotion(const std::map<int32_t, SPotionCell>& potions, int missing)
{
    const SPotionCell* best = nullptr;
    long long bestDistance = 0;
    for (const auto& [amount, cell] : potions)
    {
        if (IsExcludedPotion(cell.itemId)) continue;
        const long long distance = std::llabs(static_cast<long long>(amount) - missing);
        if (!best || distance < bestDistance)
        {
            best = &cell;
            bestDistance = distance;
        }
    }
    return best;
}

int SPlayerStateQuality::Step(float dt, int badFps, int ping, int logicPing, const SConfigUI& ui, float reportInterval)
{
    int badPeriod = 0;
    if (badFps) badFpsTime += dt;
    if (ping > ui.ui_NetState3) badNetTime += dt;
    if (logicPing > ui.ui_NetState3) badLogicTime += dt;
    if (senseTime <= static_cast<float>(ui.ui_SenseTime))
        senseTime += dt;
    else
    {
        if (badFpsTime / senseTime < ui.ui_SenseRateFPS)
            ++report.dwPerformanceNormal;
        else
        {
            ++report.dwPerformanceBad;
            badPeriod = 1;
        }
        ++(badNetTime / senseTime < ui.ui_SenseRateNetPing ? report.dwNetPingNormal : report.dwNetPingBad);
        ++(badLogicTime / senseTime < ui.ui_SenseRateLogicPing ? report.dwLogicPingNormal : report.dwLogicPingBad);
        senseTime = badFpsTime = badNetTime = badLogicTime = 0.0f;
    }
    if (reportInterval >= 0.0f && reportTime >= reportInterval)
    {
        uint8_t body[SQuvClientReport::kRecordSize];
        SerializeReport(report, body);
        SYS_Message(18133, 0, 65535, 65535, body, sizeof body);
        report.dwNetPingBad = report.dwNetPingNormal = report.dwLogicPingBad = report.dwLogicPingNormal = 0;
        report.dwPerformanceBad = report.dwPerformanceNormal = 0;
        reportTime = 0.0f;
    }
    else
        reportTime += dt;
    return badPeriod;
}

void SPlayerStateQuality::SerializeReport(const SQuvClientReport& report, uint8_t (&out)[SQuvClientReport::kRecordSize])
{
    CBXMemoryFile file;
    file.Create(64, 64);
    {
        CBXArchive ar(&file, CBXArchive::store);
        SQuvClientReport copy = report;
        copy.Serialize(ar);
    }
    std::memcpy(out, file.GetBuffer(), sizeof out);
}
