#include "objects/world/GhostObj.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "brelix/BXArchive.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/AttackPlayer.h"
#include "system/camera/GameEye.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "tress/TressEffectPlayer.h"
#include "vantor/MeshAni.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/Vantor.h"

namespace
{
constexpr float kGhostRateEpsilon = 0.0001f;
constexpr ENUM_UNITDEATHMODE kGhostDieTimeout = static_cast<ENUM_UNITDEATHMODE>(0);
constexpr ENUM_UNITDEATHMODE kGhostDieRemoved = static_cast<ENUM_UNITDEATHMODE>(3);

bool GhostFinite(float v)
{
    return std::isfinite(v);
}

// The number of fade values a program stores in the map record.
int GhostFadeValueCount(int program)
{
    switch (program)
    {
        case 0:
        case 2:
            return 1;
        case 1:
        case 3:
        case 4:
            return 2;
        case 5:
            return 4;
        default:
            return 0;
    }
}
}  // namespace

SGhostObjInit::SGhostObjInit()
{
    std::fill(std::begin(m_dwMeshType), std::end(m_dwMeshType), 0u);
    std::fill(std::begin(m_dwMeshID), std::end(m_dwMeshID), 0xFFFFFFFFu);
    std::fill(std::begin(m_dwMeshID2), std::end(m_dwMeshID2), 0xFFFFFFFFu);
}

CGhostObj::CGhostObj()
{
    m_nObjType = 2000;
    if (!IsServer())
    {
        m_pActionIDs = new uint32_t[kNumActionIDs];
        std::fill(m_pActionIDs, m_pActionIDs + kNumActionIDs, 0xFFFFFFFFu);
    }
    SetFlagBit(0, 3, 1);  // no logic until Init decides
    D3DXMatrixIdentity(&m_matBillboard);
}

CGhostObj::~CGhostObj()
{
    // Specified slots go back here: the scene object's destructor no longer counts them.
    if (m_byNumSpecifiedMeshs) CSceneObj::ReleaseMeshs(m_byNumSpecifiedMeshs);
    delete[] m_pActionIDs;
}

void CGhostObj::SetSpeed(const D3DXVECTOR3& speed)
{
    m_vSpeed = speed;
    AutoCheckHaveSpeed();
}

void CGhostObj::SetTurnSpeed(float speed)
{
    m_fTurnSpeed = speed;
    AutoCheckHaveTurning();
}

void CGhostObj::SetScalingRate(float rate)
{
    m_fScalingRate = rate < kGhostRateEpsilon ? kGhostRateEpsilon : rate;
    AutoCheckHaveScaling();
}

void CGhostObj::SetFixedAniSpeed(float speed)
{
    m_fFixedAniSpeed = speed;
    AutoCheckHaveFixedAniSpeed();
}

void CGhostObj::AutoCheckHaveSpeed()
{
    const bool moving = std::fabs(m_vSpeed.x) > kGhostRateEpsilon || std::fabs(m_vSpeed.y) > kGhostRateEpsilon ||
                        std::fabs(m_vSpeed.z) > kGhostRateEpsilon;
    SetGhostFlag(GHOST_FLAG_MOVING, moving);
}

void CGhostObj::AutoCheckHaveTurning()
{
    SetGhostFlag(GHOST_FLAG_TURNING, std::fabs(m_fTurnSpeed) > kGhostRateEpsilon);
}

void CGhostObj::AutoCheckHaveScaling()
{
    SetGhostFlag(GHOST_FLAG_SCALING, std::fabs(m_fScalingRate - 1.0f) > kGhostRateEpsilon);
}

void CGhostObj::AutoCheckHaveFixedAniSpeed()
{
    SetGhostFlag(GHOST_FLAG_FIXED_ANI_SPEED, m_fFixedAniSpeed > kGhostRateEpsilon);
}

DWORD CGhostObj::GetActionID(int index) const
{
    return m_pActionIDs && index >= 0 && index < kNumActionIDs ? m_pActionIDs[index] : 0xFFFFFFFFu;
}

