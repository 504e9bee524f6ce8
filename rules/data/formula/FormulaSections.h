#pragma once
// The values of "FormulaParameter.cfg" as SFormulaParameter holds them: one field per key.
// Keys of section "GLB" are direct members named after the key (blanks dropped, a leading
// digit prefixed "_"); every other section is a member struct named after the section.
// A key family written with a format ("P1_%s", "BeatBackDistModify%u", "C%d_1") is an
// array named without the conversion. Types: Int int32_t, DWord DWORD, Float float,
// Double double, Int64 int64_t; a few keys are held as one byte.
//
// Everything here is plain data, so that the loader can reach each field through the key
// tables (FormulaKeyTable.h); the defaults come from those tables.

#include <cstdint>

#include "win32/types.h"

// Index order of the "%s" names of the per-profession and per-effect keys.
inline constexpr int KV_FORMULA_PROFESSIONS = 6;  // BARBARIAN, WARRIOR, ARCHER, DARTER, WARLOCK, ADVISER
inline constexpr int KV_FORMULA_EFFECTS = 3;      // PETRIFACTION, FREEZE, POISON
inline constexpr int KV_PKLIMIT_MAX_SCENES = 8;

namespace formula_sections
{
// Shapes shared by several coefficient sections.
struct SFloatC1
{
    float C1;
};
struct SFloatC2
{
    float C1, C2;
};
struct SFloatC3
{
    float C1, C2, C3;
};
struct SFloatC4
{
    float C1, C2, C3, C4;
};
struct SFloatC8
{
    float C1, C2, C3, C4, C5, C6, C7, C8;
};
struct SDoubleC1
{
    double C1;
};
struct SIntC3
{
    int32_t C1, C2, C3;
};
struct SFloatSpeed
{
    float CSpeed;
};
struct SProfessionCoeff  // C1 and one factor per profession
{
    float C1;
    float P1[KV_FORMULA_PROFESSIONS];
};
struct SMaxPointCoeff  // HP and MP maximum
{
    float C1, C2, C3, C4;
    float P1[KV_FORMULA_PROFESSIONS];
};
struct SExperienceOfLevel
{
    int64_t C0, C1, C2, C3;
    int64_t P1[KV_FORMULA_PROFESSIONS];
    int64_t P2[KV_FORMULA_PROFESSIONS];
};
struct SSpeedLimits  // turn speed limits are held in radians
{
    float CMin, CMax;
    int32_t CLevelMax;
};
struct SAge
{
    double C1, C2, C3, C4;
};
struct SSortMissionGlobalPrize
{
    float C_1[3];  // "C0_1", "C1_1", "C2_1"
    float C_2[3];  // "C0_2", "C1_2", "C2_2"
};
struct SStimulation
{
    int32_t StimulationBeginTime;
    int32_t StimulationMaxEndureTime;
    float StimulationKillPersonAddTime;
    int32_t StimulationSkill_0, StimulationSkill_1, StimulationSkill_2, StimulationSkill_3;
};
struct SStimulationKillPersonAddTime
{
    float C1_0, C1_1, C1_2, C1_3;
    float C2, C3, C4, C5;
};
struct SReducePlayerSinValue
{
    float C1_1, C1_n;
};
struct SPlayerSinValueReset
{
    int32_t C1_1, C1_n;
};
struct SBeatDown
{
    float C1;
    int32_t C2;
};
struct SAttackEffectTime
{
    float C1[KV_FORMULA_EFFECTS];
    float C2[KV_FORMULA_EFFECTS];
    float Min[2];  // PETRIFACTION and FREEZE only
    float Max[2];
};
struct SMinMax
{
    float Min, Max;
};
struct SReturnFireProbability
{
    int32_t C1, C2, C3, C4;
    int32_t ChangeTargetHitMissCount;
};
struct SIntC1
{
    int32_t C1;
};

// PK limits.
struct SPKLimitIsAllScene
{
    DWORD IsAllLimit;
};
struct SPKLimitSceneCount
{
    int32_t SceneCount;  // 0 to 8
};
struct SPKLimitSceneID
{
    int32_t SceneID[KV_PKLIMIT_MAX_SCENES];
};
struct SPKLimitPlayerLevel
{
    int32_t PlayerLevel;
};

// Switch sections.
struct SNationEdition
{
    DWORD NationEdit;
};
struct SHuangJinYouMing
{
    DWORD HuangJingYouMing, HuangJingYouMingHour, HuangJingYouMingHour1, HuangJingYouMingHour2, HuangJingYouMingHour3;
};
struct STestServer
{
    DWORD TestServer;
};
struct SChangeTime
{
    DWORD ChangeTime;
};
struct SPlayerShop
{
    int32_t DoShop;
};
struct SDropItem
{
    int32_t DoDropItem;
    int32_t DropDestoryItem;
};

// Optional sections.
struct SPlayerCtrlAttr
{
    int32_t PlayerCtrlAttr;
};
struct SReduceEquipWear
{
    int32_t ReduceEquipWear;
};
struct SScrollSys
{
    DWORD Begin, End;
    float C1, C2, C3;
    int32_t C4;
    float C5;
    int32_t C6;
    int32_t COOLTIME;
    int32_t PointLevel;
    int32_t ClearConsolidateNP[10];
};
struct SChristmas
{
    int32_t ChristmasOpen, NewYearOpen;
};
struct SPointNum
{
    int32_t NewPointNum;  // at most 6
    int32_t UnBestBOOKID;
};
struct SPoint
{
    int32_t BestNeedPoint, UnBestNeedPoint;
};
struct SMarrowBoatFestival
{
    int32_t MarrowBoatFestival, FMD, CHECKFORTOOL;
};
struct SPlay
{
    int32_t MyTest;
};
struct SXuanTian
{
    int32_t XuanTianDay, XuanTianHour1, XuanTianHour2, Control, XuanTianAwardID, EveryDayReward, MonsterOpen;
};
struct SStarScene
{
    int32_t StarSceneDay, StarSceneHour1, StarSceneHour2, StarSceneControl, StarSceneAward;
};
struct SMagicSoul
{
    int32_t LgcMagicSoul;
};
struct SNewYear2020
{
    int32_t NewYearMainSwitch, NewYearDropItem, NewYearSnowMan, NewYearBeast;
};
struct SRongCheng
{
    int32_t RongChengDay, RongChengMonsterOpen, RongChengControl, RongChengHour1, RongChengHour2;
};
struct SFuWen
{
    int32_t FuWenPointMax;
    int32_t FuWenShengJi[15];
};
struct SFuBen
{
    int32_t IsOpenFuBen;
};
struct SJewelrySets
{
    int32_t Level_Limit_MaxUpdateLevel_JewelrySets;
};
struct SShopItemDiscount
{
    int32_t Shop_Item_Discount;
};
struct SShoppingMin
{
    int32_t Shopping_Item_Min;
};
struct SChiBangUpLevel
{
    int32_t ChiBang_UpLevel;
};
struct SZhanHunGe
{
    int32_t ZhanHunGeOpen;
};
struct SChampionTeam
{
    int32_t ChampionTeam;
};
struct SSuiPianZhengLi
{
    int32_t SuiPianZhengLi;
};
struct SGuoQingBaoXiang
{
    int32_t GuoQingBaoXiang;
};
struct SGuoQingSignin
{
    int32_t GuoQingSignin;
};
struct SJunTuanLog
{
    int32_t JunTuanLog;
};
struct SXingChenOpen
{
    int32_t XingChenOpen;
};
struct SVovedLoseItemLog
{
    int32_t VovedLoseItemLog;
};
struct SSaveItemInfo
{
    int32_t SaveItemInfo;
};
struct SUseItemLoseItemLog
{
    int32_t UseItemLoseItemLog;
};
struct SOptimize
{
    int32_t OptimizeSwitch, FuBenSwitch;
    int32_t AdvanceLoadMap[20];
    int32_t DelSceneSwitch;
    int32_t ActivationMap[40];
    float SkillCoolingLimit;
    int32_t ForbidHeTiSwitch, ChangeGoldSwitch;
};
struct SZhanHun
{
    int32_t ZhanHunSwitch;
    int32_t ZhanHunUpdateLevelBasePro[10];
    int32_t ZhanHunUpdateLevelItem[10];
    int32_t ZhanHunUpdateLevelItemPro[10];
    int32_t ZhanHunXiLianItem[10];
    int32_t ZhanHunXiLianItemPro[10];
};
struct SStrength
{
    int32_t OnlineTime, AddStrength, MaxStrength;
};
struct SActiveItem
{
    int32_t ActiveBugSwitch;
};
struct SImmunityDamage
{
    float MaxImmunityDamage, BaseImmunityDamage;
};
struct SWriteEndMsg
{
    int32_t IsWriteEndMsg;
};
struct SJiangHun
{
    int32_t JiangHunSwitch, MaxJiangHunNum, DelJiangHunNum, JiangHunMaxLevel;
};
struct SSceneActivity
{
    int32_t _254SceneBeginTime[14];
    int32_t _284SceneBeginTime[14];
};
struct SFaHunProtect
{
    int32_t FaHunProtectTime;
};
struct SGemWear
{
    int32_t GemWearSwitch;
};
struct STradeUpdate
{
    int32_t TradeUpdateSwitch1, TradeUpdateSwitch2;
};
struct SShowLevelPic
{
    int32_t ShowLevel;
};
}  // namespace formula_sections

