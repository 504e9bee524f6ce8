#include "system/env/sky/SunLightSet.h"

#include "brelix/BXArchive.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/config/SystemConfig.h"
#include "win32/carchive.h"

namespace
{
constexpr float kSunByteToFloat = 0.003921569f;
constexpr float kSunSoftLow = 0.003921569f;
constexpr float kSunSoftHigh = 0.99607843f;

D3DCOLORVALUE SunColorValue(D3DCOLOR c)
{
    return D3DCOLORVALUE{
        static_cast<float>((c >> 16) & 0xFF) * kSunByteToFloat, static_cast<float>((c >> 8) & 0xFF) * kSunByteToFloat,
        static_cast<float>(c & 0xFF) * kSunByteToFloat, static_cast<float>((c >> 24) & 0xFF) * kSunByteToFloat};
}

D3DCOLORVALUE SunAdd(const D3DCOLORVALUE& a, const D3DCOLORVALUE& b, float k)
{
    return D3DCOLORVALUE{a.r + k * b.r, a.g + k * b.g, a.b + k * b.b, a.a + k * b.a};
}

D3DCOLORVALUE SunScale(const D3DCOLORVALUE& a, float k)
{
    return D3DCOLORVALUE{a.r * k, a.g * k, a.b * k, a.a * k};
}

D3DLIGHT8 SunPointVersion(const D3DLIGHT8& l)
{
    D3DLIGHT8 p = l;
    p.Type = D3DLIGHT_POINT;
    p.Specular = D3DCOLORVALUE{0, 0, 0, 0};
    p.Position =
        D3DVECTOR{l.Direction.x * -SSunLightInfo::kPointDistance, l.Direction.y * -SSunLightInfo::kPointDistance,
                  l.Direction.z * -SSunLightInfo::kPointDistance};
    p.Direction = D3DVECTOR{0, 0, 0};
    p.Range = SSunLightInfo::kRange;
    p.Falloff = 0;
    p.Attenuation0 = 1;
    p.Attenuation1 = p.Attenuation2 = 0;
    p.Theta = p.Phi = 0;
    return p;
}

template <class Ar>
void SerializeSunLightSet(SSunLightSet& s, Ar& ar, bool storing)
{
    if (storing)
    {
        ar << uint32_t{0} << s.m_vDirection.x << s.m_vDirection.y << s.m_vDirection.z << uint32_t{s.m_dwDiffuse}
           << uint32_t{s.m_dwAmbient};
        return;
    }
    uint32_t version = 0;
    uint32_t diffuse = 0;
    uint32_t ambient = 0;
    float x = 0, y = 0, z = 0;
    ar >> version >> x >> y >> z >> diffuse >> ambient;
    s.m_vDirection = D3DXVECTOR3(x, y, z);
    s.m_dwDiffuse = diffuse;
    s.m_dwAmbient = ambient;
}
}  // namespace

SSunLightSet::SSunLightSet() : m_vDirection(0, -1, 0), m_dwDiffuse(0xFFC8C8C8u), m_dwAmbient(0xFF323232u) {}

void SSunLightSet::Normalize()
{
    D3DXVec3Normalize(&m_vDirection, &m_vDirection);
}

void SSunLightSet::Serialize(CBXArchive& ar)
{
    SerializeSunLightSet(*this, ar, ar.IsStoring() != 0);
}

void SSunLightSet::Serialize(CArchive& ar)
{
    SerializeSunLightSet(*this, ar, ar.IsStoring() != FALSE);
}

SSunLightInfo::SSunLightInfo() : m_SunLight{}, m_SunPointLight{}, m_ChaLight{}, m_ChaAmbientLight{}
{
    UpdateLight();
}

void SSunLightInfo::UpdateLight()
{
    const D3DCOLORVALUE d = SunColorValue(m_Set.m_dwDiffuse);
    const D3DCOLORVALUE a = SunColorValue(m_Set.m_dwAmbient);

    D3DLIGHT8& sun = m_SunLight;
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = d;
    sun.Specular = D3DCOLORVALUE{0, 0, 0, 0};
    sun.Ambient = a;
    sun.Direction = D3DVECTOR{m_Set.m_vDirection.x, m_Set.m_vDirection.y, m_Set.m_vDirection.z};
    sun.Range = kRange;
    sun.Falloff = 0;
    sun.Attenuation0 = 1;
    sun.Attenuation1 = sun.Attenuation2 = 0;
    sun.Theta = sun.Phi = 0;

    D3DLIGHT8 cha = sun;
    const float k = g_CfgMirvane.m_Graphic.r_ChaLightSoftCoeff;
    if (k < kSunSoftLow)
    {
        cha.Diffuse = d;
        cha.Ambient = a;
    }
    else if (k <= kSunSoftHigh)
    {
        cha.Ambient = SunAdd(a, d, k);
        cha.Diffuse = SunScale(d, 1.0f - k);
    }
    else
    {
        cha.Ambient = SunAdd(a, d, 1.0f);
        cha.Diffuse = D3DCOLORVALUE{0, 0, 0, 0};
    }
    if (gFormulaParaSet.g_CustomVersion == 0)
    {
        cha.Ambient = SunScale(cha.Ambient, 2.0f);
        cha.Diffuse = SunScale(cha.Diffuse, 2.0f);
    }

    m_SunPointLight = SunPointVersion(sun);
    m_ChaLight = SunPointVersion(cha);
    m_ChaAmbientLight = m_ChaLight;
    m_ChaAmbientLight.Diffuse = D3DCOLORVALUE{0, 0, 0, 0};
}
