#include "vantor/TextureList.h"

#include "vantor/TextureMng.h"

CTextureList::CTextureList() : m_pMng(nullptr), m_Config(), m_bHasConfig(false) {}

CTextureList::~CTextureList()
{
    Release();
}

HRESULT CTextureList::Query(CTextureMng* mng, const DWORD* ids, DWORD count, const TEXTURE_CONFIG* cfg)
{
    Release();
    if (!mng) return E_FAIL;
    m_pMng = mng;
    m_bHasConfig = cfg != nullptr;
    m_Config = cfg ? *cfg : TEXTURE_CONFIG();
    m_IDs.assign(ids, ids + (ids ? count : 0));
    m_Textures.assign(m_IDs.size(), nullptr);
    return ApplyAllTexturesReference();
}

HRESULT CTextureList::ApplyAllTexturesReference()
{
    if (!m_pMng) return m_IDs.empty() ? S_OK : E_FAIL;
    HRESULT result = S_OK;
    for (size_t i = 0; i < m_IDs.size(); ++i)
    {
        if (m_IDs[i] == 0xFFFFFFFFu) continue;
        m_Textures[i] =
            m_pMng->QueryTexture(m_IDs[i], 1, m_bHasConfig ? &m_Config : nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
        if (!m_Textures[i]) result = S_FALSE;
    }
    return result;
}

void CTextureList::Release()
{
    if (m_pMng)
        for (size_t i = 0; i < m_IDs.size(); ++i)
            if (m_Textures[i]) m_pMng->ReleaseTexture(m_IDs[i], 1);
    m_IDs.clear();
    m_Textures.clear();
    m_pMng = nullptr;
}
