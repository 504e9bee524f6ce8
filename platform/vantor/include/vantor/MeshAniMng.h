#pragma once
// CMeshAniMng: meshes by id, counted per user. It is the index library of the mesh files
// (see docs/texture-mesh-formats.md); each item is a CMeshAniData. A query adds one user
// and reads the mesh and queries its textures (from the manager's texture manager, with the
// configuration given) on the first; a release takes one away and frees the mesh at 0.
//
// Main thread only, except GetItemDataBuffer and ReturnItemDataBuffer (as the library's): a
// mesh built on another thread (CMeshAniData::Build) is handed over with
// AttachLoadedTressMesh.

#include <memory>

#include "brelix/IndexLib.h"
#include "vantor/MeshAniData.h"
#include "vantor/TextureConfig.h"
#include "win32/types.h"

class CTextureMng;

class CMeshAniMng : public CIndexLib
{
public:
    CMeshAniMng();
    ~CMeshAniMng() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;

    // Loads the mesh index file (items read on demand from the stored data) with `cfg` (null:
    // the default record) as the texture configuration and the meshes' textures taken from
    // `texMng` (null: untextured). vbMode is the vertex buffer mode kept for the drawing
    // code. The load's result; the manager is built while its index is loaded.
    HRESULT Build(const char* indexFile, CTextureMng* texMng, const TEXTURE_CONFIG* cfg, DWORD vbMode);
    // As Build, with the textures from a texture manager of the manager's own, built from the
    // texture index file. Fails (nothing loaded) when either index cannot be loaded.
    HRESULT BuildUseTextureIndexLib(const char* indexFile, const char* textureIndexFile, const TEXTURE_CONFIG* cfg,
                                    DWORD vbMode);
    int IsBuilt() const { return IsLoaded(); }
    // 1 when the textures come from the manager's own texture library.
    int IsUsingTextureIndexLib() const { return m_pOwnTextureMng ? 1 : 0; }
    DWORD GetVBMode() const { return m_dwVBMode; }
    // Every mesh in use or kept gives its textures back and queries them again with the
    // current texture configuration (an own texture library first drops its kept
    // textures). S_OK when every mesh got all its textures, S_FALSE otherwise; E_FAIL when
    // the manager is not built.
    HRESULT ReloadAllTextures();
    // With the cache on, a mesh whose last user goes stays read until ClearCache. Turning it
    // off clears it. Off at first.
    void EnableCache(int enable);
    int IsUsingCache() const { return m_bUseCache; }
    // Frees every read mesh without a user; with bTextures non-zero an own texture library
    // also frees its unused textures. How many meshes were freed.
    DWORD ClearCache(int bTextures);
    // Frees every mesh, used or not (before the manager is released).
    void UnloadAllMeshes();
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // The mesh of the id with one more user, read on the first query; null when the id is
    // unknown or its file is not a valid mesh. A null configuration means the
    // default-constructed one. bLog non-zero writes a failure to the library's log.
    CMeshAniData* QueryMesh(DWORD id, int bLog, const TEXTURE_CONFIG* cfg);
    // One user less; at 0 the mesh and its textures are freed, or kept for the next query
    // while the cache is on. bLog non-zero logs a release of a mesh that has no user.
    void ReleaseMesh(DWORD id, int bLog);
    // The mesh when it is read and has users; null otherwise. Never reads one and counts no
    // user.
    CMeshAniData* TryQueryTress(DWORD id) const;
    // The item of the id, read or not; null for an unknown id.
    CMeshAniData* GetMeshData(DWORD id) const;

    // Takes over a mesh built apart (CMeshAniData::Build, its id set) for the item of its
    // id when the item is not loaded, and counts `requests` more users; on the first users
    // the mesh queries its textures as QueryMesh does. A loaded item keeps its mesh. The
    // built mesh is left released either way. E_FAIL (nothing changed) for a null or
    // unloaded mesh, an unknown id or no request.
    HRESULT AttachLoadedTressMesh(CMeshAniData* loaded, DWORD requests);

    // The library's item buffers; the manager remembers each buffer's length until it is
    // given back, so that CMeshAni::BuildFromFileInMemory can read the image safely.
    void* GetItemDataBuffer(DWORD id, DWORD* pSize = nullptr) const;
    void ReturnItemDataBuffer(void* buffer) const;

    // The current texture configuration (for the effect meshes of scene objects).
    const TEXTURE_CONFIG* GetTextureConfig() const { return &m_TextureConfig; }
    void SetTextureConfig(const TEXTURE_CONFIG& cfg) { m_TextureConfig = cfg; }
    // Where the meshes' textures come from; none: meshes draw untextured.
    CTextureMng* GetTextureMng() const { return m_pTextureMng; }
    void SetTextureMng(CTextureMng* mng) { m_pTextureMng = mng; }

private:
    TEXTURE_CONFIG m_TextureConfig;
    CTextureMng* m_pTextureMng;
    std::unique_ptr<CTextureMng> m_pOwnTextureMng;
    DWORD m_dwVBMode = 0;
    int m_bUseCache = 0;
};
