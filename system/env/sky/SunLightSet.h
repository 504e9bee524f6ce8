#pragma once
// The stored sun of a scene (a direction and two colours) and the four Direct3D lights made
// from it: the directional sun, the sun as a far point light, and the two character lights
// in which part of the direct light becomes ambient light.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CBXArchive;
class CArchive;

struct SSunLightSet
{
    // Bytes of the stored record: version (written 0, ignored when read), direction, diffuse
    // and ambient colours.
    static constexpr DWORD kSerializeSize = 24;

    SSunLightSet();

    void Normalize();
    DWORD GetSerializeSize() const { return kSerializeSize; }
    // Writes or reads the record as the archive goes. Reading neither normalises nor
    // updates lights.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    D3DXVECTOR3 m_vDirection;  // the way the light travels
    D3DCOLOR m_dwDiffuse;
    D3DCOLOR m_dwAmbient;
};

struct SSunLightInfo
{
    // The sun sits this far back along its direction as a point light, with this range.
    static constexpr float kPointDistance = 100000.0f;
    static constexpr float kRange = 200000.0f;

    SSunLightInfo();

    // Rebuilds the four lights from the set, `r_ChaLightSoftCoeff` and `g_CustomVersion`.
    void UpdateLight();

    SSunLightSet m_Set;
    D3DLIGHT8 m_SunLight;
    D3DLIGHT8 m_SunPointLight;
    D3DLIGHT8 m_ChaLight;
    D3DLIGHT8 m_ChaAmbientLight;
};
