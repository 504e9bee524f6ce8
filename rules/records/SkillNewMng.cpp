// The skill manager: its lifetime, the row lookups and the arrays built from the poison and
// skill-limit tables.
#include "rules/records/SkillRows.h"

#include "rules/data/formula/FormulaParameter.h"

CKVSkillNewMng* CKVSkillNewMng::m_pKVSkillNewMng = nullptr;
SSkillDebugFlag CKVSkillNewMng::m_DebugFlag = {1, 1, 1, 1, 0, 1};

CKVSkillNewMng g_KVSkillNewMng;

namespace
{
void SetDebugFlag(SSkillDebugFlag& flag)
{
    flag = {1, 1, 1, 1, 0, 1};
}

template <class Row>
Row* RowByID(CExcelTableMng& table, DWORD id)
{
    if (id == 0xFFFFFFFFu) return nullptr;
    return static_cast<Row*>(table.GetItem(id));
}
}  // namespace

CKVSkillNewMng::CKVSkillNewMng()
{
    if (!m_pKVSkillNewMng) m_pKVSkillNewMng = this;
    SetDebugFlag(m_DebugFlag);
}

CKVSkillNewMng::~CKVSkillNewMng()
{
    if (m_pKVSkillNewMng == this) m_pKVSkillNewMng = nullptr;
    m_pStaticSkills.reset();
    m_SuckBloodLimit.clear();
    m_ReboundLimit.clear();
    m_DamageTable.CleanUp();
    m_AttackTable.CleanUp();
    m_UnitTable.CleanUp();
    m_SkillTable.CleanUp();
}

int CKVSkillNewMng::Build()
{
    SetDebugFlag(m_DebugFlag);
    return 1;
}

void CKVSkillNewMng::ReleaseTables()
{
    m_SkillTable.CleanUp();
    m_UnitTable.CleanUp();
    m_AttackTable.CleanUp();
    m_DamageTable.CleanUp();
    for (SPoisonTab& tab : m_PoisonTab) tab = SPoisonTab();
    m_SuckBloodLimit.clear();
    m_ReboundLimit.clear();
}

SPoisonTab* CKVSkillNewMng::GetPoisonTab(ENUM_POISON_TYPE type)
{
    if (type < 0 || type >= POISON_TYPE_COUNT) return nullptr;
    return &m_PoisonTab[type];
}

CKVNewSkill* CKVSkillNewMng::GetSkillByExcelID(DWORD id)
{
    return RowByID<CKVNewSkill>(m_SkillTable, id);
}

CKVNewSkillUnit* CKVSkillNewMng::GetSkillUnitByExcelID(DWORD id)
{
    return RowByID<CKVNewSkillUnit>(m_UnitTable, id);
}

CKVNewSkillAttack* CKVSkillNewMng::GetSkillAttackByExcelID(DWORD id)
{
    return RowByID<CKVNewSkillAttack>(m_AttackTable, id);
}

CKVNewSkillDamage* CKVSkillNewMng::GetSkillDamageByExcelID(DWORD id)
{
    return RowByID<CKVNewSkillDamage>(m_DamageTable, id);
}

CKVNewSkillAttack* CKVSkillNewMng::GetSkillAttackByGraphID(int graph)
{
    if (graph < 0) return nullptr;
    const DWORD count = m_AttackTable.GetMaxLn();
    for (DWORD i = 0; i < count; ++i)
    {
        auto* attack = static_cast<CKVNewSkillAttack*>(m_AttackTable.GetItemByIndex(i));
        if (attack && attack->GetData().nGraphID == graph) return attack;
    }
    return nullptr;
}

DWORD CKVSkillNewMng::GetSkillIDBySkillDamageID(DWORD damageID)
{
    const CKVNewSkillDamage* damage = GetSkillDamageByExcelID(damageID);
    if (!damage || damage->GetParentID() == 0xFFFFFFFFu) return 0xFFFFFFFFu;
    const CKVNewSkillAttack* attack = GetSkillAttackByExcelID(damage->GetParentID());
    if (!attack || attack->GetParentID() == -1) return 0xFFFFFFFFu;
    const CKVNewSkillUnit* unit = GetSkillUnitByExcelID(static_cast<DWORD>(attack->GetParentID()));
    if (!unit || unit->GetParentID() == -1) return 0xFFFFFFFFu;
    return static_cast<DWORD>(unit->GetParentID());
}

int CKVSkillNewMng::BuildPoisonArray(CExcelTableMng* table)
{
    if (!table || table->GetMaxLn() < POISON_TYPE_COUNT) return 0;
    for (int row = 0; row < POISON_TYPE_COUNT; ++row)
    {
        SPoisonTab& tab = m_PoisonTab[row];
        table->Get(row, 0, tab.nCol0, -1);
        table->Get(row, 1, tab.fCol1, 0.0f);
        table->Get(row, 2, tab.fCol2, 0.0f);
        table->Get(row, 3, tab.fCol3, 0.0f);
        table->Get(row, 4, tab.fCol4, 0.0f);
        table->Get(row, 5, tab.nCol5, -1);
    }
    return 1;
}

int CKVSkillNewMng::BuildEffectLimitSkillArray(CExcelTableMng* table)
{
    if (!table || table->GetMaxLn() == 0) return 0;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int suckBlood = -1;
        int rebound = -1;
        table->Get(row, 0, suckBlood, -1);
        table->Get(row, 1, rebound, -1);
        if (suckBlood != -1) m_SuckBloodLimit.push_back(static_cast<DWORD>(suckBlood));
        if (rebound != -1) m_ReboundLimit.push_back(static_cast<DWORD>(rebound));
    }
    return 1;
}

std::set<int>& CKVSkillNewMng::GetStaticSkillSet()
{
    StaticSkills();
    return *m_pStaticSkills;
}

int CKVSkillNewMng::IsCanStatusImmune(int status)
{
    return status != gFormulaParaSet.KVF_Attrib_Stimulation.StimulationSkill_1 ? 1 : 0;
}

int CKVSkillNewMng::IsCanStatusClear(int status)
{
    return IsCanStatusImmune(status);
}
