// Point washing (skill levels and primary attributes back to free points) and attribute
// skill levels: the extra level that an attribute effect of the player's profession gives
// one skill at the thresholds 9/10 and 19/20.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogRecord.h"
#include "base/log/OperaLog.h"
#include "base/records/CharacterRecords.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kMsgSkillLevel = 13013;
constexpr WORD kMsgWashPoint = 13579;
constexpr int kStateSkillKind = 5;
constexpr int kWashSlots = 20;
constexpr int kPropFreeAttrPoints = 131;
constexpr int kPropSkillWashed = 132;
constexpr int kPropAllowanceUsed = 156;
constexpr int kPointExpActivity = 1000;
constexpr int kCurrencyLogEntry = 10087;
constexpr DWORD kCurrencyLogLevel = 4;

// The primary attributes by wash kind 1-4: attribute, per-level and start value indexes in
// the base record, and the property notice.
struct SWashAttr
{
    int nAttr;
    int nPerLevel;
    int nStart;
    int nNotice;
};
constexpr SWashAttr kWashAttrs[4] = {{157, 12, 21, 119}, {159, 14, 23, 123}, {158, 11, 20, 125}, {160, 13, 22, 121}};

const SWashAttr* WashAttr(int type)
{
    return type >= OFF_POINT_STRENGTH && type <= OFF_POINT_WISDOM ? &kWashAttrs[type - 1] : nullptr;
}

// a + b held to the int range (amounts come from the client).
int AddClamped(int a, int64_t b)
{
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

// Value `index` (0-23) of a base record as a 32-bit integer.
int32_t BaseAttrWord(const SBaseAttr& record, int index)
{
    int32_t words[24];
    static_assert(sizeof(words) == sizeof(SBaseAttr));
    std::memcpy(words, &record, sizeof(words));
    return words[index];
}

struct SAttrSkillSlot
{
    int nEffectID;
    int nSlot;
};
// The attribute effects of each profession and the slots they raise.
constexpr SAttrSkillSlot kAttrSkillSlots[5][3] = {
    {{513, 7}, {514, 9}, {515, 11}},  {{510, 3}, {511, 4}, {512, 5}},   {{501, 5}, {502, 11}, {503, 14}},
    {{507, 2}, {508, 10}, {509, 14}}, {{504, 3}, {505, 10}, {506, 13}},
};

int AttrSkillSlot(int profession, int effectID)
{
    if (profession < 0 || profession >= 5) return -1;
    for (const SAttrSkillSlot& entry : kAttrSkillSlots[profession])
        if (entry.nEffectID == effectID) return entry.nSlot;
    return -1;
}
}  // namespace

void CKVPlayer::DealSkillLevelByAttr(int raise, int effectID, int track)
{
    if (effectID < 1) return;
    const int slot = AttrSkillSlot(GetInt(137), effectID);
    if (slot < 0) return;
    if (track)
    {
        auto held = std::find(m_PlayerEffectIDList.begin(), m_PlayerEffectIDList.end(), effectID);
        if (raise)
        {
            if (held == m_PlayerEffectIDList.end()) m_PlayerEffectIDList.push_back(effectID);
        }
        else
        {
            if (held == m_PlayerEffectIDList.end()) return;
            m_PlayerEffectIDList.erase(held);
        }
    }
    SSkillData& skills = GetSkillData();
    CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(skills.GetSkillID(static_cast<DWORD>(slot)));
    const int level = skills.GetSkillLv(static_cast<DWORD>(slot));
    if (!skill || level >= 24) return;
    int next = level;
    if (raise && (level == 9 || level == 19))
        next = level + 1;
    else if (!raise && (level == 10 || level == 20))
        next = level - 1;
    else
        return;
    skills.SetSkillLv(static_cast<DWORD>(slot), next);
    if (skill->GetData().byKind == kStateSkillKind && CKVSkillNewMng::m_pKVSkillNewMng)
        CKVSkillNewMng::m_pKVSkillNewMng->AddStateSkillToPerson(this, slot);
    const int32_t data[3] = {slot, 0, GetInt(182)};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgSkillLevel, 4, static_cast<WORD>(next),
                                       static_cast<WORD>(GetInt(172)), data, sizeof(data));
}

