// Skills of a person: look-up by Excel ID, skill and item cool-downs, the two timed lists
// and the quick-bar entries. Cool-down ends are tick counts compared by unsigned difference,
// so they survive the counter's wrap; an end of 0 was never set and is ready.

#include <bit>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSkillSource = "KVPerson";
constexpr int kFindSkillSlots = 22;
constexpr int kUseSkillSlots = 20;
constexpr size_t kMaxItemCoolDowns = 500;
constexpr size_t kMaxReliveCoolDowns = 100;
constexpr float kMaxSkillCoolDown = 3000.0f;
constexpr int kItemCoolTimeAttr = 22;  // float, seconds
constexpr int kItemGroupAttr = 24;
constexpr int kItemExcelIDAttr = 3;
constexpr int kCasting = 18;  // float attribute of the casting ability

// A stored end of 0 stands for "never set"; a computed end that lands on 0 is moved on.
DWORD CoolDownEnd(DWORD now, DWORD ms)
{
    const DWORD end = now + ms;
    return end == 0 ? 1 : end;
}

// Ready once the end lies before now.
bool CoolDownOver(DWORD end, DWORD now)
{
    return end == 0 || static_cast<int32_t>(now - end) > 0;
}

// Milliseconds of a cool-down in seconds; 0 for a time of 0 or less (or NaN), held below
// the tick count's half range.
DWORD CoolDownMs(float seconds)
{
    if (!(seconds > 0.0f)) return 0;
    const double ms = static_cast<double>(seconds) * 1000.0;
    return ms >= 2147483647.0 ? 2147483647u : static_cast<DWORD>(ms);
}

// The item's cool-down key: {1, group} or {0, Excel ID} when the group is -1.
void ItemCoolKey(const CKVItem& item, int& kind, int& key)
{
    const int group = item.GetInt(kItemGroupAttr);
    kind = group == -1 ? 0 : 1;
    key = group == -1 ? item.GetInt(kItemExcelIDAttr) : group;
}
}  // namespace

int CKVPerson::IsCoolDownSwitchOn() const
{
    if (GetType() != KV_TYPE_PLAYER) return 1;
    return static_cast<const CKVPlayer*>(this)->GetCoolDownSwitch() ? 1 : 0;
}

CKVNewSkill* CKVPerson::GetSkillByExcelID(int excelID) const
{
    for (int slot = 0; slot < kFindSkillSlots; ++slot)
    {
        CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(m_SkillData.GetSkillID(static_cast<DWORD>(slot)));
        if (skill && skill->GetData().nID == excelID) return skill;
    }
    return nullptr;
}

int CKVPerson::IsCoolDown(const CKVNewSkill* skill) const
{
    if (!skill) return 0;
    if (!IsCoolDownSwitchOn()) return 1;
    const DWORD now = GetTickCount();
    for (DWORD slot = 0; slot < SSkillData::SLOT_COUNT; ++slot)
    {
        if (m_SkillData.GetSkillID(slot) != skill->ID()) continue;
        return CoolDownOver(m_SkillData.GetSkillCoolDown(slot), now) ? 1 : 0;
    }
    return 0;
}

void CKVPerson::OnUseSkill(const CKVNewSkill* skill)
{
    if (!skill) return;
    DWORD slot = 0;
    while (slot < kUseSkillSlots && m_SkillData.GetSkillID(slot) != skill->ID()) ++slot;
    if (slot == kUseSkillSlots) return;

    const int level = m_SkillData.GetSkillLv(slot);
    const float base =
        level >= 0 && level < SKVSkillData::LEVEL_COUNT ? skill->GetData().Levels[level].fLevelValue : 0.0f;
    float t = KVF_Fight_Calc_MAttackIntervalEx(base, GetFloat(kCasting));
    const float limitRate = gFormulaParaSet.Optimize.SkillCoolingLimit;
    const bool hasMinimum = limitRate > 0.01f;
    const float minimum = hasMinimum ? limitRate * t : 0.0f;

    t += std::bit_cast<float>(m_EquipNeedAttChange.nValue[5]);
    if (m_EquipNeedAttChange.fFactor > 0.001f) t *= m_EquipNeedAttChange.fFactor;
    if (hasMinimum && t < minimum) t = minimum;
    if (!(t > 0.0f)) t = 0.0f;
    if (t > kMaxSkillCoolDown) t = kMaxSkillCoolDown;
    m_SkillData.SetSkillCoolDown(slot, CoolDownEnd(GetTickCount(), CoolDownMs(t)));
}

int CKVPerson::IsCoolDown(const CKVItem* item)
{
    if (!item) return 0;
    if (!IsCoolDownSwitchOn() || item->GetFloat(kItemCoolTimeAttr) == 0.0f) return 1;
    int kind = 0;
    int key = 0;
    ItemCoolKey(*item, kind, key);
    const DWORD now = GetTickCount();
    for (auto it = m_ItemCooldownList.begin(); it != m_ItemCooldownList.end();)
    {
        if (it->nKind == kind && it->nKey == key)
        {
            if (!CoolDownOver(it->dwEndTime, now)) return 0;
            m_ItemCooldownList.erase(it);
            return 1;
        }
        it = CoolDownOver(it->dwEndTime, now) ? m_ItemCooldownList.erase(it) : std::next(it);
    }
    return 1;
}

