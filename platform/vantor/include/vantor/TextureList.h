#pragma once
// CTextureList: the textures one user holds in a texture manager, by id, each counted once
// while the list holds it.

#include <vector>

#include "vantor/Texture.h"
#include "vantor/TextureConfig.h"
#include "win32/types.h"

class CTextureMng;

class CTextureList
{
public:
    CTextureList();
    ~CTextureList();
    CTextureList(const CTextureList&) = delete;
    CTextureList& operator=(const CTextureList&) = delete;

    // Releases what the list held, then queries each id (0xFFFFFFFF: an empty slot) with the
    // configuration; a texture that cannot be made leaves its slot empty. S_OK when every
    // id gave a texture, S_FALSE otherwise; E_FAIL without a manager.
    HRESULT Query(CTextureMng* mng, const DWORD* ids, DWORD count, const TEXTURE_CONFIG* cfg);
    // Gives every held texture back; the list is then empty.
    void Release();
    // Queries every id again, forgetting the textures held before without giving them back:
    // for after the manager loaded its library again (its old textures are gone). S_OK
    // when every id then has its texture, S_FALSE otherwise.
    HRESULT ApplyAllTexturesReference();

    DWORD GetNumTextures() const { return static_cast<DWORD>(m_IDs.size()); }
    DWORD GetTextureID(DWORD index) const { return index < m_IDs.size() ? m_IDs[index] : 0xFFFFFFFFu; }
    // The texture of a slot; null for an empty slot or an index outside the list.
    CTexture* GetTexture(DWORD index) const { return index < m_Textures.size() ? m_Textures[index] : nullptr; }

private:
    CTextureMng* m_pMng;
    TEXTURE_CONFIG m_Config;
    bool m_bHasConfig;
    std::vector<DWORD> m_IDs;
    std::vector<CTexture*> m_Textures;
};
