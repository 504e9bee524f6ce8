#include "system/actor/AttackPlayer.h"

#include <cmath>

#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/Attack.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/command/CRIDTable.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/SceneSound.h"
#include "vantor/SkeletonAni.h"

int CAttackPlayer::m_bLoadAction = 1;

namespace
{
constexpr DWORD kNoFrame = 0xFFFFFFFFu;
// Whole cycles birthed by one frame move at most (a frame move that spans more cycles plays
// them as this many).
constexpr DWORD kMaxWrapCycles = 64;
constexpr DWORD kShieldSounds[4] = {240, 241, 242, 243};
}  // namespace

bool CAttackPlayer::IsServerMode()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_SERVER;
}

CAttackPlayer::CAttackPlayer()
{
    D3DXMatrixIdentity(&m_matRoot);
}

CAttackPlayer::~CAttackPlayer()
{
    CleanUpTrailPlayer();
}

void CAttackPlayer::Reset()
{
    m_byFlags = kFlagUpdatePose;
    m_nType = -1;
    m_fRemainingLife = -1.0f;
    m_fLastExternEffectTime = 0.0f;
    m_pFigure = nullptr;
    m_pSkeletonAni = nullptr;
    m_pSkeleton = nullptr;
    m_pShaderLight = nullptr;
    m_pDevice = nullptr;
    m_pOwner = nullptr;
    m_pBindAttrib = nullptr;
    m_SkinSetIDs.clear();
    m_byHairID = 0;
    m_byFaceID = 0;
    m_dwAttackID = kNoFrame;
    m_pAttack = nullptr;
    m_fSpeed = 1.0f;
    m_eMode = ANIPLAY_ONCE;
    m_fPos = 0.0f;
    m_dwCurrentFrame = kNoFrame;
    m_dwPosedAction = kNoFrame;
    m_dwPosedFrame = kNoFrame;
    m_dwTargetCRID = kNoFrame;
    m_dwCurShadowColor = 0xFFFFFFFFu;
    m_fShadowFade = 1.0f;
    m_dwDestShadowColor = 0xFFFFFFFFu;
    m_fNextMovingSoundTime = 0.0f;
    CleanUpTrailPlayer();
    m_RunningTrails.clear();
}

HRESULT CAttackPlayer::Build(const CActorFigure* figure, IDirect3DDevice8* device, CSceneObj* owner)
{
    if (!figure) return E_FAIL;
    if (IsBuilt()) Release();
    m_pFigure = figure;
    m_pBindAttrib = nullptr;
    if (!IsServerMode())
    {
        CSkeletonMng* mng = CSkeletonMng::GetSkeletonMng();
        if (!mng || FAILED(mng->NewSkeleton(device, figure->GetSkeletonID(), m_pSkeleton)) || !m_pSkeleton)
        {
            m_pSkeleton = nullptr;
            m_pFigure = nullptr;
            return E_FAIL;
        }
        m_pSkeletonAni = new Vantor::CSkeletonAni(m_pSkeleton);
        m_pSkeletonAni->SetCurrentAction(0);
        m_pSkeletonAni->Build();
        m_pSkeletonAni->Reset();
        m_pDevice = device;
        m_byHairID = 0;
        m_byFaceID = 0;
    }
    m_pOwner = owner;
    m_nType = 0;
    m_fRemainingLife = -1.0f;
    m_RunningTrails.clear();
    SetFlag(kFlagBuilt, 1);
    return S_OK;
}

HRESULT CAttackPlayer::Release()
{
    CleanUpTrailPlayer();
    m_RunningTrails.clear();
    if (m_pSkeleton)
    {
        if (CSkeletonMng::GetSkeletonMng())
            CSkeletonMng::GetSkeletonMng()->DeleteSkeleton(m_pSkeleton);
        else
            delete m_pSkeleton;
        m_pSkeleton = nullptr;
    }
    if (m_pSkeletonAni)
    {
        m_pSkeletonAni->Release();
        delete m_pSkeletonAni;
        m_pSkeletonAni = nullptr;
    }
    m_pFigure = nullptr;
    m_byHairID = 0;
    m_byFaceID = 0;
    m_SkinSetIDs.clear();
    SetFlag(kFlagBuilt | kFlagSkinChanged, 0);
    m_dwPosedAction = kNoFrame;
    m_dwPosedFrame = kNoFrame;
    return S_OK;
}

