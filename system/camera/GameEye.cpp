#include "system/camera/GameEye.h"

#include <cfloat>
#include <cmath>

#include "brelix/KBManager.h"
#include "brelix/TrigTable.h"
#include "system/camera/GameEyeTime.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

const float LOOK_AT_POS_ALT = 1.39999998f;
CGameEye* CGameEye::s_pGameEye = nullptr;

namespace
{
constexpr float kEyePi = 3.14159265f;
constexpr float kDefaultZoomSpeed = 2.0f;
constexpr float kDefaultTurnSpeed = 0.785398185f;
constexpr float kHoldDelay = 1.0f;
constexpr float kZoomAccel = 1.0f;
constexpr float kTurnAccel = 0.300000012f;
constexpr float kFollowPitch = 0.250000983f;
constexpr float kFollowZoom = 8.0f;
constexpr float kFollowSwingStart = 0.52359879f;
constexpr float kFollowYawSpeedLow = 0.0399999991f;
constexpr float kFollowYawSpeedHigh = 0.699999988f;
constexpr float kFollowPitchRate = 0.300000012f;
constexpr float kFollowZoomRate = 3.0f;
constexpr float kKeyWalkRefresh = 0.300000012f;
constexpr float kNearPlane = 0.300000012f;
constexpr float kFarMargin = 50.0f;
constexpr float kWidenFactor = 4.0f;
constexpr float kFreeZoomMin = 0.00999999978f;
constexpr float kFreeZoomMax = 10000.0f;
constexpr float kFreePitchLimit = 1.56079638f;
constexpr BYTE kMiddleButton = 4;

int s_nFollowTurning = 0;
int s_nFollowTurnSide = 0;
float s_fLastKeyWalkRefresh = 0.0f;
float s_fAspect = 0.0f;

int MiddleButtonHeld()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && mng->GetKBMng()->IsKeyDown(kMiddleButton) ? 1 : 0;
}
}  // namespace

CGameEye::CGameEye(CScene* scene) : m_pScene(scene), m_fHoldTime(GameEyeNow())
{
    D3DXMatrixIdentity(&m_matWorldFaceMe);
    D3DXMatrixIdentity(&m_matWorldVertical);
    if (!s_pGameEye) s_pGameEye = this;
}

CGameEye::~CGameEye()
{
    if (s_pGameEye == this) s_pGameEye = nullptr;
}

void CGameEye::Init()
{
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    m_fFixPitch = NormalizeAngleSigned(ui.ui_EyeFixPitch);
    m_fFixYaw = NormalizeAngle(ui.ui_EyeFixYaw);
    m_fFixFarDist = ui.ui_EyeFixZoom;
    m_fCustomFixPitch = NormalizeAngleSigned(ui.ui_EyeCustomPitch);
    m_fCustomFixYaw = NormalizeAngle(ui.ui_EyeCustomYaw);
    m_fCustomFixFarDist = ui.ui_EyeCustomZoom;
    m_nEyeType = ui.ui_EyeType;
    if (m_nEyeType == EYE_TYPE_FIX)
    {
        m_fYaw = m_fFixYaw;
        m_fPitch = m_fFixPitch;
        m_fFarDist = m_fFixFarDist;
    }
    else if (m_nEyeType == EYE_TYPE_CUSTOM_FIX)
    {
        m_fYaw = m_fCustomFixYaw;
        m_fPitch = m_fCustomFixPitch;
        m_fFarDist = m_fCustomFixFarDist;
    }
    else
    {
        m_fYaw = NormalizeAngle(ui.EyeCurrentYaw);
        m_fPitch = NormalizeAngleSigned(ui.EyeCurrentPitch);
        m_fFarDist = ui.EyeCurrentZoom;
    }
    m_fDestYaw = m_fYaw;
    m_fDestPitch = m_fPitch;
    m_fFinallyFarDist = m_fFarDist;
}

