// The camera's fitting into the world: the look-at catch-up, the ground under the eye, the
// raised and the pushed-in eye, the pitch and zoom cushions, the see-through marks and the
// shake.

#include <cmath>

#include "base/scene/SceneAttrib.h"
#include "brelix/TrigTable.h"
#include "system/camera/GameEye.h"
#include "system/camera/GameEyeTime.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapLink.h"
#include "system/scene/map/MapUnit.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Bounds.h"

namespace
{
constexpr float kRiseClearance = 0.200000003f;
constexpr float kPushClearance = 0.100000001f;
constexpr float kRiseMinZoom = 0.00999999978f;
constexpr float kRiseMinHorizontal = 9.99999975e-05f;
constexpr float kPushMinZoom = 8.0f;
constexpr float kProbeStep = 4.0f;
constexpr float kPitchCushionStep = 0.100000001f;
constexpr float kZoomCushionBand = 0.200000003f;
constexpr float kZoomCushionRate = 0.800000012f;
constexpr uint8_t kSeeThroughValue = 63;
constexpr float kOutsideAltitude = 100.0f;
constexpr int16_t kSeeThroughType = 1000;
constexpr DWORD kMaxAlphaObjs = 256;

DWORD s_AlphaObjIds[kMaxAlphaObjs];
DWORD s_dwNumAlphaObjs = 0;

D3DXVECTOR3 EyeUnit(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 u;
    D3DXVec3Normalize(&u, &v);
    return u;
}

bool OnMapArea(const CGameMap& map, float x, float z)
{
    return map.left <= x && x < map.right && map.bottom <= z && z < map.top;
}
}  // namespace

DWORD CGameEye::GetAlphaObjCount()
{
    return s_dwNumAlphaObjs;
}

DWORD CGameEye::GetAlphaObjID(DWORD i)
{
    return i < s_dwNumAlphaObjs ? s_AlphaObjIds[i] : 0xFFFFFFFFu;
}

float CGameEye::GetPitchAngle(float x, float y, float z)
{
    const float h = std::sqrt(x * x + z * z);
    if (h == 0.0f) return y < 0.0f ? 1.57079637f : -1.57079637f;
    return -std::atan(y / h);
}

int CGameEye::DelayEyeFollow()
{
    const D3DXVECTOR3 d = m_vDestLookAt - m_vLookAt;
    if (!(D3DXVec3LengthSq(&d) > 0.0f)) return 0;
    m_vLookAt = m_vDestLookAt;
    return 1;
}

float CGameEye::GetMapAltitude(float x, float z) const
{
    if (!m_pScene || !m_pScene->GetMap()) return kOutsideAltitude;
    CGameMap* map = m_pScene->GetMap();
    if (OnMapArea(*map, x, z)) return map->GetAltitude(x, z, 7);
    const CMapLinkMng* links = m_pScene->GetMapLinkMng();
    const SMapLinkInfoEx* link = links ? links->FindContextLinkByCheckPos(x, z) : nullptr;
    const SceneLink* far = link ? link->GetRealSceneLink() : nullptr;
    const CSceneMng* mng = CSceneMng::GetSceneMng();
    if (!far || far->m_nFlag != 0 || !mng) return kOutsideAltitude;
    CScene* other = mng->FindSceneByID(far->m_dwRemoteSceneID);
    if (!other || !other->IsBuilt() || !other->GetMap()) return kOutsideAltitude;
    float ox = 0.0f, oz = 0.0f;
    if (const auto* client = dynamic_cast<const CClientScene*>(other))
    {
        ox = client->GetRemoteOffsetX();
        oz = client->GetRemoteOffsetZ();
    }
    return other->GetMap()->GetAltitude(x - ox, z - oz, 7);
}