HRESULT CGhostObj::SpecifyMeshs(const SGhostObjInit* init)
{
    ReleaseMeshs(GetNumMeshs());
    m_byNumSpecifiedMeshs = 0;
    const uint8_t n = init ? init->m_byNumMeshs : 0;
    if (!n) return S_OK;
    HRESULT hr = NewMeshPointers(n);
    m_byNumSpecifiedMeshs = n;  // the slots are given back by count, also after a failure
    if (FAILED(hr)) return hr;
    if (init->m_dwAttackPlayerID != 0xFFFFFFFFu)
    {
        hr = NewAttackPlayer(init->m_dwAttackPlayerID, Vantor_GetDevice());
        if (FAILED(hr)) return hr;
    }
    CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
    TEXTURE_CONFIG config{};
    if (mng) config = *mng->GetTextureConfig();
    const SActorAttrib* attrib = GetSafeAttrib();
    for (uint8_t i = 0; i < n; ++i)
    {
        const uint32_t kind = init->m_dwMeshType[i];
        m_pAniType[i] = static_cast<ENUM_ANI_TYPE>(kind);
        if (kind == 0)
        {
            const DWORD id0 = init->m_dwMeshID[i], id1 = init->m_dwMeshID2[i];
            if (mng && id0 != 0xFFFFFFFFu) m_ppMeshData[0][i] = mng->QueryMesh(id0, 1, nullptr);
            if (mng && id1 != 0xFFFFFFFFu) m_ppMeshData[1][i] = mng->QueryMesh(id1, 1, &config);
            UpdateMeshAni(i);
            if (m_wNumFaces == 0)
            {
                for (const CMeshAniData* d : {m_ppMeshData[0][i], m_ppMeshData[1][i]})
                {
                    if (!d) continue;
                    m_wNumFaces = static_cast<uint16_t>(m_wNumFaces + d->GetNumFaces(0));
                    m_wNumTextures = static_cast<uint16_t>(m_wNumTextures + d->GetNumTextures(0));
                }
            }
        }
        else if (kind == 2 && attrib->GetMeshID(i, 0) != 0xFFFFFFFFu)
        {
            if (SUCCEEDED(NewMeshAni(i)) && m_ppTressEffectPlayer[i])
                m_ppTressEffectPlayer[i]->Build(nullptr, attrib->GetMeshID(i, 0), 1, nullptr, 0xFFFFFFFFu,
                                                Vantor_GetDevice(), nullptr, 0xFFFFFFFFu);
        }
    }
    const float speed = m_fFixedAniSpeed > 0.0f ? m_fFixedAniSpeed : 1.0f;
    PlayAni(init->m_byMeshIndex, static_cast<ENUM_ANIPLAY_MODE>(0), speed,
            IsHaveGhostObjFlag(GHOST_FLAG_BACKWARDS) ? 1.0f : 0.0f);
    return S_OK;
}

uint8_t CGhostObj::GetNumMeshs() const
{
    if (m_byNumSpecifiedMeshs) return m_byNumSpecifiedMeshs;
    return m_pAttrib ? m_pAttrib->m_byNumMeshs : 0;
}

DWORD CGhostObj::GetIndicateColor() const
{
    if (m_byFadeAlpha == 255) return 0xFFFFFFFFu;
    return 0x01010101u * m_byFadeAlpha;
}

uint8_t CGhostObj::FadeValue(float value, float total)
{
    // A total of 0 (an object read from a map keeps none) or a value beyond the total is
    // held within 0..255 before the conversion.
    float ratio = 0.0f;
    if (total > 0.0f)
        ratio = value / total;
    else
        ratio = value > 0.0f ? 1.0f : 0.0f;
    if (!(ratio > 0.0f)) return 0;
    if (ratio >= 1.0f) return 255;
    return static_cast<uint8_t>(255.0f * ratio);
}

