#pragma once
// The sky plane: the one sky of the client scene manager. A shallow dome around the camera
// coloured by the time of day (a night texture and the moon at night, the sun and its lens
// flare by day), drifting clouds, and at the horizon a fog wall with six horizon layers. It
// owns the time-of-day and weather colours (its light colour control) and hands the terrain
// and unit light, the fog colour and start and the wind to the rest of the client.

#include <vector>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "system/env/LightColorControl.h"
#include "system/env/sky/SkyCloud.h"
#include "system/env/sky/SkySpriteSet.h"
#include "system/env/sky/Sun.h"
#include "win32/types.h"

// The sky's look, taken by ChangeSkyPara.
struct CSkyPara
{
    int bDay = 0;
    int bSomber = 0;
    DWORD dwSkyTexID = 0xFFFFFFFFu;
    DWORD dwNightTexID = 0xFFFFFFFFu;
    DWORD dwFogTexID = 0xFFFFFFFFu;
    DWORD dwCloudTexID = 0xFFFFFFFFu;
    int nNumClouds = 0;
    float fMinCloudSize = 0.0f, fMaxCloudSize = 0.0f;
    float fMinCloudSpeed = 0.0f, fMaxCloudSpeed = 0.0f;
    float fWindSpeed = 0.0f;
};

class CSkyPlane
{
public:
    static constexpr DWORD kNoTexture = 0xFFFFFFFFu;
    // The dome's indices are 16-bit: a grid whose (n + 1)² vertices exceed this is refused.
    static constexpr int kMaxDomeVertices = 65536;

    // The last sky constructed is the registered one; cleared when it is destroyed.
    CSkyPlane();
    virtual ~CSkyPlane();
    CSkyPlane(const CSkyPlane&) = delete;
    CSkyPlane& operator=(const CSkyPlane&) = delete;

    static CSkyPlane* GetSkyPlane() { return m_pInstance; }

    // Builds the dome of an n × n grid under a sphere of the radius at the height, the fog
    // ring, the cloud quad and overcast clouds, the moon and the sun. 0, or 1 on any failure
    // (no device, n outside 1..256 or with more than 65536 vertices, a buffer that cannot be
    // made or locked, a sun that cannot be built).
    long Build(IDirect3DDevice8* device, int n, float height, float radius, float uRepeat, float vRepeat);
    void Release();
    // The terrain light level is forgotten so the next settled logic frame hands it on. 0.
    virtual long Invalidate();
    virtual long Restore();

    // Draws the whole sky (elapsed: display seconds for the clouds; -1 keeps them still). 1
    // without a device or a game eye, else 0. Every guarded state is back when it returns.
    long Render(float elapsed, DWORD unused);
    long ChangeSkyPara(int day, int somber);
    long ChangeSkyPara(const CSkyPara& para);

    // The time of day (seconds after midnight) of one logic frame. 0.
    long LogicFrame(float t);
    // Starts the weather's blend (1 clear, 2 bad) when it differs from the sky's. 0.
    long ChangeWeather(int weather);
    // Takes the colour curves of the light texture's rows from `row` (row + 50 with the glow
    // effect); 0xFFFFFFFF reloads the held texture and the horizon layers. A non-zero
    // cross-fade moves the colours over 5 seconds. 1 when a texture is held afterwards, 0
    // when nothing was done.
    int SetLightTexture(DWORD id, int row, int crossFade);
    DWORD GetLightTextureID(int* row) const
    {
        if (row) *row = m_nLightTexRow;
        return m_dwLightTexID;
    }

    long AddCloud(float size, float speed);
    long RenderClouds(float elapsed, const D3DXMATRIX* skyFrame);
    // The sun and its flare, by clear day only: 1 when not shown, else the draw's result.
    long DrawSun();
    long DrawLensflare();
    // By clear day, not somber and not the client without shadows.
    int IsSunShown() const;

    int IsDay() const { return m_bDay; }
    void SetDay(int day) { m_bDay = day; }
    // 1 in the client without shadows, else the weather's somber flag.
    int IsSomber() const;
    void SetSomber(int somber) { m_bSomber = somber; }
    void EnableCloud(int on) { m_bEnableCloud = on; }

    float GetSkySize() const { return m_fSkySize; }
    float GetSkyHalfSize() const { return m_fSkyHalfSize; }
    float GetCloudMoveRadius() const { return m_fCloudMoveRadius; }
    float GetFogRingHeight() const { return m_fFogRingHeight; }
    const D3DXVECTOR3& GetWindDirection() const { return m_vWindDir; }
    float GetWindSpeed() const { return m_fWindSpeed; }
    void SetWindSpeed(float speed) { m_fWindSpeed = speed; }
    int GetCurrentWeather() const { return m_nCurrentWeather; }
    int GetWeatherTransition() const { return m_nWeatherTransition; }