HRESULT CAttackPlayer::Play(DWORD attackID, float speed, ENUM_ANIPLAY_MODE mode, float startPos, DWORD targetCRID)
{
    if (!m_pFigure) return E_FAIL;
    if (IsPlaying()) Stop();
    m_dwTargetCRID = targetCRID;
    const SAttack* attack = m_pFigure->GetConstAttack(attackID);
    if (!attack) return E_FAIL;
    if (!IsServerMode())
    {
        SetHideWeapon(attack->IsHaveFlag_HideWeapon());
        SetHideShield(attack->IsHaveFlag_HideShield());
    }
    SetFlag(kFlagUpdatePose, 1);
    m_pAttack = attack;
    m_dwAttackID = attackID;
    m_fSpeed = speed;
    m_eMode = mode;
    m_dwCurrentFrame = kNoFrame;
    SetPos(startPos, 0);
    SetFlag(kFlagPause, 0);
    SetFlag(kFlagPlaying, 1);
    if (!IsServerMode()) CreateTrail(attack, 0.0f);
    return S_OK;
}

HRESULT CAttackPlayer::Stop()
{
    ReleaseRunningTrails();
    SetFlag(kFlagPlaying | kFlagPause, 0);
    m_dwAttackID = kNoFrame;
    m_pAttack = nullptr;
    m_eMode = ANIPLAY_ONCE;
    m_fPos = 0.0f;
    m_dwCurrentFrame = kNoFrame;
    m_dwTargetCRID = kNoFrame;
    m_fSpeed = 1.0f;
    return S_OK;
}

HRESULT CAttackPlayer::Pause()
{
    SetFlag(kFlagPause, 1);
    return S_OK;
}

HRESULT CAttackPlayer::Continue()
{
    SetFlag(kFlagPause, 0);
    return S_OK;
}

HRESULT CAttackPlayer::SetPos(float pos, int bReverse)
{
    m_fPos = pos;
    const DWORD frame = m_pAttack ? m_pAttack->FindFrameIndexByPos(pos) : 0;
    return ChangeFrameIndex(frame, bReverse);
}

HRESULT CAttackPlayer::SetCurrentFrame(DWORD index, int bReverse)
{
    if (!m_pAttack) return E_FAIL;
    const DWORD count = m_pAttack->GetFrameCount();
    if (index >= count && index != 0) index = count ? count - 1 : 0;
    return ChangeFrameIndex(index, bReverse);
}

HRESULT CAttackPlayer::SetToEndPos()
{
    if (!m_pAttack) return E_FAIL;
    if (m_pAttack->GetFrameCount()) m_dwCurrentFrame = m_pAttack->GetFrameCount() - 1;
    m_fPos = 1.0f;
    return S_OK;
}

HRESULT CAttackPlayer::PrevFrame()
{
    if (m_dwCurrentFrame == 0) return S_FALSE;
    ChangeFrameIndex(m_dwCurrentFrame - 1, 1);
    return S_OK;
}

HRESULT CAttackPlayer::NextFrame()
{
    if (!m_pAttack || m_pAttack->GetFrameCount() == 0) return E_FAIL;
    const DWORD last = m_pAttack->GetFrameCount() - 1;
    if (m_dwCurrentFrame == kNoFrame || m_dwCurrentFrame >= last) return S_FALSE;
    ChangeFrameIndex(m_dwCurrentFrame + 1, 0);
    return S_OK;
}

