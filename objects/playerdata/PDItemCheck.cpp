// Use and equipment checks of an item record, its skill kinds and its stacking rules.

#include "base/math/TruncToInt.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/items/checks/KVCheckFunc_ItemCheck.h"
#include "rules/items/checks/KVCheckFunc_SkillCheck.h"
#include "rules/records/SkillRows.h"
#include "system/input/Checker.h"

namespace
{
constexpr DWORD kCheckNoID = 0xFFFFFFFFu;

bool CheckIn(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Drugs that still work on a petrified player.
bool IsStoneDrug(DWORD id)
{
    return id >= 410171 && id <= 410173;
}

// Column 25 of the mount table's row of the ride id; false when the row is missing.
bool MountColumn25(DWORD rideID, int& value)
{
    DWORD keyCol = 0;
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_RIDE_ITEM_EXTRA_ATTRIB, &keyCol);
    if (!table) return false;
    const int row = table->FindLn(static_cast<int>(keyCol), static_cast<int>(rideID));
    if (row < 0) return false;
    table->Get(row, 25, value, -1);
    return true;
}

// The unit of a skill level: entry L - 1 for levels 1 to 25, the first entry for level 0;
// none for any other level.
DWORD LevelUnitID(const CKVNewSkill& skill, int level)
{
    if (!CheckIn(level, 0, SKVSkillData::LEVEL_COUNT)) return kCheckNoID;
    return skill.GetData().Levels[level == 0 ? 0 : level - 1].dwUnitID;
}

// The skill row of the id and the unit of the level; false when either is missing.
bool SkillAndUnit(DWORD skillID, int level, const CKVNewSkill*& skill, const CKVNewSkillUnit*& unit)
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    skill = mng ? mng->GetSkillByExcelID(skillID) : nullptr;
    unit = skill ? mng->GetSkillUnitByExcelID(LevelUnitID(*skill, level)) : nullptr;
    return unit != nullptr;
}

}  // namespace

// The player's values the checks read.
struct SPDItemCheckPlayer
{
    CSceneObj* obj = nullptr;
    CSoldier* soldier = nullptr;
    CPlayerData* data = nullptr;
    bool petrified = false;
    int dead = 0;

    bool Read()
    {
        CChecker* checker = CChecker::GetChecker();
        obj = checker ? checker->GetCurrentPlayer() : nullptr;
        data = CPlayerData::GetPlayerData();
        if (!obj || !data) return false;
        soldier = dynamic_cast<CSoldier*>(obj);
        if (const auto* unit = dynamic_cast<const CBattleUnit*>(obj))
        {
            dead = unit->GetBattleUnitLogic() == BUL_DEATH ? 1 : 0;
            petrified = unit->IsInOssification() != 0;
        }
        return true;
    }
    bool ForbidsAttack() const { return soldier && !soldier->IsCanAttackObj(); }
    int RideState() const { return soldier ? soldier->GetRideState() : 0; }
    DWORD RideExcelID() const { return soldier ? soldier->GetRideExcelID() : kCheckNoID; }
    int WeaponUse() const { return soldier ? soldier->GetUseWeaponState() : 0; }
};

int SPDItem::RulesUseCheck(const SPDItemCheckPlayer& p) const
{
    int status = 1;
    return EX_IsCanUseItem(static_cast<int>(m_dwExcelID), p.dead, static_cast<int>(p.obj->GetLevel()), p.data->GetSex(),
                           p.obj->GetProfession(), status, nullptr);
}

int SPDItem::HorsebackRule(const SPDItemCheckPlayer& p, int& code) const
{
    if (p.RideState() != 1 || IsHaleOrStateSkill()) return 1;
    if (p.RideExcelID() != kCheckNoID)
    {
        int value = -1;
        if (!MountColumn25(p.RideExcelID(), value) || value == 1)
        {
            code = 41254;
            return 0;
        }
    }
    if (m_dwCanUseOnHorse != 0 && m_dwCanUseOnHorse != 1)
    {
        code = 41251;
        return 0;
    }
    if (p.WeaponUse() == 0)
    {
        code = 8706;
        return 0;
    }
    return 1;
}