// The key-held values of the formula parameters, in reading order.
struct SFormulaParaFields
{
    // Attribute formulas.
    formula_sections::SProfessionCoeff KVF_Attrib_Calc_BaseAttackPointP;
    formula_sections::SProfessionCoeff KVF_Attrib_Calc_BaseDefencePointP;
    formula_sections::SProfessionCoeff KVF_Attrib_Calc_BaseAttackPointM;
    formula_sections::SProfessionCoeff KVF_Attrib_Calc_BaseDefencePointM;
    formula_sections::SProfessionCoeff KVF_Attrib_Calc_BaseHitProb;
    formula_sections::SProfessionCoeff KVF_Attrib_Calc_BaseHideProb;
    formula_sections::SMaxPointCoeff KVF_Attrib_Calc_HPMax;
    formula_sections::SMaxPointCoeff KVF_Attrib_Calc_MPMax;
    formula_sections::SFloatC2 KVF_Attrib_Calc_HPRecoverSpeed;
    formula_sections::SFloatC2 KVF_Attrib_Calc_MPRecoverSpeed;
    formula_sections::SFloatSpeed KVF_Attrib_Calc_StaminaRecover;
    formula_sections::SFloatSpeed KVF_Attrib_Calc_StaminaExpend;
    formula_sections::SExperienceOfLevel KVF_Attrib_Calc_BaseExperienceOfLevel;
    formula_sections::SSpeedLimits KVF_Attrib_Calc_MoveSpeed;
    formula_sections::SSpeedLimits KVF_Attrib_Calc_TurnSpeed;
    formula_sections::SDoubleC1 KVF_Attrib_Calc_ReliveHP;
    formula_sections::SDoubleC1 KVF_Attrib_Calc_ReliveMP;
    formula_sections::SDoubleC1 KVF_Attrib_Calc_ReliveStamina;
    formula_sections::SDoubleC1 KVF_Attrib_Calc_ReliveCostExp;
    formula_sections::SAge KVF_Attrib_Calc_Age;
    formula_sections::SFloatC1 KVF_Attrib_Calc_HungerConsume;
    formula_sections::SFloatC1 KVF_Attrib_Calc_HungerStaminaRecover;
    formula_sections::SFloatC1 KVF_Attrib_Calc_HungerStaminaExpend;
    formula_sections::SFloatC1 KVF_Attrib_Calc_HungerHPRecover;
    formula_sections::SFloatC1 KVF_Attrib_Calc_HungerMPRecover;
    formula_sections::SFloatC3 KVF_Attrib_Calc_HungerType;
    formula_sections::SFloatC3 KVF_Attrib_Calc_ItemOptimizeCondition;
    formula_sections::SFloatC2 KVF_Attrib_Calc_ItemOptimizeAddition;
    formula_sections::SFloatC2 KVF_Attrib_Calc_Jew2Ghost;
    formula_sections::SFloatC3 KVF_Attrib_Calc_PrestigeByFriend;
    formula_sections::SFloatC1 KVF_Attrib_Calc_PrestigeBySkill;
    formula_sections::SSortMissionGlobalPrize KVF_Attrib_GetSortMissionGlobalPrize;
    formula_sections::SFloatC2 KVF_Attrib_GetRewardMission_Exp;
    formula_sections::SStimulation KVF_Attrib_Stimulation;
    formula_sections::SStimulationKillPersonAddTime KVF_Attrib_StimulationKillPersonAddTime;
    formula_sections::SIntC3 KVF_Attrib_GetNextStimulationTime;
    formula_sections::SReducePlayerSinValue KVF_Attrib_ReducePlayerSinValue;
    formula_sections::SPlayerSinValueReset KVF_Attrib_PlayerSinValueReset;

