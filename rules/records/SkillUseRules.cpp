// The skill manager's use rules: whether a person may use a skill or an attack, the costs,
// ammunition and wear of an attack, the state skills laid on their owners and the small
// questions about skill classes. The operator manager and gpKVCmdCentral are null in the
// client, where these answer their fallbacks and send nothing.
#include <set>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_SkillCheck.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillObjects.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr const char* kSkillUseSource = "KVSkillNewMng";
constexpr int kSkillSwitchCost = 0;
constexpr int kSkillSwitchOpenAll = 4;
constexpr int kWeaponPanel = 3;
constexpr int kSkillWearLostPanel = 12;

// A player whose cost switch is off pays and is checked for nothing.
bool SkillCostsOff(const CKVObject* user)
{
    const CKVPlayer* player = SkillPlayerOf(user);
    return player && player->GetTestSwitch(kSkillSwitchCost) == 0;
}

// Lowers the attribute by the cost, to 0 when nothing is left, and posts the change.
void PaySkillCost(CKVPerson* person, int attribute, float old, float cost, int change)
{
    const float left = old - cost;
    person->SetFloat(attribute, left > 0.0f ? left : 0.0f);
    CKVSubEffectNewMng::SendPropChangeMsg(change, person->ID());
}

int SkillItemExcelID(const CKVItem* item)
{
    const int excelID = item->GetInt(3);
    return static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID ? item->GetInt(100) : excelID;
}

// Consumes `count` pieces and `wear` of one remembered item; the item when it is still there.
CKVItem* ConsumeSkillWearItem(CKVPlayer* player, CKVItem* item, int count, int wear, const char* lostFormat)
{
    CKVOperatorMng* operators = CKVOperatorMng::m_pKVOperatorMng;
    if (count > 0)
    {
        item->ChangeContain(-count);
        if (item->GetContain() > 0)
        {
            if (item->IsWearContain())
            {
                if (operators) operators->SendItemWearMsg(player, item, kWeaponPanel);
            }
            else
            {
                CKVOperatorMng::SendUpdateItemContainMsg(player, item, 0, kWeaponPanel);
            }
        }
        else if (!operators || operators->AutoSupplyArrow(player, item) == 0)
        {
            char guid[37];
            ItemGuidText(item->GetItemGUID(), guid);
            OutPutloseItemLog(0xE0010015u, kSkillUseSource, __LINE__, lostFormat, static_cast<int>(player->IDUser()),
                              kSkillWearLostPanel, SkillItemExcelID(item), guid);
            if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, WORD{65535});
            return nullptr;
        }
    }
    if (wear > 0 && operators) operators->ReduceEquipWear(player, item, wear, kWeaponPanel, 1);
    return item;
}

// The luck attack of attribute `luck` or the normal attack of `normal`, by the chance.
DWORD PickAttackSkillID(int playerCRID, int luck, int normal)
{
    const CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(playerCRID);
    if (!player) return 0xFFFFFFFFu;
    const int chance = player->GetInt(82) + player->GetInt(24);
    if (chance <= 0) return static_cast<DWORD>(player->GetInt(normal));
    if (chance >= 100) return static_cast<DWORD>(player->GetInt(luck));
    return static_cast<DWORD>(player->GetInt(RandomInRange(0, 99) <= chance ? luck : normal));
}

int IsLuckAttackOf(const CKVObject* person, int skillID, int attribute)
{
    return SkillPlayerOf(person) && IsSkillGenerally(skillID) && person->GetInt(attribute) == skillID ? 1 : 0;
}
}  // namespace

int IsSkillGenerally(int skillID)
{
    return skillID >= 1000001 && skillID <= 1000005 ? 1 : 0;
}

int IsOnHorseSkill(int skillID)
{
    return skillID == 1000006 ? 1 : 0;
}

int IsDunJiaTianShuSkill(int skillID)
{
    return skillID == 1080035 ? 1 : 0;
}