HRESULT CGhostObj::Init(SSceneObjInit* init)
{
    const HRESULT hr = CBridgeObj::Init(init);
    if (FAILED(hr)) return hr;
    const int attribType = m_pAttrib ? m_pAttrib->m_nGhostObjType : -1;
    auto* ghost = dynamic_cast<SGhostObjInit*>(init);
    m_fLastLogicTime = GetClockAppTime();
    if (ghost)
    {
        m_byGhostFlags = 0;
        EnableAutoDieAfterTime(ghost->m_byAutoDieAfterTime);
        EnableAutoDieAfterMeshAni(ghost->m_byAutoDieAfterMeshAni);
        SetGhostFlag(GHOST_FLAG_BACKWARDS, ghost->m_byPlayBackwards);
        m_fAutoDieTime = ghost->m_fAutoDieTime;
        m_nGhostObjType = attribType >= 0 ? attribType : ghost->m_nGhostObjType;
        SetSpeed(ghost->m_vSpeed);
        SetFixedAniSpeed(ghost->m_fFixedAniSpeed);
        SetScalingRate(ghost->m_fScalingRate);
        SetTurnSpeed(ghost->m_fTurnSpeed);
        m_arrMeshIDs.clear();
        for (int i = 0; i < ghost->m_byNumMeshs; ++i)
            m_arrMeshIDs.emplace_back(static_cast<int32_t>(ghost->m_dwMeshID[i]),
                                      static_cast<int32_t>(ghost->m_dwMeshID2[i]));
        m_nTransparentOp = ghost->m_nTransparentOp;
        m_fTransparentA = ghost->m_fTransparentA;
        m_fTransparentB = ghost->m_fTransparentB;
        m_fTransparentC = ghost->m_fTransparentC;
        m_fTransparentD = ghost->m_fTransparentD;
        switch (m_nTransparentOp)
        {
            case 0:
                m_fTransparentA = std::clamp(m_fTransparentA, 0.0f, 1.0f);
                break;
            case 1:
            case 3:
                m_fTransparentA = std::max(m_fTransparentA, 0.0f);
                m_fTransparentB = std::max(m_fTransparentB, 0.0f);
                break;
            case 2:
                m_fTransparentB = std::max(m_fTransparentB, 0.0f);
                break;
            default:
                m_byFadeAlpha = 255;
                break;
        }
        m_fTransparentQ = m_nTransparentOp == 5 ? m_fTransparentA : m_fTransparentB;
        if (!IsServer() && ghost->m_byNumMeshs)
        {
            const HRESULT specified = SpecifyMeshs(ghost);
            if (FAILED(specified)) return specified;
        }
        if (!IsServer())
        {
            const bool once =
                IsAutoDieAfterMeshAni() || m_nTransparentOp == 0 || m_nTransparentOp == 2 || m_nTransparentOp == 3;
            CMeshAni* ani = GetCurrentAni();
            if (GetCurrentAniType() == 1 && GetAttackPlayer())
            {
                // An action mesh: the attack player plays the attack of the mesh index, repeating
                // it unless the mesh animation runs.
                const bool repeat = !once && !(ani && ani->IsPlaying());
                GetAttackPlayer()->Play(GetCurrentMeshIndex(), IsHaveFixedAniSpeed() ? m_fFixedAniSpeed : 1.0f,
                                        repeat ? ANIPLAY_LOOP : ANIPLAY_ONCE, 0.0f, 0xFFFFFFFFu);
            }
            else if (ani && (once || !ani->IsPlaying()))
            {
                const bool back = IsHaveGhostObjFlag(GHOST_FLAG_BACKWARDS);
                if (IsHaveFixedAniSpeed()) ani->SetSpeed(m_fFixedAniSpeed);
                ani->Play(m_fLastLogicTime, static_cast<ENUM_ANIPLAY_MODE>(once ? 0 : 1), 1, back ? 1.0f : 0.0f);
            }
        }
    }
    else
    {
        m_fAutoDieTime = 1.0f;
        SetSpeed(D3DXVECTOR3(0.0f, 0.0f, 0.0f));
        SetScalingRate(1.0f);
        SetTurnSpeed(0.0f);
        m_nGhostObjType = attribType >= 0 ? attribType : 0;
    }
    // The scene object's init placed the root before the type was known: a billboard keeps
    // no turn of its direction.
    ApplyRootMatrx();
    SetStopLogic(IsAutoDieAfterTimeEnabled() || IsAutoDieAfterMeshAni() ? 0 : 1);
    return S_OK;
}

