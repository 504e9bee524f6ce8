#pragma once
// Tables of the sub-effects and their tooltips, the effect groups, the static skills, the map
// from skill attacks to figure attacks, skill level limits, skill learning and the extra
// attributes of skills. Each class only declares its columns; one global object per table.

#include "rules/data/FSDExcelTable.h"
#include "rules/data/FlexiExcelTable.h"

class CSubEffectTable : public CFSDExcelTable
{
public:
    CSubEffectTable();
    ~CSubEffectTable() override;
};

class CEffectTooltipsTable : public CFSDExcelTable
{
public:
    CEffectTooltipsTable();
    ~CEffectTooltipsTable() override;
};

class CEffectGroupTable : public CFSDExcelTable
{
public:
    CEffectGroupTable();
    ~CEffectGroupTable() override;
};

class CEffectGroupExTable : public CFSDExcelTable
{
public:
    CEffectGroupExTable();
    ~CEffectGroupExTable() override;
};

class CStaticSkillTable : public CFSDExcelTable
{
public:
    CStaticSkillTable();
    ~CStaticSkillTable() override;
};

class CSkillAttackID2FigureAttackID : public CFSDExcelTable
{
public:
    CSkillAttackID2FigureAttackID();
    ~CSkillAttackID2FigureAttackID() override;
};

class CExcelSkillMaxLevel : public CFSDExcelTable
{
public:
    CExcelSkillMaxLevel();
    ~CExcelSkillMaxLevel() override;
};

class CSkillStudyTable : public CFlexiExcelTable
{
public:
    CSkillStudyTable();
    ~CSkillStudyTable() override;
};

class CAttrExForSkillTable : public CFSDExcelTable
{
public:
    CAttrExForSkillTable();
    ~CAttrExForSkillTable() override;
};

extern CSubEffectTable g_SubEffectTable;
extern CEffectTooltipsTable g_EffectTooltipsTable;
extern CEffectGroupTable g_EffectGroupTable;
extern CEffectGroupExTable g_EffectGroupExTable;
extern CStaticSkillTable g_StaticSkillTable;
extern CSkillAttackID2FigureAttackID g_SkillAttackID2FigureAttackID;
extern CExcelSkillMaxLevel g_ExcelSkillMaxLevel;
extern CSkillStudyTable g_SkillStudyTable;
extern CAttrExForSkillTable g_AttrExForSkillTable;
