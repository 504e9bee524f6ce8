#include "rules/front/person/KVPerson.h"

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "base/scene/SceneAttrib.h"
#include "brelix/BXSaveInt.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"
#include "win32/crt.h"

BYTE CKVPerson::m_AttrTypeTable[CKVPerson::ATTR_COUNT] = {};
SBaseAttr CKVPerson::m_BaseAttr[CKVPerson::BASE_ATTR_COUNT];

namespace
{
constexpr const char* kPersonSource = "KVPerson";
constexpr DWORD kPersonErr = 0xE0010000u;
constexpr DWORD kBadSave = 0xE0010015u;
constexpr WORD kMsgPersonState = 1012;
constexpr DWORD kPersonNone = 0xFFFFFFFFu;

// Creation kinds of Create (para).
constexpr int kCreateResentfulSpirit = 1;
constexpr int kCreateMonsterByHand = 2;
constexpr int kCreateMercenary = 3;
}  // namespace

CKVPerson::CKVPerson()
{
    m_eMineCycle = static_cast<ENUM_MINE_CYCLE>(msvc_rand() % 4);
    Destroy();
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
    m_BeAttackData.Clear();
    m_SkillData.Clear();
    m_SubEffectAbilityData.Clear();
    m_SubEffectStatus.Clear();
    SetType(KV_TYPE_PERSON);
    m_FireballEffectList.clear();
    m_HitPersonHPList.clear();
}

CKVPerson::~CKVPerson()
{
    Destroy();
    m_ShortcutDataList.Release();
}

// ---- lifecycle ------------------------------------------------------------------------

void CKVPerson::Create()
{
    CKVObject::Create();
    m_ItemCooldownList.clear();
    BuildShortcutData();

    SetInt(41, 0);
    SetInt(42, 0);
    SetInt(PA_LEVEL, 1);
    SetInt(PA_LUCK, 0);
    m_nPersonType = 2;
    m_dwSummonMasterCRID = kPersonNone;
    m_dwSummonMasterGlobalID = kPersonNone;
    SetInt(127, 1);
    SetInt(PA_CAMP, -1);
    SetFloat(PA_CHASE_RANGE, 10.0f);
    SetInt(43, 0);
    SetFloat(PA_STAMINA_MAX, 100.0f);
    SetFloat(PA_STAMINA, 100.0f);
    for (int n : {50, 54, 55, 56, 57, 58}) SetInt(n, 0);
    SetAIInterval(2.5f);
    for (int n = 60; n <= 63; ++n) SetInt(n, 0);
    for (int n = 64; n <= 73; ++n) SetFloat(n, 0.0f);
    SetFloat(113, 0.0f);
    SetFloat(114, 0.0f);
    for (int n = 74; n <= 78; ++n) SetFloat(n, 0.0f);
    for (int n = 118; n <= 120; ++n) SetFloat(n, 0.0f);
    for (int n = 115; n <= 117; ++n) SetFloat(n, 0.0f);
    for (int n = 79; n <= 83; ++n) SetInt(n, 0);
    for (int n = 84; n <= 89; ++n) SetFloat(n, 0.0f);
    SetInt(95, 0);
    SetInt(96, 0);

    std::fill(std::begin(m_byItemPanelStatus), std::end(m_byItemPanelStatus), 0);
    if (GetType() == KV_TYPE_PLAYER) m_SkillData.m_nValue1 = m_SkillData.m_nValue2 = -1;

    SetInt(PA_STATE, 0);
    SetInt(104, 0);
    SetInt(105, 0);
    SetFloat(PA_SCALE, 1.0f);
    m_n64Exp = 0;
    SetInt(102, -1);
    SetInt(103, 0);
    SetFloat(PA_SPEED_RATE, 1.0f);
    SetFloat(PA_FIGHT_SPEED_RATE, 1.0f);
    SetInt(PA_HIDDEN, 0);
    SetInt(108, 0);
    SetFloat(126, -1.0f);
    SetFloat(109, 20.0f);
    SetInt(PA_NATION, -1);
    SetInt(PA_KILL_RULE, 0);
    SetFloat(PA_GBH_CUSHION, 0.0f);
    m_n64DebtExp = 0;
    m_TeamExpList.clear();
    SetAIInterval(2.5f);
    for (int n = 122; n <= 124; ++n) SetInt(n, -1);
    SetInt(PA_SKILL_WITHOUT_TARGET, 0);
    for (int n = 138; n <= 154; ++n) SetInt(n, 0);
    std::fill(std::begin(m_afEffectMulSum), std::end(m_afEffectMulSum), 0.0f);
    std::fill(std::begin(m_afEffectMulPart), std::end(m_afEffectMulPart), 0.0f);
    std::fill(std::begin(m_afEffectAddSum), std::end(m_afEffectAddSum), 0.0f);
}

