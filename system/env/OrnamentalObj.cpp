#include "system/env/OrnamentalObj.h"

#include <cfloat>
#include <cmath>

#include "base/time/GameClock.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneFunctions.h"
#include "system/scene/map/GameMap.h"
#include "vantor/MeshAni.h"
#include "win32/crt.h"

namespace
{
constexpr float kOrnPi = 3.1415927f;
constexpr float kOrnTwoPi = 6.2831855f;

// a + rand() * (b - a) / 32767, one draw.
float OrnamentalUniform(float a, float b)
{
    return a + static_cast<float>(msvc_rand()) * (b - a) / 32767.0f;
}

float OrnamentalRandAngle()
{
    return static_cast<float>(msvc_rand()) * kOrnTwoPi / 32767.0f;
}

// |a - b| folded into [0, pi].
float OrnamentalFold(float a, float b)
{
    const float d = std::fabs(a - b);
    return d > kOrnPi ? kOrnTwoPi - d : d;
}

// The shorter way from `heading` to `a`: +1 or -1.
float OrnamentalTurnSign(float a, float heading)
{
    const float diff = a - heading;
    return (diff > 0.0f && diff < kOrnPi) || diff < -kOrnPi ? 1.0f : -1.0f;
}

void OrnamentalWrapHeading(CIncFloat& heading)
{
    if (heading.m_fVal > kOrnPi)
        heading.m_fVal -= kOrnTwoPi;
    else if (heading.m_fVal < -kOrnPi)
        heading.m_fVal += kOrnTwoPi;
}

void OrnamentalStartTurn(CIncFloat& turn, float d)
{
    turn.m_fVal = d;
    turn.m_fDest = 0.0f;
    turn.m_fInc = 0.0f;
    turn.m_fRemain = d;
    turn.m_bReached = 0;
}

// Feeds the angle left to the target into `turn`; true once it has stopped shrinking.
bool OrnamentalTurnDone(CIncFloat& turn, float d)
{
    turn.m_fVal = d;
    turn.IncChange(0.0f, 1);
    return turn.m_bReached != 0;
}

bool OrnamentalFinite(const D3DXVECTOR3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

ENUM_ANIPLAY_MODE OrnamentalPlayMode()
{
    return static_cast<ENUM_ANIPLAY_MODE>(0);
}
}  // namespace

float GetDirAngle(float dx, float dz)
{
    if (dx > 0.0f) return kOrnPi / 2.0f - std::atan(dz / dx);
    if (dx < 0.0f) return -kOrnPi / 2.0f - std::atan(dz / dx);
    return dz < 0.0f ? kOrnPi : 0.0f;
}

// --- the base

float COrnamentalObj::StepTime()
{
    const CGameClock* clock = CGameClock::GetClock();
    const float dt = clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX;
    // Without a clock the step would be the largest float: such a step is skipped.
    return std::isfinite(dt) && dt < FLT_MAX ? dt : -1.0f;
}

void COrnamentalObj::PlaceAtOffset(const D3DXVECTOR3& offset)
{
    if (!m_pObjGroup) return;
    D3DXVECTOR3 world;
    D3DXVec3TransformCoord(&world, &offset, &m_pObjGroup->GetPosMatrix());
    if (!OrnamentalFinite(world)) return;
    float dir = std::fmod(GetDirAngle(world.x - m_vPos.x, world.z - m_vPos.z), kOrnTwoPi);
    if (dir < 0.0f) dir += kOrnTwoPi;
    SetDir(dir, 1);
    SetPos(&world, 1);
}

// --- birds

COrnamentalBird::COrnamentalBird(COrnamentalObjGroup* group) : COrnamentalObj(group)
{
    m_nObjType = kObjType;
    if (!group) return;
    const COrnamentalObjGroupAttrib* a = group->GetObjGroupAttrib();
    const float r = OrnamentalUniform(0.0f, a->m_fRadius);
    const float angle = OrnamentalRandAngle();
    m_vOffset = D3DXVECTOR3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
    m_Speed.SetVal(a->m_fSpeed, 1);
    SetScalingRef(OrnamentalUniform(a->m_fMinScale, a->m_fMaxScale));
}

const SBirdsAttribEx* COrnamentalBird::Preset() const
{
    return m_pObjGroup ? dynamic_cast<const SBirdsAttribEx*>(m_pObjGroup->GetAttribEx()) : nullptr;
}

float COrnamentalBird::BankFor(float turnRate) const
{
    const SBirdsAttribEx* p = Preset();
    const float gs = m_pObjGroup->GetObjGroupAttrib()->m_fSpeed;
    const float b = m_Speed.m_fVal / (p->m_fSpeedRange + gs) * turnRate * 0.5f;
    return b > 1.05f ? 1.05f : b;
}

void COrnamentalBird::BeginAction(int action, int flag)
{
    const SBirdsAttribEx* p = Preset();
    if (!p) return;
    const float gs = m_pObjGroup->GetObjGroupAttrib()->m_fSpeed;
    float pitch = m_Pitch.m_fDest, speed = m_Speed.m_fVal;
    switch (action)
    {
        case 1:
            pitch = OrnamentalUniform(p->m_fLowPitch, p->m_fHighPitch);
            speed = OrnamentalUniform(gs, gs + p->m_fSpeedRange);
            break;
        case 2:
            pitch = OrnamentalUniform(p->m_fLowPitch, p->m_fHighPitch);
            speed = m_Speed.m_fVal * (1.0f - std::sin(m_Pitch.m_fDest));
            break;
        case 4:
            pitch = OrnamentalUniform(p->m_fLowPitch, p->m_fDivePitch);
            speed = OrnamentalUniform(gs, gs + p->m_fSpeedRange);
            break;
        case 5:
            pitch = OrnamentalUniform(p->m_fHighPitch, p->m_fClimbPitch);
            speed = OrnamentalUniform(gs, gs + p->m_fSpeedRange);
            break;
        default:
            break;
    }
    m_fActTime = OrnamentalUniform(p->m_fMinActTime, p->m_fMaxActTime);
    m_Speed.SetDest(speed, m_fActTime, CIncFloat::INC_BY_TIME);
    if (!m_bForcing) m_Heading.m_fInc = OrnamentalUniform(p->m_fMinTurnRate, p->m_fMaxTurnRate);
    m_Pitch.SetDest(pitch, flag == 0 ? m_fActTime : p->m_fAttitudeTime, CIncFloat::INC_BY_TIME);
    m_Bank.SetDest(BankFor(m_Heading.m_fInc), p->m_fAttitudeTime, CIncFloat::INC_BY_TIME);
    m_nState = action;
}

void COrnamentalBird::BeginForceTo(const D3DXVECTOR3& target)
{
    const SBirdsAttribEx* p = Preset();
    if (!p) return;
    m_vForceTo = target;
    const float a = GetVecAngle(target.x - m_vOffset.x, target.z - m_vOffset.z);
    const float d = OrnamentalFold(a, m_Heading.m_fVal);
    OrnamentalStartTurn(m_Turn, d);
    m_Heading.m_fInc = OrnamentalTurnSign(a, m_Heading.m_fVal) * d / p->m_fSteerTime;
    m_Bank.SetDest(BankFor(m_Heading.m_fInc), p->m_fAttitudeTime, CIncFloat::INC_BY_TIME);
    m_nForcePhase = 0;
    m_bForcing = 1;
}

HRESULT COrnamentalBird::LogicFrame(CScene* scene)
{
    const float dt = StepTime();
    return dt < 0.0f ? 0 : Step(scene, dt);
}

HRESULT COrnamentalBird::Step(CScene* scene, float dt)
{
    const SBirdsAttribEx* p = Preset();
    if (!p) return 0;
    const float radius = m_pObjGroup->GetObjGroupAttrib()->m_fRadius;
    CGameMap* map = scene ? scene->GetMap() : nullptr;

    if (!m_bForcing && m_vOffset.x * m_vOffset.x + m_vOffset.z * m_vOffset.z >= radius * radius)
    {
        const float r = OrnamentalUniform(0.0f, radius * 0.5f);
        const float angle = OrnamentalRandAngle();
        BeginForceTo(D3DXVECTOR3(std::cos(angle) * r, 0.0f, std::sin(angle) * r));
    }
    if (m_bForcing)
    {
        if (m_nForcePhase == 0)
        {
            const float a = GetVecAngle(m_vForceTo.x - m_vOffset.x, m_vForceTo.z - m_vOffset.z);
            if (OrnamentalTurnDone(m_Turn, OrnamentalFold(a, m_Heading.m_fVal)))
            {
                const float dx = m_vForceTo.x - m_vOffset.x, dz = m_vForceTo.z - m_vOffset.z;
                const float dist = std::sqrt(dx * dx + dz * dz);
                m_Distance.m_fVal = 0.0f;
                m_Distance.m_fDest = m_Distance.m_fRemain = dist;
                m_Distance.m_bReached = 0;
                m_Heading.m_fVal = a;
                m_Heading.m_fInc = 0.0f;
                m_nForcePhase = 1;
                m_Bank.SetDest(0.0f, p->m_fAttitudeTime, CIncFloat::INC_BY_TIME);
            }
        }
        else if (!m_Distance.m_bReached)
        {
            m_Distance.IncChange(dt, 1);
            m_Distance.m_fInc = std::cos(m_Pitch.m_fVal) * m_Speed.m_fVal;
        }
        else
            m_bForcing = 0;
    }
    else if (m_fActTime < 0.0f)
        BeginAction(RandIntBetween(1, 2), 0);

    const float speed = m_Speed.m_fVal, pitch = m_Pitch.m_fVal, heading = m_Heading.m_fVal;
    const D3DXVECTOR3 v(std::cos(heading) * std::cos(pitch) * speed, std::sin(pitch) * speed,
                        std::sin(heading) * std::cos(pitch) * speed);
    m_vOffset += v * dt;
    PlaceAtOffset(m_vOffset);

    const D3DXVECTOR3 world = m_vPos;
    if (map && !m_bForcing)
    {
        const D3DXVECTOR3 ahead = world + v * p->m_fSteerTime;
        if (OrnamentalFinite(ahead) && ahead.y < map->GetAltitude(ahead.x, ahead.z, 7))
            BeginForceTo(D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    }
    if (m_vOffset.y > p->m_fMaxHeight)
    {
        if (m_nState != 4) BeginAction(4, 0);
    }
    else if (map && OrnamentalFinite(world) && m_nState != 5 &&
             world.y < map->GetAltitude(world.x, world.z, 7) + p->m_fMinGroundHeight)
        BeginAction(5, 1);

    m_Heading.IncChange(dt, 0);
    OrnamentalWrapHeading(m_Heading);
    if (!m_Pitch.m_bReached) m_Pitch.IncChange(dt, 1);
    if (!m_Bank.m_bReached) m_Bank.IncChange(dt, 1);
    if (!m_Speed.m_bReached) m_Speed.IncChange(dt, 1);
    m_fActTime -= dt;
    return 0;
}

void COrnamentalBird::ApplyRootMatrx()
{
    float tilt = -0.5f * m_Pitch.m_fVal;
    if (tilt > 0.0f) tilt = 0.0f;
    D3DXMATRIX m, t;
    D3DXMatrixRotationYawPitchRoll(&m, m_fDir, tilt, m_Bank.m_fVal);
    const float s = GetRealScaling();
    if (s > 1.01f || s < 0.99f)
    {
        D3DXMATRIX scaling;
        D3DXMatrixScaling(&scaling, s, s, s);
        D3DXMatrixMultiply(&m, &m, &scaling);
    }
    D3DXMatrixTranslation(&t, m_vPos.x, m_vPos.y, m_vPos.z);
    D3DXMatrixMultiply(&m_matRoot, &m, &t);
}

void COrnamentalBird::OnMeshAniStoped()
{
    const SBirdsAttribEx* p = Preset();
    if (!p) return;
    const float rate = m_Speed.m_fDest * 0.2f + 6.0f;
    int ani = -1;
    if (std::fabs(m_Bank.m_fVal) > kOrnPi / 4.0f && m_Pitch.m_fVal <= 0.0f)
        ani = p->m_nAniBank;
    else if (m_nState == 1)
        ani = p->m_nAniFly;
    else if (m_nState == 2)
        ani = m_Pitch.m_fInc < 0.0f ? p->m_nAniDive : p->m_nAniRise;
    else if (m_nState == 4)
        ani = p->m_nAniDescend;
    else if (m_nState == 5)
        ani = p->m_nAniClimb;
    if (ani >= 0) PlayAni(static_cast<uint8_t>(ani), OrnamentalPlayMode(), rate, 0.0f);
}

// --- fish

COrnamentalFish::COrnamentalFish(COrnamentalObjGroup* group) : COrnamentalObj(group)
{
    m_nObjType = kObjType;
    if (!group) return;
    const COrnamentalObjGroupAttrib* a = group->GetObjGroupAttrib();
    SetScalingRef(OrnamentalUniform(a->m_fMinScale, a->m_fMaxScale));
}

const SFishAttribEx* COrnamentalFish::Preset() const
{
    return m_pObjGroup ? dynamic_cast<const SFishAttribEx*>(m_pObjGroup->GetAttribEx()) : nullptr;
}

void COrnamentalFish::FaceTo(float x, float z)
{
    const SFishAttribEx* p = Preset();
    if (!p) return;
    const float a = GetVecAngle(x - m_vOffset.x, z - m_vOffset.z);
    const float d = OrnamentalFold(a, m_Heading.m_fVal);
    OrnamentalStartTurn(m_Turn, d);
    m_Heading.m_fInc = OrnamentalTurnSign(a, m_Heading.m_fVal) * d / p->m_fSteerTime;
    m_Speed.SetDest(m_pObjGroup->GetObjGroupAttrib()->m_fSpeed, p->m_fSteerTime, CIncFloat::INC_BY_TIME);
    m_bFacing = 1;
}

void COrnamentalFish::BeginAction(int action)
{
    const SFishAttribEx* p = Preset();
    if (!p) return;
    const float gs = m_pObjGroup->GetObjGroupAttrib()->m_fSpeed;
    const float speed = OrnamentalUniform(gs, gs + p->m_fSpeedRange);
    m_fActTime = OrnamentalUniform(p->m_fMinActTime, p->m_fMaxActTime);
    m_Heading.m_fInc = OrnamentalUniform(p->m_fMinTurnRate, p->m_fMaxTurnRate);
    m_Speed.SetDest(speed, OrnamentalUniform(p->m_fMinSpeedTime, p->m_fMaxTurnRate), CIncFloat::INC_BY_TIME);
    m_nState = action;
}

HRESULT COrnamentalFish::LogicFrame(CScene* scene)
{
    const float dt = StepTime();
    return dt < 0.0f ? 0 : Step(scene, dt);
}

HRESULT COrnamentalFish::Step(CScene* scene, float dt)
{
    const SFishAttribEx* p = Preset();
    if (!p) return 0;
    const float radius = m_pObjGroup->GetObjGroupAttrib()->m_fRadius;
    CGameMap* map = scene ? scene->GetMap() : nullptr;

    const float vx = std::cos(m_Heading.m_fVal) * m_Speed.m_fVal, vz = std::sin(m_Heading.m_fVal) * m_Speed.m_fVal;
    m_vOffset.x += vx * dt;
    m_vOffset.z += vz * dt;
    PlaceAtOffset(m_vOffset);

    if (!m_bFacing && m_vOffset.x * m_vOffset.x + m_vOffset.z * m_vOffset.z > radius * radius) FaceTo(0.0f, 0.0f);
    const D3DXVECTOR3 world = m_vPos;
    if (!m_bFacing && map)
    {
        const float ax = world.x + vx * p->m_fSteerTime, az = world.z + vz * p->m_fSteerTime;
        if (std::isfinite(ax) && std::isfinite(az) && world.y < map->GetAltitude(ax, az, 6)) FaceTo(0.0f, 0.0f);
    }
    if (!m_bFacing)
    {
        if (m_fActTime < 0.0f) BeginAction(RandIntBetween(1, 1));
    }
    else
    {
        const float a = GetVecAngle(-m_vOffset.x, -m_vOffset.z);
        if (OrnamentalTurnDone(m_Turn, OrnamentalFold(a, m_Heading.m_fVal)))
        {
            m_Heading.m_fVal = a;
            m_Heading.m_fInc = 0.0f;
            m_bFacing = 0;
        }
    }
    if (!m_Speed.m_bReached) m_Speed.IncChange(dt, 1);
    m_Heading.IncChange(dt, 0);
    OrnamentalWrapHeading(m_Heading);
    m_fActTime -= dt;
    return 0;
}

void COrnamentalFish::OnMeshAniStoped()
{
    const SFishAttribEx* p = Preset();
    if (!p) return;
    if ((m_Speed.m_fInc > 1.0f && !m_Speed.m_bReached) || std::fabs(m_Heading.m_fInc) > 0.79f)
        PlayAni(static_cast<uint8_t>(p->m_nAniFast), OrnamentalPlayMode(), m_Speed.m_fInc + 3.0f, 0.0f);
    else
        PlayAni(static_cast<uint8_t>(p->m_nAniSlow), OrnamentalPlayMode(), 3.0f, 0.0f);
}
