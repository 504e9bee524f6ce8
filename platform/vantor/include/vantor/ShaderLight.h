#pragma once
// CShaderLight: a shader context with the lights chosen around an object (up to eight,
// in world space), an ambient colour, the object's root matrix (its world transform) and a
// model matrix. Applied through the device's fixed-function lights: lighting on, the
// context's lights in slots 0 onwards, the other slots off.

#include <cstdint>

#include "vantor/ShaderContext.h"

class CShaderLight : public IShaderContext
{
public:
    static constexpr int kMaxLights = 8;

    CShaderLight();
    ~CShaderLight() override = default;

    // The root matrix is the world transform (kind 256). Null changes nothing.
    void SetRootMatrix(const D3DXMATRIX* matrix);
    // The matrix that carries world positions into the model's own space (identity at
    // first). Null changes nothing.
    void SetModelMatrix(const D3DXMATRIX* matrix);
    const D3DXMATRIX& GetModelMatrix() const { return m_model; }

    // Sets light `index` (0-7; the count grows to take it, slots passed over stay dark).
    // E_INVALIDARG otherwise.
    HRESULT SetLight(int index, const D3DLIGHT8* light);
    const D3DLIGHT8* GetLight(int index) const;
    int GetNumLights() const { return m_numLights; }
    void ClearLights() { m_numLights = 0; }
    void SetAmbient(D3DCOLOR ambient) { m_ambient = ambient; }
    D3DCOLOR GetAmbient() const { return m_ambient; }

    HRESULT ApplyToDevice(IDirect3DDevice8* device) override;

private:
    D3DXMATRIX m_model;
    D3DLIGHT8 m_lights[kMaxLights]{};
    int m_numLights = 0;
    D3DCOLOR m_ambient = 0;
};