void CGameEye::SetScene(CScene* scene)
{
    // Into or out of a scene that limits the pitch: zoom and pitch start from the middles.
    const auto* oldClient = dynamic_cast<const CClientScene*>(m_pScene);
    const auto* newClient = dynamic_cast<const CClientScene*>(scene);
    const int oldLimit = oldClient ? oldClient->IsPitchLimit() : 0;
    const int newLimit = newClient ? newClient->IsPitchLimit() : 0;
    if (m_pScene && scene && oldLimit != newLimit)
    {
        const SConfigUI& ui = g_CfgMirvane.m_UI;
        if (newLimit)
        {
            m_fFarDist = (newClient->GetMinZoom() + newClient->GetMaxZoom()) / 2.0f;
            m_fPitch = (newClient->GetMinPitch() + newClient->GetMaxPitch()) / 2.0f;
        }
        else
        {
            m_fFarDist = (ui.ui_MinEyeZoom + ui.ui_MaxEyeZoom) / 2.0f;
            m_fPitch = (ui.ui_MinPitch + ui.ui_MaxPitch) / 2.0f;
        }
    }
    m_pScene = scene;
    m_bNeedUpdate = 1;
    PitchTo(m_fPitch);
    ZoomTo(m_fFarDist);
}

void CGameEye::InitLookAtPos(const D3DXVECTOR3* p)
{
    if (!p) return;
    m_vLookAt = *p;
    m_vDestLookAt = *p;
    m_bNeedUpdate = 1;
}

void CGameEye::SetLookAtPos(const D3DXVECTOR3* p)
{
    if (!p || (p->x == m_vLookAt.x && p->y == m_vLookAt.y && p->z == m_vLookAt.z)) return;
    m_vLookAt = *p;
    m_bNeedUpdate = 1;
}

void CGameEye::SetPlayerDir(float dir, int moving, int attacking, int visible)
{
    m_fPlayerDir = NormalizeAngle(dir);
    m_bPlayerIsMoving = moving;
    m_bPlayerIsInAttack = attacking;
    m_bPlayerIsVisible = visible;
}

namespace
{
// The current client scene, when a scene manager has one.
const CClientScene* CurrentEyeScene()
{
    const CSceneMng* mng = CSceneMng::GetSceneMng();
    return mng ? dynamic_cast<const CClientScene*>(mng->GetCurrentScene()) : nullptr;
}
}  // namespace

float CGameEye::GetEyeMaxPitch()
{
    const CClientScene* scene = CurrentEyeScene();
    return scene && scene->IsPitchLimit() ? scene->GetMaxPitch() : g_CfgMirvane.m_UI.ui_MaxPitch;
}

float CGameEye::GetEyeMinPitch()
{
    const CClientScene* scene = CurrentEyeScene();
    return scene && scene->IsPitchLimit() ? scene->GetMinPitch() : g_CfgMirvane.m_UI.ui_MinPitch;
}

float CGameEye::GetEyeMinZoom()
{
    const CClientScene* scene = CurrentEyeScene();
    return scene && scene->IsZoomLimit() ? scene->GetMinZoom() : g_CfgMirvane.m_UI.ui_MinEyeZoom;
}

float CGameEye::GetEyeMaxZoom()
{
    const CClientScene* scene = CurrentEyeScene();
    return scene && scene->IsZoomLimit() ? scene->GetMaxZoom() : GetVisibleRangeMaxZoom();
}

float CGameEye::GetVisibleRangeMaxZoom()
{
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const float r = ui.ui_VisibleRange, rMin = ui.ui_VisibleRangeMin;
    const float s = ui.ui_VisibleRangeMax + rMin;
    if (r > rMin + s / 4.0f) return ui.ui_MaxEyeZoom;
    if (r >= rMin + s / 8.0f) return ui.ui_MaxEyeZoom * 0.666666687f;
    return ui.ui_MaxEyeZoom * 0.333333343f;
}

void CGameEye::YawTo(float yaw)
{
    m_fYaw = NormalizeAngle(yaw);
    m_bNeedUpdate = 1;
    g_CfgMirvane.m_UI.EyeCurrentYaw = m_fYaw;
}

void CGameEye::PitchTo(float pitch)
{
    float p = NormalizeAngleSigned(pitch);
    if (g_CfgMirvane.m_UI.ui_LimitView == 1)
    {
        if (p > GetEyeMaxPitch())
            p = GetEyeMaxPitch();
        else if (p < GetEyeMinPitch())
            p = GetEyeMinPitch();
    }
    else if (p >= kEyePi / 2.0f)
        p = kFreePitchLimit;
    else if (p < -kEyePi / 2.0f)
        p = -kFreePitchLimit;
    m_fPitch = p;
    m_bNeedUpdate = 1;
    g_CfgMirvane.m_UI.EyeCurrentPitch = m_fPitch;
}

