#pragma once
// Parameter globals of the rules library beside gFormulaParaSet. The game server's
// configuration table fills them; the client keeps these initial values.

#include <cstdint>
#include <map>
#include <vector>

#include "win32/types.h"

// Section "trade_money": speeds in milliseconds per unit.
extern int32_t sFormulaParamenter_TradeMoney_SysKick;  // 0
extern float sFormulaParamenter_TradeMoney_SysMax;     // 200000
extern float sFormulaParamenter_TradeMoney_SysSpeed;   // 2000
extern float sFormulaParamenter_TradeMoney_SysDef;     // 200000
extern float sFormulaParamenter_TradeMoney_SysLogin;   // 0
extern int32_t sFormulaParamenter_TradeMoney_ManKick;  // 0
extern float sFormulaParamenter_TradeMoney_ManMax;     // 200000
extern float sFormulaParamenter_TradeMoney_ManSpeed;   // 2000
extern float sFormulaParamenter_TradeMoney_ManDef;     // 200000
extern float sFormulaParamenter_TradeMoney_ManLogin;   // 0
extern int32_t sFormulaParamenter_TradeMoney_DropMax;  // 100
// Section "DropMoreItem".
extern int32_t sFormulaParamenter_DropMoreItemWhileKillByTeam_MemberNum;    // 19
extern float sFormulaParamenter_DropMoreItemWhileKillByTeam_DropProp;       // 0
extern int32_t sFormulaParamenter_DropMoreItemWhileKillByTeam_ItemExcelID;  // -1
// Section "KVF_Item_OffLineExp".
extern float sFormulaParamenter_KVF_Item_OffLineExp_C0;  // 1000000
extern float sFormulaParamenter_KVF_Item_OffLineExp_C1;  // 10
// Section "football".
extern int32_t sFormulaParamenter_FootBall_SubSpeed;              // 15
extern int32_t sFormulaParamenter_FootBall_EnableEnterWhenBegin;  // 0
// Section "change_country".
extern int32_t sFormulaParamenter_PoorCountry;         // -1
extern int32_t sFormulaParamenter_ChangeCountryMoney;  // 450000
// Section "null_space".
extern int32_t sFormulaParamenter_CheckItemMinPrecious;  // 100
// Section "Mining".
extern int32_t sFormulaParamenter_Mining_Exp;  // 10
// Section "ATA": the agent window in minutes of the day.
extern int32_t sFormulaParamenter_ATA_EnableAgentForPlayer;  // 0
extern float sFormulaParamenter_ATA_SearchEnemyDis;          // 0.6
extern int32_t sFormulaParamenter_ATA_EnableAgentBeginTime;  // 0
extern int32_t sFormulaParamenter_ATA_EnableAgentEndTime;    // 0
// Section "TaskCfg".
extern int32_t sFormulaParamenter_TASK_CFG_MAX_LEVEL;  // -1
extern int32_t sFormulaParamenter_PAOHUAN_MONEY;       // 1
extern int32_t sFormulaParamenter_PAOHUAN_EXP;         // 1
// Section "CountryCfg".
extern int32_t sFormulaParamenter_COUNTRY_ASSIST_WEI;  // 0
extern int32_t sFormulaParamenter_COUNTRY_ASSIST_SHU;  // 0
extern int32_t sFormulaParamenter_COUNTRY_ASSIST_WU;   // 0
// Section "Enthralment" (the play-time guard).
extern int32_t sFormulaParamenter_GUARD_ENABLE;    // 0
extern int32_t sFormulaParamenter_FORCELEAVE;      // 0
extern int32_t sFormulaParamenter_NOCHAT;          // 0
extern int32_t sFormulaParamenter_REBATE_TIME;     // 0
extern int32_t sFormulaParamenter_FOOTLE_TIME;     // 0
extern int32_t sFormulaParamenter_CAUTION_NORMAL;  // 0
extern int32_t sFormulaParamenter_CAUTION_REBATE;  // 0
extern int32_t sFormulaParamenter_CAUTION_FOOTLE;  // 0
// Sections "Zhuanzhi" and "NormalOccupation".
extern float sFormulaParamenter_ZHUANZHI_EXP;  // 1
extern float sFormulaParamenter_NORMAL_EXP;    // 1
// Section "Version1".
extern int32_t sFormulaParamenter_ASZLimitByTime;               // 86400
extern std::vector<int32_t> sFormulaParamenter_PKLimitVesion1;  // empty
// Section "HCVersion": times in milliseconds.
extern float sFormulaParamenter_HC_MixPlayerLowTime;      // 300000
extern float sFormulaParamenter_HC_MixPlayerHighTime;     // 1800000
extern int32_t sFormulaParamenter_HC_MixHireFlag;         // 0
extern float sFormulaParamenter_HC_MixPlayerSpace;        // 3600000
extern int32_t sFormulaParamenter_HC_UseHireSpace;        // 30000
extern float sFormulaParamenter_HC_HireExpPara;           // 1
extern float sFormulaParamenter_HC_MixProbability;        // 0.5
extern float sFormulaParamenter_HC_MixPlayerProbability;  // 0.2
extern int32_t sFormulaParamenter_HC_LevelLimitOfScore;   // 7
extern int32_t sFormulaParamenter_HC_LevelLimitOfCom;     // 7
// Section "StarVer".
extern int32_t sFormulaParamenter_HC_StarLevel[5];
extern int32_t sFormulaParamenter_HC_ScoreLimit[5];
extern int32_t sFormulaParamenter_HC_MatchingLimit[5];
extern int32_t sFormulaParamenter_HC_MainLevel[5];
extern int32_t sFormulaParamenter_HC_FitLevel[5];
// Section "SCORE_VERSION".
extern int32_t sFormulaParamenter_Score_Primary;           // 30
extern int32_t sFormulaParamenter_Score_Mediate;           // 60
extern int32_t sFormulaParamenter_MixPlayerByPrimaryStar;  // 25
extern int32_t sFormulaParamenter_MixPlayerByMediateStar;  // 50
// Section "HCEducate".
extern int32_t sFormulaParamenter_HCEducate_Rein1;         // 100000
extern int32_t sFormulaParamenter_HCEducate_Rein2;         // 500000
extern int32_t sFormulaParamenter_HCEducate_Rein3;         // 3200000
extern int32_t sFormulaParamenter_HCEducate_Rein4;         // 12800000
extern int32_t sFormulaParamenter_HCEducate_Rein5;         // 36000000
extern int32_t sFormulaParamenter_HCEducate_TenancyTime1;  // 3600
extern int32_t sFormulaParamenter_HCEducate_TenancyTime2;  // 3600
extern float sFormulaParamenter_HCEducate_GetExpPara1;     // 0.25
extern int32_t sFormulaParamenter_HCEducate_ShopPoint1;    // 15
extern int32_t sFormulaParamenter_HCEducate_ShopPoint2;    // 20
// Section "RedCompound".
extern float sFormulaParamenter_HCRedCompound_TValue;         // 0.1
extern float sFormulaParamenter_HCRedCompound_ScoreTransfer;  // 0.1
// Section "Zhuanguoji": bit n set for nation n.
extern DWORD sFormulaParamenter_ZhuanGuoji_List;        // 0
extern int32_t sFormulaParamenter_ZhuanGuoji_DayLimit;  // 0
// Skill IDs of the static skills.
extern int32_t sFormulaParamenter_SSK_Rider;               // 1080041
extern int32_t sFormulaParamenter_SSK_CompetitionTeamVip;  // 1080042
// Server configuration: the lowest level that may enter the competition hall.
extern int32_t sDBCfg_Competition_LowLevelForEnter;  // 20
// National power by nation.
extern std::map<DWORD, float> sFormulaParamenter_CountryPower;
// Client switch: ghost NPCs are drawn and animated only while it is non-zero (they think
// either way).
extern int32_t sFormulaParamenter_EnableGhostNPC;  // 1
