#include "vantor/MeshAniMng.h"

#include <mutex>
#include <new>
#include <unordered_map>

#include "MeshImageBuffers.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"

namespace vantor_detail
{
namespace
{
struct MeshImages
{
    std::mutex lock;
    std::unordered_map<const void*, DWORD> sizes;
};

MeshImages& Images()
{
    static MeshImages images;
    return images;
}
}  // namespace

void RememberMeshImage(const void* image, DWORD size)
{
    std::lock_guard<std::mutex> hold(Images().lock);
    Images().sizes[image] = size;
}

bool MeshImageSize(const void* image, DWORD* size)
{
    std::lock_guard<std::mutex> hold(Images().lock);
    auto it = Images().sizes.find(image);
    if (!image || it == Images().sizes.end()) return false;
    *size = it->second;
    return true;
}

void ForgetMeshImage(const void* image)
{
    std::lock_guard<std::mutex> hold(Images().lock);
    Images().sizes.erase(image);
}
}  // namespace vantor_detail

CMeshAniMng::CMeshAniMng() : m_TextureConfig(), m_pTextureMng(nullptr) {}

CMeshAniMng::~CMeshAniMng()
{
    CleanUp();
}

HRESULT CMeshAniMng::Build(const char* indexFile, CTextureMng* texMng, const TEXTURE_CONFIG* cfg, DWORD vbMode)
{
    CleanUp();
    m_pOwnTextureMng.reset();
    m_TextureConfig = cfg ? *cfg : TEXTURE_CONFIG();
    m_pTextureMng = texMng;
    m_dwVBMode = vbMode;
    return Load(indexFile, 0, 1, 1, 1);
}

HRESULT CMeshAniMng::BuildUseTextureIndexLib(const char* indexFile, const char* textureIndexFile,
                                             const TEXTURE_CONFIG* cfg, DWORD vbMode)
{
    auto textures = std::make_unique<CTextureMng>();
    const HRESULT built = textures->Build(textureIndexFile, cfg);
    if (FAILED(built))
    {
        CleanUp();
        m_pOwnTextureMng.reset();
        m_pTextureMng = nullptr;
        return built;
    }
    textures->EnableCache(m_bUseCache);
    const HRESULT hr = Build(indexFile, textures.get(), cfg, vbMode);
    if (FAILED(hr))
    {
        m_pTextureMng = nullptr;
        return hr;
    }
    m_pOwnTextureMng = std::move(textures);
    return hr;
}

HRESULT CMeshAniMng::ReloadAllTextures()
{
    if (!IsBuilt()) return E_FAIL;
    SIdxLibItem* const* items = GetItemTable();
    const DWORD n = items ? GetNumItems() : 0;
    // All give back first, so that the next queries make the textures anew.
    for (DWORD i = 0; i < n; ++i)
        if (auto* mesh = dynamic_cast<CMeshAniData*>(items[i]); mesh && mesh->IsLoaded()) mesh->ReleaseTextures();
    if (m_pOwnTextureMng) m_pOwnTextureMng->ClearCache();
    HRESULT result = S_OK;
    for (DWORD i = 0; i < n && m_pTextureMng; ++i)
    {
        auto* mesh = dynamic_cast<CMeshAniData*>(items[i]);
        if (mesh && mesh->IsLoaded() && mesh->QueryTextures(m_pTextureMng, &m_TextureConfig) != S_OK) result = S_FALSE;
    }
    return result;
}

void CMeshAniMng::EnableCache(int enable)
{
    m_bUseCache = enable ? 1 : 0;
    if (m_pOwnTextureMng) m_pOwnTextureMng->EnableCache(m_bUseCache);
    if (!m_bUseCache) ClearCache(0);
}

