#pragma once
// The lights of a scene: the bright (full daylight) and the dark sun light sets with the
// strategy that picks or blends them, the shadow light, the three lights and the water
// ambient derived from the sets at the sky's light level, and the custom point lights of the
// map. Loaded from and saved to the light part of the map file.

#include <cstdint>
#include <list>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "kelmor/TaggedAllocator.h"
#include "system/env/QuvLight.h"
#include "system/env/sky/SunLightSet.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;
class CGameMap;

enum ENUM_SCENELIGHT_STRATEGY : int32_t
{
    SCENELIGHT_STRATEGY_BLEND = 0,   // the two sets blended by the light level
    SCENELIGHT_STRATEGY_BRIGHT = 1,  // the bright set only
    SCENELIGHT_STRATEGY_DARK = 2,    // the dark set only
};

class CSceneLightMng
{
public:
    static constexpr DWORD kVersion = 2;
    using LightList = std::list<CQuvLight*, kelmor::TaggedAllocator<CQuvLight*, "__ALLOC__SCENE_LIGHT_MNG__H__00__">>;

    CSceneLightMng();
    virtual ~CSceneLightMng();
    CSceneLightMng(const CSceneLightMng&) = delete;
    CSceneLightMng& operator=(const CSceneLightMng&) = delete;

    // A light at its defaults on the map, appended; null when it cannot be made.
    CQuvLight* CreateCustomLight(CGameMap* map);
    // 1 when the light was one of this manager's (then deleted), else 0.
    int DestoryCustomLight(CQuvLight* light);
    void DestoryAllCustomLights();
    // The cursor: the first light; then one on each call, null past the last, after which
    // the next call starts again from the first.
    CQuvLight* GetFirstLight();
    CQuvLight* GetNextLight();
    DWORD GetNumCustomLights() const { return static_cast<DWORD>(m_CustomLights.size()); }
    const LightList& GetCustomLightList() const { return m_CustomLights; }

    DWORD GetVersion() const { return m_dwVersion; }
    const SSunLightSet& GetBrightShadowLightSet() const { return m_BrightSet; }
    const SSunLightSet& GetDarkShadowLightSet() const { return m_DarkSet; }
    // They do not rebuild the derived lights: UpdateChaShadowLight does.
    void SetBrightShadowLight(const SSunLightSet& set) { m_BrightSet = set; }
    void SetDarkShadowLight(const SSunLightSet& set) { m_DarkSet = set; }
    ENUM_SCENELIGHT_STRATEGY GetStrategy() const { return m_eStrategy; }
    void SetStrategy(ENUM_SCENELIGHT_STRATEGY s) { m_eStrategy = s; }
    void SetGlbAmbient(DWORD ambient) { m_dwGlbAmbient = ambient; }
    // The dark set's under strategy 2, else the bright set's.
    DWORD GetGlbAmbient() const { return GlbSet().m_dwAmbient; }
    DWORD GetGlbDiffuse() const { return GlbSet().m_dwDiffuse; }
    D3DXVECTOR3 GetGlbDirection() const { return GlbSet().m_vDirection; }

    D3DLIGHT8& GetShadowLight() { return m_ShadowLight; }
    const D3DLIGHT8& GetConstShadowLight() const { return m_ShadowLight; }
    const D3DLIGHT8& GetShadowLightEx() const { return m_ShadowLightEx; }
    const D3DLIGHT8& GetChaShadowLightEx() const { return m_ChaShadowLightEx; }
    const D3DLIGHT8& GetChaShadowLightInShadow() const { return m_ChaShadowLightInShadow; }
    DWORD GetWaterAmbient() const { return m_dwWaterAmbient; }

    // Rebuilds the derived lights and the water ambient at a light level (0 darkest, 255
    // brightest).
    void UpdateChaShadowLight(uint8_t level);

    // Loads (versions 0-2) or saves (version 2) the light part; `map` becomes the map of the
    // lights loaded. A short read or an oversized count throws the archive's exception and
    // leaves no custom light.
    void Serialize(CBXArchive& ar, CGameMap* map);
    void Serialize(CArchive& ar, CGameMap* map);
    DWORD GetSerializeSize() const { return 2 * SSunLightSet::kSerializeSize + GetNumCustomLights() * 112 + 12; }

private:
    const SSunLightSet& GlbSet() const { return m_eStrategy == SCENELIGHT_STRATEGY_DARK ? m_DarkSet : m_BrightSet; }
    template <class Ar>
    void Load(Ar& ar, CGameMap* map);
    template <class Ar>
    void Store(Ar& ar);

    uint32_t m_dwVersion = kVersion;
    SSunLightSet m_BrightSet;
    SSunLightSet m_DarkSet;
    // Until a part is loaded the bright set applies, as for old parts.
    ENUM_SCENELIGHT_STRATEGY m_eStrategy = SCENELIGHT_STRATEGY_BRIGHT;
    DWORD m_dwGlbAmbient = 0xFFB4B4B4u;
    D3DLIGHT8 m_ShadowLight;
    D3DLIGHT8 m_ShadowLightEx;
    D3DLIGHT8 m_ChaShadowLightEx;
    D3DLIGHT8 m_ChaShadowLightInShadow;
    DWORD m_dwWaterAmbient = 0;
    LightList m_CustomLights;
    LightList::iterator m_Cursor = m_CustomLights.end();  // end: empty
};
