#include "vantor/CubeEnv.h"

#include <cmath>

namespace Vantor
{
namespace
{
constexpr DWORD kAllCubeFaces = (1u << CCubeEnv::kNumFaces) - 1;

// Saves what drawing into a face changes and puts it back.
class CubeFaceTargetGuard
{
public:
    explicit CubeFaceTargetGuard(IDirect3DDevice8* device) : m_device(device)
    {
        m_device->GetRenderTarget(&m_target);
        m_device->GetDepthStencilSurface(&m_depth);
        m_device->GetViewport(&m_viewport);
        m_device->GetTransform(D3DTS_VIEW, &m_view);
        m_device->GetTransform(D3DTS_PROJECTION, &m_projection);
    }
    ~CubeFaceTargetGuard()
    {
        m_device->SetRenderTarget(m_target, m_depth);
        m_device->SetViewport(&m_viewport);
        m_device->SetTransform(D3DTS_VIEW, &m_view);
        m_device->SetTransform(D3DTS_PROJECTION, &m_projection);
        if (m_target) m_target->Release();
        if (m_depth) m_depth->Release();
    }
    CubeFaceTargetGuard(const CubeFaceTargetGuard&) = delete;
    CubeFaceTargetGuard& operator=(const CubeFaceTargetGuard&) = delete;

private:
    IDirect3DDevice8* m_device;
    IDirect3DSurface8* m_target = nullptr;
    IDirect3DSurface8* m_depth = nullptr;
    D3DVIEWPORT8 m_viewport{};
    D3DMATRIX m_view{}, m_projection{};
};
}  // namespace

CCubeEnv::~CCubeEnv()
{
    Release();
}

HRESULT CCubeEnv::Build(IDirect3DDevice8* device, UINT size)
{
    Release();
    if (!device || size == 0 || size > 2048) return E_INVALIDARG;
    m_pDevice = device;
    m_uSize = size;
    const HRESULT hr = CreateSurfaces();
    if (FAILED(hr))
    {
        m_pDevice = nullptr;
        m_uSize = 0;
        return hr;
    }
    m_dwDirty = kAllCubeFaces;
    m_nNextFace = 0;
    return S_OK;
}

HRESULT CCubeEnv::CreateSurfaces()
{
    for (IDirect3DTexture8*& face : m_pFaces)
    {
        const HRESULT hr = m_pDevice->CreateTexture(m_uSize, m_uSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                                    D3DPOOL_DEFAULT, &face);
        if (FAILED(hr))
        {
            ReleaseSurfaces();
            return hr;
        }
    }
    const HRESULT hr =
        m_pDevice->CreateDepthStencilSurface(m_uSize, m_uSize, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, &m_pDepth);
    if (FAILED(hr)) ReleaseSurfaces();
    return hr;
}

void CCubeEnv::ReleaseSurfaces()
{
    for (IDirect3DTexture8*& face : m_pFaces)
    {
        if (face) face->Release();
        face = nullptr;
    }
    if (m_pDepth) m_pDepth->Release();
    m_pDepth = nullptr;
}

void CCubeEnv::Release()
{
    ReleaseSurfaces();
    m_pDevice = nullptr;
    m_uSize = 0;
    m_dwDirty = 0;
    m_nNextFace = 0;
}

void CCubeEnv::SetCenter(const D3DXVECTOR3& center)
{
    if (center.x == m_vCenter.x && center.y == m_vCenter.y && center.z == m_vCenter.z) return;
    m_vCenter = center;
    if (m_pDevice) m_dwDirty = kAllCubeFaces;
}

void CCubeEnv::GetFaceView(int face, const D3DXVECTOR3& center, D3DXMATRIX* out)
{
    static const D3DXVECTOR3 kDirs[kNumFaces] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const D3DXVECTOR3 kUps[kNumFaces] = {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
    if (face < 0 || face >= kNumFaces) face = 0;
    const D3DXVECTOR3 at(center.x + kDirs[face].x, center.y + kDirs[face].y, center.z + kDirs[face].z);
    D3DXMatrixLookAtLH(out, &center, &at, &kUps[face]);
}

int CCubeEnv::FaceOfDirection(const D3DXVECTOR3& dir)
{
    const float ax = std::fabs(dir.x), ay = std::fabs(dir.y), az = std::fabs(dir.z);
    if (!(ax > 0.0f || ay > 0.0f || az > 0.0f)) return 2;
    if (ax >= ay && ax >= az) return dir.x >= 0.0f ? 0 : 1;
    if (ay >= az) return dir.y >= 0.0f ? 2 : 3;
    return dir.z >= 0.0f ? 4 : 5;
}

HRESULT CCubeEnv::UpdateFace(int face)
{
    if (!m_pDevice || !m_pFaces[0]) return E_FAIL;
    if (face < 0 || face >= kNumFaces) return E_INVALIDARG;
    IDirect3DSurface8* surface = nullptr;
    HRESULT hr = m_pFaces[face]->GetSurfaceLevel(0, &surface);
    if (FAILED(hr)) return hr;
    {
        CubeFaceTargetGuard guard(m_pDevice);
        hr = m_pDevice->SetRenderTarget(surface, m_pDepth);
        if (SUCCEEDED(hr))
        {
            const D3DVIEWPORT8 viewport{0, 0, m_uSize, m_uSize, 0.0f, 1.0f};
            m_pDevice->SetViewport(&viewport);
            D3DXMATRIX view, projection;
            GetFaceView(face, m_vCenter, &view);
            D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI * 0.5f, 1.0f, kNearPlane, kFarPlane);
            m_pDevice->SetTransform(D3DTS_VIEW, &view);
            m_pDevice->SetTransform(D3DTS_PROJECTION, &projection);
            m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, m_dwClearColor, 1.0f, 0);
            hr = RenderCubeFace(face);
        }
    }
    surface->Release();
    if (SUCCEEDED(hr)) m_dwDirty &= ~(1u << face);
    return hr;
}

HRESULT CCubeEnv::Update()
{
    HRESULT result = S_OK;
    for (int face = 0; face < kNumFaces; ++face)
    {
        const HRESULT hr = UpdateFace(face);
        if (FAILED(hr)) result = hr;
    }
    return result;
}

HRESULT CCubeEnv::UpdateNextFace()
{
    if (!m_pDevice) return E_FAIL;
    if (m_dwDirty == kAllCubeFaces) return Update();
    const int face = m_nNextFace;
    m_nNextFace = (m_nNextFace + 1) % kNumFaces;
    return UpdateFace(face);
}

HRESULT CCubeEnv::RenderCubeFace(int)
{
    return S_OK;
}

HRESULT CCubeEnv::Invalidate()
{
    ReleaseSurfaces();
    return S_OK;
}

HRESULT CCubeEnv::Restore()
{
    if (!m_pDevice || m_pFaces[0]) return S_OK;
    const HRESULT hr = CreateSurfaces();
    if (SUCCEEDED(hr)) m_dwDirty = kAllCubeFaces;
    return hr;
}
}  // namespace Vantor