void CGameEye::ZoomTo(float zoom)
{
    float z = zoom;
    if (g_CfgMirvane.m_UI.ui_LimitView == 1)
    {
        if (z > GetEyeMaxZoom())
            z = GetEyeMaxZoom();
        else if (z < GetEyeMinZoom())
            z = GetEyeMinZoom();
    }
    else if (z > kFreeZoomMax)
        z = kFreeZoomMax;
    else if (z < kFreeZoomMin)
        z = kFreeZoomMin;
    m_fFarDist = z;
    m_bNeedUpdate = 1;
    g_CfgMirvane.m_UI.EyeCurrentZoom = m_fFarDist;
}

void CGameEye::ResetSpeed()
{
    m_fZoomSpeed = kDefaultZoomSpeed;
    m_fPitchSpeed = kDefaultTurnSpeed;
    m_fYawSpeed = kDefaultTurnSpeed;
}

void CGameEye::HoldReturn()
{
    m_fHoldTime = GameEyeNow() + kHoldDelay;
    ResetSpeed();
}

void CGameEye::YawEx(float d)
{
    if (d != 0.0f)
    {
        m_fYaw = NormalizeAngle(m_fYaw + d);
        m_bNeedUpdate = 1;
        g_CfgMirvane.m_UI.EyeCurrentYaw = m_fYaw;
    }
    HoldReturn();
    CChecker* checker = CChecker::GetChecker();
    const float now = GameEyeNow();
    if (checker && checker->UpdatePlayerMoveDir() && now > s_fLastKeyWalkRefresh + kKeyWalkRefresh)
    {
        s_fLastKeyWalkRefresh = now;
        checker->MovePlayerByKey();
    }
}

void CGameEye::ZoomEx(float d)
{
    if (d != 0.0f) ZoomTo(m_fFarDist + d);
    HoldReturn();
}

void CGameEye::PitchEx(float d)
{
    const float old = m_fPitch;
    float pitch = old + d;
    if (old < 0.0f && pitch > 0.0f) pitch = 0.0f;
    if (g_CfgMirvane.m_UI.ui_LimitView == 0)
    {
        m_fPitch = pitch;
        m_bNeedUpdate = 1;
        return;
    }
    // Try the new pitch: an eye the ground had to raise refuses to pitch further into it.
    m_fPitch = pitch;
    D3DXVECTOR3 pos = GetPos(), dir = GetDirection();
    const int raised = RiseEye(pos, dir);
    m_fPitch = old;
    if (raised)
    {
        if (d > 0.0f) PitchTo(GetPitchAngle(dir) + d);
        return;
    }
    if (pitch != old) PitchTo(pitch);
    HoldReturn();
}

void CGameEye::MoveRightEx(float d)
{
    m_vDestLookAt.x += g_CosTable.Query(m_fYaw) * d;
    m_vDestLookAt.z -= g_SinTable.Query(m_fYaw) * d;
    m_bNeedUpdate = 1;
}

void CGameEye::MoveForwardEx(float d)
{
    m_vDestLookAt.x += g_SinTable.Query(m_fYaw) * d;
    m_vDestLookAt.z += g_CosTable.Query(m_fYaw) * d;
    m_bNeedUpdate = 1;
}

void CGameEye::ApplyZoomFloor()
{
    const float minZoom = g_CfgMirvane.m_UI.ui_MinEyeZoom;
    if (m_fFarDist < minZoom) m_fFarDist = minZoom + 1.0f;
}

void CGameEye::SetEyeTypeFree()
{
    g_CfgMirvane.m_UI.ui_EyeType = EYE_TYPE_FREE;
    ApplyZoomFloor();
    m_fCushionPitch = GetPitch();
    m_bNeedUpdate = 1;
    m_nEyeType = EYE_TYPE_FREE;
}

void CGameEye::SetEyeTypeFix()
{
    g_CfgMirvane.m_UI.ui_EyeType = EYE_TYPE_FIX;
    m_nEyeType = EYE_TYPE_FIX;
    ApplyZoomFloor();
    m_fDestYaw = m_fFixYaw;
    m_fDestPitch = m_fFixPitch;
    m_fFinallyFarDist = m_fFixFarDist;
    ResetSpeed();
    m_bNeedUpdate = 1;
    m_fCushionPitch = GetPitch();
}

