#pragma once
// A cloud of the sky: a textured quad that orbits the sky frame's origin at the sky's size,
// turned to face down the orbit's middle, moving by its own speed plus the sky's wind.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"

class CSkyPlane;

struct SSkyCloud
{
    // α at random over the orbit, β over 0..π.
    SSkyCloud(CSkyPlane* sky, float size, float speed);

    // Moves the cloud by the elapsed seconds; a negative time leaves it.
    void Update(float elapsed);
    // Update, then sets the world transform of its quad in the sky frame W. 0.
    long Render(IDirect3DDevice8* device, float elapsed, const D3DXMATRIX* skyFrame);
    // The world matrix at the current angles.
    D3DXMATRIX GetWorld(const D3DXMATRIX* skyFrame) const;
    // Between 5π/4 and 7π/4: the low quarter of the orbit, hidden among the sky clouds.
    bool IsInLowQuarter() const;

    CSkyPlane* pSky;
    float fSpeed;
    float fSize;
    D3DXVECTOR3 vBasePos;
    float fAlpha;
    float fBeta;
};
