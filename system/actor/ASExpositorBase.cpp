#include "system/actor/ASExpositorBase.h"

#include <algorithm>
#include <cmath>

#include "system/actor/ActionSegment.h"
#include "system/actor/AttackSequence.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"

namespace
{
constexpr DWORD kNoAction = 0xFFFFFFFFu;

SActionSegment* SegmentOf(CActionSegmentLib* lib, DWORD id)
{
    return lib && id != 0xFFFFFFFFu ? lib->GetSafeActionSegment(id) : nullptr;
}
}  // namespace

HRESULT CASExpositorBase::Build(CActionSegmentLib* segments, CActionDataLib* actions)
{
    if (!segments) return E_FAIL;
    m_pSegmentLib = segments;
    m_pActionLib = actions;
    m_bBuilt = 1;
    return S_OK;
}

void CASExpositorBase::Release()
{
    m_pSegmentLib = nullptr;
    m_pActionLib = nullptr;
    m_bBuilt = 0;
}

void CASExpositorBase::Reset()
{
    m_vFullDisplacement = D3DXVECTOR3(0, 0, 0);
    m_nKind = kKindNone;
    m_pObject = nullptr;
    m_nProfession = 0;
    m_nWeaponState = 0;
    m_fLogicPrev = m_fLogicCur = m_fDisplayPrev = m_fDisplayCur = 0.0f;
    m_fDestX = m_fDestZ = 0.0f;
    m_bStopAllowed = 0;
    m_bRunning = 0;
}

void CASExpositorBase::ClearRun()
{
    m_vBalance = D3DXVECTOR3(0, 0, 0);
    m_vStepDisplacement = D3DXVECTOR3(0, 0, 0);
    m_fLogicPrev = m_fLogicCur = m_fDisplayPrev = m_fDisplayCur = 0.0f;
    m_fDirection = 0.0f;
    m_dwCurrentAction = kNoAction;
    m_fCurrentActionPos = 0.0f;
    m_bStopAllowed = 0;
}

HRESULT CASExpositorBase::Explain(CAttackSequence* sequence, int profession, int weaponState, float destX, float destZ,
                                  float speedFactor)
{
    if (!sequence || profession < 0 || profession >= kNumProfessions || weaponState < 0 ||
        weaponState >= kNumWeaponStates)
    {
        m_vBalance = m_vStepDisplacement = D3DXVECTOR3(0, 0, 0);
        m_fDirection = 0.0f;
        m_fCurrentActionPos = 0.0f;
        m_dwCurrentAction = kNoAction;
        Reset();
        return E_FAIL;
    }
    m_pObject = sequence;
    sequence->OptimizeActionSegmentInfo();
    m_fTotal = sequence->GetDistance(profession, weaponState);
    if (sequence->IsAssociateAttackSpeed()) m_fTotal *= speedFactor;
    m_fDestX = destX;
    m_fDestZ = destZ;
    ClearRun();
    m_nProfession = profession;
    m_nWeaponState = weaponState;
    m_nKind = kKindSequence;
    CalcFullDisplacement(profession, weaponState);
    m_bRunning = 1;
    return S_OK;
}

HRESULT CASExpositorBase::ExplainAction(CActionDataItem* action, float destX, float destZ, float)
{
    if (!action)
    {
        m_vBalance = m_vStepDisplacement = D3DXVECTOR3(0, 0, 0);
        m_fDirection = 0.0f;
        m_fCurrentActionPos = 0.0f;
        m_dwCurrentAction = kNoAction;
        Reset();
        return E_FAIL;
    }
    m_pObject = action;
    m_fTotal = action->GetDistance();
    m_fDestX = destX;
    m_fDestZ = destZ;
    m_vBalance = m_vStepDisplacement = D3DXVECTOR3(0, 0, 0);
    m_nProfession = 0;
    m_nWeaponState = 0;
    m_fLogicPrev = m_fLogicCur = m_fDisplayPrev = m_fDisplayCur = 0.0f;
    m_dwCurrentAction = kNoAction;
    m_fCurrentActionPos = 0.0f;
    m_bStopAllowed = 0;
    m_nKind = kKindAction;
    CalcFullDisplacement(0, 0);
    m_bRunning = 1;
    return S_OK;
}

