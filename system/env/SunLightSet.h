#pragma once
// The stored sun of a scene (a direction and two colours) and the four Direct3D lights made
// from it. For now the least the scene lights use: the set with its defaults and its stored
// record, and lights taken straight from the set; the sun and weather code completes them.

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

    DWORD GetSerializeSize() const { return kSerializeSize; }
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    D3DXVECTOR3 m_vDirection;  // the way the light travels
    D3DCOLOR m_dwDiffuse;
    D3DCOLOR m_dwAmbient;
};

struct SSunLightInfo
{
    SSunLightInfo();

    // Rebuilds the four lights from the set, in order: the sun, the extended shadow light,
    // the character shadow light and the character light in shadow.
    void UpdateLight();

    SSunLightSet m_Set;
    D3DLIGHT8 m_SunLight;
    D3DLIGHT8 m_SunPointLight;
    D3DLIGHT8 m_ChaLight;
    D3DLIGHT8 m_ChaAmbientLight;
};
