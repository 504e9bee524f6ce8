#pragma once
// Tables of the ordinary NPCs, NPC sales, the item sale system, stall permits, NPC talk,
// NPC effects, soldier exchanges and the chat icons and action words. Each class only
// declares its columns; one global object per table.

#include "rules/data/FSDExcelTable.h"
#include "rules/data/FlexiExcelTable.h"

class CNpcTable : public CFlexiExcelTable
{
public:
    CNpcTable();
    ~CNpcTable() override;
};

class CNpcSellItemsTable : public CFSDExcelTable
{
public:
    CNpcSellItemsTable();
    ~CNpcSellItemsTable() override;
};

class CPropSaleSysData : public CFSDExcelTable
{
public:
    CPropSaleSysData();
    ~CPropSaleSysData() override;
};

class CStallItemsTable : public CFSDExcelTable
{
public:
    CStallItemsTable();
    ~CStallItemsTable() override;
};

class CNpcTalkParaTable : public CFSDExcelTable
{
public:
    CNpcTalkParaTable();
    ~CNpcTalkParaTable() override;
};

class CNpcTalkInquiryTable : public CFSDExcelTable
{
public:
    CNpcTalkInquiryTable();
    ~CNpcTalkInquiryTable() override;
};

class CNPCEffectTable : public CFlexiExcelTable
{
public:
    CNPCEffectTable();
    ~CNPCEffectTable() override;
};

class CExcelSoldExchanger : public CFSDExcelTable
{
public:
    CExcelSoldExchanger();
    ~CExcelSoldExchanger() override;
};

class CChatGfxIconTable : public CFlexiExcelTable
{
public:
    CChatGfxIconTable();
    ~CChatGfxIconTable() override;
};

class CChatActionWordsTable : public CFSDExcelTable
{
public:
    CChatActionWordsTable();
    ~CChatActionWordsTable() override;
};

class CExpressionIconTable : public CFlexiExcelTable
{
public:
    CExpressionIconTable();
    ~CExpressionIconTable() override;
};

extern CNpcTable g_NpcTable;
extern CNpcSellItemsTable g_NpcSellItemsTable;
extern CPropSaleSysData g_PropSaleSysData;
extern CStallItemsTable g_StallItemsTable;
extern CNpcTalkParaTable g_NpcTalkParaTable;
extern CNpcTalkInquiryTable g_NpcTalkInquiryTable;
extern CNPCEffectTable g_NPCEffectTable;
extern CExcelSoldExchanger g_ExcelSoldExchanger;
extern CChatGfxIconTable g_ChatGfxIconTable;
extern CChatActionWordsTable g_ChatActionWordsTable;
extern CExpressionIconTable g_ExpressionIconTable;
