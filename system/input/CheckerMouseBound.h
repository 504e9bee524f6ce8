#pragma once
// CCheckerMouseBound: a textured disc laid on the ground under the mouse, a fan of 36
// triangles around a centre that follows the ground's height. Drawn only once built and
// enabled.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

struct SCheckerMouseBoundInit
{
    float fRadius = 0.0f;
};

struct SCheckerMouseBoundVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(SCheckerMouseBoundVertex) == 20);

class CCheckerMouseBound
{
public:
    static constexpr int NUM_VERTICES = 38;
    static constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_TEX1;

    CCheckerMouseBound();
    CCheckerMouseBound(const CCheckerMouseBound&) = default;
    CCheckerMouseBound& operator=(const CCheckerMouseBound&) = default;
    virtual ~CCheckerMouseBound() = default;

    HRESULT Build()
    {
        m_bBuilt = 1;
        return S_OK;
    }
    int IsBuilt() const { return m_bBuilt; }
    void Release() { m_bBuilt = 0; }
    void Enable(int on) { m_bEnabled = on; }
    int IsEnabled() const { return m_bEnabled; }
    void SetTextures(IDirect3DTexture8* first, IDirect3DTexture8* second)
    {
        m_pTexture0 = first;
        m_pTexture1 = second;
    }

    // Stores the radius and makes the disc (when built).
    HRESULT Init(const SCheckerMouseBoundInit& init);
    // A radius of 0 or less becomes 1; heights wait for the next Update. Nothing unless built.
    void SetRadius(float radius);
    // Moves the disc to (x, z), kept 1.0 inside the current map, heights the ground + 1.0.
    // Nothing without a current scene with a map, or unless built and enabled.
    virtual HRESULT Update(float x, float z);
    // Full state set-up (left set), the first texture for kind 0, else the second.
    HRESULT Render(IDirect3DDevice8* device, int kind);
    HRESULT RenderFast(IDirect3DDevice8* device, IDirect3DTexture8* texture);

    float GetRadius() const { return m_fRadius; }
    const SCheckerMouseBoundVertex& GetVertex(int i) const { return m_Vertices[i]; }
    const D3DXMATRIX& GetMatrix() const { return m_matWorld; }

private:
    IDirect3DTexture8* m_pTexture0 = nullptr;
    IDirect3DTexture8* m_pTexture1 = nullptr;
    D3DXMATRIX m_matWorld;
    SCheckerMouseBoundVertex m_Vertices[NUM_VERTICES];
    float m_fRadius = 0.0f;
    int32_t m_bBuilt = 0;
    int32_t m_bEnabled = 0;
};
