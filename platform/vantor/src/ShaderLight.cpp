#include "vantor/ShaderLight.h"

CShaderLight::CShaderLight()
{
    D3DXMatrixIdentity(&m_model);
}

void CShaderLight::SetRootMatrix(const D3DXMATRIX* matrix)
{
    if (matrix) SetTransform(kWorld, matrix);
}

void CShaderLight::SetModelMatrix(const D3DXMATRIX* matrix)
{
    if (matrix) m_model = *matrix;
}

HRESULT CShaderLight::SetLight(int index, const D3DLIGHT8* light)
{
    if (index < 0 || index >= kMaxLights || light == nullptr) return E_INVALIDARG;
    // Slots skipped over hold dark lights.
    for (int i = m_numLights; i < index; ++i)
    {
        m_lights[i] = D3DLIGHT8{};
        m_lights[i].Type = D3DLIGHT_DIRECTIONAL;
        m_lights[i].Direction = D3DVECTOR{0, -1, 0};
    }
    m_lights[index] = *light;
    if (index >= m_numLights) m_numLights = index + 1;
    return S_OK;
}

const D3DLIGHT8* CShaderLight::GetLight(int index) const
{
    return index >= 0 && index < m_numLights ? &m_lights[index] : nullptr;
}

HRESULT CShaderLight::ApplyToDevice(IDirect3DDevice8* device)
{
    HRESULT hr = IShaderContext::ApplyToDevice(device);
    if (FAILED(hr)) return hr;
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, m_ambient);
    for (int i = 0; i < kMaxLights; ++i)
    {
        if (i < m_numLights) device->SetLight(DWORD(i), &m_lights[i]);
        device->LightEnable(DWORD(i), i < m_numLights);
    }
    return S_OK;
}
