#pragma once
// Where character select's camera puts a world point on the screen, and the colour a blended
// draw leaves, for the select screen's pixel tests.

#include <array>

#include "d3d8/D3DXMath.h"
#include "testing/d3d8/pixel_device.h"
#include "win32/types.h"

namespace clienttest
{
// The screen point of `p` on a `width` x `height` screen: a perspective of π/4 and aspect 1.31
// (near 1, far 200) from (0, −0.4, 5) towards the origin, up the y axis.
inline POINT SelectScreenPoint(const D3DXVECTOR3& p, UINT width, UINT height)
{
    D3DXMATRIX proj, view, both;
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4.0f, 1.31f, 1.0f, 200.0f);
    const D3DXVECTOR3 eye(0.0f, -0.4f, 5.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixMultiply(&both, &view, &proj);
    D3DXVECTOR4 c;
    D3DXVec3Transform(&c, &p, &both);
    return POINT{static_cast<LONG>((c.x / c.w + 1.0f) * 0.5f * static_cast<float>(width)),
                 static_cast<LONG>((1.0f - c.y / c.w) * 0.5f * static_cast<float>(height))};
}

// The middle of a figure `figureHeight` high standing in place `pos` (0-2), moved `dx` along x,
// on a `width` x `height` screen. Place 0 (x = 1.38) stands on the left.
inline POINT SelectFigureMiddle(int pos, float figureHeight, UINT width, UINT height, float dx = 0.0f)
{
    return SelectScreenPoint(
        D3DXVECTOR3(1.38f - 1.3f * static_cast<float>(pos) + dx, -1.35f + 0.5f * figureHeight, -0.7f), width, height);
}

// The corners of a `width` x `height` screen where the select screen's background shows: all
// but the lower left, where place 0's shadow falls towards the viewer.
inline std::array<POINT, 3> SelectBackgroundCorners(UINT width, UINT height)
{
    const auto right = static_cast<LONG>(width) - 1, bottom = static_cast<LONG>(height) - 1;
    return {POINT{0, 0}, POINT{right, 0}, POINT{right, bottom}};
}

// A figure's point `local` (over its feet) through world × shadow matrix, on the screen.
inline POINT SelectShadowPoint(const D3DXVECTOR3& local, const D3DXMATRIX& world, const D3DXMATRIX& shadow, UINT width,
                               UINT height)
{
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &world, &shadow);
    D3DXVECTOR4 out;
    D3DXVec3Transform(&out, &local, &m);
    return SelectScreenPoint(D3DXVECTOR3(out.x / out.w, out.y / out.w, out.z / out.w), width, height);
}

// `colour` blended over `back` with alpha `a` (0-255), opaque.
inline D3DCOLOR SelectBlend(D3DCOLOR colour, D3DCOLOR back, int a)
{
    const auto mix = [&](int shift)
    { return (kvtest::Channel(colour, shift) * a + kvtest::Channel(back, shift) * (255 - a) + 127) / 255; };
    return D3DCOLOR_ARGB(255, mix(16), mix(8), mix(0));
}

// A held character's white figure, tinted by 0xF0A20000, over `back`.
inline D3DCOLOR SelectHeldColour(D3DCOLOR back)
{
    return SelectBlend(D3DCOLOR_ARGB(255, 0xA2, 0, 0), back, 0xF0);
}
}  // namespace clienttest
