#pragma once
// The device states an effect changes while it draws, saved at construction and put back at
// destruction, and the vertex it draws with (world space, colour, one texture set).

#include <cstdint>
#include <iterator>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"

struct STressVertex
{
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};
inline constexpr DWORD TRESS_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class CEffectDrawState
{
public:
    // Saves the states, then sets no lighting, no culling, no depth writes and, when given,
    // the texture-coordinate transform.
    CEffectDrawState(IDirect3DDevice8* dev, const D3DXMATRIX* texMatrix);
    ~CEffectDrawState();
    CEffectDrawState(const CEffectDrawState&) = delete;
    CEffectDrawState& operator=(const CEffectDrawState&) = delete;

    // Blend mode (TRESS_BLEND_*) and texture (null: the vertex colour alone) of what follows,
    // drawn in world space with the effect's vertex format.
    static void Use(IDirect3DDevice8* dev, DWORD blend, IDirect3DTexture8* texture);

private:
    static constexpr D3DRENDERSTATETYPE kStates[] = {D3DRS_LIGHTING,  D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,
                                                     D3DRS_DESTBLEND, D3DRS_ZWRITEENABLE,     D3DRS_CULLMODE};
    static constexpr D3DTEXTURESTAGESTATETYPE kStageStates[] = {D3DTSS_COLOROP,
                                                                D3DTSS_COLORARG1,
                                                                D3DTSS_COLORARG2,
                                                                D3DTSS_ALPHAOP,
                                                                D3DTSS_ALPHAARG1,
                                                                D3DTSS_ALPHAARG2,
                                                                D3DTSS_TEXTURETRANSFORMFLAGS};

    IDirect3DDevice8* m_dev;
    D3DMATRIX m_world{}, m_texTransform{};
    DWORD m_shader = 0;
    DWORD m_states[std::size(kStates)] = {};
    DWORD m_stageStates[std::size(kStageStates)] = {};
    IDirect3DBaseTexture8* m_texture = nullptr;
};

D3DCOLOR TressLerpColor(D3DCOLOR a, D3DCOLOR b, float t);
D3DCOLOR TressModulate(D3DCOLOR a, D3DCOLOR b);
