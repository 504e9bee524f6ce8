#include "system/actor/libs/IconLib.h"

#include <new>

#include "brelix/BXArchive.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/actor/libs/IdxLibRecordFile.h"

CIconLib* CIconLib::m_pIconLib = nullptr;

SIcon::~SIcon() = default;

void SIcon::Release()
{
    m_dwTextureID = 0xFFFFFFFFu;
    m_fU = m_fV = m_fW = m_fH = 0.0f;
}

void SIcon::Set(float u, float v, float w, float h)
{
    m_fU = u;
    m_fV = v;
    m_fW = w;
    m_fH = h;
}

void SIcon::Set(int x, int y, int width, int height, float scaleX, float scaleY)
{
    Set(static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY, static_cast<float>(width) * scaleX,
        static_cast<float>(height) * scaleY);
}

HRESULT SIcon::Serialize(CBXArchive& ar, int bStoring)
{
    if (bStoring)
    {
        ar << uint32_t{0} << m_dwTextureID << m_fU << m_fV << m_fW << m_fH;
        return S_OK;
    }
    Cleanup();
    if (!ar.IsLoading()) return E_FAIL;
    uint32_t version = 0;
    ar >> version >> m_dwTextureID >> m_fU >> m_fV >> m_fW >> m_fH;
    return S_OK;
}

void SIcon::OnInitFromFileInMemory(const void* data, DWORD size)
{
    ReadIdxLibRecord(
        *this, data, size, [this](CBXArchive& ar) { return Serialize(ar, 0); }, [this] { Cleanup(); });
}

void SIcon::OnUpdateToFile(const char* folder) const
{
    SIcon copy(*this);
    WriteIdxLibRecord(folder, m_szFileName, [&copy](CBXArchive& ar) { copy.Serialize(ar, 1); });
}

CIconLib::CIconLib()
{
    if (!m_pIconLib) m_pIconLib = this;
}

CIconLib::~CIconLib()
{
    if (m_pIconLib == this) m_pIconLib = nullptr;
    CleanUp();
}

HRESULT CIconLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SIcon;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CIconLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

SIcon* CIconLib::GetSafeIcon(DWORD id)
{
    return IdxLibGetSafeItem<SIcon>(*this, id, nullptr);
}

SIcon* CIconLib::GetSafeIconByIndex(DWORD index)
{
    return IdxLibGetSafeItemByIndex<SIcon>(*this, index, nullptr);
}

SIcon* CIconLib::GetIcon(DWORD id) const
{
    return IdxLibGetItem<SIcon>(*this, id, nullptr);
}

SIcon* CIconLib::GetIconByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<SIcon>(*this, index, nullptr);
}