int CKVPlayer::GetOffPointMin(ENUM_OFF_POINT_TYPE type) const
{
    const SWashAttr* attr = WashAttr(type);
    const int profession = GetInt(137);
    if (!attr || profession < 0 || profession >= BASE_ATTR_COUNT) return 0;
    const SBaseAttr& record = m_BaseAttr[profession];
    const int64_t value = static_cast<int64_t>(GetInt(3) - 1) * BaseAttrWord(record, attr->nPerLevel) +
                          BaseAttrWord(record, attr->nStart);
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int CKVPlayer::IsCanOffPoint(ENUM_OFF_POINT_TYPE type, int allowanceTest, int item, int allowanceAdd, int slot,
                             int amount)
{
    if (amount < 1) return 0;
    if (item) allowanceTest = allowanceAdd = 0;
    if (type == OFF_POINT_SKILL)
    {
        const int allowance = GetInt(182);
        int64_t levels = amount;
        if (allowanceTest && static_cast<int64_t>(allowance) - levels < 0) return 0;
        if (allowanceAdd) levels += allowance;
        if (slot == -1) return GetStudyAbility() > 0 ? 1 : 0;
        if (slot < 0 || slot >= kWashSlots) return 0;
        SSkillData& skills = GetSkillData();
        const int level = skills.GetSkillLv(static_cast<DWORD>(slot));
        if (level < 0 || level - levels < -1) return 0;
        const int free = GetInt(172);
        skills.SetSkillLv(static_cast<DWORD>(slot), static_cast<int>(level - levels));
        SetInt(172, AddClamped(free, levels));
        int result = 1;
        for (int i = 0; i < kWashSlots && result; ++i)
            if (skills.GetSkillLv(static_cast<DWORD>(i)) >= 0 && !IsCanStudySkill(i)) result = 0;
        skills.SetSkillLv(static_cast<DWORD>(slot), level);
        SetInt(172, free);
        return result;
    }
    const SWashAttr* attr = WashAttr(type);
    if (!attr) return 0;
    return static_cast<int64_t>(GetInt(attr->nAttr)) - amount >= GetOffPointMin(type) ? 1 : 0;
}

int CKVPlayer::OffPoint(ENUM_OFF_POINT_TYPE type, int useItem, int slot, int amount)
{
    if (amount < 1) return 0;
    if (useItem && !IsHaveWashPointItem()) return 0;
    if (type == OFF_POINT_SKILL)
    {
        if (slot < 0 || slot >= kWashSlots) return 0;
        SSkillData& skills = GetSkillData();
        const DWORD at = static_cast<DWORD>(slot);
        const int level = skills.GetSkillLv(at);
        if (level < 0 || level - amount < -1) return 0;
        const int next = level - amount;
        CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(skills.GetSkillID(at));
        if (!skill) return 0;
        if (level == 10 || level == 20)
        {
            const int effect = GetEffectIDBySkillID(static_cast<DWORD>(skill->GetData().nID));
            if (std::find(m_PlayerEffectIDList.begin(), m_PlayerEffectIDList.end(), effect) !=
                m_PlayerEffectIDList.end())
                return 0;
        }
        skills.SetSkillLv(at, next);
        SetInt(172, AddClamped(GetInt(172), amount));
        if (!useItem) SetInt(182, AddClamped(GetInt(182), -static_cast<int64_t>(amount)));
        skills.SetSkillCoolDown(at, 0);
        if (skill->GetData().byKind == kStateSkillKind)
        {
            if (next < 0)
                DelPersonSubEffectBySkillID(ID(), skill->GetData().nID);
            else if (CKVSkillNewMng::m_pKVSkillNewMng)
                CKVSkillNewMng::m_pKVSkillNewMng->AddStateSkillToPerson(this, slot);
        }
        const int32_t data[3] = {slot, 0, GetInt(182)};
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgSkillLevel, 4, static_cast<WORD>(next),
                                           static_cast<WORD>(GetInt(172)), data, sizeof(data));
        SendPropChangeMsg(kPropSkillWashed, GetActorCRID());
        if (!useItem) SendPropChangeMsg(kPropAllowanceUsed, GetActorCRID());
        return 1;
    }
    const SWashAttr* attr = WashAttr(type);
    if (!attr) return 0;
    SetInt(164, AddClamped(GetInt(164), amount));
    SetInt(attr->nAttr, AddClamped(GetInt(attr->nAttr), -static_cast<int64_t>(amount)));
    CalculateAttr();
    SendPropChangeMsg(attr->nNotice, GetActorCRID());
    SendPropChangeMsg(kPropFreeAttrPoints, GetActorCRID());
    if (useItem) SendWashPointMsg();
    return 1;
}