void CKVPerson::Create(const StructCreatePara* para)
{
    if (!para)
    {
        CKVObject::Create(para);
        return;
    }
    const char* failure = nullptr;
    switch (para->nKind)
    {
        case kCreateResentfulSpirit:
            SetAlias("boss_yuanling");
            SetInt(PA_RESENTFUL_SPIRIT, 1);
            failure = "通过ExcelID(%d) 查找数据表失败, 冤灵产生失败";
            break;
        case kCreateMonsterByHand:
            failure = "通过ExcelID(%d) 查找数据表失败, 手工创建怪物失败";
            break;
        case kCreateMercenary:
            SetAlias("guyongbing");
            failure = "通过ExcelID(%d) 查找数据表失败, 雇佣兵产生失败";
            break;
        default:
            SetInt(PA_RESENTFUL_SPIRIT, 0);
            break;
    }
    const char* setName = nullptr;
    if (failure)
    {
        const int row = g_NpcTable.FindLn(0, para->nExcelID);
        setName = row >= 0 ? g_NpcTable.GetString(row, 1) : nullptr;
        if (!setName)
        {
            OutputError(kPersonErr, kPersonSource, __LINE__, failure, para->nExcelID);
            if (para->nKind == kCreateMonsterByHand) SetInt(PA_RESENTFUL_SPIRIT, 0);
        }
    }
    // The defaults first, so that they do not overwrite what the row's set gives.
    CKVObject::Create(para);
    if (setName) PersonAttrEx(this, setName, 1, 1);
}

void CKVPerson::Destroy()
{
    ClearShortcutData();
    m_Member.ClearAll();
    m_nPersonType = 2;
    m_dwSummonMasterCRID = kPersonNone;
    m_dwSummonMasterGlobalID = kPersonNone;
    m_PersonSubEffectList.clear();
    m_TeamExpList.clear();
    CKVObject::Destroy();
}

int CKVPerson::GetSaveSize()
{
    int size = CKVObject::GetSaveSize() + GetSaveSizeInt();
    for (const CKVAttributeInt& record : m_AttribIntList) size += record.GetSaveSize();
    return size + GetSaveSizeInt();
}

int CKVPerson::Save(char* buffer, int size)
{
    const int head = CKVObject::Save(buffer, size);
    if (head < 0 || head > size) return -1;
    char* cursor = buffer + head;
    char* const start = cursor;
    const auto left = [&] { return size - head - static_cast<int>(cursor - start); };
    if (SaveInt(&cursor, left(), static_cast<int>(m_AttribIntList.size())) < 0) return -1;
    for (const CKVAttributeInt& record : m_AttribIntList)
        if (record.Save(&cursor, left()) < 0) return -1;
    const int length = static_cast<int>(cursor - start) + GetSaveSizeInt();
    if (SaveInt(&cursor, left(), length) < 0) return -1;
    return head + length;
}

int CKVPerson::Load(char* buffer, int size)
{
    const int head = CKVObject::Load(buffer, size);
    if (head < 0 || head > size) return -1;
    m_AttribIntList.clear();
    char* cursor = buffer + head;
    char* const start = cursor;
    const auto left = [&] { return size - head - static_cast<int>(cursor - start); };
    int count = 0;
    if (LoadInt(&cursor, left(), count) < 1) return -1;
    for (int i = 0; i < count; ++i)
    {
        CKVAttributeInt record;
        if (record.Load(&cursor, left()) < 1) return -1;
        m_AttribIntList.push_back(record);
    }
    int length = 0;
    if (LoadInt(&cursor, left(), length) < 1 || length <= 0) return -1;
    return head + static_cast<int>(cursor - start);
}

void CKVPerson::Init(CKVObject* object)
{
    CKVObject::Init(object);
}

void CKVPerson::Fini(CKVObject* object)
{
    CKVObject::Fini(object);
}

// ---- virtual hooks ----------------------------------------------------------------------

