#pragma once
// Reward and ranking tasks, prestige, activities, arena and instance scenes, team
// settings, promotion gifts and the server's mine tables.
// Each class only declares its columns; data files under "data\\" + the base name given.

#include "rules/data/FSDExcelTable.h"
#include "rules/data/FlexiExcelTable.h"

// "Reward_Task_1"
class CRewardTaskTable : public CFSDExcelTable
{
public:
    CRewardTaskTable();
    ~CRewardTaskTable() override;
};
extern CRewardTaskTable g_RewardTaskTable;

// "Sort_Task_1"
class CSortTaskTable : public CFSDExcelTable
{
public:
    CSortTaskTable();
    ~CSortTaskTable() override;
};
extern CSortTaskTable g_SortTaskTable;

// "Sort_Task_Prize"
class CSortTaskPrizeTable : public CFSDExcelTable
{
public:
    CSortTaskPrizeTable();
    ~CSortTaskPrizeTable() override;
};
extern CSortTaskPrizeTable g_SortTaskPrizeTable;

// "Prestige_Level"
class CPrestigeLevelTable : public CFSDExcelTable
{
public:
    CPrestigeLevelTable();
    ~CPrestigeLevelTable() override;
};
extern CPrestigeLevelTable g_PrestigeLevelTable;

// "Prist_Effect"
class CPrestigeEffectTable : public CFSDExcelTable
{
public:
    CPrestigeEffectTable();
    ~CPrestigeEffectTable() override;
};
extern CPrestigeEffectTable g_PrestigeEffectTable;

// "ActivityContent"
class CActivityContentTable : public CFSDExcelTable
{
public:
    CActivityContentTable();
    ~CActivityContentTable() override;
};
extern CActivityContentTable g_ActivityContentTable;

// "ActivitySummary"
class CActivitySummaryTable : public CFlexiExcelTable
{
public:
    CActivitySummaryTable();
    ~CActivitySummaryTable() override;
};
extern CActivitySummaryTable g_ActivitySummaryTable;

// "AthleticsSceneData"
class CCompetitionSceneData : public CFSDExcelTable
{
public:
    CCompetitionSceneData();
    ~CCompetitionSceneData() override;
};
extern CCompetitionSceneData g_CompetitionSceneData;

// "CopyScenen"
class CCopySceneDataTable : public CFlexiExcelTable
{
public:
    CCopySceneDataTable();
    ~CCopySceneDataTable() override;
};
extern CCopySceneDataTable g_CopySceneDataTable;

// "teamsystem"
class CTeamSystemTable : public CFSDExcelTable
{
public:
    CTeamSystemTable();
    ~CTeamSystemTable() override;
};
extern CTeamSystemTable g_TeamSystemTable;

// "PromotionGiftData"
class CPromotionGiftSysData : public CFSDExcelTable
{
public:
    CPromotionGiftSysData();
    ~CPromotionGiftSysData() override;
};
extern CPromotionGiftSysData g_PromotionGiftSysData;

// "MineInfo"
class CMineInfoTable : public CFSDExcelTable
{
public:
    CMineInfoTable();
    ~CMineInfoTable() override;
};
extern CMineInfoTable g_MineInfoTable;

// "MineTrait"
class CMineTraitTable : public CFSDExcelTable
{
public:
    CMineTraitTable();
    ~CMineTraitTable() override;
};
extern CMineTraitTable g_MineTraitTable;