bool CGhostObj::AutoDieCountdown(ENUM_UNITDEATHMODE mode)
{
    if (!IsAutoDieAfterTimeEnabled()) return false;
    const float now = GetClockAppTime();
    m_fAutoDieTime -= now - m_fLastLogicTime;
    m_fLastLogicTime = now;
    if (m_fAutoDieTime >= 0.0f) return false;
    Die(mode, 3);
    return true;
}

HRESULT CGhostObj::LogicFrame()
{
    AutoDieCountdown(kGhostDieTimeout);
    return 0;
}

HRESULT CGhostObj::ServerLogic()
{
    CBridgeObj::ServerLogic();
    if (!IsDead()) AutoDieCountdown(kGhostDieRemoved);
    return 0;
}

HRESULT CGhostObj::ClientLogic()
{
    CBridgeObj::ClientLogic();
    if (IsDead() || AutoDieCountdown(kGhostDieRemoved)) return 0;
    if (IsUseTransparent()) TransparentLogic(GetClockLogicElapsedTime());
    return 0;
}

void CGhostObj::DieOfFade(int mode)
{
    Die(static_cast<ENUM_UNITDEATHMODE>(mode), 3);
}

bool CGhostObj::FadeOutOverB(float dt)
{
    if (m_fTransparentB >= 0.0f)
    {
        m_byFadeAlpha = FadeValue(m_fTransparentB, m_fTransparentQ);
        m_fTransparentB -= dt;
    }
    else
        m_byFadeAlpha = 0;
    if (m_byFadeAlpha != 0) return false;
    DieOfFade(3);
    return true;
}

