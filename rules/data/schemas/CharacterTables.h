#pragma once
// Tables of the player characters and their experience curve, the state list, the summons,
// the hirelings and the soldier souls. Each class only declares its columns; one global
// object per table.

#include "rules/data/FSDExcelTable.h"
#include "rules/data/FlexiExcelTable.h"

class CPlayerTable : public CFlexiExcelTable
{
public:
    CPlayerTable();
    ~CPlayerTable() override;
};

class CExpTable : public CFlexiExcelTable
{
public:
    CExpTable();
    ~CExpTable() override;
};

class CStateListTable : public CFlexiExcelTable
{
public:
    CStateListTable();
    ~CStateListTable() override;
};

class CSummonIndexTable : public CFlexiExcelTable
{
public:
    CSummonIndexTable();
    ~CSummonIndexTable() override;
};

class CSummonHeroTable : public CFlexiExcelTable
{
public:
    CSummonHeroTable();
    ~CSummonHeroTable() override;
};

class CHousecarlExp : public CFlexiExcelTable
{
public:
    CHousecarlExp();
    ~CHousecarlExp() override;
};

class CHousecarlSymbolSystem : public CFlexiExcelTable
{
public:
    CHousecarlSymbolSystem();
    ~CHousecarlSymbolSystem() override;
};

class CHCCompound : public CFlexiExcelTable
{
public:
    CHCCompound();
    ~CHCCompound() override;
};

class CSoldierSoulSuitTable : public CFSDExcelTable
{
public:
    CSoldierSoulSuitTable();
    ~CSoldierSoulSuitTable() override;
};

class CSoldierSoulMainEffectTable : public CFSDExcelTable
{
public:
    CSoldierSoulMainEffectTable();
    ~CSoldierSoulMainEffectTable() override;
};

class CSoldierSoulEffectLevelUpTable : public CFSDExcelTable
{
public:
    CSoldierSoulEffectLevelUpTable();
    ~CSoldierSoulEffectLevelUpTable() override;
};

class CSoldierSoulLevelupTable : public CFSDExcelTable
{
public:
    CSoldierSoulLevelupTable();
    ~CSoldierSoulLevelupTable() override;
};

extern CPlayerTable g_PlayerTable;
extern CExpTable g_ExpTable;
extern CStateListTable g_StateListTable;
extern CSummonIndexTable g_SummonIndexTable;
extern CSummonHeroTable g_SummonHeroTable;
extern CHousecarlExp g_HousecarlExp;
extern CHousecarlSymbolSystem g_HousecarlSymbolSystem;
extern CHCCompound g_HCCompound;
extern CSoldierSoulSuitTable g_SoldierSoulSuitTable;
extern CSoldierSoulMainEffectTable g_SoldierSoulMainEffectTable;
extern CSoldierSoulEffectLevelUpTable g_SoldierSoulEffectLevelUpTable;
extern CSoldierSoulLevelupTable g_SoldierSoulLevelupTable;