void CGameEye::SetEyeTypeCustomFix()
{
    g_CfgMirvane.m_UI.ui_EyeType = EYE_TYPE_CUSTOM_FIX;
    m_nEyeType = EYE_TYPE_CUSTOM_FIX;
    ApplyZoomFloor();
    m_fDestYaw = m_fCustomFixYaw;
    m_fDestPitch = m_fCustomFixPitch;
    const float maxZoom = GetEyeMaxZoom();
    m_fFinallyFarDist = m_fCustomFixFarDist < maxZoom ? m_fCustomFixFarDist : maxZoom;
    ResetSpeed();
    m_fCushionPitch = GetPitch();
    m_bNeedUpdate = 1;
}

void CGameEye::SetEyeTypeFollow()
{
    g_CfgMirvane.m_UI.ui_EyeType = EYE_TYPE_FOLLOW;
    m_nEyeType = EYE_TYPE_FOLLOW;
    ResetSpeed();
    m_bNeedUpdate = 1;
}

void CGameEye::FindNorth()
{
    m_bFindNorth = 1;
    if (m_nEyeType == EYE_TYPE_FOLLOW)
        m_fYaw = 0.0f;
    else
        m_fDestYaw = 0.0f;
}

void CGameEye::CatchEyeCustomPos()
{
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_EyeCustomPitch = m_fCustomFixPitch = m_fPitch;
    ui.ui_EyeCustomYaw = m_fCustomFixYaw = m_fYaw;
    ui.ui_EyeCustomZoom = m_fCustomFixFarDist = m_fFarDist;
}

int CGameEye::RectifyEyePitch()
{
    if (m_fYaw == m_fDestYaw && m_fPitch == m_fDestPitch && m_fFarDist == m_fFinallyFarDist) return 0;
    const float now = GameEyeNow();
    if (MiddleButtonHeld() && m_nEyeType != EYE_TYPE_FREE) m_fHoldTime = now + kHoldDelay;
    if (now < m_fHoldTime) return 0;

    bool yawOn = true, pitchOn = true, zoomOn = true;
    if (m_nEyeType == EYE_TYPE_FREE && m_bFindNorth)
    {
        pitchOn = false;
        zoomOn = false;
    }
    else if (m_nEyeType == EYE_TYPE_CUSTOM_FIX)
    {
        const SConfigUI& ui = g_CfgMirvane.m_UI;
        if (!ui.ui_IsEyeCustomLimitPitch) pitchOn = false;
        if (!ui.ui_IsEyeCustomLimitYaw && !m_bFindNorth) yawOn = false;
        if (!ui.ui_IsEyeCustomLimitZoom) zoomOn = false;
        if (!yawOn && !pitchOn && !zoomOn) return 0;
    }
    const float dYaw = yawOn ? NormalizeAngleSigned(m_fDestYaw - m_fYaw) : 0.0f;
    const float dPitch = pitchOn ? NormalizeAngleSigned(m_fDestPitch - m_fPitch) : 0.0f;
    const float dZoom = zoomOn ? m_fFinallyFarDist - m_fFarDist : 0.0f;

    const float dt = GameEyeElapsed();
    if (m_nEyeType != EYE_TYPE_FOLLOW)
    {
        m_fZoomSpeed += dt * kZoomAccel;
        m_fPitchSpeed += dt * kTurnAccel;
        m_fYawSpeed += dt * kTurnAccel;
    }
    // The channels arrive together.
    float t = std::fabs(dYaw / m_fYawSpeed);
    t = std::fmax(t, std::fabs(dPitch / m_fPitchSpeed));
    t = std::fmax(t, std::fabs(dZoom / m_fZoomSpeed));
    const float k = 1.0f / t;
    const float stepYaw = dYaw * k * dt, stepPitch = dPitch * k * dt, stepZoom = dZoom * k * dt;
    if (std::fabs(dYaw) > std::fabs(stepYaw))
        m_fYaw += stepYaw;
    else if (yawOn)
        m_fYaw = m_fDestYaw;
    if (std::fabs(dPitch) > std::fabs(stepPitch))
        m_fPitch += stepPitch;
    else if (pitchOn)
        m_fPitch = m_fDestPitch;
    if (std::fabs(dZoom) > std::fabs(stepZoom))
        m_fFarDist += stepZoom;
    else if (zoomOn)
        m_fFarDist = m_fFinallyFarDist;
    m_fYaw = NormalizeAngle(m_fYaw);
    m_fPitch = NormalizeAngleSigned(m_fPitch);
    if (m_nEyeType == EYE_TYPE_FREE && m_fYaw == 0.0f && m_bFindNorth) m_bFindNorth = 0;
    return 1;
}