    // Fight, item and NPC formulas.
    formula_sections::SFloatC8 KVF_Fight_Calc_DamageP;
    formula_sections::SFloatC8 KVF_Fight_Calc_DamageM;
    formula_sections::SFloatC3 KVF_Fight_Dice_Hit;
    formula_sections::SFloatC1 KVF_Fight_Dice_BeatBack;
    formula_sections::SBeatDown KVF_Fight_Dice_BeatDown;
    formula_sections::SFloatC3 KVF_Fight_Dice_Block;
    formula_sections::SFloatC1 KVF_Fight_Calc_Block_Damage;
    formula_sections::SAttackEffectTime KVF_Fight_Calc_AttackEffectTime;
    formula_sections::SMinMax KVF_Fight_Calc_AttackInterval;
    formula_sections::SFloatC3 KVF_Fight_Calc_MAttackIntervalEx;
    formula_sections::SFloatC2 KVF_Fight_Calc_Exp;
    formula_sections::SFloatC3 KVF_Fight_Calc_PKExpCoeff;
    formula_sections::SFloatC2 KVF_Fight_Calc_TeammateExpCoeff;
    formula_sections::SFloatC1 KVF_Item_Calc_DropItemProbWhenPlayerDie;
    formula_sections::SFloatC4 KVF_Item_GetStimulatorAttackMonster;
    formula_sections::SFloatC4 KVF_Item_GetStimulatorAttackPlayer;
    formula_sections::SReturnFireProbability KVF_NPC_Calc_ReturnFireProbability;
    formula_sections::SIntC1 KVF_NPC_Dice_ReturnFire;

