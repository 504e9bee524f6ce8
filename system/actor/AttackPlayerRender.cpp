// Drawing an attack player's actor: the model placed for the current attack frame, the shadow
// tint faded towards the ground's, the highlight look, the skeleton posed, dressed and drawn;
// the weapon trails and the bone-bound effects.
#include <memory>
#include <optional>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "system/env/RenderStateMng.h"
#include "system/env/ShaderLightMng.h"
#include "system/env/TextureStageStateMng.h"
#include "system/env/sky/SkyPlane.h"
#include "system/input/PlayerSelect.h"
#include "system/scene/map/MapUnit.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Action.h"
#include "vantor/ActionData.h"
#include "vantor/ShaderLight.h"
#include "vantor/Skeleton.h"
#include "vantor/SkeletonAni.h"

namespace
{
// The last frame beyond its action that was reported: figure, attack and frame index.
DWORD g_dwOverFigure = 0xFFFFFFFFu;
DWORD g_dwOverAttack = 0xFFFFFFFFu;
DWORD g_dwOverFrame = 0xFFFFFFFFu;

float TintChannel(DWORD c, int shift)
{
    return static_cast<float>((c >> shift) & 0xFFu) * 0.003921569f;
}

DWORD TintByte(float v)
{
    if (v >= 1.0f) return 255u;
    if (v <= 0.0f) return 0u;
    return static_cast<DWORD>(v * 255.0f + 0.5f);
}

void ResetStageZeroCoords(IDirect3DDevice8* device)
{
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, 0);
}
}  // namespace

void CAttackPlayer::FadeShadowTint()
{
    if (!m_pOwner || !m_pOwner->GetGameMap()) return;
    const SMapUnitEx* unit = m_pOwner->GetCurrentMU();
    if (!unit) return;
    DWORD target = 0xFFFFFFFFu;
    if (!unit->IsGridObjGT() && unit->IsHaveFlagEx(0x40))
    {
        const CSkyPlane* sky = CSkyPlane::m_pInstance;
        const SConfigGraphic& graphic = g_CfgMirvane.m_Graphic;
        target = sky && (!sky->IsDay() || sky->IsSomber()) ? graphic.r_ShadowNightDiffuse : graphic.r_ShadowDayDiffuse;
    }
    if (target != m_dwDestShadowColor)
    {
        m_fShadowFade = 0.0f;
        m_dwDestShadowColor = target;
    }
    if (m_dwCurShadowColor == target) return;
    m_fShadowFade += 0.5f * GetClockDisplayElapsedTime();
    if (m_fShadowFade > 1.0f) m_fShadowFade = 1.0f;
    DWORD tint = 0;
    for (int shift : {24, 16, 8, 0})
    {
        const float c = TintChannel(m_dwCurShadowColor, shift);
        tint |= TintByte(c + (TintChannel(target, shift) - c) * m_fShadowFade) << shift;
    }
    m_dwCurShadowColor = tint;
}

