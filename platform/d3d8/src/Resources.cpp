// Textures, surfaces, vertex and index buffers: their memory and locks.

#include <cstring>

#include "DeviceCore.h"

using namespace d3d8impl;

namespace
{
void Forget(const std::shared_ptr<DeviceShared>& shared, bool counted)
{
    if (counted) --shared->defaultPoolResources;
}

bool RectInside(const RECT* r, UINT w, UINT h)
{
    return r->left >= 0 && r->top >= 0 && r->left < r->right && r->top < r->bottom &&
           static_cast<UINT>(r->right) <= w && static_cast<UINT>(r->bottom) <= h;
}
}  // namespace

HRESULT IDirect3DResource8::GetDevice(IDirect3DDevice8** device)
{
    if (!device) return D3DERR_INVALIDCALL;
    m_device->AddRef();
    *device = m_device;
    return D3D_OK;
}

IDirect3DBaseTexture8::~IDirect3DBaseTexture8()
{
    if (m_data->glName)
    {
        std::lock_guard<std::mutex> guard(m_data->shared->garbage.lock);
        m_data->shared->garbage.textures.push_back(m_data->glName);
    }
    Forget(m_data->shared, m_data->counted);
    delete m_data;
}

DWORD IDirect3DBaseTexture8::GetLevelCount()
{
    return m_data->levels;
}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (!desc || level >= m_data->levels) return D3DERR_INVALIDCALL;
    UINT w = m_data->LevelWidth(level), h = m_data->LevelHeight(level);
    *desc = D3DSURFACE_DESC{m_data->format,
                            D3DRTYPE_SURFACE,
                            m_data->usage,
                            m_data->pool,
                            w * h * BytesPerPixel(m_data->format),
                            D3DMULTISAMPLE_NONE,
                            w,
                            h};
    return D3D_OK;
}

HRESULT IDirect3DTexture8::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface)
{
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (level >= m_data->levels) return D3DERR_INVALIDCALL;
    auto* data = new SurfaceData();
    data->texture = this;
    data->level = level;
    data->width = m_data->LevelWidth(level);
    data->height = m_data->LevelHeight(level);
    data->format = m_data->format;
    data->shared = m_data->shared;
    AddRef();
    *surface = new IDirect3DSurface8(m_device, data);
    return D3D_OK;
}

HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    if (!locked || level >= m_data->levels) return D3DERR_INVALIDCALL;
    UINT w = m_data->LevelWidth(level), h = m_data->LevelHeight(level);
    if (rect && !RectInside(rect, w, h)) return D3DERR_INVALIDCALL;
    // Render targets live in OpenGL: read them back first (device thread only).
    if (m_data->usage & D3DUSAGE_RENDERTARGET) m_device->Core()->ReadBack(*m_data, level);
    std::lock_guard<std::mutex> guard(m_data->lock);
    if (m_data->lockedLevels[level]) return D3DERR_INVALIDCALL;
    // 2: locked to read only, so the unlock leaves the level as OpenGL has it.
    m_data->lockedLevels[level] = (flags & D3DLOCK_READONLY) ? 2 : 1;
    UINT bpp = BytesPerPixel(m_data->format);
    locked->Pitch = static_cast<INT>(w * bpp);
    uint8_t* bits = m_data->pixels[level].data();
    if (rect) bits += static_cast<size_t>(rect->top) * w * bpp + static_cast<size_t>(rect->left) * bpp;
    locked->pBits = bits;
    return D3D_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level)
{
    if (level >= m_data->levels) return D3DERR_INVALIDCALL;
    std::lock_guard<std::mutex> guard(m_data->lock);
    if (!m_data->lockedLevels[level]) return D3DERR_INVALIDCALL;
    const bool written = m_data->lockedLevels[level] == 1;
    m_data->lockedLevels[level] = 0;
    if (written)
    {
        m_data->dirtyLevels |= 1u << level;
        ++m_data->version;
    }
    return D3D_OK;
}

IDirect3DSurface8::~IDirect3DSurface8()
{
    if (m_data->texture) m_data->texture->Release();
    if (m_data->renderbuffer)
    {
        std::lock_guard<std::mutex> guard(m_data->shared->garbage.lock);
        m_data->shared->garbage.textures.push_back(m_data->renderbuffer);
    }
    delete m_data;
}

HRESULT IDirect3DSurface8::GetDevice(IDirect3DDevice8** device)
{
    if (!device) return D3DERR_INVALIDCALL;
    m_device->AddRef();
    *device = m_device;
    return D3D_OK;
}

HRESULT IDirect3DSurface8::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc) return D3DERR_INVALIDCALL;
    DWORD usage = m_data->depth ? D3DUSAGE_DEPTHSTENCIL : m_data->texture->Data()->usage;
    D3DPOOL pool = m_data->depth ? D3DPOOL_DEFAULT : m_data->texture->Data()->pool;
    *desc = D3DSURFACE_DESC{m_data->format,
                            D3DRTYPE_SURFACE,
                            usage,
                            pool,
                            m_data->width * m_data->height * BytesPerPixel(m_data->format),
                            D3DMULTISAMPLE_NONE,
                            m_data->width,
                            m_data->height};
    return D3D_OK;
}

HRESULT IDirect3DSurface8::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    if (m_data->depth) return D3DERR_INVALIDCALL;
    return m_data->texture->LockRect(m_data->level, locked, rect, flags);
}

HRESULT IDirect3DSurface8::UnlockRect()
{
    if (m_data->depth) return D3DERR_INVALIDCALL;
    return m_data->texture->UnlockRect(m_data->level);
}