D3DXVECTOR3* CASExpositorBase::CalcFullDisplacement(int profession, int weaponState)
{
    m_vFullDisplacement = D3DXVECTOR3(0, 0, 0);
    if (m_nKind == kKindSequence && m_pSegmentLib && m_pObject)
    {
        const SAttackData* data = static_cast<CAttackSequence*>(m_pObject)->GetAttackData(profession);
        const SAttackSequence_ActionInfo* infos = data ? data->GetActionInfo(weaponState) : nullptr;
        for (DWORD i = 0; infos && i < infos->GetActionSegmentInfoCount(); ++i)
        {
            const SActionSegment* segment =
                SegmentOf(m_pSegmentLib, infos->GetActionSegmentInfo(i)->m_dwActionSegmentID);
            for (DWORD j = 0; segment && j < segment->GetMoveFrameCount(); ++j)
                m_vFullDisplacement += segment->GetMoveFrame(j)->m_vMove;
        }
    }
    else if (m_nKind == kKindAction && m_pObject)
    {
        m_vFullDisplacement = *static_cast<CActionDataItem*>(m_pObject)->GetDisplacement();
    }
    return &m_vFullDisplacement;
}

HRESULT CASExpositorBase::Run(float dt)
{
    const HRESULT hr = LogicFrame(dt);
    if (FAILED(hr)) return hr;
    return FrameMove(dt);
}

HRESULT CASExpositorBase::LogicFrame(float dt)
{
    if (!m_bBuilt) return E_FAIL;
    m_fLogicPrev = m_fLogicCur;
    m_fLogicCur += dt;
    UpdateData(1);
    return S_OK;
}

HRESULT CASExpositorBase::FrameMove(float dt)
{
    if (!m_bBuilt) return E_FAIL;
    m_fDisplayPrev = m_fDisplayCur;
    m_fDisplayCur += dt;
    UpdateData(0);
    return S_OK;
}

HRESULT CASExpositorBase::SetRunTime(float t)
{
    ClearRun();
    // The full displacement is worked out again (not left at zero), so that a replay in move
    // mode 1 still covers the destination.
    CalcFullDisplacement(m_nProfession, m_nWeaponState);
    Run(t);
    return S_OK;
}

void CASExpositorBase::PopDisplacement()
{
    m_vBalance -= m_vStepDisplacement;
    m_vStepDisplacement = D3DXVECTOR3(0, 0, 0);
}

void CASExpositorBase::SetDestPos(float x, float z)
{
    if (m_nKind != kKindSequence || !m_pObject) return;
    const SAttackData* data = static_cast<CAttackSequence*>(m_pObject)->GetAttackData(m_nProfession);
    if (!data || data->GetMoveMode() != 2) return;
    m_fDestX = x;
    m_fDestZ = z;
}

const SActionSegmentInfo* CASExpositorBase::GetActionSegmentInfo(float time, float* startTime, DWORD* index) const
{
    if (m_nKind != kKindSequence || !m_pObject) return nullptr;
    const SAttackData* data = static_cast<CAttackSequence*>(m_pObject)->GetAttackData(m_nProfession);
    const SAttackSequence_ActionInfo* infos = data ? data->GetActionInfo(m_nWeaponState) : nullptr;
    if (!infos) return nullptr;
    const DWORD i = infos->GetActionSegmentInfoIndexByTimeRef(m_fTotal != 0.0f ? time / m_fTotal : 1.0f);
    if (startTime) *startTime = infos->GetActionSegmentInfoStartTime(i);
    if (index) *index = i;
    return infos->GetActionSegmentInfo(i);
}