DWORD CAttackPlayer::GetCurrentActionID() const
{
    const SAttackFrame* frame = SAttack::GetConstAttackFrame(m_pAttack, m_dwCurrentFrame);
    return frame ? frame->GetActionID() : kNoFrame;
}

DWORD CAttackPlayer::GetCurrentActionFrameIndex() const
{
    const SAttackFrame* frame = SAttack::GetConstAttackFrame(m_pAttack, m_dwCurrentFrame);
    return frame ? frame->GetFrameIndex() : kNoFrame;
}

HRESULT CAttackPlayer::ChangeFrameIndex(DWORD newIndex, int bReverse)
{
    const DWORD old = m_dwCurrentFrame;
    m_dwCurrentFrame = newIndex;
    OnAfterFrameIndexChange(old, newIndex, bReverse);
    return S_OK;
}

void CAttackPlayer::BirthAndJump(DWORD index, int bReverse)
{
    const SAttackFrame* frame = m_pAttack->GetConstAttackFrame(index);
    BirthFrameEffect(frame, bReverse);
    // Only a playing actor jumps; a phantom copy being built leaves its owner alone.
    if (!frame || !frame->IsUpdatePos() || !m_pOwner || m_nType != 0) return;
    auto* target = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(m_dwTargetCRID));
    m_pOwner->SetWinkSkillPos(target && !target->IsDead() ? target : nullptr);
}

void CAttackPlayer::OnAfterFrameIndexChange(DWORD oldIndex, DWORD newIndex, int bReverse)
{
    if (m_pOwner) m_pOwner->OnAfterChangeFrame(oldIndex, newIndex);
    if (!m_pAttack || m_pAttack->GetFrameCount() == 0) return;
    const DWORD n = m_pAttack->GetFrameCount();
    if (newIndex >= n) newIndex = n - 1;
    if (!bReverse)
    {
        if (oldIndex >= n && oldIndex != kNoFrame) oldIndex = 0;
        if (oldIndex == newIndex) return;
        DWORD i = oldIndex;
        do
        {
            i = (i == kNoFrame || i + 1 >= n) ? 0 : i + 1;
            BirthAndJump(i, 0);
        } while (i != newIndex);
        return;
    }
    if (oldIndex == newIndex) return;
    DWORD i = oldIndex >= n ? n - 1 : oldIndex;
    // An old index of none clamps to the last frame; equal to the new one, nothing is passed.
    if (i == newIndex) return;
    do
    {
        BirthAndJump(i, 1);
        i = i == 0 ? n - 1 : i - 1;
    } while (i != newIndex);
}

