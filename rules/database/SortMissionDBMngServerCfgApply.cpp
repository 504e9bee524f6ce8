// Applies a loaded server configuration on the logic thread: the keys into the formula
// parameters, their globals and the manager, the PK matches, and the game shop, strings and
// national strength into the manager's data.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/SellItemTradePackage.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/functions/KVFunc_PKMatch.h"
#include "rules/records/KVRefreshMng.h"
#include "rules/rooms/PKMatchMng.h"

namespace
{
constexpr const char* kSortMissionApplySource = "SortMissionDBMngServerCfgApply.cpp";
// Set until the first full load has been applied: the scene list is read only then.
bool g_bSortMissionFirstCfgLoad = true;

// A key's destination; the value is read by the destination's kind: bytes and shorts keep
// the low bits, ints by atoi, floats by atof; `IntAsFloat` reads an int into a float.
struct SIntAsFloat
{
    float* p;
};
struct SShortInInt
{
    int32_t* p;
};
using SCfgDest = std::variant<uint8_t*, uint16_t*, int32_t*, float*, SIntAsFloat, SShortInInt>;

struct SCfgKey
{
    const char* section;
    const char* name;
    SCfgDest dest;
};

void ApplyCfgValue(const char* text, const SCfgDest& dest)
{
    std::visit(
        [text](auto&& p)
        {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, uint8_t*>)
                *p = static_cast<uint8_t>(std::atoi(text));
            else if constexpr (std::is_same_v<T, uint16_t*>)
                *p = static_cast<uint16_t>(std::atoi(text));
            else if constexpr (std::is_same_v<T, int32_t*>)
                *p = std::atoi(text);
            else if constexpr (std::is_same_v<T, float*>)
                *p = static_cast<float>(std::atof(text));
            else if constexpr (std::is_same_v<T, SIntAsFloat>)
                *p.p = static_cast<float>(std::atoi(text));
            else
                *p.p = static_cast<int16_t>(std::atoi(text));
        },
        dest);
}

