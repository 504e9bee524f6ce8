#include "vantor/TextureMng.h"

#include <new>

#include "vantor/Vantor.h"

CTextureMng::CTextureMng() : m_Config() {}

CTextureMng::~CTextureMng()
{
    CleanUp();
}

HRESULT CTextureMng::Build(const char* indexFile, const TEXTURE_CONFIG* cfg)
{
    m_Config = cfg ? *cfg : TEXTURE_CONFIG();
    return Load(indexFile, 0, 1, 1, 1);
}

HRESULT CTextureMng::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CTexture;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CTextureMng::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

CTexture* CTextureMng::QueryTexture(DWORD id, int bLog, const TEXTURE_CONFIG* cfg, D3DFORMAT format, int width,
                                    int height, UINT mipLevels, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey)
{
    auto* texture = dynamic_cast<CTexture*>(GetItem(id));
    if (!texture)
    {
        if (bLog) VantorSaveLog(0, "CTextureMng::QueryTexture: no texture %u\n", id);
        return nullptr;
    }
    if (!texture->m_pD3DTexture)
    {
        DWORD size = 0;
        void* data = GetItemDataBuffer(id, &size);
        const HRESULT hr = texture->CreateFromFileInMemory(Vantor_GetDevice(), data, size, cfg, format, width, height,
                                                           mipLevels, filter, mipFilter, colorKey);
        ReturnItemDataBuffer(data);
        if (FAILED(hr))
        {
            if (bLog)
                VantorSaveLog(0, "CTextureMng::QueryTexture: cannot make texture %u (%s)\n", id,
                              texture->GetFileName());
            return nullptr;
        }
    }
    ++texture->m_dwRefCount;
    return texture;
}

void CTextureMng::ReleaseTexture(DWORD id, int bLog)
{
    auto* texture = dynamic_cast<CTexture*>(GetItem(id));
    if (!texture || texture->m_dwRefCount == 0)
    {
        if (bLog) VantorSaveLog(0, "CTextureMng::ReleaseTexture: texture %u has no user\n", id);
        return;
    }
    if (--texture->m_dwRefCount == 0 && !m_bUseCache) texture->Release();
}

void CTextureMng::EnableCache(int enable)
{
    m_bUseCache = enable ? 1 : 0;
    if (!m_bUseCache) ClearCache();
}

DWORD CTextureMng::ClearCache()
{
    DWORD freed = 0;
    SIdxLibItem* const* items = GetItemTable();
    for (DWORD i = 0, n = items ? GetNumItems() : 0; i < n; ++i)
    {
        auto* texture = dynamic_cast<CTexture*>(items[i]);
        if (!texture || texture->m_dwRefCount > 0 || !texture->m_pD3DTexture) continue;
        texture->Release();
        ++freed;
    }
    return freed;
}

CTexture* CTextureMng::TryQueryTexture(DWORD id) const
{
    auto* texture = dynamic_cast<CTexture*>(GetItem(id));
    return texture && texture->m_dwRefCount > 0 && texture->m_pD3DTexture ? texture : nullptr;
}

CTexture* CTextureMng::GetTexture(DWORD id) const
{
    return dynamic_cast<CTexture*>(GetItem(id));
}

IDirect3DTexture8* CTextureMng::GetD3DTexture(DWORD id) const
{
    const CTexture* texture = TryQueryTexture(id);
    return texture ? texture->GetD3DTexture() : nullptr;
}

DWORD CTextureMng::GetCacheSize() const
{
    DWORD made = 0;
    SIdxLibItem* const* items = GetItemTable();
    for (DWORD i = 0, n = items ? GetNumItems() : 0; i < n; ++i)
    {
        const auto* texture = dynamic_cast<const CTexture*>(items[i]);
        if (texture && texture->m_pD3DTexture) ++made;
    }
    return made;
}

HRESULT CTextureMng::AttachLoadedTexture(CTexture* loaded, DWORD requests)
{
    if (!loaded || !loaded->m_pD3DTexture || requests == 0) return E_FAIL;
    CTexture* texture = GetTexture(loaded->GetID());
    if (!texture || texture == loaded) return E_FAIL;
    if (texture->m_dwRefCount == 0 || !texture->m_pD3DTexture)
    {
        texture->Release();
        texture->m_dwRefCount = requests;
        texture->m_pD3DTexture = loaded->m_pD3DTexture;
        texture->m_uWidth = loaded->m_uWidth;
        texture->m_uHeight = loaded->m_uHeight;
        texture->m_eFormat = loaded->m_eFormat;
        texture->m_Config = loaded->m_Config;
        texture->m_bLoaded = 1;
        loaded->m_pD3DTexture = nullptr;
    }
    loaded->Release();
    return S_OK;
}
