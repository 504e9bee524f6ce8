// Stimulation: the attack seconds that wear the burst time down, the begin, ready and burst
// stages with their static skills and status, and the client message of every stage change.
#include <algorithm>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kStimulationSource = "KVPlayerStimulation.cpp";
constexpr WORD kMsgStimulation = 13562;
constexpr int kPropStimulationStatus = 117;
constexpr int kStageNormal = 0;
constexpr int kStageBegin = 1;
constexpr int kStageBurst = 2;
constexpr int kStageReady = 3;

const auto& StimulationPara()
{
    return gFormulaParaSet.KVF_Attrib_Stimulation;
}

void StimulationPack(const CKVPlayer& player, WORD first, WORD second, WORD third)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player.IDNet(), kMsgStimulation, first, second, third, nullptr,
                                       0);
}

// A usable weapon: an item at the weapon cell whose attribute 99 is set.
bool HasUsableWeapon(CKVPlayer& player)
{
    const CKVItem* weapon = CKVOperatorMng::GetItemByPanelPos(&player, 3, 5, 0);
    return weapon && weapon->GetInt(99) != 0;
}

// The skill object of the Excel ID (the object part: the static skill's data); null for none.
CKVObject* StimulationSkill(int excelID)
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    CKVNewSkill* skill = mng ? mng->GetSkillByExcelID(static_cast<DWORD>(excelID)) : nullptr;
    return skill ? static_cast<CKVObject*>(skill) : nullptr;
}

bool DoubleAttackTime()
{
    return GetRandActivityState() == 2;
}

int64_t StimulationNow()
{
    return static_cast<int64_t>(plat::Time());
}
}  // namespace

CKVPlayer& CKVPlayer::SetStimulationLeftoverTime(float seconds)
{
    const float ceiling = static_cast<float>(StimulationPara().StimulationMaxEndureTime);
    SetFloat(187, seconds > ceiling ? ceiling : seconds);
    return *this;
}

int CKVPlayer::GetStimulationMaxTime() const
{
    return StimulationPara().StimulationMaxEndureTime;
}

int CKVPlayer::IsStimulationHeld()
{
    const SKVPlayerRewardTaskData* type10 = GetNowRewardTask(MISSION_TYPE_10);
    if (type10)
    {
        if (type10->Update.nValue10 == 1) return 1;
    }
    else if (const SKVPlayerRewardTaskData* type13 = GetNowRewardTask(MISSION_TYPE_13))
    {
        if (type13->Update.nValue10 == 1) return 1;
    }
    const SKVPlayerSortTaskData* sort = GetNowSortTask();
    return sort && sort->Update.nValue4 == 1 ? 1 : 0;
}

int CKVPlayer::IsAttack() const
{
    if (!m_bAttack) return 0;
    return static_cast<int>(
        static_cast<uint32_t>(static_cast<uint64_t>(StimulationNow()) - static_cast<uint64_t>(m_tAttackStart)));
}

void CKVPlayer::DoAttack(int attacking)
{
    if (!m_bAttack)
    {
        if (!attacking) return;
        m_tAttackStart = StimulationNow();
        m_bAttack = 1;
        return;
    }
    if (attacking) return;
    m_bAttack = 0;
    const int scene = GetInt(1);
    if (IsStimulationHeld() || m_nStimulationState != kStageNormal || scene == 249 || scene == 253) return;
    uint32_t spent =
        static_cast<uint32_t>(static_cast<uint64_t>(StimulationNow()) - static_cast<uint64_t>(m_tAttackStart));
    if (DoubleAttackTime()) spent *= 2u;
    SetStimulationBurstTime(static_cast<int>(static_cast<uint32_t>(GetStimulationBurstTime()) - spent));
}