void CGhostObj::TransparentLogic(float dt)
{
    if (!GhostFinite(dt) || dt < 0.0f) dt = 0.0f;
    CMeshAni* ani = GetCurrentAni();
    switch (m_nTransparentOp)
    {
        case 0:
        {
            if (GetCurrentAniType() == 1)
            {
                // An action mesh fades with the attack player's position; within 0..255 also
                // before A and for A = 1.
                const CAttackPlayer* player = GetAttackPlayer();
                if (!player) return;
                if (!player->IsPlaying())
                {
                    DieOfFade(3);
                    return;
                }
                m_byFadeAlpha = FadeValue(1.0f - player->GetPos(), 1.0f - m_fTransparentA);
                if (m_byFadeAlpha == 0) DieOfFade(3);
                return;
            }
            if (!ani || GetCurrentAniType() != 0) return;
            if (!ani->IsPlaying())
            {
                DieOfFade(3);
                return;
            }
            const float p = ani->GetPos();
            const float a = m_fTransparentA;
            if (!IsHaveGhostObjFlag(GHOST_FLAG_BACKWARDS))
            {
                if (p < a) m_byFadeAlpha = FadeValue(p, a);
            }
            else if (p > a)
                m_byFadeAlpha = FadeValue(1.0f - p, 1.0f - a);
            if (m_byFadeAlpha == 0) DieOfFade(3);
            return;
        }
        case 1:
            if (m_fTransparentA >= 0.0f)
                m_fTransparentA -= dt;
            else
                FadeOutOverB(dt);
            return;
        case 2:
            if (!ani || ani->IsPlaying()) return;
            FadeOutOverB(dt);
            return;
        case 3:
            if (m_fTransparentA >= 0.0f)
                m_fTransparentA -= dt;
            else if (!ani || !ani->IsPlaying())
                FadeOutOverB(dt);
            return;
        case 4:
        {
            if (m_fTransparentA < 0.0f)
            {
                DieOfFade(0);
                return;
            }
            m_fTransparentA -= dt;
            m_fRealScaling += m_fTransparentB * dt;
            ApplyRootMatrx();
            const uint8_t alpha = FadeValue(m_fTransparentA, m_fTransparentQ);
            m_byFadeAlpha = alpha > m_byFadeAlpha ? 0 : alpha;
            return;
        }
        case 5:
        {
            if (m_fTransparentA >= 0.0f)
            {
                m_fTransparentA -= dt;
                const uint8_t alpha = FadeValue(m_fTransparentQ - m_fTransparentA, m_fTransparentQ);
                m_byFadeAlpha = alpha < m_byFadeAlpha ? 255 : alpha;
                if (m_fTransparentQ > 0.0f)
                {
                    m_fRealScaling += m_fTransparentD * dt / m_fTransparentQ;
                    ApplyRootMatrx();
                }
                if (m_fTransparentA < 0.0f) m_fTransparentQ = m_fTransparentB;
            }
            else if (m_fTransparentB >= 0.0f)
            {
                m_byFadeAlpha = 255;
                m_fTransparentB -= dt;
                if (m_fTransparentB < 0.0f) m_fTransparentQ = m_fTransparentC;
            }
            else if (m_fTransparentC >= 0.0f)
            {
                m_fTransparentC -= dt;
                const uint8_t alpha = FadeValue(m_fTransparentC, m_fTransparentQ);
                m_byFadeAlpha = alpha > m_byFadeAlpha ? 0 : alpha;
            }
            else
                DieOfFade(0);
            return;
        }
        default:
            return;
    }
}

HRESULT CGhostObj::FrameMove()
{
    CBridgeObj::FrameMove();
    float dt = GetClockDisplayElapsedTime();
    if (!GhostFinite(dt)) dt = FLT_MAX;
    if (IsScaling())
    {
        const float scaled = (dt * (m_fScalingRate - 1.0f) + 1.0f) * m_fRealScaling;
        if (GhostFinite(scaled)) m_fRealScaling = scaled;
        if (!IsMoving()) ApplyRootMatrx();
    }
    if (IsTurning())
    {
        const float dir = m_fDir + m_fTurnSpeed * dt;
        if (GhostFinite(dir)) SetDir(dir, IsMoving() ? 0 : 1);
    }
    if (IsMoving())
    {
        const D3DXVECTOR3 pos = m_vPos + m_vSpeed * dt;
        if (GhostFinite(pos.x) && GhostFinite(pos.y) && GhostFinite(pos.z)) SetPos(&pos, 1);
    }
    return 0;
}

void CGhostObj::ApplyRootMatrx()
{
    D3DXMATRIX scale, move;
    D3DXMatrixScaling(&scale, m_fRealScaling, m_fRealScaling, m_fRealScaling);
    D3DXMatrixTranslation(&move, m_vPos.x, m_vPos.y, m_vPos.z);
    if (m_nGhostObjType == 0)
    {
        D3DXMatrixRotationY(&m_matRoot, m_fDir);
        D3DXMatrixMultiply(&m_matRoot, &m_matRoot, &scale);
    }
    else
        m_matRoot = scale;
    D3DXMatrixMultiply(&m_matRoot, &m_matRoot, &move);
    UpdateBoundBox();
    if (m_nObjType == 2003) UpdateShaderLightCntx();
}

const D3DXMATRIX* CGhostObj::GetRootMatrix() const
{
    const CGameEye* eye = CGameEye::GetEye();
    if (IsServer() || !eye || (m_nGhostObjType != 1 && m_nGhostObjType != 2)) return &m_matRoot;
    const D3DXMATRIX& turn = m_nGhostObjType == 1 ? eye->GetWorldMatrixFaceMe() : eye->GetWorldMatrixVertical();
    D3DXMatrixMultiply(&m_matBillboard, &turn, &m_matRoot);
    return &m_matBillboard;
}

