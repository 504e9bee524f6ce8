#pragma once
// IShaderContext: what a lit draw needs from its caller (world, view and projection
// transforms, a texture-coordinate offset), bound to the device by ApplyToDevice. The device
// has no programmable vertex stage here: every context applies through the fixed-function
// pipeline, whatever the class-wide non-shader switch says.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class IShaderContext
{
public:
    // Transform kinds: the device's D3DTS_VIEW (2), D3DTS_PROJECTION (3) and D3DTS_WORLD (256).
    static constexpr DWORD kView = 2;
    static constexpr DWORD kProjection = 3;
    static constexpr DWORD kWorld = 256;

    IShaderContext();
    virtual ~IShaderContext() = default;

    // E_INVALIDARG for another kind or a null matrix. Transforms never set are left to the
    // device when applied.
    HRESULT SetTransform(DWORD kind, const D3DXMATRIX* matrix);
    // The transform of that kind, or null when it was never set.
    const D3DXMATRIX* GetTransform(DWORD kind) const;

    // The texture-coordinate offset: (x, y) move u and v; z and w are kept for the caller.
    void SetUVOrigin(const D3DXVECTOR4* origin);
    void SetUVOrigin(float x, float y, float z, float w);
    const D3DXVECTOR4& GetUVOrigin() const { return m_uvOrigin; }
    // Switches the offset on (non-zero) or off for a texture stage (0-7).
    void EnableUVOffset(int enable, int stage);
    bool IsUVOffsetEnabled() const { return m_uvEnabled != 0; }

    // Sets the transforms and the texture-coordinate offset on the device.
    virtual HRESULT ApplyToDevice(IDirect3DDevice8* device);

    // The class-wide request to draw without vertex shaders.
    static void EnableNonShader(int enable);
    static int IsNonShader();

private:
    D3DXMATRIX m_transforms[3];  // view, projection, world
    uint32_t m_setMask = 0;
    D3DXVECTOR4 m_uvOrigin;
    int32_t m_uvEnabled = 0;
    int32_t m_uvStage = 0;
    int32_t m_uvStageApplied = -1;  // the stage whose offset the device holds
};
