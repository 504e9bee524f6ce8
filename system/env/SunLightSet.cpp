#include "system/env/SunLightSet.h"

#include <cstring>

#include "brelix/BXArchive.h"
#include "win32/carchive.h"

namespace
{
template <class Ar>
void SerializeSunLightSet(Ar& ar, SSunLightSet& set)
{
    if (ar.IsStoring())
    {
        ar << uint32_t{0} << set.m_vDirection.x << set.m_vDirection.y << set.m_vDirection.z << set.m_dwDiffuse
           << set.m_dwAmbient;
        return;
    }
    uint32_t version = 0;
    ar >> version >> set.m_vDirection.x >> set.m_vDirection.y >> set.m_vDirection.z >> set.m_dwDiffuse >>
        set.m_dwAmbient;
}

D3DCOLORVALUE SunColorValue(D3DCOLOR c)
{
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, ((c >> 24) & 0xFF) / 255.0f};
}
}  // namespace

SSunLightSet::SSunLightSet() : m_vDirection(0.0f, -1.0f, 0.0f), m_dwDiffuse(0xFFC8C8C8u), m_dwAmbient(0xFF323232u) {}

void SSunLightSet::Serialize(CBXArchive& ar)
{
    SerializeSunLightSet(ar, *this);
}

void SSunLightSet::Serialize(CArchive& ar)
{
    SerializeSunLightSet(ar, *this);
}

SSunLightInfo::SSunLightInfo()
{
    UpdateLight();
}

void SSunLightInfo::UpdateLight()
{
    D3DLIGHT8 light;
    std::memset(&light, 0, sizeof(light));
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = SunColorValue(m_Set.m_dwDiffuse);
    light.Ambient = SunColorValue(m_Set.m_dwAmbient);
    light.Direction = {m_Set.m_vDirection.x, m_Set.m_vDirection.y, m_Set.m_vDirection.z};
    m_SunLight = light;
    m_SunPointLight = light;
    m_ChaLight = light;
    m_ChaAmbientLight = light;
}