void CKVPlayer::StimulationTimeLogicFrame(int seconds)
{
    if (IsStimulationHeld() || m_nStimulationState > kStageReady) return;
    const auto& para = StimulationPara();
    switch (m_nStimulationState)
    {
        case kStageNormal:
        {
            const int spent = IsAttack();
            if (spent == 0) return;
            unsigned left = static_cast<unsigned>(GetStimulationBurstTime()) - static_cast<unsigned>(spent);
            if (DoubleAttackTime()) left -= static_cast<unsigned>(spent);
            if (static_cast<int>(left) > para.StimulationBeginTime) return;
            SetStimulationBurstTime(para.StimulationBeginTime);
            BeginStimulate();
            return;
        }
        case kStageBegin:
        {
            SetStimulationBurstTime(
                static_cast<int>(static_cast<unsigned>(GetStimulationBurstTime()) - static_cast<unsigned>(seconds)));
            if (GetStimulationBurstTime() > 4) return;
            if (!HasUsableWeapon(*this))
            {
                DoStimulate();
                m_nStimulationState = kStageReady;
            }
            else if (para.StimulationSkill_3 < 1)
            {
                OutputError(0xE0010000, kStimulationSource, __LINE__, "兴奋准备技能ID(%d)无效",
                            para.StimulationSkill_3);
                m_nStimulationState = kStageReady;
            }
            else if (CKVSkillNewMng::m_pKVSkillNewMng)
            {
                AddStaticSkill(SStaticSkillState(para.StimulationSkill_3, para.StimulationSkill_2),
                               StimulationSkill(para.StimulationSkill_3));
                m_nStimulationState = kStageReady;
            }
            return;
        }
        case kStageBurst:
            SetStimulationLeftoverTime(GetStimulationLeftoverTime() - static_cast<float>(seconds));
            if (GetStimulationLeftoverTime() <= 0.0f) EndStimulate(1);
            return;
        case kStageReady:
            SetStimulationBurstTime(
                static_cast<int>(static_cast<unsigned>(GetStimulationBurstTime()) - static_cast<unsigned>(seconds)));
            if (GetStimulationBurstTime() <= 0) DoStimulate();
            return;
        default:
            return;
    }
}

void CKVPlayer::BeginStimulate()
{
    if (!CKVSkillNewMng::m_pKVSkillNewMng) return;
    const auto& para = StimulationPara();
    CKVObject* skill = StimulationSkill(para.StimulationSkill_0);
    if (!skill)
    {
        OutputError(0xE0010000, kStimulationSource, __LINE__, "通过 ExcelID(%d) 访问以得到技能的时候失败",
                    para.StimulationSkill_0);
        return;
    }
    StimulationPack(*this, 1, static_cast<WORD>(GetStimulationBurstTime() - 3), 0xFFFF);
    AddStaticSkill(SStaticSkillState(para.StimulationSkill_0, para.StimulationSkill_2), skill);
    m_nStimulationState = kStageBegin;
}

void CKVPlayer::DoStimulate()
{
    if (m_nStimulationState == kStageBurst)
    {
        OutputError(0xE0010000, kStimulationSource, __LINE__, "玩家(Global ID : %d)重复进入兴奋状态, 忽略", IDGlobal());
        return;
    }
    const auto& para = StimulationPara();
    SetStimulationLeftoverTime(static_cast<float>(para.StimulationMaxEndureTime));
    SetStimulationBurstTime(KVF_Attrib_GetNextStimulationTime(100.0f));
    if (!HasUsableWeapon(*this))
    {
        EndStimulate(3);
        return;
    }
    if (para.StimulationSkill_1 >= 1)
    {
        GetSubEffectStatusInfo().SetFlag(para.StimulationSkill_1, 1, 1, 0, -1.0f, 0, 0);
        SendPropChangeMsg(kPropStimulationStatus, GetActorCRID());
        m_nStimulationState = kStageBurst;
    }
    else
    {
        OutputError(0xE0010000, kStimulationSource, __LINE__, "兴奋状态ID(%d)无效", para.StimulationSkill_1);
    }
    SetStimulationKillPerson(0);
    StimulationPack(*this, 2, static_cast<WORD>(TruncToInt32(GetStimulationLeftoverTime())), 0);
}

void CKVPlayer::EndStimulate(int reason)
{
    if (m_nStimulationState != kStageBegin && m_nStimulationState != kStageBurst && m_nStimulationState != kStageReady)
        return;
    const auto& para = StimulationPara();
    if (m_nStimulationState == kStageBurst)
        RemoveStaticSkill(SStaticSkillState(para.StimulationSkill_0, para.StimulationSkill_2), nullptr);
    SetStimulationBurstTime(KVF_Attrib_GetNextStimulationTime(100.0f));
    SetStimulationLeftoverTime(std::min(-1.0f, static_cast<float>(para.StimulationMaxEndureTime)));
    m_nStimulationState = kStageNormal;
    StimulationPack(*this, 0, static_cast<WORD>(reason), 0xFFFF);
}