int CGameEye::RiseEye(D3DXVECTOR3& eye, D3DXVECTOR3& dir)
{
    if (!m_pScene) return 0;
    if (m_fFarDist <= kRiseMinZoom) m_fFarDist = kRiseMinZoom;
    const float zoom = m_fFarDist;
    const D3DXVECTOR3 look = m_vLookAt;
    eye = look - Forward() * zoom;
    D3DXVECTOR3 u = EyeUnit(eye - look);
    const float r2 = zoom * zoom;
    float h = std::sqrt(u.x * u.x + u.z * u.z);
    if (h < kRiseMinHorizontal) h = kRiseMinHorizontal;
    float n = h * zoom;
    D3DXVECTOR3 s = u / h;
    D3DXVECTOR3 a(0.0f, 0.0f, 0.0f);
    int raised = 0;
    for (int i = 1; static_cast<float>(i) < n; ++i)
    {
        a += s;
        const float g = GetMapAltitude(look.x + a.x, look.z + a.z) + kRiseClearance - look.y;
        if (!(g > a.y)) continue;
        const float rem = r2 - (a.x * a.x + a.z * a.z);
        if (g > 0.0f && g * g > rem)
        {
            // Over this hill the eye cannot keep its distance lower down.
            eye = D3DXVECTOR3(look.x + a.x, look.y + std::sqrt(std::fmax(rem, 0.0f)), look.z + a.z);
            dir = EyeUnit(look - eye);
            return 1;
        }
        a.y = g;
        u = EyeUnit(a);
        raised = 1;
        h = std::sqrt(u.x * u.x + u.z * u.z);
        if (!(h > 0.0f)) break;
        n = h * zoom;
        s = u / h;
    }
    const D3DXVECTOR3 e = u * zoom;
    const float g = GetMapAltitude(look.x + e.x, look.z + e.z) + kRiseClearance - look.y;
    if (g > e.y)
    {
        const float rem = r2 - (e.x * e.x + e.z * e.z);
        if (g > 0.0f && g * g > rem)
            eye = D3DXVECTOR3(look.x + e.x, look.y + std::sqrt(std::fmax(rem, 0.0f)), look.z + e.z);
        else
            eye = look + D3DXVECTOR3(e.x, g, e.z);
        dir = EyeUnit(look - eye);
        return 1;
    }
    if (raised) eye = look + e;
    dir = EyeUnit(look - eye);
    return raised;
}

int CGameEye::PushEye(D3DXVECTOR3& eye, D3DXVECTOR3& dir)
{
    if (m_fFarDist < kPushMinZoom) m_fFarDist = kPushMinZoom;
    const D3DXVECTOR3 look = m_vLookAt;
    eye = look - Forward() * m_fFarDist;
    const float t = (eye.y - look.y) / m_fFarDist;
    int result = 0;
    CGameMap* map = m_pScene ? m_pScene->GetMap() : nullptr;
    const int n = static_cast<int>(m_fFarDist);
    if (map && n > 2)
    {
        for (int k = 2; k < n; ++k)
        {
            const float part = static_cast<float>(k) / static_cast<float>(n);
            const float height =
                map->GetAltitude(look.x + (eye.x - look.x) * part, look.z + (eye.z - look.z) * part, 3);
            if ((height + kPushClearance - look.y) / (static_cast<float>(k) * 0.5f) > t)
            {
                m_fFarDist = static_cast<float>(k) - 0.5f;
                result = 1;
                break;
            }
        }
    }
    dir = EyeUnit(look - eye);
    if (map && GetCheckerCurrentPlayer())
    {
        for (float d = kProbeStep; d < m_fFarDist; d += kProbeStep)
        {
            const D3DXVECTOR3 q = look - dir * d;
            CMapBlock* block = OnMapArea(*map, q.x, q.z) ? map->GetSafeBlock(q.x, q.z) : nullptr;
            if (!block) continue;
            CSceneObjList::iterator pos;
            for (int found = block->FindFirstGridObj(pos); found; found = block->FindNextGridObj(pos))
            {
                if ((*pos)->IsHitMe(q))
                {
                    m_fFarDist = d - kProbeStep;
                    result = 1;
                    break;
                }
            }
        }
    }
    eye = look - dir * m_fFarDist;
    if (eye.y < look.y)
    {
        eye.y = look.y;
        dir = EyeUnit(look - eye);
    }
    return result;
}

int CGameEye::CushionEyePitchMove(D3DXVECTOR3& eye, D3DXVECTOR3& dir)
{
    if (GetPitch() < 0.0f) return 0;
    const float p = GetPitchAngle(dir);
    if (m_fCushionPitch - kPitchCushionStep <= p && p <= m_fCushionPitch + kPitchCushionStep)
    {
        m_fCushionPitch = p;
        return 0;
    }
    const float c = p > m_fCushionPitch ? m_fCushionPitch + kPitchCushionStep : m_fCushionPitch - kPitchCushionStep;
    const float cc = g_CosTable.Query(c), z = m_fFarDist;
    eye = m_vLookAt +
          D3DXVECTOR3(-g_SinTable.Query(m_fYaw) * cc * z, g_SinTable.Query(c) * z, -g_CosTable.Query(m_fYaw) * cc * z);
    dir = EyeUnit(m_vLookAt - eye);
    m_fCushionPitch = c;
    return 1;
}