HRESULT CASExpositorBase::GetNextFrameInfo(float time, DWORD* nextActionID, DWORD* nextFrame,
                                           float* nextStartTime) const
{
    if (m_nKind != kKindSequence || !m_pObject) return E_FAIL;
    const SAttackData* data = static_cast<CAttackSequence*>(m_pObject)->GetAttackData(m_nProfession);
    const SAttackSequence_ActionInfo* infos = data ? data->GetActionInfo(m_nWeaponState) : nullptr;
    if (!infos) return E_FAIL;
    const DWORD i = infos->GetActionSegmentInfoIndexByTimeRef(m_fTotal != 0.0f ? time / m_fTotal : 1.0f);
    const SActionSegmentInfo* next = infos->GetActionSegmentInfo(i + 1);
    if (!next) return E_FAIL;
    const SActionSegment* segment = SegmentOf(CActionSegmentLib::GetActionSegmentLib(), next->m_dwActionSegmentID);
    const DWORD actionID = segment ? segment->GetActionID() : kNoAction;
    const float start = infos->GetActionSegmentInfoStartTime(i + 1);
    if (nextActionID) *nextActionID = actionID;
    if (nextStartTime) *nextStartTime = start;
    if (nextFrame)
    {
        CActionDataLib* actions = CActionDataLib::GetActionDataLib();
        const CActionDataItem* action = actions && actionID != kNoAction ? actions->GetActionItem(actionID) : nullptr;
        *nextFrame = action && m_fTotal != 0.0f
                         ? action->GetFrameIndexByTimeRef((time - start) / m_fTotal + next->m_fStartRef)
                         : kNoAction;
    }
    return S_OK;
}

void CASExpositorBase::WalkMoveFrames(const SActionSegment& segment, int moveMode, float start, float length)
{
    const DWORD first = segment.GetMoveFrameIndexByTimeRef((m_fLogicPrev - start) / length);
    const DWORD last = segment.GetMoveFrameIndexByTimeRef((m_fLogicCur - start) / length);
    for (DWORD j = first; j <= last && j < segment.GetMoveFrameCount(); ++j)
    {
        const SMoveFrame& mf = *segment.GetMoveFrame(j);
        const float prevRef = j > 0 ? segment.GetMoveFrame(j - 1)->m_fTimeRef : 0.0f;
        const float end = length * mf.m_fTimeRef + start;
        if (end < m_fLogicPrev) continue;
        const float spanStart = length * prevRef + start;
        const float span = length * (mf.m_fTimeRef - prevRef);
        float k = 0.0f;
        if (span > 0.0f)
            k = (std::min(end, m_fLogicCur) - std::max(spanStart, m_fLogicPrev)) / span;
        else if (end <= m_fLogicCur && (end > m_fLogicPrev || m_fLogicPrev == 0.0f))
            k = 1.0f;  // a key without a span applies once, when the clock reaches it
        if (!(k > 0.0f)) continue;
        if (moveMode == 0)
        {
            m_fDirection = NormalizeAngle(m_fDirection + k * mf.m_fTurnAngle);
            const float x = mf.m_vMove.x, z = mf.m_vMove.z;
            if (x != 0.0f || z != 0.0f)
            {
                const float d = m_fDirection;
                const float px = k * (x * std::cos(d) + z * std::sin(d));
                const float pz = k * (z * std::cos(d) - x * std::sin(d));
                float outX = px, outZ = pz;
                if (IsCanPosAdd(mf.m_nPosCheckMode, px, pz, &outX, &outZ))
                {
                    m_vStepDisplacement.x += outX;
                    m_vStepDisplacement.z += outZ;
                    m_vBalance.x += outX - px;
                    m_vBalance.z += outZ - pz;
                }
            }
            if (mf.m_vMove.y != 0.0f) m_vStepDisplacement.y += k * mf.m_vMove.y;
        }
        else if (moveMode == 1)
        {
            if (mf.m_vMove.z != 0.0f && m_fDestZ > 0.0f && m_vFullDisplacement.z > 0.0f)
                m_vStepDisplacement.z += m_fDestZ / m_vFullDisplacement.z * mf.m_vMove.z * k;
        }
    }
}