    // Section "GLB", required keys.
    int32_t DefaultSinValue;
    int32_t PersonMaxSinValue;
    int32_t ResentfulSpiritMaxTime;
    int32_t CanGetTeamRewardTaskMaxNumberDuringOneDay;
    int32_t CanGetPrivateRewardTaskMaxNumberDuringOneDay;
    int32_t MiningCycleTime;
    float PreciousItemCoefficient;
    int32_t DepotPWDErrorSaveTime;
    int32_t DepotPWDErrorMaxCount;
    float BeatDownTime;
    float BeatBackDist;
    float BeatBackFreezeTime;
    float BeatBackDistModify[10];
    DWORD ItemLost;
    float ExitGameCountdown;
    float AttackSwitch;    // 0 to 1
    float AttackSwitchEx;  // AttackSwitch to 1
    float PlayerSitDownTime;
    float PlayerStandUpTime;
    float PlayerPrepareForFight_MinEnemyDist;
    float PlayerPrepareForFight_RestoreTime;
    float NPCPrepareForFight_MinEnemyDist;
    float NPCPrepareForFight_RestoreTime;
    float ItemEffectInfectPrice;
    float PlayerProtectedTime;
    int32_t BirthAllNPCOnBuild;
    DWORD BirthNPCSpeed;  // at least 1
    DWORD GameTimeSpeed;
    float FineDayTimeMin;
    float FineDayTimeMax;
    float SomberDayChangeTimeMin;
    float fSomberDayChangeTimeMax;
    DWORD MaxMoneyInPlayer;
    DWORD MaxMoneyInStorage;
    DWORD MaxMoneyInTrade;
    DWORD MaxPointInTrade;
    float ExtraAttackRange;
    float PlayerReliveTime;
    float MaxTeammateShareExpDist;
    float PlayerNoExpTimeForPK;
    float PlayerCriminalTimePA;
    float PlayerCriminalTimePK;
    int32_t PKPointPerPK;
    float PKPointDecTime;
    float PlayerExpAttackInterval;
    int32_t SavePlayerFileTime;
    int32_t MaxNpcGroupDropItemNumber;
    float MaxAttackFreezeTime;
    DWORD NewPlayerSceneGoodTOBusyLine;
    DWORD NewPlayerSceneBusyToOverLine;
    DWORD NewPlayerSceneOverLine;
    DWORD GeneralSceneOverLine;
    DWORD MaxNumPlayersPerServer;
    int32_t HorseWearReduceOnHit;
    int32_t AIIgnoreHighLevelEnemy;
    float CompoundExplodeRate;
    DWORD CompoundExplodeSkillID;
    DWORD CompoundExplodeSkillLevel;
    DWORD CompoundExplodeBulletEffectID;
    DWORD ItemHairExcelID;
    DWORD ItemForgeExcelID;
    DWORD ItemMoneyExcelID;
    DWORD ItemInvalidExcelID;
    DWORD ItemWashPointExcelID;
    DWORD HaveHairLevel;
    DWORD GhostKillNPCTime;  // seconds
    DWORD GhostKillNPCNumber;
    DWORD GhostFreeTime;    // seconds
    DWORD GhostPunishTime;  // seconds
    DWORD PlayerLevelLimit;
    DWORD PlayerLevelLimit_ProLevel1;
    DWORD SummonLevelLimit;
    int32_t MaxHirelingLevel;
    int32_t g_CustomVersion;
    float ServerFastLogicFpsLimit;
    float ServerSlowLogicFpsLimit;
    int32_t ItemLimitPickTime;
    int32_t ItemLimitDropTime;
    int32_t PreciousItemCount;
    int32_t PreciousItemLimitProtectedTime;
    float ItemDropRandArea;
    int32_t FireballSkillTime;
    int32_t FireballBigScanTime;
    float FireballScanRadiusRate;
    DWORD CenterCitySceneID_Wei;
    DWORD CenterCitySceneID_Wu;
    DWORD CenterCitySceneID_Shu;
    float MaxTradeDistance;   // squared
    float MaxActionDistance;  // squared
    int32_t CreateFactionNeedLevel;
    int32_t CreateFactionNeedMoney;
    int32_t CreateFactionNeedItemID;
    float NPCMinClearance;
    int32_t SameNPCMaxNumWarning;
    int32_t SameNPCMaxNumError;
    DWORD NPCGhostSkillID;
    int32_t NPCGhostSkillTime;  // milliseconds
    int32_t HPChangeScale;
    int32_t MPChangeScale;
    int32_t CalcPrestigeByFriendTime;  // seconds
    float DelFriendReducePrestige;
    int32_t KillPlayerReducePrestigeLevel;
    float KillPlayerReducePrestigeValue;
    int32_t SceneCallPraisePrestigeLevel[4];
    int32_t SceneCallCoolDown[4];
    int32_t WorldCallPraisePrestigeLevel[4];
    int32_t WorldCallCoolDown[4];
    int32_t SceneChatMinLevel;
    int32_t EditPraisePrestigeLevel;
    float NewPlayerPrestige;
    float CalcItemPrice_C1;
    float CalcItemPrice_NPCSell;
    float CalcItemPrice_NPCBuy;
    float CalcItemPrice_Mend;
    int32_t CHAT_CAN_SHOUT_AGE;
    float CHAT_SHOUT_MP;
    int32_t CHAT_CURRENTREGION_TIME;
    int32_t CHAT_TEAM_TIME;
    int32_t CHAT_SHOUT_TIME;
    int32_t CHAT_COUNTRY_TIME;
    int32_t CHAT_PRIVATE_TIME;
    int32_t CHAT_LEAVEMSG_TIME;
    int32_t CHAT_SCENE_TIME;
    int32_t CHAT_CORPS_TIME;
    int32_t CHAT_ITEM_GATE_SHOUT_TIME;
    int32_t CHAT_ITEM_ZONE_SHOUT_TIME;
    int32_t CHAT_ITEM_ANNOUCE_TIME;
    int32_t CHAT_ANNOUCE_NUM;
    int32_t CHAT_ITEM_GATE_ID;
    int32_t CHAT_ITEM_ZONE_ID;
    int32_t CHAT_ITEM_ENOUNCE_ID;
    BYTE IS_OPEN_WORLDSERVER;  // low byte of the value; while 0 the world-server senders send nothing
    BYTE IS_OPEN_FACTION;      // low byte of the value
    float RepairIntensityLessA;
    float RepairIntensityLessB;
    float MinNpcRepairIntensityRate;  // above 0 and below 1
    float ConsumeAddFriend;           // each at least 0.1
    float ConsumeAddGeneral;
    float ConsumeAddEnemy;
    float ConsumeAddUnknow;
    float FRZ_Speed_Rate;
    float FRZ_FirghtSpeed_Rate;
    int32_t IsOpenConsumeAdd;
    int32_t StartTeamLog;
    int32_t CountryRelation_Wei_Shu;
    int32_t CountryRelation_Wei_Wu;
    int32_t CountryRelation_Shu_Wu;
    int32_t MaxServerFastLogicTime;
    int32_t MaxServerSlowLogicTime;
    int32_t ServerStartTime;  // milliseconds
    int32_t EnableChatLog;
    int32_t PerChatLogTime;
    char CLPrefix[8];
    int32_t TaskGuerdonMultiple_Money;
    int32_t TaskGuerdonMultiple_Exp;
    int32_t CycleTask_Money;
    int32_t CycleTask_Exp;
    int32_t StoreItemFlashTime;
    int32_t MonstDropItemMult;  // 1 to 30
    int32_t WriteOperaLogToDB;
    int32_t WriteOperaLogItemLimit;
    int32_t WriteOperaLogMoneyLimit;
    int32_t m_nAthleticsWinVelue;
    int32_t m_nAthleticsDogfallVelue;
    int32_t m_nAthleticsLossVelue;
    int32_t m_nWorldGradeOrderTime;
    float UpdateChaRange;              // 8 to 1024
    float UpdateChaRangeMin;           // -1: automatic adjustment off
    float MaxUpdateChaCenterDist;      // -1: the centre does not move
    float UpdateChaCenterSpeed;        // -1: unlimited
    float UpdateChaRangeVisibleRange;  // 0.001 to 1000
    int32_t MaxClientBeNotifiedCount;
    DWORD MaxNPCNotifyListLength;
    DWORD MaxPlayerNotifyListLength;
    float NpcAIThinkInterval_Min;
    float NpcAIThinkInterval_Max;
    int32_t NpcTurnBackPropDefault;
    int32_t BemusementPropDefault;
    float BemusementTime_Min;
    float BemusementTime_Max;
    float ClientReportInterval;  // seconds
    int32_t MaxBattlePlayerLevelInBirthScene;
    int32_t MaxWorkingAmuletNumber;
    int32_t FashionUpItemID;
    DWORD UpdateItemHatID;
    DWORD UpdateItemNecklaceID;
    DWORD UpdateItemClothID;
    DWORD UpdateItemArmgID;
    DWORD UpdateItemRingID;
    DWORD UpdateItemShoesID;
    int32_t ProOne, ProTwo, ProThree, ProFour, ProFive;
    BYTE SwitchTradNPC;  // low byte of the value
    int32_t ZhuanguojiDayLimit;
    int32_t WearOpen;
    int32_t LetteryWeight0, LetteryWeight1, LetteryWeight2, LetteryWeight3, LetteryWeight4;
    int32_t LetteryNeedMomey;
    int32_t LetteryItemID;
    float BaseRate;
    float BaseRateUp;
    DWORD BaseRateUpItemID;
    DWORD EquipComSaveAttNeedID;
    int32_t EquipComNeedPoint;
    int32_t GuoQing;