int CGameEye::CalcFollowModeEyePos()
{
    const float now = GameEyeNow();
    if (MiddleButtonHeld()) m_fHoldTime = now + kHoldDelay;
    if (now < m_fHoldTime) return 0;
    if (m_fPitch == kFollowPitch && m_fFarDist == kFollowZoom && m_fYaw == m_fPlayerDir) return 0;
    const float dt = GameEyeElapsed();
    const float d = NormalizeAngleSigned(m_fPlayerDir - m_fYaw);
    if (m_bPlayerIsMoving)
    {
        if (!s_nFollowTurning)
        {
            if (std::fabs(d) > kFollowSwingStart)
            {
                m_fYawSpeed = kFollowYawSpeedLow;
                s_nFollowTurning = 1;
                s_nFollowTurnSide = d > 0.0f ? 1 : 2;
            }
        }
        else if ((d > 0.0f && s_nFollowTurnSide == 2) || (d < 0.0f && s_nFollowTurnSide == 1))
        {
            s_nFollowTurning = 0;
            s_nFollowTurnSide = 0;
        }
        else
        {
            m_fYawSpeed += dt * kFollowYawSpeedHigh;
            if (m_fYawSpeed > kFollowYawSpeedHigh) m_fYawSpeed = kFollowYawSpeedHigh;
        }
    }
    else
    {
        m_fYawSpeed -= dt * kFollowYawSpeedHigh;
        if (m_fYawSpeed < kFollowYawSpeedLow)
        {
            m_fYawSpeed = kFollowYawSpeedLow;
            s_nFollowTurning = 0;
            s_nFollowTurnSide = 0;
        }
    }
    int swung = 0;
    if (s_nFollowTurning)
    {
        const float dd = NormalizeAngleSigned(m_fPlayerDir - m_fYaw);
        const float step = dt * m_fYawSpeed;
        if (std::fabs(dd) <= step)
        {
            m_fYaw = m_fPlayerDir;
            s_nFollowTurning = 0;
            s_nFollowTurnSide = 0;
        }
        else
            m_fYaw = NormalizeAngle(dd > 0.0f ? m_fYaw + step : m_fYaw - step);
        swung = 1;
    }
    if (!m_bPlayerIsMoving) return swung;
    m_fPitchSpeed = dt * kFollowPitchRate;
    const float dPitch = NormalizeAngleSigned(kFollowPitch - m_fPitch);
    if (std::fabs(dPitch) <= m_fPitchSpeed)
        m_fPitch = kFollowPitch;
    else
        m_fPitch = NormalizeAngleSigned(dPitch > 0.0f ? m_fPitch + m_fPitchSpeed : m_fPitch - m_fPitchSpeed);
    m_fZoomSpeed = dt * kFollowZoomRate;
    const float dZoom = kFollowZoom - m_fFarDist;
    if (m_fZoomSpeed >= std::fabs(dZoom))
        m_fFarDist = kFollowZoom;
    else
        m_fFarDist += dZoom > 0.0f ? m_fZoomSpeed : -m_fZoomSpeed;
    return 1;
}

D3DXVECTOR3 CGameEye::Forward() const
{
    const float cp = g_CosTable.Query(m_fPitch);
    return D3DXVECTOR3(g_SinTable.Query(m_fYaw) * cp, -g_SinTable.Query(m_fPitch), g_CosTable.Query(m_fYaw) * cp);
}