HRESULT CAttackPlayer::FrameMoveE(float elapsed)
{
    if (elapsed < 0.000001f) return S_OK;
    if (m_nType == 1)
    {
        m_fRemainingLife -= elapsed;
        SetFlag(kFlagPlaying, m_fRemainingLife > 0.0f ? 1 : 0);
        return S_OK;
    }
    if (m_nType != 0) return E_FAIL;
    if (IsPause() || !IsPlaying()) return S_OK;
    if (!m_pAttack || !(m_pAttack->GetDistance() > 0.0f)) return E_FAIL;
    const float step = elapsed * m_fSpeed / m_pAttack->GetDistance();
    const DWORD n = m_pAttack->GetFrameCount();
    float p = m_fPos;
    switch (m_eMode)
    {
        case ANIPLAY_LOOP:
        {
            p += step;
            if (p >= 1.0f && n > 0)
            {
                const float whole = std::floor(p);
                p -= whole;
                if (!(p >= 0.0f && p < 1.0f)) p = 0.0f;
                // The rest of this pass, then whole cycles, then frame 0 up to the new frame.
                ChangeFrameIndex(n - 1, 0);
                const DWORD cycles = whole - 1.0f > kMaxWrapCycles ? kMaxWrapCycles : static_cast<DWORD>(whole - 1.0f);
                for (DWORD c = 0; c < cycles; ++c)
                {
                    m_dwCurrentFrame = kNoFrame;
                    ChangeFrameIndex(n - 1, 0);
                }
                m_dwCurrentFrame = kNoFrame;
            }
            SetPos(p, 0);
            break;
        }
        case ANIPLAY_ONCE_BACKWARD:
            p -= step;
            if (p <= 0.0f)
            {
                SetFlag(kFlagPlaying, 0);
                p = 0.0f;
            }
            SetPos(p, 1);
            break;
        case ANIPLAY_LOOP_BACKWARD:
        {
            p -= step;
            if (p <= 0.0f && n > 0)
            {
                const float whole = std::floor(-p) + 1.0f;
                p += whole;
                if (!(p > 0.0f && p <= 1.0f)) p = 1.0f;
                // Down through frame 0, then whole cycles, then from the last frame down.
                if (m_pOwner) m_pOwner->OnAfterChangeFrame(m_dwCurrentFrame, 0);
                for (DWORD i = m_dwCurrentFrame >= n ? n - 1 : m_dwCurrentFrame;; --i)
                {
                    BirthAndJump(i, 1);
                    if (i == 0) break;
                }
                const DWORD cycles = whole - 1.0f > kMaxWrapCycles ? kMaxWrapCycles : static_cast<DWORD>(whole - 1.0f);
                for (DWORD c = 0; c < cycles; ++c)
                    for (DWORD i = n; i-- > 0;) BirthAndJump(i, 1);
                m_dwCurrentFrame = n - 1;
            }
            SetPos(p, 1);
            break;
        }
        default:
            p += step;
            if (p >= 1.0f)
            {
                SetFlag(kFlagPlaying, 0);
                p = 1.0f;
            }
            SetPos(p, 0);
            break;
    }
    if (!IsServerMode())
    {
        for (auto it = m_RunningTrails.begin(); it != m_RunningTrails.end();)
        {
            CGraphicEffectPlayer* trail = *it;
            if (trail && trail->IsBuilt() && !trail->IsPlaying())
            {
                trail->Release(1);
                it = m_RunningTrails.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    return S_OK;
}

HRESULT CAttackPlayer::BirthFrameEffect(const SAttackFrame* frame, int bReverse)
{
    if (!frame) return E_FAIL;
    D3DXVECTOR3 d(0, 0, 0);
    if (m_pAttack && !m_pAttack->IsHaveFlag_IgnoreDisplacement()) d = *frame->GetDisplacement();
    if (bReverse) d = -d;
    d.y = 0.0f;
    if (m_nType != 0) return S_OK;
    if (std::fabs(d.x) > 0.00001f || std::fabs(d.z) > 0.00001f)
        ApplyDisplacement(&d, 1, frame->IsBlockCheck(), frame->IsBlockCheck(), 1, 1);
    if (IsServerMode()) return S_OK;
    for (DWORD i = 0; i < frame->GetTressEffectCount(); ++i) OnCreateTressEffect(frame->GetConstGraphicEffect(i), 0.0f);
    if (frame->GetExtraEffectType() != EXTRA_EFFECT_TYPE_NONE)
    {
        CModuleMng* mng = CModuleMng::GetModuleMng();
        const float now = GetClockAppTime();
        if (mng && mng->GetDisplayFPS() > 15.0f && m_fLastExternEffectTime + 0.1f < now)
        {
            OnCreateExternEffect(frame, nullptr);
            m_fLastExternEffectTime = now;
        }
    }
    if (frame->IsPlayMovingSound()) OnPlayMovingSound();
    if (frame->IsPlayWeaponSound()) OnPlayWeaponSound();
    if (frame->IsPlayShieldSound()) OnPlayShieldSound();
    return S_OK;
}

HRESULT CAttackPlayer::ApplyDisplacement(const D3DXVECTOR3* d, int a, int b, int c, int e, int)
{
    if (!d) return E_FAIL;
    if (!m_pOwner) return S_OK;
    D3DXVECTOR3 world;
    D3DXVec3TransformCoord(&world, d, m_pOwner->GetRootMatrix());
    m_pOwner->ImmediatelyMoveToPos(&world, a, b, c, e, 1, 1);
    return S_OK;
}

HRESULT CAttackPlayer::OnCreateTressEffect(const SGraphicEffect* effect, float time)
{
    if (IsServerMode()) return S_OK;
    if (!effect) return E_FAIL;
    if (m_pOwner) m_pOwner->CreateTressEffect(effect, time, 0.0f);
    return S_OK;
}

HRESULT CAttackPlayer::OnPlayMovingSound()
{
    if (IsServerMode()) return S_OK;
    const float now = GetClockAppTime();
    if (now >= m_fNextMovingSoundTime)
    {
        m_fNextMovingSoundTime = now + 0.1f;
        if (m_pOwner) m_pOwner->PlayMovingSound();
    }
    return S_OK;
}

HRESULT CAttackPlayer::OnPlayWeaponSound()
{
    if (IsServerMode()) return S_OK;
    if (!m_pOwner) return E_FAIL;
    const DWORD sound = m_pOwner->GetAttackSoundID();
    if (sound != 0xFFFFFFFFu)
        PlaySoundInCurrentScene(m_pOwner->GetPos(), sound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    return S_OK;
}

HRESULT CAttackPlayer::OnPlayShieldSound()
{
    if (IsServerMode()) return S_OK;
    if (!m_pOwner) return E_FAIL;
    const DWORD sound = GetShieldSoundID(m_pOwner->GetShieldSoundType());
    if (sound != 0xFFFFFFFFu)
        PlaySoundInCurrentScene(m_pOwner->GetPos(), sound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    return S_OK;
}

DWORD CAttackPlayer::GetShieldSoundID(int type)
{
    return type >= 0 && type <= 3 ? kShieldSounds[type] : 0xFFFFFFFFu;
}

const D3DXMATRIX* CAttackPlayer::GetSingPlace(int place, int bStrict) const
{
    static D3DXMATRIX s_matSingPlace;
    D3DXMatrixIdentity(&s_matSingPlace);
    if (!m_pSkeletonAni) return &s_matSingPlace;
    const D3DXMATRIX* m = GetSkeletonSingPlace(place, m_pSkeletonAni->GetSkeleton());
    if (m)
        s_matSingPlace = *m;
    else if (bStrict)
        return &s_matSingPlace;
    const SAttackFrame* frame = SAttack::GetConstAttackFrame(m_pAttack, m_dwCurrentFrame);
    if (frame && !m_pAttack->IsHaveFlag_IgnoreDisplacement())
    {
        const D3DXVECTOR3* d = frame->GetPlayerDisplacement();
        s_matSingPlace._41 -= d->x;
        s_matSingPlace._42 -= d->y;
        s_matSingPlace._43 -= d->z;
    }
    return &s_matSingPlace;
}

HRESULT CAttackPlayer::Copy(CAttackPlayer* dest) const
{
    if (!dest) return E_FAIL;
    if (!IsBuilt()) return S_OK;
    if (FAILED(dest->Build(m_pFigure, m_pDevice, m_pOwner))) return E_FAIL;
    dest->SetType(-1);
    if (FAILED(dest->Play(m_dwAttackID, m_fSpeed, m_eMode, m_fPos, 0xFFFFFFFFu)))
    {
        dest->Release();
        return E_FAIL;
    }
    dest->SetType(1);
    dest->m_byHairID = m_byHairID;
    dest->m_byFaceID = m_byFaceID;
    // The copy wears this player's dress on its own skeleton clone, not only its ids.
    for (DWORD pos = 0; pos < m_SkinSetIDs.size(); ++pos)
        if (m_SkinSetIDs[pos] != 0xFFFFFFFFu) dest->SetSkinSetID(pos, m_SkinSetIDs[pos], 0);
    dest->m_SkinSetIDs = m_SkinSetIDs;
    dest->SetHideWeapon(IsHideWeapon());
    dest->SetHideShield(IsHideShield());
    return S_OK;
}