    // Hireling formulas (read inside the required part of "GLB").
    formula_sections::SFloatC1 KV_Attrib_Housecarl_Addition;
    formula_sections::SFloatC1 KV_Attrib_Housecarl_Normal;
    formula_sections::SFloatC1 KV_Attrib_Housecarl_PAttack;
    formula_sections::SFloatC1 KV_Attrib_Housecral_PDefence;
    formula_sections::SFloatC1 KV_Attrib_Housecral_MAttack;
    formula_sections::SFloatC1 KV_Attrib_Housecral_MDefence;
    formula_sections::SFloatC3 KV_Attrib_Housecral_Hit;
    formula_sections::SFloatC3 KV_Attrib_Housecral_Hide_Hit;
    formula_sections::SFloatC3 KV_Attrib_Housecral_HPMAX;
    formula_sections::SFloatC3 KV_Attrib_Housecral_MPMAX;
    formula_sections::SFloatC4 KV_Score_Housecral_Pow;
    formula_sections::SFloatC2 KV_Score_Housecral_Atan;
    formula_sections::SFloatC2 KV_Score_Housecral_Sqrt;

    float SummonGetExpScale;

    // PK limits.
    formula_sections::SPKLimitIsAllScene KV_PKLimit_IsAllScene;
    formula_sections::SPKLimitSceneCount KV_PKLimit_SceneCount;
    formula_sections::SPKLimitSceneID KV_PKLimit_SceneID;
    formula_sections::SPKLimitPlayerLevel KV_PKLimit_PlayerLevel;

