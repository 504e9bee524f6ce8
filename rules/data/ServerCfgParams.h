#pragma once
// Formula parameters that only the game server's configuration table sets (the file does
// not hold them); part of gFormulaParaSet.

#include <cstdint>
#include <vector>

struct SServerCfgParams
{
    // Section "server_cfg": lengths of the database queues (32-65535).
    int32_t MaxDBAsynQueueLength_DB = 8192;
    int32_t MaxDBFrontResultLength_DB = 8192;
    // Section "TuvikLingActivity": the activity record.
    int32_t TuvikLingOpen = 0;
    int32_t TuvikLingActivityID = 0;
    int32_t TuvikLingItemID = 0;
    int32_t TuvikLingMaxLevel = 30;  // at least 30
    // Section "TuvikZhanLevelInfo": per level step a count and (experience, time).
    int32_t TuvikZhanCount[8] = {};
    float TuvikZhanExpTime[8][2] = {};
    // Section "RandSanGuoActivity": the random nation step.
    int32_t RandSanGuoOpen = 0;
    int32_t RandSanGuoLevel = 0;
    float RandSanGuo1st = 0.0f;
    float RandSanGuo2nd = 0.0f;
    int32_t RandSanGuoCountry = -1;
    int32_t RandSanGuoTrueDay = 0;
    std::vector<int32_t> RandSanGuoSceneIDs;
    // Section "FactionCfg".
    int32_t FactionMaxMember = 0;
};
