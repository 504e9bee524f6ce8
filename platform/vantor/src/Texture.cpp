#include "vantor/Texture.h"

#include <algorithm>
#include <cstring>

#include "TexturePicture.h"

CTexture::CTexture()
    : m_pD3DTexture(nullptr), m_uWidth(0), m_uHeight(0), m_eFormat(D3DFMT_UNKNOWN), m_Config(), m_dwRefCount(0)
{
}

CTexture::~CTexture()
{
    CTexture::Release();
}

void CTexture::OnInitFromFileInMemory(const void*, DWORD) {}

void CTexture::Release()
{
    if (m_nLockedLevel >= 0) UnlockSurface(UINT(m_nLockedLevel));
    if (m_pD3DTexture) m_pD3DTexture->Release();
    m_pD3DTexture = nullptr;
    m_uWidth = m_uHeight = 0;
    m_eFormat = D3DFMT_UNKNOWN;
    m_bLoaded = 0;
    m_pBuildDevice = nullptr;
    m_uBuildLevels = 0;
    m_dwBuildUsage = 0;
    m_eBuildPool = D3DPOOL_DEFAULT;
    m_bRestorable = 0;
}

HRESULT CTexture::Build(IDirect3DDevice8* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, DWORD id, int restorable)
{
    Release();
    if (!device || width == 0 || height == 0) return D3DERR_INVALIDCALL;
    D3DCAPS8 caps;
    if (FAILED(device->GetDeviceCaps(&caps))) return D3DERR_INVALIDCALL;
    if (width > caps.MaxTextureWidth || height > caps.MaxTextureHeight) return D3DERR_INVALIDCALL;
    m_pBuildDevice = device;
    m_uWidth = width;
    m_uHeight = height;
    m_eFormat = format;
    m_uBuildLevels = levels ? levels : 1;
    m_dwBuildUsage = usage;
    m_eBuildPool = pool;
    m_bRestorable = restorable ? 1 : 0;
    m_dwID = id;
    if (pool == D3DPOOL_DEFAULT) return S_OK;
    const HRESULT hr = device->CreateTexture(width, height, m_uBuildLevels, usage, format, pool, &m_pD3DTexture);
    if (FAILED(hr)) m_pD3DTexture = nullptr;
    return hr;
}

HRESULT CTexture::Restore()
{
    if (!m_pBuildDevice) return E_FAIL;
    if (m_pD3DTexture || !m_bRestorable) return S_OK;
    const HRESULT hr = m_pBuildDevice->CreateTexture(m_uWidth, m_uHeight, m_uBuildLevels, m_dwBuildUsage, m_eFormat,
                                                     m_eBuildPool, &m_pD3DTexture);
    if (FAILED(hr)) m_pD3DTexture = nullptr;
    return hr;
}

HRESULT CTexture::Invalidate()
{
    if (m_pBuildDevice && m_eBuildPool == D3DPOOL_DEFAULT && m_pD3DTexture)
    {
        if (m_nLockedLevel >= 0) UnlockSurface(UINT(m_nLockedLevel));
        m_pD3DTexture->Release();
        m_pD3DTexture = nullptr;
    }
    return S_OK;
}

HRESULT CTexture::CreateFromFileInMemory(IDirect3DDevice8* device, const void* data, DWORD size,
                                         const TEXTURE_CONFIG* cfg, D3DFORMAT format, int width, int height,
                                         UINT mipLevels, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey)
{
    Release();
    vantor_detail::TexturePicture picture;
    if (!vantor_detail::MakeTexturePicture(data, size, cfg, format, width, height, mipLevels, filter, mipFilter,
                                           colorKey, &picture))
        return E_FAIL;
    if (!device) return E_FAIL;
    IDirect3DTexture8* texture = nullptr;
    const UINT levels = static_cast<UINT>(picture.levels.size());
    HRESULT hr =
        device->CreateTexture(picture.width, picture.height, levels, 0, picture.format, D3DPOOL_MANAGED, &texture);
    if (FAILED(hr)) return hr;
    for (UINT level = 0; level < levels; ++level)
    {
        const UINT lw = std::max<UINT>(1, picture.width >> level), lh = std::max<UINT>(1, picture.height >> level);
        D3DLOCKED_RECT lr{};
        hr = texture->LockRect(level, &lr, nullptr, 0);
        if (FAILED(hr))
        {
            texture->Release();
            return hr;
        }
        const std::vector<uint32_t>& pixels = picture.levels[level];
        const size_t bytes = static_cast<size_t>(lr.Pitch) / lw;  // the pitch is width × bytes per texel
        for (UINT y = 0; y < lh; ++y)
        {
            auto* row = static_cast<uint8_t*>(lr.pBits) + size_t(y) * static_cast<size_t>(lr.Pitch);
            for (UINT x = 0; x < lw; ++x)
            {
                const uint32_t texel = vantor_detail::ConvertTexel(pixels[size_t(y) * lw + x], picture.format);
                std::memcpy(row + x * bytes, &texel, bytes);
            }
        }
        texture->UnlockRect(level);
    }
    m_pD3DTexture = texture;
    m_uWidth = picture.width;
    m_uHeight = picture.height;
    m_eFormat = picture.format;
    m_Config = cfg ? *cfg : TEXTURE_CONFIG();
    m_bLoaded = 1;
    return S_OK;
}

HRESULT CTexture::Build(const void* data, IDirect3DDevice8* device, DWORD size, DWORD id)
{
    if (!data || size == 0 || !device) return E_FAIL;
    const HRESULT hr = CreateFromFileInMemory(device, data, size, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
    if (SUCCEEDED(hr)) m_dwID = id;
    return hr;
}

HRESULT CTexture::LockSurface(const RECT* rect, UINT level, DWORD flags)
{
    if (!m_pD3DTexture || m_nLockedLevel >= 0) return E_FAIL;
    D3DSURFACE_DESC desc;
    HRESULT hr = m_pD3DTexture->GetLevelDesc(level, &desc);
    if (FAILED(hr)) return hr;
    RECT whole{0, 0, LONG(desc.Width), LONG(desc.Height)};
    const RECT& r = rect ? *rect : whole;
    if (r.left < 0 || r.top < 0 || r.right > whole.right || r.bottom > whole.bottom || r.right <= r.left ||
        r.bottom <= r.top)
        return E_INVALIDARG;
    D3DLOCKED_RECT locked;
    hr = m_pD3DTexture->LockRect(level, &locked, rect, flags);
    if (FAILED(hr)) return hr;
    m_Buf.pBits = locked.pBits;
    m_Buf.nPitch = locked.Pitch;
    m_Buf.uWidth = UINT(r.right - r.left);
    m_Buf.uHeight = UINT(r.bottom - r.top);
    m_Buf.eFormat = desc.Format;
    m_nLockedLevel = int(level);
    return S_OK;
}

HRESULT CTexture::UnlockSurface(UINT level)
{
    if (!m_pD3DTexture || m_nLockedLevel != int(level)) return E_FAIL;
    m_Buf = DBUF();
    m_nLockedLevel = -1;
    return m_pD3DTexture->UnlockRect(level);
}