int CGameEye::CushionEyeDistanceMove(D3DXVECTOR3& eye, D3DXVECTOR3& dir)
{
    if (!m_bCushionFarDist) return 0;
    // A step never passes the destination, so a long frame ends the glide at once.
    const float step = GameEyeElapsed() * kZoomCushionRate;
    const float diff = m_fFinallyFarDist - m_fFarDist;
    if (diff > kZoomCushionBand)
        m_fFarDist = step < diff ? m_fFarDist + step : m_fFinallyFarDist;
    else if (diff < -kZoomCushionBand)
        m_fFarDist = step < -diff ? m_fFarDist - step : m_fFinallyFarDist;
    else
    {
        m_fFarDist = m_fFinallyFarDist;
        m_bCushionFarDist = 0;
        return 0;
    }
    eye = m_vLookAt - dir * m_fFarDist;
    return 1;
}

void CGameEye::SetAlphaBuilding(D3DXVECTOR3 dir, D3DXVECTOR3 eye)
{
    for (DWORD i = 0; i < s_dwNumAlphaObjs; ++i)
        if (auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(s_AlphaObjIds[i])))
            obj->SetAlphaRender(0);
    s_dwNumAlphaObjs = 0;

    CGameMap* map = m_pScene ? m_pScene->GetMap() : nullptr;
    const CSceneObj* player = GetCheckerCurrentPlayer();
    if (!map || !player) return;
    const D3DXVECTOR3& pp = *player->GetPos();
    if (!(map->left < pp.x && pp.x < map->right && map->bottom < pp.z && pp.z < map->top)) return;

    const D3DXVECTOR3 look = m_vLookAt;
    const CSceneObj* spared = nullptr;
    const SMapUnitEx* unit = map->GetSafeMU(look.x, look.z);
    if (unit && unit->IsGridObjGT())
        if (CMapBlock* block = map->GetSafeBlock(look.x, look.z))
        {
            CSceneObjList::iterator pos;
            if (block->FindFirstCanWalkOnObj(pos)) spared = *pos;
        }
    const CMapBlock* lookBlock = map->GetSafeBlock(look.x, look.z);
    VANTORSEGMENT seg;
    seg.Build(look.x, look.y, look.z, eye.x, eye.y, eye.z);
    const int renderMU = g_CfgMirvane.m_Graphic.r_RenderMU;
    auto mark = [](CSceneObj* obj)
    {
        obj->SetAlphaRender(1);
        obj->SetAlphaRenderValue(kSeeThroughValue);
        s_AlphaObjIds[s_dwNumAlphaObjs++] = obj->GetCRID();
    };
    for (float d = kProbeStep; d < m_fFarDist; d += kProbeStep)
    {
        const D3DXVECTOR3 q = look - dir * d;
        if (!OnMapArea(*map, q.x, q.z)) continue;
        CMapBlock* block = map->GetSafeBlock(q.x, q.z);
        if (!block || block == lookBlock) continue;
        for (CSceneObj* obj : block->GetObjChain())
        {
            const SActorAttrib* attrib = obj ? obj->GetAttrib() : nullptr;
            if (!attrib || !attrib->m_bAlphaBuilding) continue;
            const D3DXVECTOR3* center = obj->GetCenterPos();
            if (!center || !(center->y > pp.y)) continue;
            if (!renderMU && obj != spared && s_dwNumAlphaObjs < kMaxAlphaObjs && obj->IsHitMe(seg)) mark(obj);
            if (obj->GetObjType() == kSeeThroughType && s_dwNumAlphaObjs < kMaxAlphaObjs) mark(obj);
        }
    }
}

void CGameEye::Shock(float amplitude, float duration, float frequency)
{
    if (!(frequency > 0.0f) || !(duration > 0.0f)) return;
    m_bShocking = 1;
    m_fShockAmplitude = amplitude;
    m_fShockStartTime = GameEyeNow();
    m_fShockDuration = duration;
    m_fShockHalfPeriod = 0.5f / frequency;
    const float halves = 2.0f * duration * frequency;
    if (halves != 0.0f) m_fShockDecay = amplitude / halves;
    m_bNeedUpdate = 1;
}

void CGameEye::ShockingEye(D3DXVECTOR3& eye)
{
    const float now = GameEyeNow();
    if (now > m_fShockStartTime + m_fShockDuration)
    {
        m_bShocking = 0;
        return;
    }
    const float x = (now - m_fShockStartTime) / m_fShockHalfPeriod;
    const int n = static_cast<int>(x);
    const float a = m_fShockAmplitude - static_cast<float>(n) * m_fShockDecay;
    if (a < 0.0f)
    {
        m_bShocking = 0;
        return;
    }
    float v = 2.0f * a * (x - static_cast<float>(n));
    if (v > a) v -= a;
    if (n % 2 == 0)
        eye.y += v;
    else
        eye.y -= v;
    m_bNeedUpdate = 1;
}
