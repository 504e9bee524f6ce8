#pragma once
// The two small tables read beside the skill tables: the poison table, whose first three
// rows become the skill manager's poison entries, and the skill-limit table, which lists
// the skills barred from draining life (column 0) or rebounding damage (column 1).

#include "rules/data/FSDExcelTable.h"

// Six columns: int (default -1), four floats (default 0.0), int (default -1).
class CPoisonTable : public CFSDExcelTable
{
public:
    CPoisonTable();
    ~CPoisonTable() override;
};

// Two int columns (default -1).
class CEffectLimitSkillTable : public CFSDExcelTable
{
public:
    CEffectLimitSkillTable();
    ~CEffectLimitSkillTable() override;
};

extern CPoisonTable g_PoisonTable;
extern CEffectLimitSkillTable g_EffectLimitSkillTable;
