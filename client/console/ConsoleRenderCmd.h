#pragma once
// Shared pieces of the render console commands: the sky's fog layers, the object-map guard,
// filter names and the display-settings half of the handler.

#include <cstdint>

class CConsoleParms;
class CSceneObjPtrMng;

// The sky plane's six fog layers: a height and an altitude each. The getters give 0.0 and
// the setters 0 (nothing changed) without a sky or outside layers 0 to 5.
inline constexpr int kSkyFogLayerCount = 6;
float GetSkyFogHeight(int layer);
int SetSkyFogHeight(int layer, float value);
float GetSkyFogAltitude(int layer);
int SetSkyFogAltitude(int layer, float value);

// Holds a scene's object map still: objects added or removed meanwhile are queued until the
// guard ends.
class CObjPtrMngGuard
{
public:
    explicit CObjPtrMngGuard(CSceneObjPtrMng& mng);
    ~CObjPtrMngGuard();
    CObjPtrMngGuard(const CObjPtrMngGuard&) = delete;
    CObjPtrMngGuard& operator=(const CObjPtrMngGuard&) = delete;

private:
    CSceneObjPtrMng& m_Mng;
};

// "D3DTEXF_NONE", "D3DTEXF_POINT", "D3DTEXF_LINEAR", "D3DTEXF_ANISOTROPIC" for 0 to 3, else
// "Unknown".
const char16_t* GetTexFilterName(int filter);

// The display settings: terrain switches, wire frame, resolution, window mode, filters, mouse
// information, quality levels, unit kinds, distances and the terrain report (ids 16 to 52).
// False for an id it does not serve.
bool HandleDisplayCmd(uint32_t id, CConsoleParms* parms);