void CKVPerson::OnUseItem(const CKVItem* item)
{
    if (!item || !IsCoolDownSwitchOn()) return;
    const float seconds = item->GetFloat(kItemCoolTimeAttr);
    if (seconds == 0.0f) return;
    SItemCoolDown entry;
    ItemCoolKey(*item, entry.nKind, entry.nKey);
    entry.dwEndTime = CoolDownEnd(GetTickCount(), CoolDownMs(seconds));
    m_ItemCooldownList.push_back(entry);
    if (m_ItemCooldownList.size() > kMaxItemCoolDowns)
    {
        OutputError(0xE0010000, kSkillSource, __LINE__, "m_ItemCooldownList连表超常<%d>",
                    static_cast<int>(m_ItemCooldownList.size()));
        m_ItemCooldownList.pop_front();
    }
}

void CKVPerson::OnUseItemByRelive(int key, float seconds)
{
    for (auto it = m_ItemCooldownList.begin(); it != m_ItemCooldownList.end(); ++it)
    {
        if (it->nKey == key)
        {
            m_ItemCooldownList.erase(it);
            break;
        }
    }
    m_ItemCooldownList.push_back(SItemCoolDown{1, key, CoolDownEnd(GetTickCount(), CoolDownMs(seconds))});
    if (m_ItemCooldownList.size() > kMaxReliveCoolDowns)
        OutputError(0xE0010000, kSkillSource, __LINE__, "m_ItemCooldownList连表超常<%d>",
                    static_cast<int>(m_ItemCooldownList.size()));
}

void CKVPerson::TickTimedLists(float seconds, const std::function<void(int list, int value)>& ended)
{
    for (int list = 0; list < TIMED_LIST_COUNT; ++list)
    {
        for (auto it = m_TimedList[list].begin(); it != m_TimedList[list].end();)
        {
            it->fSecondsLeft -= seconds;
            if (it->fSecondsLeft > 0.0f)
            {
                ++it;
                continue;
            }
            const int value = it->nValue;
            it = m_TimedList[list].erase(it);
            if (ended) ended(list, value);
        }
    }
}

void CKVPerson::LogicCoolDown(float seconds)
{
    TickTimedLists(seconds, nullptr);
}

void CKVPerson::ClearSkillCoolDown()
{
    m_SkillData.ClearSkillCoolDown();
}

void CKVPerson::ClearItemCoolDown()
{
    m_ItemCooldownList.clear();
}

// ---- quick bar ----------------------------------------------------------------------------

namespace
{
bool SameShortcutKey(const SShortcutData& a, const SShortcutData& b)
{
    return a.nBar == b.nBar && a.nX == b.nX && a.nY == b.nY;
}
}  // namespace

void CKVPerson::BuildShortcutData()
{
    ClearShortcutData();
    m_ShortcutDataList.Build(50, 0, 128, 128, 0);
}

void CKVPerson::ClearShortcutData()
{
    for (DWORD i = 0; i < m_ShortcutDataList.GetLength(); ++i)
        delete static_cast<SShortcutData*>(m_ShortcutDataList.GetPointer(i));
    m_ShortcutDataList.RemoveAllPointer();
}

SShortcutData* CKVPerson::FindShortcutData(const SShortcutData& key, DWORD* slot) const
{
    for (DWORD i = 0; i < m_ShortcutDataList.GetLength(); ++i)
    {
        auto* held = static_cast<SShortcutData*>(m_ShortcutDataList.GetPointer(i));
        if (!held || !SameShortcutKey(*held, key)) continue;
        if (slot) *slot = i;
        return held;
    }
    return nullptr;
}

int CKVPerson::AddShortcutData(const SShortcutData* data)
{
    if (!data) return 0;
    if (SShortcutData* held = FindShortcutData(*data, nullptr))
    {
        held->nLinkValue = data->nLinkValue;
        held->nLinkPanel = data->nLinkPanel;
        held->nLinkX = data->nLinkX;
        held->nLinkY = data->nLinkY;
        return 1;
    }
    if (!m_ShortcutDataList.IsBuilt() && FAILED(m_ShortcutDataList.Build(8, 1, 8, 0, 0))) return 0;
    auto* copy = new SShortcutData(*data);
    if (m_ShortcutDataList.InsertPointerGrow(copy, 1) == CPointerArray::NONE)
    {
        delete copy;
        return 0;
    }
    return 1;
}

int CKVPerson::DelShortcurData(const SShortcutData* data)
{
    if (!data) return 0;
    DWORD slot = 0;
    SShortcutData* held = FindShortcutData(*data, &slot);
    if (!held) return 0;
    m_ShortcutDataList.RemovePointer(slot);
    delete held;
    return 1;
}