int SPDItem::CostRule(const SPDItemCheckPlayer& p, int mode) const
{
    return EX_IsCanUseSkillAttack(m_nSkillAttackFlags, m_nSkillAttackNeed[0], m_nSkillAttackNeed[1],
                                  m_nSkillAttackNeed[2], p.data->GetWeaponState(), TruncToInt32(p.data->GetHP()),
                                  TruncToInt32(p.data->GetMP()), TruncToInt32(p.data->GetStamina()), mode);
}

int SPDItem::IsCanUse(int& code) const
{
    code = 0;
    SPDItemCheckPlayer p;
    if (!p.Read()) return 0;
    const int type = m_nType;
    if (!CheckIn(type, 0, 41)) return 0;

    if (type == 0)
    {
        if (p.petrified)
        {
            code = 41478;
            return 0;
        }
        if (m_nItemSkill && p.ForbidsAttack()) return 0;
        return RulesUseCheck(p);
    }
    if (type == 2 || type == 3 || type == 6) return RulesUseCheck(p);
    if (type == 1 || type == 7)
    {
        if (p.petrified && !IsStoneDrug(m_dwExcelID))
        {
            code = 41478;
            return 0;
        }
        int r = RulesUseCheck(p);
        const int kind36 = GetItemExcelDataInt(m_dwExcelID, 36);
        if ((kind36 == 5 || kind36 == 1) && m_nWear == 0)
        {
            code = 41476;
            r = 0;
        }
        if (IsFood() && KVF_Attrib_Calc_HungerType(p.data->GetHunger()) == HUNGER_TYPE_3)
        {
            code = 41477;
            return 0;
        }
        if (r == 0 || !m_nItemSkill) return r;
        if (!HorsebackRule(p, code)) return 0;
        if (p.ForbidsAttack() && !IsStoneDrug(m_dwExcelID)) return 0;
        code = CostRule(p, 1);
        return code == 1 ? r : 0;
    }
    if (type == 4 || type == 5 || type == 8 || type == 19 || type == 24 || type == 32) return 0;
    if (CheckIn(type, 33, 40)) return 1;
    if (type == 41)
    {
        if (p.petrified)
        {
            code = 41255;
            return 0;
        }
        const int id = static_cast<int>(m_dwExcelID);
        if (EX_IsCanUseSkill(id, m_nSkillLevel - 1) != 1)
        {
            code = EX_IsCanUseSkill(id, m_nSkillLevel);
            return 0;
        }
        if (!HorsebackRule(p, code)) return 0;
        if (CKVSkillNewMng::m_DebugFlag.byCost)
        {
            code = CostRule(p, 0);
            if (code != 1) return 0;
            if ((m_nSkillAttackFlags & 1) && !p.data->IsHaveItemInEquip(5))
            {
                code = 41236;
                return 0;
            }
        }
        return 1;
    }

    // Equipment.
    if (p.RideState() != 0)
    {
        if (type == 14 && !IsCanUsedWeaponStateInRide(m_dwExcelID, kCheckNoID)) return 0;
        if (type == 13 && !IsCanUsedWeaponStateInRide(kCheckNoID, m_dwExcelID)) return 0;
    }
    if (p.RideExcelID() != kCheckNoID)
    {
        int value = -1;
        if (!MountColumn25(p.RideExcelID(), value)) return 0;
        if (value == 1 && CheckIn(type, 25, 30)) return 0;
    }
    const SEquipNeedAttChange& change = *p.data->GetEquipNeedAttChange();
    const CPlayerData& d = *p.data;
    int request[KV_EQUIP_REQUEST_LONG] = {};
    request[0] = static_cast<int>(p.obj->GetLevel()) - change.nValue[0];
    request[1] = d.GetStr() + d.GetStr0() - change.nValue[1];
    request[2] = d.GetWisdom() + d.GetWisdom0() - change.nValue[2];
    request[3] = d.GetCon() + d.GetCon0() - change.nValue[3];
    request[4] = d.GetDex() + d.GetDex0() - change.nValue[4];
    request[5] = p.obj->GetProfession();
    request[6] = d.GetRace();
    request[7] = d.GetSex();
    request[8] = type == 17 && m_nWear <= 0 ? 1 : m_nWear;
    for (int i = 0; i < 5; ++i) request[9 + i] = m_nNeed[i];
    const int sockets = type == 18 ? 6 : 3;
    for (int i = 0; i < sockets; ++i)
    {
        const SPDItem* stone = m_pInlaid[i];
        request[14 + i] = IsSPDItemValid(stone) ? stone->m_nNeed[0] : 0;
    }
    int status = 1;
    return EX_IsCanEquip(static_cast<int>(m_dwExcelID), request,
                         type == 18 ? KV_EQUIP_REQUEST_LONG : KV_EQUIP_REQUEST_SHORT, status);
}