HRESULT CGhostObj::Render(IDirect3DDevice8* device)
{
    if (m_byFadeAlpha != 255) return 0;
    return CBridgeObj::Render(device);
}

// While fading: the meshes drawn see-through, the texture factor carrying the fade alpha over
// white and stage 0 taking its alpha from texture x factor; the states are put back after.
HRESULT CGhostObj::RenderEffect(IDirect3DDevice8* device)
{
    if (m_byFadeAlpha == 255) return CBridgeObj::RenderEffect(device);
    if (!device) return 0;
    DWORD factor = 0, alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    device->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    device->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
    device->GetTextureStageState(0, D3DTSS_ALPHAARG1, &alphaArg1);
    device->GetTextureStageState(0, D3DTSS_ALPHAARG2, &alphaArg2);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, (static_cast<DWORD>(m_byFadeAlpha) << 24) | 0x00FFFFFFu);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    HRESULT hr = 0;
    if (m_pAniType && GetCurrentAniType() == ANITYPE_ATTACKPLAYER)
        hr = CSceneObj::Render(device);
    else
    {
        const CMeshAni* ani = GetCurrentAni();
        const DWORD frame = ani ? ani->GetFrameIndex() : 0;
        if (CMeshAniData* first = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(0), 1); first && first->IsLoaded())
        {
            const int indicate = first->GetIndicateIndex() != -1 ? 1 : 0;
            first->Render(frame, &m_matRoot, 0, 0, indicate, indicate ? GetIndicateColor() : 0xFFFF0000u);
        }
        if (CMeshAniData* second = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(1), 1); second && second->IsLoaded())
            second->Render(frame, &m_matRoot, 0, 0, 0, 0xFFFF0000u);
    }
    device->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, alphaArg1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, alphaArg2);
    return hr;
}

