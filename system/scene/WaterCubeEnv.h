#pragma once
// The cube environment the shader waters reflect: each face shows the sky plane of the
// current scene.

#include "vantor/CubeEnv.h"

class CWaterCubeEnv : public Vantor::CCubeEnv
{
public:
    // Side of each face in texels.
    static constexpr UINT kFaceSize = 128;

    // With a current scene whose header shows the sky and "r_RenderSky" on: the sky plane
    // (still clouds), fogged as the sky pass fogs it. S_OK in every case.
    HRESULT RenderCubeFace(int face) override;
};