int SPDItem::IsCanActiveSkill() const
{
    if (m_nSkillCoolDownTime <= 0) return 0;
    switch (m_nSkillType)
    {
        case 3:
        case 4:
        case 6:
        case 10:
            return 1;
        case 2:
        {
            CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
            const CKVNewSkill* skill = mng ? mng->GetSkillByExcelID(m_dwSkillID) : nullptr;
            return skill && !skill->GetData().IsHaveCaps(0x800) ? 1 : 0;
        }
        default:
            return 0;
    }
}

int SPDItem::GetSkillIntAttribByID(int id) const
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    const CKVNewSkill* skill = mng ? mng->GetSkillByExcelID(m_dwSkillID) : nullptr;
    if (!skill || !CheckIn(id, 4, 15)) return -1;
    return (skill->GetData().dwCaps >> (id - 4)) & 1u ? 1 : 0;
}

int SPDItem::IsSkillCanLevelUp() const
{
    SPDItemCheckPlayer p;
    if (!p.Read() || m_nType != 41) return 0;
    const int column = m_CurPos.byX;
    const int proLevel = p.soldier ? p.soldier->GetProLevel() : 0;
    if (column > 19 || (proLevel == 0 && column > 15) || m_nSkillLevel == 20) return 0;
    const int64_t points = p.data->GetSkillPoint();
    if (points == 0) return 0;
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    const CKVNewSkill* skill = mng ? mng->GetSkillByExcelID(m_dwExcelID) : nullptr;
    if (!skill) return 0;
    const DWORD unitID = LevelUnitID(*skill, m_nSkillLevel);
    int needPoints = 0;
    int needAbility = 0;
    if (CExcelTableMng* table = GetExcelTextTableFromType(ETT_SKILL_STUDY, nullptr))
    {
        const int row = unitID == kCheckNoID ? -1 : table->FindLn(0, static_cast<int>(unitID));
        if (row >= 0)
        {
            table->Get(row, 1, needPoints, 0);
            table->Get(row, 2, needAbility, 0);
        }
    }
    return points >= needPoints && p.data->GetStudyAbility() >= needAbility ? 1 : 0;
}

int SPDItem::IsSkillCanLevelDown() const
{
    SPDItemCheckPlayer p;
    if (!p.Read() || m_nType != 41 || m_CurPos.byX > 19 || m_nSkillLevel == 0) return 0;
    if (p.data->GetSkillPointWash() == 0 && p.data->IsCanWashSkillPoint() == 0) return 0;
    return m_nSkillLevel < 21 ? 1 : 0;
}

int SPDItem::IsItemCanUnite() const
{
    if (m_nType != 7) return m_nCanUnite;
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    int v4 = 0;
    GetGhostItemData(m_dwExcelID, v1, v2, v3, v4);
    return v4 != 0 ? 1 : 0;
}

int SPDItem::IsItemCanSplit() const
{
    return m_nType == 7 ? 0 : m_nCanUnite;
}

int SPDItem::GetItemCanUniteMaxNum() const
{
    if (m_nType != 7) return m_nUniteMaxNum;
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    int v4 = 0;
    GetGhostItemData(m_dwExcelID, v1, v2, v3, v4);
    return v3;
}

