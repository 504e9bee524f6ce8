#pragma once
// CTextureMng: textures by id, counted per user. Its id-to-file index is an index library
// (CIndexLib file, loaded with Load) whose items are PNG pictures (stored in the index file
// or as the items' own files); each item is a CTexture.
//
// A query adds one user and makes the texture on the first; a release takes one away and
// frees the Direct3D texture at 0 (the item stays, unloaded). Textures are made on the
// device of the 3D library (Vantor_GetDevice). The first query decides the arguments and
// configuration a texture is made with; later ones share it.
//
// Main thread only, except GetItemDataBuffer and ReturnItemDataBuffer (as the library's):
// a texture built on another thread (CTexture::Build) is handed over with
// AttachLoadedTexture.

#include "brelix/IndexLib.h"
#include "d3d8/D3D8.h"
#include "vantor/Texture.h"
#include "vantor/TextureConfig.h"
#include "win32/types.h"

class CTextureMng : public CIndexLib
{
public:
    CTextureMng();
    ~CTextureMng() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // Loads the index file (items read on demand from the stored data, kept once read) and
    // takes `cfg` (null: the default record) as the configuration of its queries. The load's
    // result; the manager is built while its index is loaded.
    HRESULT Build(const char* indexFile, const TEXTURE_CONFIG* cfg);
    int IsBuilt() const { return IsLoaded(); }

    // The texture of the id with one more user, made on the first query (see CTexture for
    // the arguments; a null configuration means the default-constructed one). Null when the
    // id is unknown or its picture cannot be made into a texture; bLog non-zero writes such
    // a failure to the library's log.
    CTexture* QueryTexture(DWORD id, int bLog, const TEXTURE_CONFIG* cfg, D3DFORMAT format, int width, int height,
                           UINT mipLevels, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey);
    // One user less; at 0 the Direct3D texture is freed, or kept for the next query while
    // the cache is on. bLog non-zero logs a release of a texture that has no user.
    void ReleaseTexture(DWORD id, int bLog);
    // The texture when it is made (it has users); null otherwise. Never makes one and
    // counts no user.
    CTexture* TryQueryTexture(DWORD id) const;
    // The texture item of the id whether made or not, counting no user; null for an
    // unknown id.
    CTexture* GetTexture(DWORD id) const;
    // Takes over a texture built apart (CTexture::Build) for the item of its id when the
    // item is not made, counting `requests` users. An item made by then (a query served the
    // requests meanwhile) keeps its texture and its users, and the built one is freed. The
    // built texture is left empty either way. E_FAIL (nothing changed) for a null or empty
    // texture, an unknown id or no request.
    HRESULT AttachLoadedTexture(CTexture* loaded, DWORD requests);
    // The Direct3D texture of a made texture; null otherwise.
    IDirect3DTexture8* GetD3DTexture(DWORD id) const;
    // How many textures are made now (those with users and those the cache keeps).
    DWORD GetCacheSize() const;
    // With the cache on, a texture whose last user goes stays made (and keeps the
    // configuration it was made with) until ClearCache. Turning it off clears it. Off at
    // first.
    void EnableCache(int enable);
    int IsUsingCache() const { return m_bUseCache; }
    // Frees every made texture that has no user; how many were freed.
    DWORD ClearCache();

    // The default configuration that callers pass with their queries.
    const TEXTURE_CONFIG* GetCfgTexture() const { return &m_Config; }
    void SetCfgTexture(const TEXTURE_CONFIG& cfg) { m_Config = cfg; }

private:
    TEXTURE_CONFIG m_Config;
    int m_bUseCache = 0;
};