HRESULT CGameEye::FrameMove()
{
    if (DelayEyeFollow()) m_bNeedUpdate = 1;
    D3DXVECTOR3 dir = GetDirection(), pos = GetPos();
    m_bChanged = 0;
    if (g_CfgMirvane.m_UI.ui_LimitView == 0)
    {
        const D3DXVECTOR3 f = Forward();
        pos = m_vLookAt - f * m_fFarDist;
        dir = f * m_fFarDist;
        m_bChanged = 1;
    }
    else
    {
        if (m_nEyeType == EYE_TYPE_FOLLOW)
        {
            if (CalcFollowModeEyePos())
                m_bNeedUpdate = 1;
            else if (m_bFindNorth)
            {
                m_bFindNorth = 0;
                m_bNeedUpdate = 1;
            }
        }
        else if (!(m_nEyeType == EYE_TYPE_FREE && !m_bFindNorth) && RectifyEyePitch())
            m_bNeedUpdate = 1;
        if (m_bNeedUpdate)
        {
            m_bNeedUpdate = 0;
            if (m_pScene && m_pScene->GetMap())
            {
                if (m_fPitch > kEyePi / 2.0f) m_fPitch = kEyePi / 2.0f;
                if (m_fPitch < -kEyePi / 2.0f) m_fPitch = -kEyePi / 2.0f;
                if (m_nEyeType == EYE_TYPE_FOLLOW)
                    PushEye(pos, dir);
                else
                {
                    RiseEye(pos, dir);
                    if (CushionEyePitchMove(pos, dir)) m_bNeedUpdate = 1;
                    if (CushionEyeDistanceMove(pos, dir)) m_bNeedUpdate = 1;
                }
                m_bChanged = 1;
                if (m_bShocking) ShockingEye(pos);
                SetAlphaBuilding(dir, pos);
                if (CSceneObj* player = GetCheckerCurrentPlayer())
                {
                    if (m_fFarDist < g_CfgMirvane.m_UI.ui_MinEyeZoom)
                    {
                        player->SetAlphaRender(1);
                        player->SetAlphaRenderValue(79);
                    }
                    else
                        player->SetAlphaRender(0);
                }
            }
        }
    }
    if (m_bChanged)
    {
        SetPos(&pos, 0);
        SetDirection(&dir, nullptr, 1);
    }
    return 0;
}

void CGameEye::ApplyViewingFrustumSettings()
{
    // Taken once, from the first back buffer there is (4:3 until then).
    float aspect = s_fAspect;
    if (aspect == 0.0f)
    {
        D3DSURFACE_DESC desc{};
        if (SUCCEEDED(Vantor_GetSDBackBuff(&desc)) && desc.Width > 0 && desc.Height > 0)
            aspect = s_fAspect = static_cast<float>(desc.Width) / static_cast<float>(desc.Height);
        else
            aspect = 4.0f / 3.0f;
    }
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const float widen = ui.ui_WidenRate * kWidenFactor;
    SetViewingFrustumEx(ui.ui_VisibleAngle / aspect, aspect, kNearPlane, ui.ui_VisibleRange + kFarMargin, 0, 1, widen,
                        widen, 0, 0, 0, 1, 1, 0, 0, 0);
}

void CGameEye::OnVisibleRangeChanged()
{
    const float limit = GetVisibleRangeMaxZoom();
    if (limit <= m_fFinallyFarDist)
    {
        m_fFinallyFarDist = limit;
        m_bCushionFarDist = 1;
        m_bNeedUpdate = 1;
    }
}

void CGameEye::GetScreenSize(float& width, float& height)
{
    if (const CModuleMng* mng = CModuleMng::GetModuleMng())
    {
        width = static_cast<float>(mng->GetClientCx());
        height = static_cast<float>(mng->GetClientCy());
        return;
    }
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    width = static_cast<float>(Vantor_GetWinCxByRes(res));
    height = static_cast<float>(Vantor_GetWinCyByRes(res));
}

void CGameEye::UpdateToScreenMatrix()
{
    CEye::UpdateToScreenMatrix();
    float w, h;
    GetScreenSize(w, h);
    D3DXMATRIX viewport;
    D3DXMatrixIdentity(&viewport);
    viewport._11 = w / 2.0f;
    viewport._22 = -h / 2.0f;
    viewport._41 = w / 2.0f;
    viewport._42 = h / 2.0f;
    const D3DXMATRIX clip = m_matToScreen;
    D3DXMatrixMultiply(&m_matToScreen, &clip, &viewport);
}

void CGameEye::OnChanged()
{
    D3DXMatrixRotationYawPitchRoll(&m_matWorldFaceMe, GetYaw(), GetPitch(), GetRoll());
    D3DXMatrixRotationY(&m_matWorldVertical, GetYaw());
}

D3DXVECTOR3 CGameEye::GetViewDir() const
{
    D3DXVECTOR3 d = GetDirection();
    if (!(D3DXVec3LengthSq(&d) > 0.0f)) return D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    D3DXVec3Normalize(&d, &d);
    return d;
}

D3DXMATRIX CGameEye::GetCameraToWorldMatrix() const
{
    D3DXMATRIX inv;
    if (!D3DXMatrixInverse(&inv, nullptr, &GetViewMatrix())) D3DXMatrixIdentity(&inv);
    return inv;
}