namespace
{
void DropBuffer(BufferData* data)
{
    if (data->glName)
    {
        std::lock_guard<std::mutex> guard(data->shared->garbage.lock);
        data->shared->garbage.buffers.push_back(data->glName);
    }
    Forget(data->shared, data->counted);
    delete data;
}

HRESULT LockBuffer(BufferData* data, UINT offset, UINT size, BYTE** out)
{
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    std::lock_guard<std::mutex> guard(data->lock);
    UINT total = static_cast<UINT>(data->bytes.size());
    if (data->locked || offset > total || (size != 0 && size > total - offset)) return D3DERR_INVALIDCALL;
    data->locked = true;
    *out = data->bytes.data() + offset;
    return D3D_OK;
}

HRESULT UnlockBuffer(BufferData* data)
{
    std::lock_guard<std::mutex> guard(data->lock);
    if (!data->locked) return D3DERR_INVALIDCALL;
    data->locked = false;
    data->dirty = true;
    ++data->version;
    return D3D_OK;
}
}  // namespace

IDirect3DVertexBuffer8::~IDirect3DVertexBuffer8()
{
    DropBuffer(m_data);
}

HRESULT IDirect3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD)
{
    return LockBuffer(m_data, offset, size, data);
}

HRESULT IDirect3DVertexBuffer8::Unlock()
{
    return UnlockBuffer(m_data);
}

HRESULT IDirect3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = D3DVERTEXBUFFER_DESC{
        D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, m_data->usage, m_data->pool, static_cast<UINT>(m_data->bytes.size()),
        m_data->fvf};
    return D3D_OK;
}

IDirect3DIndexBuffer8::~IDirect3DIndexBuffer8()
{
    DropBuffer(m_data);
}

HRESULT IDirect3DIndexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD)
{
    return LockBuffer(m_data, offset, size, data);
}

HRESULT IDirect3DIndexBuffer8::Unlock()
{
    return UnlockBuffer(m_data);
}

HRESULT IDirect3DIndexBuffer8::GetDesc(D3DINDEXBUFFER_DESC* desc)
{
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = D3DINDEXBUFFER_DESC{m_data->format, D3DRTYPE_INDEXBUFFER, m_data->usage, m_data->pool,
                                static_cast<UINT>(m_data->bytes.size())};
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture8** texture)
{
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (width == 0 || height == 0 || width > kMaxTextureSize || height > kMaxTextureSize) return D3DERR_INVALIDCALL;
    if (!IsColorFormat(format) || pool == D3DPOOL_SCRATCH) return D3DERR_INVALIDCALL;
    if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
    UINT chain = 1;
    while ((width >> chain) || (height >> chain)) ++chain;
    if (levels == 0) levels = chain;
    if (levels > chain) return D3DERR_INVALIDCALL;
    auto* data = new TextureData();
    data->shared = m_core->shared;
    data->width = width;
    data->height = height;
    data->levels = levels;
    data->usage = usage;
    data->format = format;
    data->pool = pool;
    data->pixels.resize(levels);
    data->lockedLevels.assign(levels, 0);
    for (UINT l = 0; l < levels; ++l)
        data->pixels[l].assign(static_cast<size_t>(data->LevelWidth(l)) * data->LevelHeight(l) * BytesPerPixel(format),
                               0);
    if (pool == D3DPOOL_DEFAULT)
    {
        data->counted = true;
        ++m_core->shared->defaultPoolResources;
    }
    *texture = new IDirect3DTexture8(this, data);
    return D3D_OK;
}

namespace
{
BufferData* NewBuffer(DeviceCore* core, UINT length, DWORD usage, D3DPOOL pool)
{
    auto* data = new BufferData();
    data->shared = core->shared;
    data->bytes.assign(length, 0);
    data->usage = usage;
    data->pool = pool;
    if (pool == D3DPOOL_DEFAULT)
    {
        data->counted = true;
        ++core->shared->defaultPoolResources;
    }
    return data;
}
}  // namespace

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer8** vb)
{
    if (!vb) return D3DERR_INVALIDCALL;
    *vb = nullptr;
    if (length == 0 || length > (256u << 20) || (fvf != 0 && FvfVertexSize(fvf) == 0)) return D3DERR_INVALIDCALL;
    BufferData* data = NewBuffer(m_core, length, usage, pool);
    data->fvf = fvf;
    *vb = new IDirect3DVertexBuffer8(this, data);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer8** ib)
{
    if (!ib) return D3DERR_INVALIDCALL;
    *ib = nullptr;
    if (length == 0 || length > (256u << 20) || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    BufferData* data = NewBuffer(m_core, length, usage, pool);
    data->format = format;
    *ib = new IDirect3DIndexBuffer8(this, data);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE, BOOL,
                                             IDirect3DSurface8** surface)
{
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    IDirect3DTexture8* texture = nullptr;
    HRESULT hr = CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &texture);
    if (FAILED(hr)) return hr;
    hr = texture->GetSurfaceLevel(0, surface);
    texture->Release();
    return hr;
}

HRESULT IDirect3DDevice8::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE,
                                                    IDirect3DSurface8** surface)
{
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (width == 0 || height == 0 || width > kMaxTextureSize || height > kMaxTextureSize || !IsDepthFormat(format))
        return D3DERR_INVALIDCALL;
    auto* data = new SurfaceData();
    data->depth = true;
    data->width = width;
    data->height = height;
    data->format = format;
    data->shared = m_core->shared;
    *surface = new IDirect3DSurface8(this, data);
    return D3D_OK;
}