void CGhostObj::Serialize(CBXArchive& ar)
{
    CSceneObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_byGhostFlags;
        if (IsAutoDieAfterTimeEnabled()) ar << m_fAutoDieTime;
        ar << static_cast<int8_t>(m_nGhostObjType);
        if (IsMoving()) ar << m_vSpeed.x << m_vSpeed.y << m_vSpeed.z;
        if (IsHaveFixedAniSpeed()) ar << m_fFixedAniSpeed;
        ar << m_byFadeAlpha << static_cast<int8_t>(m_nTransparentOp);
        const float values[4] = {m_fTransparentA, m_fTransparentB, m_fTransparentC, m_fTransparentD};
        const int count = GhostFadeValueCount(m_nTransparentOp);
        const int first = m_nTransparentOp == 2 ? 1 : 0;
        for (int i = 0; i < count; ++i) ar << values[first + i];
        if (IsScaling()) ar << m_fScalingRate;
        if (IsTurning()) ar << m_fTurnSpeed;
        ar << static_cast<uint8_t>(m_arrMeshIDs.size());
        for (const auto& ids : m_arrMeshIDs) ar << ids.first << ids.second;
        return;
    }
    // The whole record is read before anything is taken over: a cut record ends with the
    // archive's error and leaves the object as it was.
    uint8_t version = 0;
    ar >> version;
    uint8_t flags = 0;
    float autoDie = m_fAutoDieTime;
    int32_t type = 0;
    D3DXVECTOR3 speed(0.0f, 0.0f, 0.0f);
    float fixedSpeed = -1.0f;
    uint8_t alpha = 255;
    int32_t program = -1;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float total = m_fTransparentQ;
    float scalingRate = 1.0f, turnSpeed = 0.0f;
    if (version >= 9)
    {
        ar >> flags;
        if (flags & GHOST_FLAG_AUTO_DIE_TIME) ar >> autoDie;
        int8_t type8 = 0;
        ar >> type8;
        type = type8;
        if (flags & GHOST_FLAG_MOVING) ar >> speed.x >> speed.y >> speed.z;
        if (flags & GHOST_FLAG_FIXED_ANI_SPEED) ar >> fixedSpeed;
        int8_t program8 = 0;
        ar >> alpha >> program8;
        program = program8;
        const int count = GhostFadeValueCount(program);
        const int first = program == 2 ? 1 : 0;
        for (int i = 0; i < count; ++i) ar >> values[first + i];
        if (flags & GHOST_FLAG_SCALING) ar >> scalingRate;
        if (flags & GHOST_FLAG_TURNING) ar >> turnSpeed;
    }
    else
    {
        uint8_t skipped = 0, dieTime = 0, dieAni = 0;
        ar >> skipped >> skipped >> skipped >> dieTime >> dieAni;
        flags = static_cast<uint8_t>((dieTime ? GHOST_FLAG_AUTO_DIE_TIME : 0) |
                                     (dieAni ? GHOST_FLAG_AUTO_DIE_MESH_ANI : 0));
        if (version == 8)
        {
            uint8_t backwards = 0;
            ar >> backwards;
            if (backwards) flags |= GHOST_FLAG_BACKWARDS;
        }
        ar >> autoDie >> type >> speed.x >> speed.y >> speed.z;
        if (version >= 2) ar >> fixedSpeed;
        if (version == 3)
        {
            uint32_t skipped32 = 0;
            ar >> skipped32;
        }
        if (version >= 5) ar >> alpha >> program >> values[0] >> values[1];
        if (version >= 6) ar >> total;
        if (version >= 7) ar >> scalingRate >> turnSpeed;
    }
    uint8_t numMeshs = 0;
    ar >> numMeshs;
    std::vector<std::pair<int32_t, int32_t>> meshIDs(numMeshs);
    for (auto& ids : meshIDs) ar >> ids.first >> ids.second;

    m_byGhostFlags =
        static_cast<uint8_t>(flags & (GHOST_FLAG_AUTO_DIE_TIME | GHOST_FLAG_AUTO_DIE_MESH_ANI | GHOST_FLAG_BACKWARDS));
    m_fAutoDieTime = autoDie;
    m_nGhostObjType = type;
    SetSpeed(GhostFinite(speed.x) && GhostFinite(speed.y) && GhostFinite(speed.z) ? speed
                                                                                  : D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    SetFixedAniSpeed(fixedSpeed);
    SetScalingRate(GhostFinite(scalingRate) ? scalingRate : 1.0f);
    SetTurnSpeed(GhostFinite(turnSpeed) ? turnSpeed : 0.0f);
    m_byFadeAlpha = alpha;
    m_nTransparentOp = program;
    m_fTransparentA = values[0];
    m_fTransparentB = values[1];
    m_fTransparentC = values[2];
    m_fTransparentD = values[3];
    m_fTransparentQ = total;
    m_arrMeshIDs = std::move(meshIDs);
    if (m_pAttrib && m_pAttrib->m_nGhostObjType >= 0) m_nGhostObjType = m_pAttrib->m_nGhostObjType;
    m_fLastLogicTime = GetClockAppTime();
    if (!m_arrMeshIDs.empty() && !IsServer())
    {
        auto init = std::make_unique<SGhostObjInit>();
        init->m_byNumMeshs = static_cast<uint8_t>(m_arrMeshIDs.size());
        for (size_t i = 0; i < m_arrMeshIDs.size(); ++i)
        {
            init->m_dwMeshType[i] = 0;
            init->m_dwMeshID[i] = static_cast<uint32_t>(m_arrMeshIDs[i].first);
            init->m_dwMeshID2[i] = static_cast<uint32_t>(m_arrMeshIDs[i].second);
        }
        init->m_byMeshIndex = m_byCurrentMeshIndex;
        SpecifyMeshs(init.get());
    }
}
