#include "system/env/SceneLightMng.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "win32/carchive.h"

namespace
{
D3DCOLORVALUE LightColorValue(DWORD c)
{
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, ((c >> 24) & 0xFF) / 255.0f};
}

// A channel packed as D3DX does: 1 or more is 255, 0 or less is 0.
DWORD LightChannel(float v)
{
    if (v >= 1.0f) return 255;
    if (!(v > 0.0f)) return 0;
    return static_cast<DWORD>(v * 255.0f + 0.5f);
}

DWORD LightColor(const D3DCOLORVALUE& c)
{
    return LightChannel(c.a) << 24 | LightChannel(c.r) << 16 | LightChannel(c.g) << 8 | LightChannel(c.b);
}

// a * wa + b * wb per channel, alpha included.
D3DCOLORVALUE MixLightColors(const D3DCOLORVALUE& a, float wa, const D3DCOLORVALUE& b, float wb)
{
    return {a.r * wa + b.r * wb, a.g * wa + b.g * wb, a.b * wa + b.b * wb, a.a * wa + b.a * wb};
}

void CheckLightCount(CBXArchive& ar, uint32_t count)
{
    ArchiveCheckLeft(ar, count, sizeof(D3DLIGHT8));
}
void CheckLightCount(CArchive&, uint32_t) {}
}  // namespace

CSceneLightMng::CSceneLightMng()
{
    std::memset(&m_ShadowLight, 0, sizeof(m_ShadowLight));
    m_ShadowLight.Type = D3DLIGHT_DIRECTIONAL;
    m_ShadowLight.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
    UpdateChaShadowLight(255);
}

CSceneLightMng::~CSceneLightMng()
{
    DestoryAllCustomLights();
}

CQuvLight* CSceneLightMng::CreateCustomLight(CGameMap* map)
{
    auto* light = new (std::nothrow) CQuvLight;
    if (!light) return nullptr;
    light->SetMap(map);
    m_CustomLights.push_back(light);
    return light;
}

int CSceneLightMng::DestoryCustomLight(CQuvLight* light)
{
    auto it = std::find(m_CustomLights.begin(), m_CustomLights.end(), light);
    if (!light || it == m_CustomLights.end()) return 0;
    if (m_Cursor == it) m_Cursor = m_CustomLights.end();
    m_CustomLights.erase(it);
    delete light;
    return 1;
}

void CSceneLightMng::DestoryAllCustomLights()
{
    m_Cursor = m_CustomLights.end();
    while (!m_CustomLights.empty())
    {
        CQuvLight* light = m_CustomLights.back();
        m_CustomLights.pop_back();
        delete light;
    }
    m_Cursor = m_CustomLights.end();
}

CQuvLight* CSceneLightMng::GetFirstLight()
{
    m_Cursor = m_CustomLights.begin();
    return m_Cursor == m_CustomLights.end() ? nullptr : *m_Cursor;
}

CQuvLight* CSceneLightMng::GetNextLight()
{
    if (m_Cursor == m_CustomLights.end())
        m_Cursor = m_CustomLights.begin();
    else
        ++m_Cursor;
    return m_Cursor == m_CustomLights.end() ? nullptr : *m_Cursor;
}

