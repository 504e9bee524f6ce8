#include "system/env/QuvLight.h"

#include <cstring>

#include "brelix/BXArchive.h"
#include "win32/carchive.h"

CQuvLight::CQuvLight()
{
    std::memset(static_cast<D3DLIGHT8*>(this), 0, sizeof(D3DLIGHT8));
    m_MBInfo.ResetCount(1);
    Reset();
}

CQuvLight::~CQuvLight()
{
    m_MBInfo.ResetCount(0);
}

CQuvLight& CQuvLight::operator=(const D3DLIGHT8& light)
{
    static_cast<D3DLIGHT8&>(*this) = light;
    return *this;
}

CQuvLight& CQuvLight::operator=(const CQuvLight& light)
{
    static_cast<D3DLIGHT8&>(*this) = static_cast<const D3DLIGHT8&>(light);
    return *this;
}

void CQuvLight::Reset()
{
    Type = D3DLIGHT_POINT;
    Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    Specular = {0.0f, 0.0f, 0.0f, 0.0f};
    Ambient = {0.0f, 0.0f, 0.0f, 0.0f};
    Position = {0.0f, 0.0f, 0.0f};
    Range = 8.0f;
    Attenuation0 = 1.0f;
    Attenuation1 = 0.1f;
    Attenuation2 = 0.0f;
    m_fIntensity = 1.0f;
    m_bPlayerLight = 0;
    m_bAllwaysLight = 0;
}

void CQuvLight::MoveTo(float x, float y, float z, int bUpdate, int)
{
    Position = {x, y, z};
    if (bUpdate) OnAreaChanged(0);
}

void CQuvLight::MoveTo(const D3DXVECTOR3* pos, int bUpdate, int unused)
{
    if (pos) MoveTo(pos->x, pos->y, pos->z, bUpdate, unused);
}

void CQuvLight::OnAreaChanged(int)
{
    m_fIntensity = (Diffuse.r + Diffuse.g + Diffuse.b + Ambient.r + Ambient.g + Ambient.b) * (1.0f / 3.0f);
}

template <class Ar>
void CQuvLight::SerializeLight(Ar& ar)
{
    if (ar.IsStoring())
    {
        ar << uint32_t{kVersion} << m_bAllwaysLight;
        SerializeD3DLight(ar, *this);
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version >= 2) ar >> m_bAllwaysLight;
    SerializeD3DLight(ar, *this);
    m_bDynamic = 0;
}

void CQuvLight::Serialize(CBXArchive& ar)
{
    SerializeLight(ar);
}

void CQuvLight::Serialize(CArchive& ar)
{
    SerializeLight(ar);
}
