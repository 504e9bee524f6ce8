#pragma once
// Forging, stone, scroll, store-box, box-drop, award-bag and lottery tables.
// Each class only declares its columns; data files under "data\\" + the base name given.

#include "rules/data/FSDExcelTable.h"

// "Compound_Material"
class CForgeMaterialTable : public CFSDExcelTable
{
public:
    CForgeMaterialTable();
    ~CForgeMaterialTable() override;
};
extern CForgeMaterialTable g_ForgeMaterialTable;

// "Compound_Smithing"
class CForgeSmithingTable : public CFSDExcelTable
{
public:
    CForgeSmithingTable();
    ~CForgeSmithingTable() override;
};
extern CForgeSmithingTable g_ForgeSmithingTable;

// "Compound_Special"
class CForgeSpecialTable : public CFSDExcelTable
{
public:
    CForgeSpecialTable();
    ~CForgeSpecialTable() override;
};
extern CForgeSpecialTable g_ForgeSpecialTable;

// "Compound_SpecialEx"
class CStilettoTable : public CFSDExcelTable
{
public:
    CStilettoTable();
    ~CStilettoTable() override;
};
extern CStilettoTable g_StilettoTable;

// "Compound_Book"
class CCompoundBookTable : public CFSDExcelTable
{
public:
    CCompoundBookTable();
    ~CCompoundBookTable() override;
};
extern CCompoundBookTable g_CompoundBookTable;

// "StoneProOddsExc"
class CStoneProOddsExc : public CFSDExcelTable
{
public:
    CStoneProOddsExc();
    ~CStoneProOddsExc() override;
};
extern CStoneProOddsExc g_StoneProOddsExc;

// "StoneCondition"
class CStoneConditionExc : public CFSDExcelTable
{
public:
    CStoneConditionExc();
    ~CStoneConditionExc() override;
};
extern CStoneConditionExc g_StoneConditionExc;

// "StoneLevelDamage"
class CStoneLevelDamage : public CFSDExcelTable
{
public:
    CStoneLevelDamage();
    ~CStoneLevelDamage() override;
};
extern CStoneLevelDamage g_StoneLevelDamage;

// "Ghost_Gem"
class CGhostGemTable : public CFSDExcelTable
{
public:
    CGhostGemTable();
    ~CGhostGemTable() override;
};
extern CGhostGemTable g_GhostGemTable;

// "Ghost_Pot"
class CGhostPotTable : public CFSDExcelTable
{
public:
    CGhostPotTable();
    ~CGhostPotTable() override;
};
extern CGhostPotTable g_GhostPotTable;

// "ScrollConsolidate"
class CScrollConsolidateTable : public CFSDExcelTable
{
public:
    CScrollConsolidateTable();
    ~CScrollConsolidateTable() override;
};
extern CScrollConsolidateTable g_ScrollConsolidateTable;

// "ScrollExperience"
class CScrollExperienceTable : public CFSDExcelTable
{
public:
    CScrollExperienceTable();
    ~CScrollExperienceTable() override;
};
extern CScrollExperienceTable g_ScrollExperienceTable;

// "ScrollCP"
class CScrollCPTable : public CFSDExcelTable
{
public:
    CScrollCPTable();
    ~CScrollCPTable() override;
};
extern CScrollCPTable g_ScrollCPTable;

// "StoreBoxGoods"
class CStoreBoxGoodsExc : public CFSDExcelTable
{
public:
    CStoreBoxGoodsExc();
    ~CStoreBoxGoodsExc() override;
};
extern CStoreBoxGoodsExc g_StoreBoxGoodsExc;

// "StoreBox"
class CStoreBoxExc : public CFSDExcelTable
{
public:
    CStoreBoxExc();
    ~CStoreBoxExc() override;
};
extern CStoreBoxExc g_StoreBoxExc;

// "StoreKeyBox"
class CStoreKeyBoxExc : public CFSDExcelTable
{
public:
    CStoreKeyBoxExc();
    ~CStoreKeyBoxExc() override;
};
extern CStoreKeyBoxExc g_StoreKeyBoxExc;

// "ExceltexttableBoxdiaoluo"
class CExceltexttableBoxdiaoluo : public CFSDExcelTable
{
public:
    CExceltexttableBoxdiaoluo();
    ~CExceltexttableBoxdiaoluo() override;
};
extern CExceltexttableBoxdiaoluo g_ExceltexttableBoxdiaoluo;

// "GetAwardBagTable"
class CGetAwardBagTable : public CFSDExcelTable
{
public:
    CGetAwardBagTable();
    ~CGetAwardBagTable() override;
};
extern CGetAwardBagTable g_GetAwardBagTable;

// "LetteryItemsTable"
class CLetteryItemsTable : public CFSDExcelTable
{
public:
    CLetteryItemsTable();
    ~CLetteryItemsTable() override;
};
extern CLetteryItemsTable g_LetteryItemsTable;
