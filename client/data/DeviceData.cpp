#include "client/data/DeviceData.h"

#include "client/data/ScreenSize.h"
#include "system/core/SysGlobals.h"

int32_t g_bTexFormatSupported = 0;

namespace
{
constexpr DWORD kPureDevice = 0x10;
constexpr DWORD kSoftwareVertexProcessing = 0x20;
constexpr DWORD kAlphaTextures = 0x4;
constexpr DWORD kVertexShader11 = 0xFFFE0101u;
}  // namespace

HRESULT CDeviceData::ConfirmDevice(D3DCAPS8* caps, DWORD behaviour, D3DFORMAT /*format*/)
{
    if (!caps || (behaviour & kPureDevice) || !(caps->TextureCaps & kAlphaTextures)) return E_FAIL;
    if (caps->VertexShaderVersion >= kVertexShader11 || (behaviour & kSoftwareVertexProcessing)) return S_OK;
    return E_FAIL;
}

HRESULT CDeviceData::InitDeviceObjects(IDirect3DDevice8* device)
{
    m_pDevice = device;
    return 0;
}

D3DXMATRIX* CDeviceData::BuildWorldMatrix(D3DXMATRIX* out, const D3DXVECTOR3* pos, const D3DXVECTOR3* up,
                                          const D3DXVECTOR3* dir, float scale)
{
    const D3DXVECTOR3 eye(0.0f, 0.0f, 0.0f);
    D3DXMATRIX look;
    D3DXMatrixLookAtLH(&look, &eye, dir, up);
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, scale, scale, scale);
    D3DXMatrixMultiply(out, &look, &scaling);
    out->_41 = pos->x;
    out->_42 = pos->y;
    out->_43 = pos->z;
    return out;
}

void CDeviceData::BeginOrtho2D(IDirect3DDevice8* device)
{
    D3DXMATRIX proj;
    D3DXMatrixOrthoLH(&proj, static_cast<float>(GetResWinCx()), static_cast<float>(GetResWinCy()), 5.0f, 500.0f);
    const D3DXVECTOR3 eye(0.0f, 0.0f, -100.0f);
    const D3DXVECTOR3 at(0.0f, 0.0f, 1.0f);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    device->GetTransform(D3DTS_VIEW, &m_matSavedView);
    device->GetTransform(D3DTS_PROJECTION, &m_matSavedProj);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &proj);
}

void CDeviceData::EndOrtho2D(IDirect3DDevice8* device)
{
    device->SetTransform(D3DTS_VIEW, &m_matSavedView);
    device->SetTransform(D3DTS_PROJECTION, &m_matSavedProj);
}

void CDeviceData::FillSysGlobals(SMirvaneSysGobals&) {}