std::vector<SCfgKey> ServerCfgPlainKeys()
{
    SFormulaParameter& f = gFormulaParaSet;
    STeamActivityConfig& t = f.m_TeamActivity;
    SServerCfgParams& s = f.m_ServerCfg;
    return {
        {"null_space", "TeamForLowLevelPlayerActivity", &t.TeamForLowLevelPlayerActivity},
        {"null_space", "TeamForLowLevelPlayerActivityStartHourAndMin", &t.TeamForLowLevelPlayerActivityStartHourAndMin},
        {"null_space", "TeamForLowLevelPlayerActivityEndHourAndMin", &t.TeamForLowLevelPlayerActivityEndHourAndMin},
        {"null_space", "TeamForLowLevelPlayerActivityMaxPlayerLevel",
         SShortInInt{&t.TeamForLowLevelPlayerActivityMaxPlayerLevel}},
        {"null_space", "TeamForLowLevelPlayerActivityMinTeamPlayer", &t.TeamForLowLevelPlayerActivityMinTeamPlayer},
        {"null_space", "TeamForLowLevelPlayerActivityExpMultipleDec", &t.TeamForLowLevelPlayerActivityExpMultipleDec},
        {"null_space", "PlayerExpMaxExpMultiple", &f.PlayerExpMaxExpMultiple},
        {"server_cfg", "MaxDBAsynQueueLength_DB", &s.MaxDBAsynQueueLength_DB},
        {"server_cfg", "MaxDBFrontResultLength_DB", &s.MaxDBFrontResultLength_DB},
        {"MakeTeamActivity", "FifteenPlayerExp", &t.FifteenPlayerExp},
        {"MakeTeamActivity", "FifteenPlayerWeekCount", &t.FifteenPlayerWeekCount},
        {"MakeTeamActivity", "FifteenPlayerLowLevel", &t.FifteenPlayerLowLevel},
        {"MakeTeamActivity", "FifteenPlayerLowMember", &t.FifteenPlayerLowMember},
        {"MakeTeamActivity", "FifteenPlayerBeginTime", &t.FifteenPlayerBeginTime},
        {"MakeTeamActivity", "FifteenPlayerEndTime", &t.FifteenPlayerEndTime},
        {"MakeTeamActivity", "AnWomanAndMan", &t.AnWomanAndMan},
        {"MakeTeamActivity", "AnWomanAndManWeekCount", &t.AnWomanAndManWeekCount},
        {"MakeTeamActivity", "AnWomanAndManLevelAbs", &t.AnWomanAndManLevelAbs},
        {"MakeTeamActivity", "AnWomanAndManBeginTime", &t.AnWomanAndManBeginTime},
        {"MakeTeamActivity", "AnWomanAndManEndTime", &t.AnWomanAndManEndTime},
        {"TuvikLingActivity", "Open", &s.TuvikLingOpen},
        {"TuvikLingActivity", "ActivityID", &s.TuvikLingActivityID},
        {"TuvikLingActivity", "ItemID", &s.TuvikLingItemID},
        {"TuvikLingActivity", "MaxLevel", &s.TuvikLingMaxLevel},
        {"RandSanGuoActivity", "Open", &s.RandSanGuoOpen},
        {"RandSanGuoActivity", "Level", &s.RandSanGuoLevel},
        {"RandSanGuoActivity", "1st", &s.RandSanGuo1st},
        {"RandSanGuoActivity", "2nd", &s.RandSanGuo2nd},
        {"RandSanGuoActivity", "Country", &s.RandSanGuoCountry},
        {"RandSanGuoActivity", "TrueDay", &s.RandSanGuoTrueDay},
        {"ChatRoomPara", "OfficeRoomNum", &f.OfficeRoomNum},
        {"ChatRoomPara", "FreeRoomNum", &f.FreeRoomNum},
        {"ChatRoomPara", "ChargeRoomNum", &f.ChargeRoomNum},
        {"ChatRoomPara", "OfficeMemberNum", &f.OfficeMemberNum},
        {"ChatRoomPara", "FreeMemberNum", &f.FreeMemberNum},
        {"ChatRoomPara", "ChargeMemberNum", &f.ChargeMemberNum},
        {"ChatRoomPara", "FreeDestoryTime", &f.FreeDestoryTime},
        {"ChatRoomPara", "ChargeDestoryTime", &f.ChargeDestoryTime},
        {"FactionCfg", "MaxMember", &s.FactionMaxMember},
        {"spirit_info", "spirit_dec", &f.m_fSpiritDec},
        {"spirit_info", "begin", &f.m_nSpiritBegin},
        {"spirit_info", "end", &f.m_nSpiritEnd},
        {"trade_money", "SysKick", &sFormulaParamenter_TradeMoney_SysKick},
        {"trade_money", "SysMax", &sFormulaParamenter_TradeMoney_SysMax},
        {"trade_money", "SysSpeed", &sFormulaParamenter_TradeMoney_SysSpeed},
        {"trade_money", "SysDef", &sFormulaParamenter_TradeMoney_SysDef},
        {"trade_money", "SysLogin", &sFormulaParamenter_TradeMoney_SysLogin},
        {"trade_money", "ManKick", &sFormulaParamenter_TradeMoney_ManKick},
        {"trade_money", "ManMax", &sFormulaParamenter_TradeMoney_ManMax},
        {"trade_money", "ManSpeed", &sFormulaParamenter_TradeMoney_ManSpeed},
        {"trade_money", "ManDef", &sFormulaParamenter_TradeMoney_ManDef},
        {"trade_money", "ManLogin", &sFormulaParamenter_TradeMoney_ManLogin},
        {"trade_money", "DropMax", &sFormulaParamenter_TradeMoney_DropMax},
        {"DropMoreItem", "MemberNum", &sFormulaParamenter_DropMoreItemWhileKillByTeam_MemberNum},
        {"DropMoreItem", "DropProp", &sFormulaParamenter_DropMoreItemWhileKillByTeam_DropProp},
        {"DropMoreItem", "ItemExcelID", &sFormulaParamenter_DropMoreItemWhileKillByTeam_ItemExcelID},
        {"KVF_Item_OffLineExp", "C0", &sFormulaParamenter_KVF_Item_OffLineExp_C0},
        {"KVF_Item_OffLineExp", "C1", &sFormulaParamenter_KVF_Item_OffLineExp_C1},
        {"football", "SubSpeed", &sFormulaParamenter_FootBall_SubSpeed},
        {"football", "EnableEnterWhenBegin", &sFormulaParamenter_FootBall_EnableEnterWhenBegin},
        {"change_country", "PoorCountry", &sFormulaParamenter_PoorCountry},
        {"change_country", "ChangeCountryMoney", &sFormulaParamenter_ChangeCountryMoney},
        {"null_space", "CheckItemMinPrecious", &sFormulaParamenter_CheckItemMinPrecious},
        {"null_space", "CopyItemKick", &f.CopyItemKick},
        {"Mining", "Exp", &sFormulaParamenter_Mining_Exp},
        {"ATA", "EnableAgent", &sFormulaParamenter_ATA_EnableAgentForPlayer},
        {"ATA", "SearchEnemyDis", &sFormulaParamenter_ATA_SearchEnemyDis},
        {"ATA", "BeginTime", &sFormulaParamenter_ATA_EnableAgentBeginTime},
        {"ATA", "EndTime", &sFormulaParamenter_ATA_EnableAgentEndTime},
        {"DEBUG", "IncCount", &g_nDebugIncCount},
        {"TaskCfg", "MaxLevel", &sFormulaParamenter_TASK_CFG_MAX_LEVEL},
        {"TaskCfg", "PaohuanMoney", &sFormulaParamenter_PAOHUAN_MONEY},
        {"TaskCfg", "PaohuanExp", &sFormulaParamenter_PAOHUAN_EXP},
        {"CountryCfg", "AssistWei", &sFormulaParamenter_COUNTRY_ASSIST_WEI},
        {"CountryCfg", "AssistShu", &sFormulaParamenter_COUNTRY_ASSIST_SHU},
        {"CountryCfg", "AssistWu", &sFormulaParamenter_COUNTRY_ASSIST_WU},
        {"Enthralment", "GuardEnable", &sFormulaParamenter_GUARD_ENABLE},
        {"Enthralment", "ForceLeaveTime", &sFormulaParamenter_FORCELEAVE},
        {"Enthralment", "NoChatTime", &sFormulaParamenter_NOCHAT},
        {"Enthralment", "RebateTime", &sFormulaParamenter_REBATE_TIME},
        {"Enthralment", "FootleTime", &sFormulaParamenter_FOOTLE_TIME},
        {"Enthralment", "CautionNormal", &sFormulaParamenter_CAUTION_NORMAL},
        {"Enthralment", "CautionRebate", &sFormulaParamenter_CAUTION_REBATE},
        {"Enthralment", "CautionFootle", &sFormulaParamenter_CAUTION_FOOTLE},
        {"Zhuanzhi", "Exp", &sFormulaParamenter_ZHUANZHI_EXP},
        {"NormalOccupation", "Exp", &sFormulaParamenter_NORMAL_EXP},
        {"Version1", "ASZLimitByTime", &sFormulaParamenter_ASZLimitByTime},
        {"HCVersion", "MixPlayerLowTime", &sFormulaParamenter_HC_MixPlayerLowTime},
        {"HCVersion", "MixPlayerHighTime", SIntAsFloat{&sFormulaParamenter_HC_MixPlayerHighTime}},
        {"HCVersion", "MixHireFlag", &sFormulaParamenter_HC_MixHireFlag},
        {"HCVersion", "MixPlayerSpace", SIntAsFloat{&sFormulaParamenter_HC_MixPlayerSpace}},
        {"HCVersion", "UseHireSpace", &sFormulaParamenter_HC_UseHireSpace},
        {"HCVersion", "HireExpPara", &sFormulaParamenter_HC_HireExpPara},
        {"HCVersion", "HireMixProbability", &sFormulaParamenter_HC_MixProbability},
        {"HCVersion", "MixPlayerProbability", &sFormulaParamenter_HC_MixPlayerProbability},
        {"HCVersion", "LevelLimitOfScore", &sFormulaParamenter_HC_LevelLimitOfScore},
        {"HCVersion", "LevelLimiteOfCom", &sFormulaParamenter_HC_LevelLimitOfCom},
        {"SCORE_VERSION", "HC_SCORE_FITATTRIBUTE_PRIMARY", &sFormulaParamenter_Score_Primary},
        {"SCORE_VERSION", "HC_SCORE_FITATTRIBUTE_MEDIATE", &sFormulaParamenter_Score_Mediate},
        {"SCORE_VERSION", "HC_MIXPLAYEREFFECT_PRIMARY", &sFormulaParamenter_MixPlayerByPrimaryStar},
        {"SCORE_VERSION", "HC_MIXPLAYEREFFECT_MEDIATE", &sFormulaParamenter_MixPlayerByMediateStar},
        {"HCEducate", "HCEducate_Rein1", &sFormulaParamenter_HCEducate_Rein1},
        {"HCEducate", "HCEducate_Rein2", &sFormulaParamenter_HCEducate_Rein2},
        {"HCEducate", "HCEducate_Rein3", &sFormulaParamenter_HCEducate_Rein3},
        {"HCEducate", "HCEducate_Rein4", &sFormulaParamenter_HCEducate_Rein4},
        {"HCEducate", "HCEducate_Rein5", &sFormulaParamenter_HCEducate_Rein5},
        {"HCEducate", "HCEducate_TenancyTime1", &sFormulaParamenter_HCEducate_TenancyTime1},
        {"HCEducate", "HCEducate_TenancyTime2", &sFormulaParamenter_HCEducate_TenancyTime2},
        {"HCEducate", "HCEducate_GetExpPara1", &sFormulaParamenter_HCEducate_GetExpPara1},
        {"HCEducate", "HCEducate_ShopPoint1", &sFormulaParamenter_HCEducate_ShopPoint1},
        {"HCEducate", "HCEducate_ShopPoint2", &sFormulaParamenter_HCEducate_ShopPoint2},
        {"RedCompound", "TValue", &sFormulaParamenter_HCRedCompound_TValue},
        {"RedCompound", "ScoreTranPare", &sFormulaParamenter_HCRedCompound_ScoreTransfer},
        {"Zhuanguoji", "DayLimit", &sFormulaParamenter_ZhuanGuoji_DayLimit},
    };
}