float CKVPerson::GetStaminaExpend(float seconds)
{
    return KVF_Attrib_Calc_StaminaExpend(seconds);
}
int CKVPerson::OnInquiry(int)
{
    return 0;
}
int CKVPerson::OnGetSellGoods(DWORD)
{
    return -1;
}
DWORD CKVPerson::OnGetNpcTradeInfo(int, DWORD)
{
    return 0;
}
int CKVPerson::OnSetStallTimer()
{
    return -1;
}
int CKVPerson::ShowInfo(int, UINT, UINT, UINT)
{
    return 0;
}
void CKVPerson::CloseStall(int) {}
void CKVPerson::AftEndNpcInquiry(int, int) {}
void CKVPerson::ChangeAttForZone() {}
void CKVPerson::OnBeforeUseItem(DWORD) {}
int CKVPerson::IsCanUseSkillItemLgc(DWORD, DWORD)
{
    return 1;
}
void CKVPerson::OnHPChange(int, int) {}
void CKVPerson::OnMPChange(int, int) {}
void CKVPerson::OnBeforeChaseTarget(CKVPerson*, float, float) {}
void CKVPerson::OnAfterBirth() {}
void CKVPerson::OnDeadGetExp(CKVObject*, CKVObject**, int*, int, int*) {}
void CKVPerson::OnChangeTaskValue(CKVObject**, int*, int) {}
void CKVPerson::OnEffectChangeLgc(int, int, int) {}
void CKVPerson::UpdateAttr() {}

// ---- state, identity and links ----------------------------------------------------------

int CKVPerson::SetState(ENUM_PERSON_STATE state)
{
    SetInt(PA_STATE, state);
    SetInt(PA_BUSY, state != PERSON_STATE_IDLE ? 1 : 0);
    int words[2] = {0, GetActorCRID()};
    SendHostMessage(kMsgPersonState, words, 2);
    SendPropChangeMsg(PN_STATE, GetActorCRID());
    return 1;
}

int CKVPerson::IsState(ENUM_PERSON_STATE state) const
{
    if (state == PERSON_STATE_IDLE && m_bHaveKill) return 0;
    return GetInt(ATTR_STATE) == state ? 1 : 0;
}

void CKVPerson::SetPersonHide(int hide)
{
    if (GetInt(PA_HIDDEN) == hide) return;
    SetInt(PA_HIDDEN, hide);
    SendPropChangeMsg(PN_HIDDEN, GetActorCRID());
}

CKVObject* CKVPerson::SetObject(const char* alias, int count)
{
    return ::SetObject(this, alias, count, -1, nullptr);
}

int CKVPerson::SetSummonMaster(CKVPerson* master)
{
    if (!master || master->GetType() != KV_TYPE_PLAYER) return 0;
    m_dwSummonMasterCRID = static_cast<DWORD>(master->GetActorCRID());
    m_dwSummonMasterGlobalID = static_cast<DWORD>(static_cast<CKVPlayer*>(master)->IDGlobal());
    return 1;
}

CKVPerson* CKVPerson::GetSummonMaster(int sameSceneOnly, int nullIfNone)
{
    CKVPerson* fallback = nullIfNone ? nullptr : this;
    if (m_dwSummonMasterCRID == kPersonNone) return fallback;
    CKVPlayer* master = CKVOperatorMng::GetPlayerByCRID(static_cast<int>(m_dwSummonMasterCRID));
    if (master && static_cast<DWORD>(master->IDGlobal()) == m_dwSummonMasterGlobalID)
    {
        if (!sameSceneOnly) return master;
        if (!master->IsHaveKill() && master->GetInt(PA_SCENE_ID) == GetInt(PA_SCENE_ID)) return master;
    }
    m_dwSummonMasterCRID = kPersonNone;
    m_dwSummonMasterGlobalID = kPersonNone;
    return fallback;
}

int CKVPerson::GetNpcNationID()
{
    const int stored = GetInt(PA_NATION);
    if (stored >= 0) return stored;
    CKVRoom* room = CKVOperatorMng::GetRoomByID(GetParent());
    const SSceneAttrib* scene = room ? room->GetSceneAttrib() : nullptr;
    if (!scene) return -1;
    const int nation = scene->m_nDefaultCountry;
    SetInt(PA_NATION, nation);
    if (nation < 0 && GetType() == KV_TYPE_PLAYER)
    {
        const auto* player = static_cast<const CKVPlayer*>(this);
        OutputBadlyError(kBadSave, kPersonSource, __LINE__,
                         "角色UserID: <%d> 或 GlobleID: <%d> 国家ID: <%d> (GetNpcNationID())此角色存档有误!",
                         static_cast<int>(player->IDUser()), player->IDGlobal(), nation);
        SetInt(PA_NATION, -2);
    }
    return nation;
}

void CKVPerson::SetAIInterval(float seconds)
{
    const float top = std::min(seconds, gFormulaParaSet.NpcAIThinkInterval_Max);
    SetFloat(ATTR_AI_INTERVAL, std::max(gFormulaParaSet.NpcAIThinkInterval_Min, top));
}

int CKVPerson::CanBurstResentfulSpirit() const
{
    return GetType() == KV_TYPE_PLAYER ? 0 : m_bCanBurstResentfulSpirit;
}