int CKVSkillNewMng::IsCanUseSkill(CKVObject* user, CKVObject* target, CKVNewSkill* skill, int a, int b, int skip)
{
    if (!skill) return -1;
    if (IsStaticSkillKVID(skill->ID())) return IsCanUseStaticSkill(user, target, skill, a, b);
    if (!user) return -1;
    CKVPerson* person = SkillPersonOf(user);
    if (!person) return -2;
    if (person->IsDead()) return -3;
    if (skip) return 1;
    if (person->IsCoolDown(skill) == 0) return -4;
    const int slot = person->FindSkillIndex(skill->ID());
    if (slot < 0 || slot >= SSkillData::SLOT_COUNT) return -5;
    const CKVPlayer* player = SkillPlayerOf(user);
    if (player && player->GetTestSwitch(kSkillSwitchOpenAll) == 1) return 1;
    const int level = person->GetSkillData().GetSkillLv(static_cast<DWORD>(slot));
    if (EX_IsCanUseSkill(skill->GetData().nID, level) != 1) return -6;
    return 1;
}

int CKVSkillNewMng::IsCanUseStaticSkill(CKVObject* user, CKVObject*, CKVNewSkill* skill, int, int) const
{
    if (!skill) return -4;
    if (!user) return -1;
    const CKVPerson* person = SkillPersonOf(user);
    if (!person) return -2;
    if (person->IsDead()) return -3;
    return person->IsHaveStaticSkill(skill->GetData().nID, -1);
}

int CKVSkillNewMng::IsCanUseSkillAttack(CKVObject* user, CKVObject*, CKVNewSkillAttack* attack, int, int skip)
{
    const CKVPerson* person = SkillPersonOf(user);
    if (!person || !attack || person->IsDead()) return -1;
    if (SkillCostsOff(user)) return 1;
    const SKVSkillAttackData& data = attack->GetData();
    const int weaponState = SkillPlayerOf(user) ? person->GetInt(174) : 0;
    return EX_IsCanUseSkillAttack(data.nNeedWeapon, TruncToInt32(data.fCost1), TruncToInt32(data.fCost2),
                                  TruncToInt32(data.fCost3), weaponState, TruncToInt32(person->GetFloat(4)),
                                  TruncToInt32(person->GetFloat(6)), TruncToInt32(person->GetFloat(48)), skip);
}

int CKVSkillNewMng::IsCanUseItemSkillAttack(CKVObject* user, CKVObject* target, CKVItem* item, CKVNewSkill* skill,
                                            int notify)
{
    if (!SkillPlayerOf(user) || !item || !skill) return -1;
    const int level = item->GetInt(79);
    if (level < 0 || level >= SKVSkillData::LEVEL_COUNT) return -2;
    const CKVNewSkillUnit* unit = GetSkillUnitByExcelID(skill->GetData().Levels[level].dwUnitID);
    if (!unit) return -3;
    SSkillAttackInfo first;
    if (!unit->GetData().GetAttackIDByIndex(0, &first)) return -4;
    CKVNewSkillAttack* attack = GetSkillAttackByExcelID(first.dwAttackID);
    if (!attack) return -5;
    if (IsCanUseSkillAttack(user, target, attack, 0, 0) == 1) return 1;
    if (notify)
    {
        const auto* player = static_cast<const CKVPlayer*>(SkillPersonOf(user));
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13372, 21, 0, 0xFFFF, nullptr, 0);
    }
    return -6;
}

int CKVSkillNewMng::UseSkill(CKVObject* user, CKVObject*, CKVNewSkill* skill, int, int, int noCoolDown)
{
    CKVPerson* person = SkillPersonOf(user);
    if (noCoolDown == 0 && person) person->OnUseSkill(skill);
    return 1;
}