    // Switch sections.
    formula_sections::SNationEdition NATION_EDITION;
    formula_sections::SHuangJinYouMing HUANGJINYOUMING;
    formula_sections::STestServer TESTSERVER;
    formula_sections::SChangeTime CHANGETIME;
    formula_sections::SPlayerShop PLAYERSHOP;
    formula_sections::SDropItem DROPITEM;

    // The last required keys of "GLB" (the birth scenes and PvP links are lists, held by
    // SFormulaParameter).
    int32_t NPCReturnFireSimply;
    int32_t WorldType;  // 1 or 0

    // Optional keys and sections.
    int32_t OpenDepotGlobalID;
    int32_t DepotGlobalID[10];
    BYTE OpenNewCheck;  // 1 when the value is not 0
    formula_sections::SPlayerCtrlAttr PLAYERCONTRLAT;
    formula_sections::SReduceEquipWear REDUCEEQUIPWEAR;
    formula_sections::SScrollSys SCROLLSYS;
    formula_sections::SChristmas CHRISTMAS;
    formula_sections::SPointNum POINTNUM;
    formula_sections::SPoint POINT;
    formula_sections::SMarrowBoatFestival MarrowBoatFestival;
    formula_sections::SPlay PLAY;
    formula_sections::SXuanTian XUANTIAN;
    formula_sections::SStarScene StarScene;
    formula_sections::SMagicSoul MagicSoul;
    formula_sections::SNewYear2020 NewYear2020;
    formula_sections::SRongCheng RONGCHENGZHILUAN;
    formula_sections::SFuWen FUWEN;
    formula_sections::SFuBen FUBEN;
    formula_sections::SJewelrySets JEWELRYSETS;
    formula_sections::SShopItemDiscount SHOPITEMDISCOUNT;
    formula_sections::SShoppingMin SHOPPINGMIN;
    int32_t JewelrySetsIDRange1[3], JewelrySetsIDRange2[3], JewelrySetsIDRange3[3];
    int32_t JewelrySetsIDRange4[3], JewelrySetsIDRange5[3], JewelrySetsIDRange6[3];
    int32_t JewelrySetsSuiteProp1[2], JewelrySetsSuiteProp2[2], JewelrySetsSuiteProp3[2];
    int32_t JewelrySetsSuiteProp4[2], JewelrySetsSuiteProp5[2], JewelrySetsSuiteProp6[2];
    int32_t ShoppingInfo_Time[2];
    float UpdateFailureZeroProbability_common[4];
    float UpdateFailureZeroProbability[4];
    float UpdateFailureVanishProbability_common[4];
    int32_t QuHaoID;
    formula_sections::SChiBangUpLevel ChiSangUpLevel;
    formula_sections::SZhanHunGe ZhanHunGe;
    int32_t m_n16Team[16];
    int32_t m_n8Team[8];
    int32_t m_n4Team[4];
    int32_t m_n2Team[2];
    formula_sections::SChampionTeam ChampionTeam;
    formula_sections::SSuiPianZhengLi SuiPianZhengLi;
    formula_sections::SGuoQingBaoXiang GuoQingBaoXiang;
    formula_sections::SGuoQingSignin GuoQingSignin;
    formula_sections::SJunTuanLog JunTuanLog;
    formula_sections::SXingChenOpen XingChenOpen;
    formula_sections::SVovedLoseItemLog VovedLoseItemLog;
    formula_sections::SSaveItemInfo SaveItemInfo;
    formula_sections::SUseItemLoseItemLog UseItemLoseItemLog;
    int32_t ExpStarExecelId[5];
    // 20 entries each, of which the file sets the first 6.
    int32_t XingHunCreatePro_1[20], XingHunCreatePro_2[20], XingHunCreatePro_3[20];
    int32_t XingHunCreatePro_4[20], XingHunCreatePro_5[20];
    int32_t WhiteRandItem[25], BlueRandItem[25], YellowRandItem[25];
    int32_t PurpleRandItem[25], MaypopRandItem[25], OrangeRandItem[25];
    int32_t AuguryMoney[5];
    int32_t AuguryProbability[5];
    int32_t XingPanOpenLevel[7];
    int32_t XingPanPos_1[9], XingPanPos_2[9], XingPanPos_3[9], XingPanPos_4[9];
    int32_t XingPanPos_5[9], XingPanPos_6[9], XingPanPos_7[9];
    int32_t MaxRandItem;
    int32_t AuguryScore;
    int32_t MaxXingHunLevel;
    float AuguryPoint;
    int32_t AuguryNumPerDay;  // read as a float, cut toward zero
    float AuguryMoneyAddRate;
    float AuguryMoneyAddMaxRate;
    int32_t AuguryExp[5];
    formula_sections::SOptimize Optimize;
    formula_sections::SZhanHun ZhanHun;
    formula_sections::SStrength Strength;
    formula_sections::SActiveItem ActiveItem;
    formula_sections::SImmunityDamage ImmunityDamage;
    formula_sections::SWriteEndMsg WriteEndMsg;
    formula_sections::SJiangHun JiangHun;
    formula_sections::SSceneActivity SceneActivity;
    formula_sections::SFaHunProtect FaHunProtect;
    formula_sections::SGemWear GemWear;
    formula_sections::STradeUpdate TradeUpdate;
    formula_sections::SShowLevelPic ShowLevelPic;
};