void CSceneLightMng::UpdateChaShadowLight(uint8_t level)
{
    const float t = level / 255.0f;
    SSunLightSet set;
    if (m_eStrategy == SCENELIGHT_STRATEGY_BRIGHT)
    {
        set = m_BrightSet;
    }
    else if (m_eStrategy == SCENELIGHT_STRATEGY_DARK)
    {
        set = m_DarkSet;
    }
    else
    {
        set.m_vDirection = m_BrightSet.m_vDirection;
        set.m_dwDiffuse = LightColor(MixLightColors(LightColorValue(m_DarkSet.m_dwDiffuse), 1.0f - t,
                                                    LightColorValue(m_BrightSet.m_dwDiffuse), t));
        set.m_dwAmbient = LightColor(MixLightColors(LightColorValue(m_DarkSet.m_dwAmbient), 1.0f - t,
                                                    LightColorValue(m_BrightSet.m_dwAmbient), t));
    }
    SSunLightInfo info;
    info.m_Set = set;
    info.UpdateLight();
    m_ShadowLightEx = info.m_SunPointLight;
    m_ChaShadowLightEx = info.m_ChaLight;
    m_ChaShadowLightInShadow = info.m_ChaAmbientLight;
    // The ambient plus the diffuse as far as the sun shines down.
    const float k = -set.m_vDirection.y;
    m_dwWaterAmbient =
        LightColor(MixLightColors(LightColorValue(set.m_dwAmbient), 1.0f, LightColorValue(set.m_dwDiffuse), k));
}

template <class Ar>
void CSceneLightMng::Load(Ar& ar, CGameMap* map)
{
    ar >> m_dwVersion;
    if (m_dwVersion <= 1)
    {
        ar >> m_dwGlbAmbient;
        SerializeD3DLight(ar, m_ShadowLight);
        m_eStrategy = SCENELIGHT_STRATEGY_BRIGHT;
        m_BrightSet.m_vDirection =
            D3DXVECTOR3(m_ShadowLight.Direction.x, m_ShadowLight.Direction.y, m_ShadowLight.Direction.z);
        m_BrightSet.m_dwDiffuse = LightColor(m_ShadowLight.Diffuse);
        m_BrightSet.m_dwAmbient = m_dwGlbAmbient;
    }
    else
    {
        uint32_t strategy = 0;
        ar >> strategy;
        m_eStrategy = strategy <= 2 ? static_cast<ENUM_SCENELIGHT_STRATEGY>(strategy) : SCENELIGHT_STRATEGY_BRIGHT;
        m_BrightSet.Serialize(ar);
        m_DarkSet.Serialize(ar);
        m_ShadowLight.Type = D3DLIGHT_DIRECTIONAL;
        m_ShadowLight.Diffuse = LightColorValue(m_BrightSet.m_dwDiffuse);
        m_ShadowLight.Ambient = LightColorValue(m_BrightSet.m_dwAmbient);
        m_ShadowLight.Specular = {0.0f, 0.0f, 0.0f, 0.0f};
        m_ShadowLight.Direction = {m_BrightSet.m_vDirection.x, m_BrightSet.m_vDirection.y, m_BrightSet.m_vDirection.z};
    }

    DestoryAllCustomLights();
    try
    {
        uint32_t count = 0;
        ar >> count;
        CheckLightCount(ar, count);
        for (uint32_t i = 0; i < count; ++i)
        {
            CQuvLight spare;  // keeps the part in step when a light cannot be made
            CQuvLight* light = CreateCustomLight(map);
            CQuvLight& into = light ? *light : spare;
            if (m_dwVersion == 0)
            {
                SerializeD3DLight(ar, static_cast<D3DLIGHT8&>(into));
                into.SetDynamic(0);
            }
            else
            {
                into.Serialize(ar);
            }
        }
    }
    catch (...)
    {
        DestoryAllCustomLights();
        throw;
    }
    UpdateChaShadowLight(255);
}

template <class Ar>
void CSceneLightMng::Store(Ar& ar)
{
    m_dwVersion = kVersion;
    ar << m_dwVersion << static_cast<uint32_t>(m_eStrategy);
    m_BrightSet.Serialize(ar);
    m_DarkSet.Serialize(ar);
    ar << GetNumCustomLights();
    for (CQuvLight* light : m_CustomLights) light->Serialize(ar);
}

void CSceneLightMng::Serialize(CBXArchive& ar, CGameMap* map)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar, map);
}

void CSceneLightMng::Serialize(CArchive& ar, CGameMap* map)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar, map);
}