int CKVSkillNewMng::UseSkillAttack(CKVObject* user, CKVObject* target, CKVNewSkillAttack* attack, int unused, int skip)
{
    if (IsCanUseSkillAttack(user, target, attack, unused, skip) != 1) return -1;
    if (SkillCostsOff(user)) return 1;
    CKVPerson* person = SkillPersonOf(user);
    const SKVSkillAttackData& data = attack->GetData();
    const float mana = person->GetFloat(6);
    const float third = person->GetFloat(48);
    if (!skip)
    {
        if (data.fCost1 > 0.0f) ChangeHPLgc(person, -data.fCost1, nullptr, 0);
        if (data.fCost2 > 0.0f) PaySkillCost(person, 6, mana, data.fCost2, 18);
    }
    if (data.fCost3 > 0.0f) PaySkillCost(person, 48, third, data.fCost3, 30);
    CalcSkillWear(user, target, attack, 0);
    return 1;
}

void CKVSkillNewMng::CalcSkillWear(CKVObject* user, CKVObject* target, CKVNewSkillAttack* attack, int timing)
{
    if (!attack || !SkillPlayerOf(user)) return;
    auto* player = static_cast<CKVPlayer*>(SkillPersonOf(user));
    if (!player) return;
    CKVItem* items[2] = {nullptr, nullptr};
    if (timing == 0)
    {
        for (int i = 0; i < 2; ++i)
        {
            items[i] = CKVOperatorMng::GetItemByPanelPos(player, kWeaponPanel, 4 + i, 0);
            player->SetSkillWearItemID(i, items[i] ? items[i]->ID() : -1);
        }
    }
    else if (timing == 1)
    {
        for (int i = 0; i < 2; ++i)
        {
            // A remembered item that has left the player since is not taken.
            const int id = player->GetSkillWearItemID(i);
            CKVItem* item = id != -1 ? CKVOperatorMng::GetItemByID(id) : nullptr;
            if (item && player->IsHaveItem(id, -1)) items[i] = item;
        }
    }
    const SKVSkillAttackData& data = attack->GetData();
    if (timing != data.nWearTiming) return;

    float factor = 1.0f;
    if (player->IsStimulationState(2))
    {
        float c[4] = {};
        if (target && target->GetType() == KV_TYPE_PLAYER)
            KVF_Item_GetStimulatorAttackPlayer(&c[0], &c[1], &c[2], &c[3]);
        else
            KVF_Item_GetStimulatorAttackMonster(&c[0], &c[1], &c[2], &c[3]);
        factor = c[1];
    }
    const int pieces = TruncToInt32(factor);
    if (items[0])
        ConsumeSkillWearItem(player, items[0], data.byUseCount1 * pieces,
                             data.fWear1 > 0.0f ? TruncToInt32(factor * data.fWear1) : 0,
                             "读取角色<%d>文件疑似丢失道具面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>");
    if (items[1])
        ConsumeSkillWearItem(player, items[1], data.byUseCount2 * pieces,
                             data.fWear2 > 0.0f ? TruncToInt32(factor * data.fWear2) : 0,
                             "读取角色< %d >文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>");
}

int CKVSkillNewMng::IsLuckAttackShortRange(const CKVObject* person, int skillID) const
{
    return IsLuckAttackOf(person, skillID, 93);
}

int CKVSkillNewMng::IsLuckAttackLongRange(const CKVObject* person, int skillID) const
{
    return IsLuckAttackOf(person, skillID, 94);
}

int CKVSkillNewMng::IsLuckAttack(const CKVObject* person, int skillID) const
{
    return IsLuckAttackShortRange(person, skillID) || IsLuckAttackLongRange(person, skillID) ? 1 : 0;
}

DWORD CKVSkillNewMng::GetAttackSkillIDShortRange(int playerCRID)
{
    return PickAttackSkillID(playerCRID, 93, 165);
}

DWORD CKVSkillNewMng::GetAttackSkillIDLongRange(int playerCRID)
{
    return PickAttackSkillID(playerCRID, 94, 166);
}

const std::set<int>& CKVSkillNewMng::StaticSkills() const
{
    if (!m_pStaticSkills)
    {
        m_pStaticSkills = std::make_unique<std::set<int>>();
        for (int row = static_cast<int>(g_StaticSkillTable.GetMaxLn()) - 1; row >= 0; --row)
        {
            int id = -1;
            g_StaticSkillTable.Get(row, 0, id, -1);
            if (id > 0) m_pStaticSkills->insert(id);
        }
    }
    return *m_pStaticSkills;
}