DWORD CMeshAniMng::ClearCache(int bTextures)
{
    DWORD freed = 0;
    SIdxLibItem* const* items = GetItemTable();
    for (DWORD i = 0, n = items ? GetNumItems() : 0; i < n; ++i)
    {
        auto* mesh = dynamic_cast<CMeshAniData*>(items[i]);
        if (!mesh || !mesh->IsLoaded() || mesh->m_dwRefCount > 0) continue;
        mesh->Release();
        ++freed;
    }
    if (bTextures && m_pOwnTextureMng) m_pOwnTextureMng->ClearCache();
    return freed;
}

void CMeshAniMng::UnloadAllMeshes()
{
    SIdxLibItem* const* items = GetItemTable();
    for (DWORD i = 0, n = items ? GetNumItems() : 0; i < n; ++i)
    {
        auto* mesh = dynamic_cast<CMeshAniData*>(items[i]);
        if (!mesh) continue;
        mesh->Release();
        mesh->m_dwRefCount = 0;
    }
}

HRESULT CMeshAniMng::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CMeshAniData;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CMeshAniMng::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

CMeshAniData* CMeshAniMng::QueryMesh(DWORD id, int bLog, const TEXTURE_CONFIG* cfg)
{
    auto* mesh = dynamic_cast<CMeshAniData*>(GetItem(id));
    if (mesh && !mesh->IsLoaded() && FAILED(LoadItemFile(id))) mesh->Release();
    if (!mesh || !mesh->IsLoaded())
    {
        if (bLog) VantorSaveLog(0, "CMeshAniMng::QueryMesh: no valid mesh %u\n", id);
        return nullptr;
    }
    if (mesh->m_dwRefCount == 0 && m_pTextureMng) mesh->QueryTextures(m_pTextureMng, cfg);
    ++mesh->m_dwRefCount;
    return mesh;
}

void CMeshAniMng::ReleaseMesh(DWORD id, int bLog)
{
    auto* mesh = dynamic_cast<CMeshAniData*>(GetItem(id));
    if (!mesh || mesh->m_dwRefCount == 0)
    {
        if (bLog) VantorSaveLog(0, "CMeshAniMng::ReleaseMesh: mesh %u has no user\n", id);
        return;
    }
    if (--mesh->m_dwRefCount == 0 && !m_bUseCache) mesh->Release();
}

CMeshAniData* CMeshAniMng::TryQueryTress(DWORD id) const
{
    auto* mesh = GetMeshData(id);
    return mesh && mesh->IsLoaded() && mesh->m_dwRefCount > 0 ? mesh : nullptr;
}

CMeshAniData* CMeshAniMng::GetMeshData(DWORD id) const
{
    return dynamic_cast<CMeshAniData*>(GetItem(id));
}

HRESULT CMeshAniMng::AttachLoadedTressMesh(CMeshAniData* loaded, DWORD requests)
{
    if (!loaded || !loaded->IsLoaded() || requests == 0) return E_FAIL;
    CMeshAniData* mesh = GetMeshData(loaded->GetMeshID());
    if (!mesh || mesh == loaded) return E_FAIL;
    if (!mesh->IsLoaded())
    {
        mesh->m_dwRefCount = 0;
        mesh->TakeOver(*loaded);
    }
    loaded->Release();
    if (mesh->m_dwRefCount == 0 && m_pTextureMng) mesh->QueryTextures(m_pTextureMng, &m_TextureConfig);
    mesh->m_dwRefCount += requests;
    return S_OK;
}

void* CMeshAniMng::GetItemDataBuffer(DWORD id, DWORD* pSize) const
{
    DWORD size = 0;
    void* buffer = CIndexLib::GetItemDataBuffer(id, &size);
    if (buffer) vantor_detail::RememberMeshImage(buffer, size);
    if (pSize) *pSize = size;
    return buffer;
}

void CMeshAniMng::ReturnItemDataBuffer(void* buffer) const
{
    vantor_detail::ForgetMeshImage(buffer);
    CIndexLib::ReturnItemDataBuffer(buffer);
}
