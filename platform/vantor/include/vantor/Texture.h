#pragma once
// CTexture: one texture of a texture manager (an item of its index library, whose data is
// a PNG picture), or a texture that its owner made alone.
//
// A texture is made from a picture file in memory with the load arguments of
// CTextureMng::QueryTexture:
//   format      D3DFORMAT to store; 0: the configuration's, else A8R8G8B8. A8R8G8B8,
//               X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4 and X4R4G4B4 are stored;
//               any other format fails.
//   width,      the size to scale the picture to; 0 or below: the picture's size after the
//   height      configuration's reduce, scale and size limit.
//   mipLevels   0: the configuration's, else the whole chain (down to 1 × 1).
//   filter      how the picture is scaled: 1 or 2 nearest pixel, above 2 the average of
//               the covered pixels.
//   mipFilter   how smaller mip levels are made, with the same codes.
//   colorKey    0: none; otherwise pixels of exactly that A8R8G8B8 value become 0
//               (transparent black).
// Pictures are read through libpng into A8R8G8B8; pictures above 4096 pixels a side, and
// pictures whose pixel count is out of proportion to their file size, are refused.

#include "brelix/IdxLibItem.h"
#include "d3d8/D3D8.h"
#include "vantor/DBuf.h"
#include "vantor/TextureConfig.h"
#include "win32/types.h"

class CTextureMng;

class CTexture : public SIdxLibItem
{
public:
    CTexture();
    ~CTexture() override;
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // Replaces what the texture held by the picture file in memory; S_OK, E_FAIL for a
    // picture that cannot be read or a format that cannot be stored, the device's error
    // when it cannot create the texture (the texture is then empty).
    HRESULT CreateFromFileInMemory(IDirect3DDevice8* device, const void* data, DWORD size, const TEXTURE_CONFIG* cfg,
                                   D3DFORMAT format, int width, int height, UINT mipLevels, DWORD filter,
                                   DWORD mipFilter, D3DCOLOR colorKey);
    // Makes the texture from the picture file in memory with the default configuration and
    // the picture's own format and size, and takes the id: the background load of a texture
    // manager's item (see CTextureMng::AttachLoadedTexture). Safe on any thread while the
    // device lives: the pixels reach the device on its own thread. S_OK, E_FAIL for no data
    // or device, or the result of CreateFromFileInMemory.
    HRESULT Build(const void* data, IDirect3DDevice8* device, DWORD size, DWORD id);
    // Textures are made on query only: reading the library's bytes makes nothing.
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    // Frees the Direct3D texture; the texture is then not loaded.
    void Release() override;

    // A texture its owner makes alone (a render target, say). Keeps the description and the
    // id; `levels` 0 means 1. A texture of the default pool is made by Restore; any other at
    // once. D3DERR_INVALIDCALL for a null device, a size of 0 or beyond the device's largest
    // texture; else S_OK or the device's error. With `restorable` 0, Restore makes nothing.
    HRESULT Build(IDirect3DDevice8* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                  D3DPOOL pool, DWORD id, int restorable);
    // Makes the Direct3D texture of a Build description when it has none: S_OK (also when it
    // exists), E_FAIL without a description, or the device's error.
    HRESULT Restore();
    // Frees the Direct3D texture of a default-pool description and keeps the description;
    // S_OK.
    HRESULT Invalidate();

    IDirect3DTexture8* GetD3DTexture() const { return m_pD3DTexture; }
    UINT GetWidth() const { return m_uWidth; }
    UINT GetHeight() const { return m_uHeight; }
    D3DFORMAT GetFormat() const { return m_eFormat; }
    // The configuration the texture was made with (how meshes sample it).
    const TEXTURE_CONFIG& GetConfig() const { return m_Config; }
    // Users counted by the texture manager.
    DWORD GetRefCount() const { return m_dwRefCount; }

    // Locks the rectangle (null: the whole level) of mip level `level` with the lock flags;
    // its pixels are in GetBuf() until UnlockSurface. Negative when the texture is not made,
    // is already locked or the device refuses.
    HRESULT LockSurface(const RECT* rect, UINT level, DWORD flags);
    HRESULT UnlockSurface(UINT level);
    const DBUF& GetBuf() const { return m_Buf; }

private:
    friend class CTextureMng;
    IDirect3DTexture8* m_pD3DTexture;
    UINT m_uWidth;
    UINT m_uHeight;
    D3DFORMAT m_eFormat;
    TEXTURE_CONFIG m_Config;
    DWORD m_dwRefCount;
    DBUF m_Buf;
    int m_nLockedLevel = -1;
    // The description of Build.
    IDirect3DDevice8* m_pBuildDevice = nullptr;
    UINT m_uBuildLevels = 0;
    DWORD m_dwBuildUsage = 0;
    D3DPOOL m_eBuildPool = D3DPOOL_DEFAULT;
    int m_bRestorable = 0;
};
