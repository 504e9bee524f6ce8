#include "vantor/ShaderContext.h"

namespace
{
int g_shaderContextNonShader = 0;

int TransformSlot(DWORD kind)
{
    switch (kind)
    {
        case IShaderContext::kView:
            return 0;
        case IShaderContext::kProjection:
            return 1;
        case IShaderContext::kWorld:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

IShaderContext::IShaderContext()
{
    for (D3DXMATRIX& m : m_transforms) D3DXMatrixIdentity(&m);
}

HRESULT IShaderContext::SetTransform(DWORD kind, const D3DXMATRIX* matrix)
{
    const int slot = TransformSlot(kind);
    if (slot < 0 || matrix == nullptr) return E_INVALIDARG;
    m_transforms[slot] = *matrix;
    m_setMask |= 1u << slot;
    return S_OK;
}

const D3DXMATRIX* IShaderContext::GetTransform(DWORD kind) const
{
    const int slot = TransformSlot(kind);
    if (slot < 0 || !(m_setMask & (1u << slot))) return nullptr;
    return &m_transforms[slot];
}

void IShaderContext::SetUVOrigin(const D3DXVECTOR4* origin)
{
    if (origin) m_uvOrigin = *origin;
}

void IShaderContext::SetUVOrigin(float x, float y, float z, float w)
{
    m_uvOrigin = D3DXVECTOR4(x, y, z, w);
}

void IShaderContext::EnableUVOffset(int enable, int stage)
{
    m_uvEnabled = enable != 0;
    if (stage >= 0 && stage < 8) m_uvStage = stage;
}

HRESULT IShaderContext::ApplyToDevice(IDirect3DDevice8* device)
{
    if (device == nullptr) return E_INVALIDARG;
    static constexpr D3DTRANSFORMSTATETYPE kStates[3] = {D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_WORLD};
    for (int i = 0; i < 3; ++i)
        if (m_setMask & (1u << i)) device->SetTransform(kStates[i], &m_transforms[i]);
    // The offset's stage is always written, so that a context without an offset never draws
    // with the one another context left on the device.
    if (m_uvStageApplied >= 0 && m_uvStageApplied != m_uvStage)
        device->SetTextureStageState(DWORD(m_uvStageApplied), D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    if (m_uvEnabled)
    {
        // Two-component coordinates take their translation from the third row.
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        m._31 = m_uvOrigin.x;
        m._32 = m_uvOrigin.y;
        device->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + m_uvStage), &m);
    }
    device->SetTextureStageState(DWORD(m_uvStage), D3DTSS_TEXTURETRANSFORMFLAGS,
                                 m_uvEnabled ? D3DTTFF_COUNT2 : D3DTTFF_DISABLE);
    m_uvStageApplied = m_uvStage;
    return S_OK;
}

void IShaderContext::EnableNonShader(int enable)
{
    g_shaderContextNonShader = enable != 0;
}

int IShaderContext::IsNonShader()
{
    return g_shaderContextNonShader;
}