template <class T>
T SortMissionClamp(T value, T low, T high)
{
    return value < low ? low : (value > high ? high : value);
}

// Groups of the server experience multiplier; false (after the log) when cut short.
void ApplyServerExpMult(const SServerCfgValues& values)
{
    const char* countText = values.Find("ServerExpMult", "Group_Count");
    if (!countText) return;
    const int count = std::atoi(countText);
    if (count > 100) return;
    std::vector<SServerExpMultBand>& bands = gFormulaParaSet.m_ServerExpMultBands;
    bands.assign(count > 0 ? static_cast<size_t>(count) : 0, SServerExpMultBand{});
    static const char* const kMultKeys[4] = {"WEI_%02d", "SHU_%02d", "WU_%02d", "NULL_%02d"};
    for (int group = 0; group < count; ++group)
    {
        char key[32];
        const char* texts[6] = {};
        std::snprintf(key, sizeof(key), "Begin_%02d", group);
        texts[0] = values.Find("ServerExpMult", key);
        std::snprintf(key, sizeof(key), "End_%02d", group);
        texts[1] = values.Find("ServerExpMult", key);
        for (int m = 0; m < 4; ++m)
        {
            std::snprintf(key, sizeof(key), kMultKeys[m], group);
            texts[2 + m] = values.Find("ServerExpMult", key);
        }
        bool complete = true;
        for (const char* text : texts) complete = complete && text;
        if (!complete)
        {
            bands.resize(static_cast<size_t>(group));
            OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionApplySource, __LINE__,
                        "查找第(%d组)经验值倍率计算开始级别的时候失败了", group);
            return;
        }
        SServerExpMultBand& band = bands[static_cast<size_t>(group)];
        band.m_byLowLevel = static_cast<BYTE>(std::atoi(texts[0]));
        band.m_byHighLevel = static_cast<BYTE>(std::atoi(texts[1]));
        for (int m = 0; m < 4; ++m) band.m_fMultiple[m] = static_cast<float>(std::atof(texts[2 + m]));
    }
    // Insertion order by "ends below the other's begin"; safe for overlapping bands.
    for (size_t i = 1; i < bands.size(); ++i)
        for (size_t j = i; j > 0 && bands[j] < bands[j - 1]; --j) std::swap(bands[j], bands[j - 1]);
}