int CKVPerson::ResentfulSpiritGraphicModelID() const
{
    return GetType() == KV_TYPE_PLAYER ? -1 : m_nResentfulSpiritModelID;
}

CKVPerson* CKVPerson::SetDeadDelayTime(int time)
{
    if (time > 0) m_nDeadDelayTime = time;
    return this;
}

// ---- mines --------------------------------------------------------------------------------

int CKVPerson::RandomInRangeOf(int phase) const
{
    if (phase < 0 || phase > 3) return 0;
    const int64_t lo = m_MineCycleRow.nMin[phase];
    const int64_t span = static_cast<int64_t>(m_MineCycleRow.nMax[phase]) - lo;
    if (span == 0) return 0;
    return static_cast<int>(lo + msvc_rand() % span);
}

int64_t CKVPerson::RollTimedItemValues(int& phase, int64_t& stamp) const
{
    int64_t t = stamp;
    const int64_t now = plat::Time();
    int64_t d = 0;
    int idleDraws = 0;
    while (t < now && idleDraws < 4)
    {
        phase = ((phase % 4 + 4) % 4 + 1) % 4;
        d = RandomInRangeOf(phase);
        t += d;
        idleDraws = d == 0 ? idleDraws + 1 : 0;
    }
    stamp = now;
    return t + d;
}

ENUM_MINE_CYCLE CKVPerson::SetMineCycle(ENUM_MINE_CYCLE cycle)
{
    const ENUM_MINE_CYCLE previous = m_eMineCycle;
    m_eMineCycle = cycle;
    return previous;
}

// ---- effects and fighting records ----------------------------------------------------------

void CKVPerson::SetEffectTempReplace(ENUM_EFFECT_TEMP_ATT_TYPE type, float value)
{
    if (type < 0 || type >= EFFECT_TEMP_ATT_COUNT) return;
    m_fEffectTempReplace[type] = value > 1.0f ? value : 0.0f;
}

float CKVPerson::GetEffectTempReplace(ENUM_EFFECT_TEMP_ATT_TYPE type) const
{
    if (type < 0 || type >= EFFECT_TEMP_ATT_COUNT) return 0.0f;
    return m_fEffectTempReplace[type];
}

void CKVPerson::SetEffectSwitchStatus(int type, int value, int relative)
{
    if (type < 0 || type >= EFFECT_SWITCH_COUNT) return;
    const int next = relative ? m_cEffectSwitch[type] + (value ? 1 : -1) : value;
    m_cEffectSwitch[type] = static_cast<int8_t>(next);
}

int CKVPerson::GetEffectSwitchStatus(int type) const
{
    if (type < 0 || type >= EFFECT_SWITCH_COUNT) return 0;
    const int count = m_cEffectSwitch[type];
    if (count < 0)
    {
        OutputError(kPersonErr, kPersonSource, __LINE__, "开关型附加效果出现错误，值为负数！<%d>，<%d>", count, type);
        return 0;
    }
    return count > 0 ? 1 : 0;
}

void CKVPerson::SetLastTestEffectTime()
{
    m_dwLastTestEffectTime = GetTickCount();
}

void CKVPerson::SetSpecialStateTime(int state, int time)
{
    if (!IsSpecialStateIndex(state)) return;
    if (time > m_SpecialState[state].nTime) m_SpecialState[state].nTime = time;
}

void CKVPerson::LoadSpecialStateTime(int state, int time)
{
    if (IsSpecialStateIndex(state)) m_SpecialState[state].nTime = time;
}

int CKVPerson::GetSpecialStateTime(int state) const
{
    return IsSpecialStateIndex(state) ? m_SpecialState[state].nTime : -1;
}

void CKVPerson::SetSpecialStatePersonCRID(int state, DWORD crid)
{
    if (IsSpecialStateIndex(state)) m_SpecialState[state].dwCRID = crid;
}

DWORD CKVPerson::GetSpecialStatePersonCRID(int state) const
{
    return IsSpecialStateIndex(state) ? m_SpecialState[state].dwCRID : 0xFFFFFFFFu;
}

int CKVPerson::FindSkillIndex(int skillID) const
{
    for (DWORD slot = 0; slot < SSkillData::SLOT_COUNT; ++slot)
        if (m_SkillData.GetSkillID(slot) == skillID) return static_cast<int>(slot);
    return -1;
}

void CKVPerson::SetCurrentSkillID(int which, int skillID)
{
    if (GetType() != KV_TYPE_PLAYER) return;
    if (which != 0)
        m_SkillData.m_nValue1 = skillID;
    else
        m_SkillData.m_nValue2 = skillID;
}