    D3DCOLOR GetDomeColor() const { return m_dwDomeColor; }
    D3DCOLOR GetCloudColor() const { return m_dwCloudColor; }
    D3DCOLOR GetMoonColor() const { return m_dwMoonColor; }
    D3DCOLOR GetFogColor() const { return m_dwFogColor; }
    D3DCOLOR GetSkyFogColor(int i) const { return i >= 0 && i < 6 ? m_dwSkyFogColor[i] : 0; }
    // The colour (ARGB) that modulates the terrain's base texture, and its level 0..255 (-1
    // after Invalidate).
    D3DCOLOR GetTerrainLightColor() const { return m_dwTerrainLightColor; }
    void SetTerrainLightColor(DWORD color) { m_dwTerrainLightColor = color; }
    int GetTerrainLightAlpha() const { return m_nTerrainLightAlpha; }
    // The light level of lit objects, 0 to 1, and the colour (ARGB) that modulates them.
    float GetUnitLightAlpha() const { return m_fUnitLightAlpha; }
    DWORD GetUnitLightColor() const { return m_dwUnitLightColor; }
    void SetUnitLightColor(DWORD color) { m_dwUnitLightColor = color; }
    void SetUnitLight(float alpha, DWORD color)
    {
        m_fUnitLightAlpha = alpha;
        m_dwUnitLightColor = color;
    }
    float GetFogStart() const { return m_fFogStart; }
    float GetLightFadeFactor() const { return m_fLightFade; }

    CLightColorControl* GetLightColorControl() { return &m_LightColorControl; }
    CSun* GetSun() { return &m_Sun; }
    const std::vector<SSkyCloud>& GetSkyClouds() const { return m_SkyClouds; }
    std::vector<SSkyCloud>& GetSkyClouds() { return m_SkyClouds; }
    const std::vector<SSkyCloud>& GetOvercastClouds() const { return m_OvercastClouds; }
    std::vector<SSkyCloud>& GetOvercastClouds() { return m_OvercastClouds; }
    IDirect3DVertexBuffer8* GetDomeVertexBuffer() const { return m_pDomeVB; }
    IDirect3DIndexBuffer8* GetDomeIndexBuffer() const { return m_pDomeIB; }
    IDirect3DVertexBuffer8* GetFogRingBuffer() const { return m_pFogRingVB; }
    IDirect3DVertexBuffer8* GetCloudQuadBuffer() const { return m_pCloudQuad; }
    int GetNumDomeVertices() const { return m_nNumDomeVertices; }
    int GetNumDomeTriangles() const { return m_nNumDomeTriangles; }
    int GetNumFogRingPrimitives() const { return m_nFogRingPrims; }
    CSkySpriteSet& GetSpriteSet() { return m_SpriteSet; }
    CSkySpriteSet::Handle GetMoonSprite() const { return m_hMoon; }

    // Told the terrain light level (0..255) each time a settled logic frame finds it changed:
    // the client scene manager's terrain light textures and character shadow lights.
    using LightLevelSink = void (*)(int level);
    static void SetLightLevelSink(LightLevelSink sink) { s_pfnLightLevelSink = sink; }

    static CSkyPlane* m_pInstance;

private:
    void CreateFog(float radius, float, float, int segments);
    void LoadLayerTextures();
    void ReleaseLayerTextures();

    IDirect3DDevice8* m_pDevice = nullptr;
    IDirect3DVertexBuffer8* m_pDomeVB = nullptr;
    IDirect3DIndexBuffer8* m_pDomeIB = nullptr;
    int m_bDay = 0;
    int m_bSomber = 0;
    D3DXMATRIX m_matNightTex;
    DWORD m_dwSkyTexID = kNoTexture;
    DWORD m_dwNightTexID = 165;
    int m_nNumDomeVertices = 0;
    int m_nNumDomeTriangles = 0;
    float m_fSkySize = 0.0f;
    float m_fSkyHalfSize = 0.0f;
    float m_fCloudMoveRadius = 100.0f;
    IDirect3DVertexBuffer8* m_pFogRingVB = nullptr;
    int m_nFogRingPrims = 0;
    DWORD m_dwFogTexID = 149;
    // The texture the fog ring loaded for itself (released with the ring).
    DWORD m_dwRingTexID = kNoTexture;
    float m_fFogRingHeight = 1.0f;
    D3DXVECTOR3 m_vWindDir{0.0f, 0.0f, 1.0f};
    float m_fWindSpeed = 0.0f;
    std::vector<SSkyCloud> m_SkyClouds;
    std::vector<SSkyCloud> m_OvercastClouds;
    IDirect3DVertexBuffer8* m_pCloudQuad = nullptr;
    int m_nCloudQuadPrims = 2;
    DWORD m_dwCloudTexID = kNoTexture;
    int m_bEnableCloud = 1;
    int m_bTexture151 = 0;
    int m_bLayerTextures = 0;
    int m_bFlareTextures = 0;
    CSkySpriteSet m_SpriteSet;
    CSkySpriteSet::Handle m_hMoon = nullptr;
    CSun m_Sun;
    D3DCOLOR m_dwDomeColor = 0xFFFFFFFFu;
    D3DCOLOR m_dwCloudColor = 0xFFFFFFFFu;
    D3DCOLOR m_dwMoonColor = 0xFFFFFFFFu;
    int m_nWeatherTransition = 0;
    int m_nCurrentWeather = 1;
    D3DCOLOR m_dwFogColor = 0xFFFFFFFFu;
    D3DCOLOR m_dwSkyFogColor[6] = {};
    D3DCOLOR m_dwTerrainLightColor = 0xFFFFFFFFu;
    int m_nTerrainLightAlpha = -1;
    float m_fUnitLightAlpha = 0.0f;
    D3DCOLOR m_dwUnitLightColor = 0xFFFFFFFFu;
    float m_fFogStart = 0.8f;
    CLightColorControl m_LightColorControl;
    float m_fLightFade = 1.0f;
    DWORD m_dwLightTexID = kNoTexture;
    int m_nLightTexRow = 0;

    inline static LightLevelSink s_pfnLightLevelSink = nullptr;
};
