#pragma once
// Item and equipment tables: the six item tables, drop groups, upgrades, sets, wings,
// star and war souls, refinement, talisman experience, item merging and the item-check list.
// Each class only declares its columns; data files under "data\\" + the base name given.

#include "rules/data/FSDExcelTable.h"
#include "rules/data/FlexiExcelTable.h"

// "item_%d", "Equip_%d", "Medic_%d", "Stuff_%d", "Gem_%d", "Ghost_%d"
class CItemAttribTable : public CFSDExcelTable
{
public:
    CItemAttribTable();
    ~CItemAttribTable() override;
};
extern CItemAttribTable g_ItemTable;
extern CItemAttribTable g_EquipTable;
extern CItemAttribTable g_MedicTable;
extern CItemAttribTable g_StuffTable;
extern CItemAttribTable g_GemTable;
extern CItemAttribTable g_GhostTable;

// "DropItemGroup_001"
class CDropItemGroupTable : public CFSDExcelTable
{
public:
    CDropItemGroupTable();
    ~CDropItemGroupTable() override;
};
extern CDropItemGroupTable g_DropItemGroupTable;

// "Equipupdate"
class CEquipupdateTable : public CFSDExcelTable
{
public:
    CEquipupdateTable();
    ~CEquipupdateTable() override;
};
extern CEquipupdateTable g_EquipupdateTable;

// "EquipUpdate_1"
class CEquipupdateExTable : public CFSDExcelTable
{
public:
    CEquipupdateExTable();
    ~CEquipupdateExTable() override;
};
extern CEquipupdateExTable g_EquipupdateExTable;

// "EquipUpdate_2"
class CRingSuitUpTable : public CFSDExcelTable
{
public:
    CRingSuitUpTable();
    ~CRingSuitUpTable() override;
};
extern CRingSuitUpTable g_RingSuitUpTable;

// "HaveBesetLimit"
class CHaveBesetLimitExTable : public CFSDExcelTable
{
public:
    CHaveBesetLimitExTable();
    ~CHaveBesetLimitExTable() override;
};
extern CHaveBesetLimitExTable g_HaveBesetLimitExTable;

// "Transfer"
class CTransferTable : public CFSDExcelTable
{
public:
    CTransferTable();
    ~CTransferTable() override;
};
extern CTransferTable g_TransferTable;

// "SuitItemInfo"
class CSuitItemInfoTable : public CFSDExcelTable
{
public:
    CSuitItemInfoTable();
    ~CSuitItemInfoTable() override;
};
extern CSuitItemInfoTable g_SuitItemInfoTable;

// "Equip_JewelrySet"
class CJewelrySetsTable : public CFSDExcelTable
{
public:
    CJewelrySetsTable();
    ~CJewelrySetsTable() override;
};
extern CJewelrySetsTable g_JewelrySetsTable;

// "JewelrySetsEffect"
class CJewelrySetsEffectTable : public CFSDExcelTable
{
public:
    CJewelrySetsEffectTable();
    ~CJewelrySetsEffectTable() override;
};
extern CJewelrySetsEffectTable g_JewelrySetsEffectTable;

// "RideItemExtraAttrib"
class CRideItemExtraAttribTable : public CFSDExcelTable
{
public:
    CRideItemExtraAttribTable();
    ~CRideItemExtraAttribTable() override;
};
extern CRideItemExtraAttribTable g_RideItemExtraAttribTable;

// "ChibangEffect"
class CExcelChiBangEffect : public CFSDExcelTable
{
public:
    CExcelChiBangEffect();
    ~CExcelChiBangEffect() override;
};
extern CExcelChiBangEffect g_ExcelChiBangEffect;

// "ChiBangUpGrade"
class CExcelChiBangUpGrade : public CFSDExcelTable
{
public:
    CExcelChiBangUpGrade();
    ~CExcelChiBangUpGrade() override;
};
extern CExcelChiBangUpGrade g_ExcelChiBangUpGrade;

// "XingHunUpdateTable"
class CXingHunUpdateTable : public CFSDExcelTable
{
public:
    CXingHunUpdateTable();
    ~CXingHunUpdateTable() override;
};
extern CXingHunUpdateTable g_XingHunUpdateTable;

// "XingPanDataTable"
class CXingPanDataTable : public CFSDExcelTable
{
public:
    CXingPanDataTable();
    ~CXingPanDataTable() override;
};
extern CXingPanDataTable g_XingPanDataTable;

// "JiangHunUpdateLevel"
class CJiangHunUpdateLevelDataTable : public CFlexiExcelTable
{
public:
    CJiangHunUpdateLevelDataTable();
    ~CJiangHunUpdateLevelDataTable() override;
};
extern CJiangHunUpdateLevelDataTable g_JiangHunUpdateLevelDataTable;

// "JingLianJingJie"
class CJingLianJingJieTable : public CFSDExcelTable
{
public:
    CJingLianJingJieTable();
    ~CJingLianJingJieTable() override;
};
extern CJingLianJingJieTable g_JingLianJingJieTable;

// "fabaoexp"
class CFaBaoExpTable : public CFSDExcelTable
{
public:
    CFaBaoExpTable();
    ~CFaBaoExpTable() override;
};
extern CFaBaoExpTable g_FaBaoExpTable;

// "UniteItem"
class CUniteItemDataTable : public CFlexiExcelTable
{
public:
    CUniteItemDataTable();
    ~CUniteItemDataTable() override;
};
extern CUniteItemDataTable g_UniteItemDataTable;

// "CheckItems"
class CCheckItemsTable : public CFSDExcelTable
{
public:
    CCheckItemsTable();
    ~CCheckItemsTable() override;
};
extern CCheckItemsTable g_CheckItemsTable;