// "DDHHMM" in minutes of the week; -1 for any other length.
int PKMatchBeginMinutes(const char* text)
{
    if (std::strlen(text) != 6) return -1;
    auto two = [text](int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    return two(0) * 1440 + two(2) * 60 + two(4);
}

void ApplyPKMatchKeys(const SServerCfgValues& values)
{
    for (int scene : sortmission::PK_SCENES)
    {
        char key[32];
        std::snprintf(key, sizeof(key), "%dBeginTime", scene);
        const char* begin = values.Find("PKMatch", key);
        std::snprintf(key, sizeof(key), "%dDelayTime", scene);
        const char* delay = values.Find("PKMatch", key);
        std::snprintf(key, sizeof(key), "%dWinKillNum", scene);
        const char* win = values.Find("PKMatch", key);
        if (!begin && !delay && !win) continue;
        CPKMatch* match = GetPKMatchBySceneID(static_cast<DWORD>(scene));
        if (!match) continue;
        if (begin) match->SetState(PKMatchBeginMinutes(begin));
        if (delay) match->SetTeamA(std::atoi(delay));
        if (win) match->SetTeamB(std::atoi(win));
    }
}
}  // namespace

void CSortMissionDBMng::ApplyServerCfg(SServerCfgValues& values)
{
    SFormulaParameter& f = gFormulaParaSet;
    SServerCfgParams& s = f.m_ServerCfg;
    for (const SCfgKey& key : ServerCfgPlainKeys())
        if (const char* text = values.Find(key.section, key.name)) ApplyCfgValue(text, key.dest);

    // Manager fields and the clamps.
    if (const char* text = values.Find("null_space", "RandActivityPassTimeInWeek"))
    {
        m_nRandActivityPassTimeInWeek = std::atoi(text);
        if (static_cast<unsigned>(m_nRandActivityPassTimeInWeek) > 7) m_nRandActivityPassTimeInWeek = 7;
    }
    if (const char* text = values.Find("null_space", "RandActivitySettingTime"))
    {
        m_nRandActivitySettingTime = std::atoi(text);
        if (m_nRandActivitySettingTime < 0 || m_nRandActivitySettingTime > 24) m_nRandActivitySettingTime = 0;
    }
    if (const char* text = values.Find("null_space", "RandActivityBeginTime"))
    {
        m_nRandActivityBeginTime = std::atoi(text);
        if (m_nRandActivityBeginTime < 0 || m_nRandActivityBeginTime > 23) m_nRandActivityBeginTime = 12;
    }
    if (const char* text = values.Find("null_space", "RandActivityEndTime"))
        m_nRandActivityEndTime = SortMissionClamp(std::atoi(text), 0, 24);
    if (f.m_TeamActivity.TeamForLowLevelPlayerActivityExpMultipleDec < 1.0f)
        f.m_TeamActivity.TeamForLowLevelPlayerActivityExpMultipleDec = 1.0f;
    if (f.PlayerExpMaxExpMultiple < 1.0f) f.PlayerExpMaxExpMultiple = 1.0f;
    if (values.Find("server_cfg", "MaxDBAsynQueueLength_DB"))
        s.MaxDBAsynQueueLength_DB = SortMissionClamp(s.MaxDBAsynQueueLength_DB, 32, 65535);
    if (values.Find("server_cfg", "MaxDBFrontResultLength_DB"))
        s.MaxDBFrontResultLength_DB = SortMissionClamp(s.MaxDBFrontResultLength_DB, 32, 65535);
    if (s.TuvikLingMaxLevel < 30) s.TuvikLingMaxLevel = 30;
    for (int i = 0; i < 8; ++i)
    {
        char key[32];
        std::snprintf(key, sizeof(key), "Count_%02d", i);
        if (const char* text = values.Find("TuvikZhanLevelInfo", key)) s.TuvikZhanCount[i] = std::atoi(text);
        std::snprintf(key, sizeof(key), "Exp_%02d", i);
        if (const char* text = values.Find("TuvikZhanLevelInfo", key))
            s.TuvikZhanExpTime[i][0] = static_cast<float>(std::atof(text));
        std::snprintf(key, sizeof(key), "Time_%02d", i);
        if (const char* text = values.Find("TuvikZhanLevelInfo", key))
            s.TuvikZhanExpTime[i][1] = static_cast<float>(std::atof(text));
    }
    if (g_bSortMissionFirstCfgLoad)
    {
        if (const char* text = values.Find("RandSanGuoActivity", "SceneIDNum"))
        {
            int count = std::atoi(text);
            if (count > 99)
            {
                OutputError(ERROR_OTHER, kSortMissionApplySource, __LINE__, "活动场景列表超常(%d)，截断为99个", count);
                count = 99;
            }
            for (int i = 0; i < count; ++i)
            {
                char key[32];
                std::snprintf(key, sizeof(key), "SceneID%02d", i);
                const char* scene = values.Find("RandSanGuoActivity", key);
                if (!scene) break;
                s.RandSanGuoSceneIDs.push_back(std::atoi(scene));
            }
        }
    }
    ApplyServerExpMult(values);
    if (values.Find("spirit_info", "spirit_dec")) f.m_fSpiritDec = SortMissionClamp(f.m_fSpiritDec, 0.0f, 10.0f);
    if (sFormulaParamenter_Mining_Exp < 0) sFormulaParamenter_Mining_Exp = 0;
    if (values.Find("ATA", "BeginTime")) sFormulaParamenter_ATA_EnableAgentBeginTime %= 1440;
    if (values.Find("ATA", "EndTime")) sFormulaParamenter_ATA_EnableAgentEndTime %= 1440;
    SetTaskConfig(sFormulaParamenter_TASK_CFG_MAX_LEVEL, sFormulaParamenter_PAOHUAN_MONEY);
    ApplyPKMatchKeys(values);
    for (int i = 0; i < 5; ++i)
    {
        static const char* const kStarKeys[5] = {"HCStarLevel%d", "ScoreLimit%d", "HCMatching%d", "MainLevel%d",
                                                 "FitLevel%d"};
        int32_t* const arrays[5] = {sFormulaParamenter_HC_StarLevel, sFormulaParamenter_HC_ScoreLimit,
                                    sFormulaParamenter_HC_MatchingLimit, sFormulaParamenter_HC_MainLevel,
                                    sFormulaParamenter_HC_FitLevel};
        for (int k = 0; k < 5; ++k)
        {
            char key[32];
            std::snprintf(key, sizeof(key), kStarKeys[k], i);
            if (const char* text = values.Find("StarVer", key)) arrays[k][i] = std::atoi(text);
        }
    }
    if (const char* text = values.Find("Version1", "PKSceneLimitByChangeLevel"))
    {
        const std::string list = text;
        size_t start = 0;
        while (start <= list.size())
        {
            const size_t end = list.find(';', start);
            sFormulaParamenter_PKLimitVesion1.push_back(std::atoi(list.substr(start, end - start).c_str()));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    // The nation rules read their own copy of the assists and the joinable nations.
    GetNationConfig().nAssist[0] = sFormulaParamenter_COUNTRY_ASSIST_WEI;
    GetNationConfig().nAssist[1] = sFormulaParamenter_COUNTRY_ASSIST_SHU;
    GetNationConfig().nAssist[2] = sFormulaParamenter_COUNTRY_ASSIST_WU;
    if (const char* text = values.Find("Zhuanguoji", "CountryList"))
    {
        SetCountryListConfig(text);
        sFormulaParamenter_ZhuanGuoji_List = 0;
        for (const char* c = text; *c; ++c)
        {
            const int bit = *c - '0';
            if (bit >= 0 && bit < 32) sFormulaParamenter_ZhuanGuoji_List |= 1u << bit;
        }
    }
    g_bSortMissionFirstCfgLoad = false;

    // The shop, strings and national strength.
    SwapSellItemInfo(values.pSellItems.get());
    if (values.packages.empty())
    {
        SwapSellItemPackageInfo(nullptr);
    }
    else
    {
        SwapSellItemPackageInfo(&values.packages);
        for (SSellItemTradePackage* old : values.packages) DeleteSellItemTradePackage(old);
        values.packages.clear();
    }
    SwapGameString(values.pStrings.get());
    if (values.bNationalStrength) SwapNationalStrength(&values.nationalStrength);
}
