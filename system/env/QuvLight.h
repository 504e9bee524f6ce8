#pragma once
// A custom light of a scene: a Direct3D light record placed by the map editor (a point light
// by default) with its map, its intensity, three flags and its registrations in the light
// lists of the map blocks it reaches.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "system/scene/map/PointerMBInfo.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;
class CGameMap;

class CQuvLight : public D3DLIGHT8
{
public:
    // Bytes of a stored light: version 2, the always-light flag and the light record.
    static constexpr DWORD kSerializeSize = 112;
    static constexpr DWORD kVersion = 2;

    CQuvLight();
    // Leaves every map block's light list first.
    virtual ~CQuvLight();
    CQuvLight(const CQuvLight&) = delete;
    // Both take only the light record; flags, map, intensity and block registrations stay.
    CQuvLight& operator=(const D3DLIGHT8& light);
    CQuvLight& operator=(const CQuvLight& light);
    // A copy of the light record (the light also converts to it as its base).
    D3DLIGHT8 GetD3DLight() const { return static_cast<const D3DLIGHT8&>(*this); }

    // A white point light of range 8 at the origin; direction, falloff and the cone stay.
    void Reset();
    void SetMap(CGameMap* map) { m_pMap = map; }
    CGameMap* GetMap() const { return m_pMap; }
    float GetIntensity() const { return m_fIntensity; }
    int IsDynamic() const { return m_bDynamic; }
    void SetDynamic(int b) { m_bDynamic = b; }
    int IsPlayerLight() const { return m_bPlayerLight; }
    void SetPlayerLight(int b) { m_bPlayerLight = b; }
    int IsAllwaysLight() const { return m_bAllwaysLight; }
    void SetAllwaysLight(int b) { m_bAllwaysLight = b; }
    CPointerMBInfo<CQuvLight>& GetMBInfo() { return m_MBInfo; }

    // Moves the light; a non-zero update flag recomputes the intensity.
    void MoveTo(float x, float y, float z, int bUpdate, int);
    void MoveTo(const D3DXVECTOR3* pos, int bUpdate, int unused);
    // The intensity: a third of the diffuse and ambient red, green and blue.
    void OnAreaChanged(int);

    // Loading reads versions 0-2 and clears the dynamic flag; storing writes version 2. A
    // short read throws the archive's exception.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);
    static DWORD GetSerializeSize() { return kSerializeSize; }

private:
    template <class Ar>
    void SerializeLight(Ar& ar);

    CGameMap* m_pMap = nullptr;
    float m_fIntensity = 1.0f;
    int32_t m_bDynamic = 1;
    int32_t m_bPlayerLight = 0;
    int32_t m_bAllwaysLight = 0;
    CPointerMBInfo<CQuvLight> m_MBInfo;
};

// The 104 bytes of a Direct3D light record, field by field.
template <class Ar>
void SerializeD3DLight(Ar& ar, D3DLIGHT8& light)
{
    auto color = [&ar](D3DCOLORVALUE& c)
    {
        if (ar.IsStoring())
            ar << c.r << c.g << c.b << c.a;
        else
            ar >> c.r >> c.g >> c.b >> c.a;
    };
    auto vec = [&ar](D3DVECTOR& v)
    {
        if (ar.IsStoring())
            ar << v.x << v.y << v.z;
        else
            ar >> v.x >> v.y >> v.z;
    };
    if (ar.IsStoring())
    {
        ar << static_cast<uint32_t>(light.Type);
    }
    else
    {
        uint32_t type = 0;
        ar >> type;
        light.Type = static_cast<D3DLIGHTTYPE>(type);
    }
    color(light.Diffuse);
    color(light.Specular);
    color(light.Ambient);
    vec(light.Position);
    vec(light.Direction);
    if (ar.IsStoring())
        ar << light.Range << light.Falloff << light.Attenuation0 << light.Attenuation1 << light.Attenuation2
           << light.Theta << light.Phi;
    else
        ar >> light.Range >> light.Falloff >> light.Attenuation0 >> light.Attenuation1 >> light.Attenuation2 >>
            light.Theta >> light.Phi;
}