void CKVPlayer::SendWashPointMsg()
{
    int32_t values[5] = {0, 0, 0, 0, 0};
    if (IsHaveWashPointItem())
    {
        values[0] = GetStudyAbility() > 0 ? 1 : 0;
        for (int type = OFF_POINT_STRENGTH; type <= OFF_POINT_WISDOM; ++type)
            values[type] = static_cast<int64_t>(GetInt(WashAttr(type)->nAttr)) - 1 >=
                                   GetOffPointMin(static_cast<ENUM_OFF_POINT_TYPE>(type))
                               ? 1
                               : 0;
    }
    else
    {
        values[0] = GetInt(182) >= 1 && GetStudyAbility() > 0 ? 1 : 0;
    }
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgWashPoint, 0xFFFF, 0xFFFF, 0xFFFF, values,
                                       sizeof(values));
}

int CKVPlayer::IsHaveWashPointItem() const
{
    static constexpr int kPanels[3] = {1, 2, 15};
    std::vector<int> panels;
    GetItemPanelArray(kPanels, 3, panels, 0);
    for (int number : panels)
    {
        CConstAutoPanel panel = GetItemPanel(number);
        const CKVChildren* items = panel;
        if (!items) continue;
        for (POSITION pos = items->GetHeadPosChild(); pos;)
        {
            const CKVItem* item = CKVOperatorMng::GetItemByID(items->GetNextChild(pos));
            if (item && IsWashPointItemExcelID(static_cast<DWORD>(item->GetInt(3)))) return 1;
        }
    }
    return 0;
}

void CKVPlayer::DealSkillLevelByShortCut(int raise, const SShortcutData* shortcut)
{
    const DWORD start = GetTickCount();
    if (!shortcut || m_PlayerEffectIDList.empty()) return;
    const int effect = GetEffectIDBySkillID(static_cast<DWORD>(shortcut->nLinkValue));
    const int level = GetSkillData().GetSkillLv(static_cast<DWORD>(shortcut->nLinkX));
    if (level != 9 && level != 19) return;
    if (effect == -1 ||
        std::find(m_PlayerEffectIDList.begin(), m_PlayerEffectIDList.end(), effect) == m_PlayerEffectIDList.end())
        return;
    DealSkillLevelByAttr(raise, effect, 0);
    OutputInformation(0x60010004, __FILE__, __LINE__, "只是看看%d", static_cast<int>(GetTickCount() - start));
}

void CKVPlayer::SetPointExp(int count, PointType type)
{
    if (type == 0 || type == 1) return;
    UpdateActivityInfo(kPointExpActivity, count);
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "type %d ,count = %d", static_cast<int>(type), count);
    CKVOperatorMng::InitOutputOperaLogPara(record, static_cast<ENUM_OPERA_LOG_TYPE>(kCurrencyLogEntry),
                                           kCurrencyLogLevel, this, nullptr, nullptr, 0);
    ::OutputOperaLog(record);
}