HRESULT CAttackPlayer::Render(IDirect3DDevice8* device, const D3DXMATRIX* world)
{
    if (IsServerMode()) return S_OK;
    const SAttackFrame* frame = SAttack::GetConstAttackFrame(m_pAttack, m_dwCurrentFrame);
    if (!frame || frame->IsHideMaskSet()) return E_FAIL;
    D3DXMATRIX root;
    if (world)
        root = *world;
    else
        D3DXMatrixIdentity(&root);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, m_pAttack->GetOrgRotateAngle());
    D3DXMatrixMultiply(&root, &turn, &root);
    const D3DXVECTOR3 t(root._41, root._42, root._43);
    root._41 = root._42 = root._43 = 0.0f;
    D3DXVECTOR3 v(0.0f, 0.0f, 0.0f);
    if (!m_pAttack->IsHaveFlag_IgnoreDisplacement()) D3DXVec3TransformCoord(&v, frame->GetPlayerDisplacement(), &root);
    D3DXMATRIX scale;
    const float s = frame->GetScalingRef();
    D3DXMatrixScaling(&scale, s, s, s);
    D3DXMatrixMultiply(&root, &root, &scale);
    root._41 = t.x - v.x;
    root._42 = t.y - v.y;
    root._43 = t.z - v.z;
    m_matRoot = root;
    if (m_nType == 1) return RenderEx(device, &m_matRoot, frame->GetActionID(), frame->GetFrameIndex());
    if (m_nType != 0) return S_OK;

    FadeShadowTint();
    std::optional<CRenderStateMng> tint;
    if (m_dwCurShadowColor != 0xFFFFFFFFu && device)
    {
        DWORD factor = 0;
        device->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
        DWORD tinted = factor & 0xFF000000u;
        for (int shift : {16, 8, 0})
            tinted |= TintByte(TintChannel(factor, shift) * TintChannel(m_dwCurShadowColor, shift)) << shift;
        tint.emplace(D3DRS_TEXTUREFACTOR, tinted);
    }
    std::vector<std::unique_ptr<CTextureStageStateMng>> look;
    std::optional<CRenderStateMng> lookFactor;
    if (m_pOwner && m_pOwner->IsHighLight())
    {
        auto stage = [&](DWORD s, D3DTEXTURESTAGESTATETYPE type, DWORD value)
        { look.push_back(std::make_unique<CTextureStageStateMng>(s, type, value)); };
        CRSMng* rs = CRSMng::m_pRSMng;
        const DWORD ops = rs ? rs->GetD3DCaps()->TextureOpCaps : 0;
        if (!(ops & (1u << 24)) && !(ops & (1u << 25)))
        {
            stage(1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH);
            stage(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
            stage(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        }
        else
        {
            stage(1, D3DTSS_COLOROP, D3DTOP_LERP);
            stage(1, D3DTSS_COLORARG1, D3DTA_TFACTOR);
            stage(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
            stage(1, D3DTSS_COLORARG0, D3DTA_CURRENT);
            lookFactor.emplace(D3DRS_TEXTUREFACTOR, 0xCECECEu);
        }
        stage(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        stage(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
        stage(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    }
    return RenderEx(device, &m_matRoot, frame->GetActionID(), frame->GetFrameIndex());
}

HRESULT CAttackPlayer::RenderEx(IDirect3DDevice8* device, const D3DXMATRIX* world, DWORD actionID, DWORD frameIndex)
{
    if (IsServerMode()) return S_OK;
    if (!world) return E_FAIL;
    if (!m_pSkeletonAni) return S_OK;
    m_pSkeletonAni->SetWorldMatrix(*world);
    Vantor::CSkeleton* skeleton = m_pSkeletonAni->GetSkeleton();
    if (!skeleton || !m_pSkeleton || !device)
    {
        if (device) ResetStageZeroCoords(device);
        return S_OK;
    }
    if (!skeleton->GetAction(actionID))
    {
        const bool async = g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && m_pOwner && m_pOwner->IsMultiThreadLoad() &&
                           !IsSelectedCRID(m_pOwner->GetCRID());
        if (FAILED(m_pSkeleton->InsertAction(actionID, async ? 1 : 0)))
        {
            actionID = m_dwPosedAction;
            frameIndex = m_dwPosedFrame;
        }
    }
    const Vantor::CAction* action = skeleton->GetAction(actionID);
    if (!action) return E_FAIL;
    const DWORD frames = action->GetActionData() ? action->GetActionData()->GetNumFrame() : 0;
    if (frameIndex >= frames)
    {
        frameIndex = 0;
        const DWORD figure = m_pFigure ? m_pFigure->GetID() : 0xFFFFFFFFu;
        if (figure == g_dwOverFigure && (m_dwAttackID != g_dwOverAttack || m_dwCurrentFrame != g_dwOverFrame))
            OutputError(0xE0010000u, "AttackPlayer", __LINE__,
                        "招式中的动作帧超出动作的最大帧数，外型ID = %u, 招式ID = %u, 帧索引 = %u", figure, m_dwAttackID,
                        m_dwCurrentFrame);
        g_dwOverFigure = figure;
        g_dwOverAttack = m_dwAttackID;
        g_dwOverFrame = m_dwCurrentFrame;
    }

    D3DXMATRIX view, projection;
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &projection);
    DWORD blend = 0, mip = 0;
    device->GetRenderState(D3DRS_VERTEXBLEND, &blend);
    device->GetTextureStageState(0, D3DTSS_MIPFILTER, &mip);
    if (blend) device->SetRenderState(D3DRS_VERTEXBLEND, 0);
    if (mip != D3DTEXF_LINEAR) device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && m_pShaderLight)
    {
        m_pShaderLight->SetTransform(2, &view);
        m_pShaderLight->SetTransform(3, &projection);
        D3DXMATRIX placed, model;
        D3DXMatrixMultiply(&placed, skeleton->GetLocalTransform(), world);
        m_pShaderLight->SetTransform(256, &placed);
        D3DXMatrixInverse(&model, nullptr, skeleton->GetLocalTransform());
        m_pShaderLight->SetModelMatrix(&model);
        if (CShaderLightMng* lights = CShaderLightMng::GetShaderLightMng())
            lights->GetShaderSkl()->Apply(device, m_pShaderLight);
    }
    CActorSkeleton::SetCurrentShaderLightCntx(m_pShaderLight);
    CActorSkeleton::SetCurrentFaceID(m_byFaceID);
    CActorSkeleton::SetCurrentHairID(m_byHairID);
    CActorSkeleton::SetCurrentSkeletonAni(m_pSkeletonAni);
    if ((IsHaveFlag(kFlagUpdatePose) || g_SysGobals.nRunMode == 0) &&
        (actionID != m_dwPosedAction || frameIndex != m_dwPosedFrame || IsHaveFlag(kFlagSkinChanged)))
    {
        m_pSkeletonAni->SetCurrentAction(actionID);
        m_pSkeletonAni->SetCurrentFrame(frameIndex);
        skeleton->Transform(actionID, frameIndex, nullptr);
        m_pSkeletonAni->Notify(0x101);
        SetFlag(kFlagSkinChanged, 0);
        m_dwPosedAction = actionID;
        m_dwPosedFrame = frameIndex;
    }
    m_pSkeleton->EnableAllSkinSet(0);
    for (DWORD pos = 0; pos < kNumDressPos; ++pos)
    {
        if ((pos == 5 && IsHideWeapon()) || (pos == 4 && IsHideShield())) continue;
        m_pSkeleton->SetActiveSkinSetID(pos, GetSkinSetID(pos));
    }
    const HRESULT hr = m_pSkeletonAni->RenderRough(device, 1);
    if (blend) device->SetRenderState(D3DRS_VERTEXBLEND, blend);
    if (mip != D3DTEXF_LINEAR) device->SetTextureStageState(0, D3DTSS_MIPFILTER, mip);
    ResetStageZeroCoords(device);
    return hr;
}

HRESULT CAttackPlayer::RenderTressEffect(IDirect3DDevice8* device, const D3DXMATRIX*)
{
    if (IsServerMode() || m_nType != 0) return S_OK;
    for (CGraphicEffectPlayer* trail : m_RunningTrails)
        if (trail && trail->IsPlaying()) trail->Render(device, &m_matRoot, nullptr);
    return S_OK;
}

HRESULT CAttackPlayer::RenderBindTressEffect(IDirect3DDevice8* device, const D3DXMATRIX*)
{
    if (IsServerMode() || !m_pBindAttrib || !m_pSkeletonAni) return S_OK;
    const float now = GetClockAppTime();
    for (CGraphicEffectPlayer* player : m_BindEffects)
    {
        if (!player) continue;
        if (player->IsPlaying())
            player->FrameMove(now);
        else
            player->CTressEffectPlayer::Play(now);
    }
    const auto& pairs = m_pBindAttrib->GetBoneNameAndEffectIDArray();
    const Vantor::CSkeleton* skeleton = m_pSkeletonAni->GetSkeleton();
    for (size_t i = 0; i < m_BindEffects.size(); ++i)
    {
        CGraphicEffectPlayer* player = m_BindEffects[i];
        if (!player || !player->IsPlaying()) continue;
        D3DXMATRIX at = m_matRoot;
        const D3DXMATRIX* bone =
            i < pairs.size() && skeleton ? skeleton->GetBoneMatrixByName(pairs[i].m_strBoneName.c_str()) : nullptr;
        if (bone)
        {
            D3DXMATRIX boneWorld, move;
            D3DXMatrixMultiply(&boneWorld, bone, skeleton->GetLocalTransform());
            const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
            D3DXVECTOR3 p;
            D3DXVec3TransformCoord(&p, &origin, &boneWorld);
            D3DXMatrixTranslation(&move, p.x, p.y, p.z);
            D3DXMatrixMultiply(&at, &move, &m_matRoot);
        }
        player->Render(device, &at, nullptr);
    }
    return S_OK;
}