int SPDItem::IsContainInStack(int contain) const
{
    if (contain < 0) return 0;
    if (m_nType == 7) return 1;
    const int notStackable = GetItemExcelDataInt(m_dwExcelID, 27);
    if (notStackable < 0) return 1;  // no row: nothing to bound it by
    const int most = GetItemExcelDataInt(m_dwExcelID, 33);
    return contain <= (notStackable == 0 && most > 1 ? most : 1) ? 1 : 0;
}

int SPDItem::InitSkill()
{
    if (m_nType == 41)
        m_dwSkillID = m_dwExcelID;
    else if (!m_nItemSkill)
        return 0;
    const CKVNewSkill* skill = nullptr;
    const CKVNewSkillUnit* unit = nullptr;
    if (!SkillAndUnit(m_dwSkillID, m_nSkillLevel, skill, unit)) return 0;
    const SKVSkillData& data = skill->GetData();
    m_dwNeedStudy = data.byStudyAbility;
    m_nSkillType = data.byKind;
    // The signed value ahead of the flag word is the skill's crime behaviour.
    m_nCrimeBehaviour = data.nHostility;
    m_dwCanUseOnHorse = data.byOnHorse;
    if (CheckIn(m_nSkillLevel, 1, 21)) m_nSkillCoolDownTime = TruncToInt32(data.Levels[m_nSkillLevel - 1].fLevelValue);
    // Icon, gray icon, down icon, name text, info text and effect; the type icon in slot 7.
    const SKVSkillUnitData& own = unit->GetData();
    for (int i = 0; i < 6; ++i) m_dwSkillIcon[i] = static_cast<DWORD>(own.nCol[i]);
    m_dwSkillIcon[7] = static_cast<DWORD>(own.nCol[6]);
    SkillNeedAnalzy();
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    if (CheckIn(m_nSkillLevel, 1, 19))
    {
        const CKVNewSkillUnit* next = mng->GetSkillUnitByExcelID(data.Levels[m_nSkillLevel].dwUnitID);
        if (!next) return 0;
        m_dwSkillIcon[6] = static_cast<DWORD>(next->GetData().nCol[5]);
    }
    for (int i = 0; i < SKVSkillUnitData::TEXT_ATTACKS; ++i)
    {
        SSkillAttackInfo info;
        if (!own.GetAttackIDByIndex(i, &info)) break;
        if (const CKVNewSkillAttack* attack = mng->GetSkillAttackByExcelID(info.dwAttackID))
        {
            m_nSkillAttackFlags = attack->GetData().nNeedWeapon;
            m_fSkillAttackDist = attack->GetData().fCol4;
            break;
        }
    }
    return 1;
}

int SPDItem::SkillNeedAnalzy()
{
    const CKVNewSkill* skill = nullptr;
    const CKVNewSkillUnit* unit = nullptr;
    if (!SkillAndUnit(m_dwSkillID, m_nSkillLevel, skill, unit)) return 0;
    const int weapon = GetEquipType();
    SSkillAttackInfo info;
    if (!unit->GetData().GetAttackIDByIndex(CheckIn(weapon, 0, 9) ? weapon : 0, &info)) return 0;
    const CKVNewSkillAttack* attack = CKVSkillNewMng::m_pKVSkillNewMng->GetSkillAttackByExcelID(info.dwAttackID);
    if (!attack) return 0;
    const SKVSkillAttackData& a = attack->GetData();
    m_nSkillAttackNeed[0] = TruncToInt32(a.fCost1);
    m_nSkillAttackNeed[1] = TruncToInt32(a.fCost2);
    m_nSkillAttackNeed[2] = TruncToInt32(a.fCost3);
    // What one use takes from the items at equipment positions 4 and 5: count and wear.
    m_nSkillAttackValue[0] = a.byUseCount1;
    m_nSkillAttackValue[1] = TruncToInt32(a.fWear1);
    m_nSkillAttackValue[2] = a.byUseCount2;
    m_nSkillAttackValue[3] = TruncToInt32(a.fWear2);
    return 1;
}