int CKVSkillNewMng::IsStaticSkillExcelID(int skillExcelID) const
{
    return StaticSkills().count(skillExcelID) ? 1 : 0;
}

int CKVSkillNewMng::IsStaticSkillKVID(int skillObjectID) const
{
    const std::set<int>& skills = StaticSkills();
    if (!CKVOperatorMng::m_pKVOperatorMng) return 0;
    const CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(skillObjectID);
    if (!skill) return 0;
    const int excelID = skill->GetData().nID;  // out of the packed record
    return skills.count(excelID) ? 1 : 0;
}

int CKVSkillNewMng::IsSkillLimitSuckBlood(DWORD skillExcelID) const
{
    for (DWORD id : m_SuckBloodLimit)
        if (id == skillExcelID) return 1;
    return 0;
}

int CKVSkillNewMng::IsSkillLimitReboundHarm(DWORD skillExcelID) const
{
    for (DWORD id : m_ReboundLimit)
        if (id == skillExcelID) return 1;
    return 0;
}

int CKVSkillNewMng::AddStateSkillToPerson(CKVObject* object, int slot)
{
    if (slot < 0 || slot >= SSkillData::SLOT_COUNT) return -1;
    CKVPerson* person = SkillPersonOf(object);
    if (!person) return -2;
    const int skillID = person->GetSkillData().GetSkillID(static_cast<DWORD>(slot));
    const int level = person->GetSkillData().GetSkillLv(static_cast<DWORD>(slot));
    if (skillID == -1 || level < 0 || level >= SKVSkillData::LEVEL_COUNT) return -3;
    const CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(skillID);
    if (!skill) return -3;
    const SKVSkillData& data = skill->GetData();
    if (data.byKind != 5) return -5;
    const CKVNewSkillUnit* unit = GetSkillUnitByExcelID(data.Levels[level].dwUnitID);
    if (!unit) return -6;
    SSkillAttackInfo first;
    if (!unit->GetData().GetAttackIDByIndex(0, &first)) return -7;
    const CKVNewSkillAttack* attack = GetSkillAttackByExcelID(first.dwAttackID);
    if (!attack) return -8;
    const CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (!effects) return -9;

    person->DelPersonSubEffectBySkillID(person->ID(), skillID);
    const CKVPlayer* player = SkillPlayerOf(object);
    if (player && data.byOnHorse == 1 && player->GetRideState() != 1) return -10;

    const int damages = static_cast<int>(attack->GetData().DamageInfos.size());
    for (int i = 0; i < damages; ++i)
    {
        SSkillDamageInfo info;
        if (!attack->GetData().GetDamageInfoByIndex(i, &info)) continue;
        const CKVNewSkillDamage* damage = GetSkillDamageByExcelID(info.dwDamageID);
        if (!damage) continue;
        const SKVSkillDamageData& row = damage->GetData();
        SKVPersonSubEffect record;
        record.nSource = 4;
        record.nCasterID = person->ID();
        record.nID[0] = skillID;
        record.nID[1] = static_cast<int32_t>(row.dwID);
        record.fRemainTime = -1.0f;
        record.fDuration = -1.0f;
        record.byApplied = 0;
        record.nMode = 1;
        record.nStatusFlag = row.nStatusID;
        for (int e = 0; e < SKVSkillDamageData::EFFECT_COUNT; ++e)
        {
            const SKVSubEffect* effect = effects->GetEffectByID(static_cast<int>(row.dwEffectID[e]));
            if (!effect) continue;
            record.sEffect = *effect;
            record.sEffect.nParam = row.nEffectValue[e];
            record.sEffect.nCompare[0] = 1;
            record.sEffect.nCompare[1] = 0;
            person->AddPersonSubEffect(&record);
        }
    }
    person->DoPersonSubEffect(0.0f, -1.0f, -1.0f, 0);
    return 1;
}