void CASExpositorBase::UpdateData(int bLogic)
{
    bool finished = false;
    if (bLogic && m_fLogicCur > m_fTotal)
    {
        m_fLogicCur = m_fTotal;
        finished = true;
    }
    if (m_nKind == kKindSequence)
    {
        if (!m_pObject || !m_pSegmentLib) return;
        const SAttackData* data = static_cast<CAttackSequence*>(m_pObject)->GetAttackData(m_nProfession);
        if (!data) return;
        const float prev = bLogic ? m_fLogicPrev : m_fDisplayPrev;
        const float cur = bLogic ? m_fLogicCur : m_fDisplayCur;
        const float r0 = m_fTotal != 0.0f ? prev / m_fTotal : 1.0f;
        const float r1 = m_fTotal != 0.0f ? cur / m_fTotal : 1.0f;
        const bool display = !bLogic && g_SysGobals.nRunMode != CODE_WORKMODE_SERVER;
        const SAttackSequence_ActionInfo* infos = data->GetActionInfo(m_nWeaponState);
        const DWORD firstInfo = infos->GetActionSegmentInfoIndexByTimeRef(r0);
        const DWORD lastInfo = infos->GetActionSegmentInfoIndexByTimeRef(r1);
        for (DWORD i = firstInfo; i <= lastInfo && (bLogic || display); ++i)
        {
            const SActionSegmentInfo* info = infos->GetActionSegmentInfo(i);
            if (!info) break;
            const SActionSegmentInfo* before = i > 0 ? infos->GetActionSegmentInfo(i - 1) : nullptr;
            const SActionSegment* segment = SegmentOf(m_pSegmentLib, info->m_dwActionSegmentID);
            const bool beforeHasSegment = before && SegmentOf(m_pSegmentLib, before->m_dwActionSegmentID);
            const float start = beforeHasSegment ? before->m_fTimeRef * m_fTotal : 0.0f;
            const float length =
                beforeHasSegment ? (info->m_fTimeRef - before->m_fTimeRef) * m_fTotal : info->m_fTimeRef * m_fTotal;
            if (bLogic)
            {
                if (segment && length > 0.0f) WalkMoveFrames(*segment, data->GetMoveMode(), start, length);
                continue;
            }
            if (!segment)
            {
                if (i == lastInfo && m_pActionLib)
                {
                    m_dwCurrentAction = kNoAction;
                    m_fCurrentActionPos = 0.0f;
                }
                continue;
            }
            if (m_fDisplayPrev <= start)
            {
                PlayActionSeqmentSound(segment->IsLeftWeaponSound(), segment->IsRightWeaponSound());
                CreateTrail(info, m_fLogicCur - start);
            }
            if (length > 0.0f)
            {
                const float d0 = (m_fDisplayPrev - start) / length;
                const float d1 = (m_fDisplayCur - start) / length;
                const float soundAt = segment->GetStartPlayerSoundTimeRef();
                if (segment->GetSoundID() != kNoAction && soundAt >= d0 && soundAt < d1)
                    PlaySoundA(segment->GetSoundID(), 0.0f);
                if (m_pActionLib)
                {
                    if (i == lastInfo)
                    {
                        m_dwCurrentAction = segment->GetActionID();
                        m_fCurrentActionPos = info->m_fStartRef + (info->m_fEndRef - info->m_fStartRef) * d1;
                    }
                    const DWORD firstKey = segment->GetTressEffectIndexByTimeRef(d0);
                    const DWORD lastKey = segment->GetTressEffectIndexByTimeRef(d1);
                    for (DWORD j = firstKey; j <= lastKey && j < segment->GetTressEffectCount(); ++j)
                    {
                        const STressEffect* key = segment->GetTressEffect(j);
                        const float t = length * key->m_fTimeRef + start;
                        if (t <= m_fDisplayCur) InsertTressEffect(&key->m_Effect, m_fDisplayCur - t);
                    }
                }
            }
        }
        if (bLogic)
        {
            const SAttackSequence_AttackInfo* sets = data->GetAttackInfo(m_nWeaponState);
            const DWORD firstSet = sets->GetAttackSetIndexByTimeRef(r0);
            const DWORD lastSet = sets->GetAttackSetIndexByTimeRef(r1);
            for (DWORD j = firstSet; j <= lastSet; ++j)
            {
                const SAttackSet* set = sets->GetAttackSet(j);
                if (!set)
                {
                    m_bStopAllowed = 1;
                    break;
                }
                m_bStopAllowed = static_cast<int>(set->dwAttackSetValue);
                if (set->m_fTimeRef > r0 && set->m_fTimeRef <= r1)
                    for (DWORD b = 0; b < set->GetAttackCount(); ++b) CreateAttackBullet(set->GetAttack(b), 0.0f);
            }
        }
    }
    if (finished) Reset();
}
