#include "tress/TrailResLib.h"

#include <new>

void STrailResItem::OnInitFromFileInMemory(const void* data, DWORD size)
{
    if (!data || size == 0)
    {
        Release();
        return;
    }
    const auto* bytes = static_cast<const BYTE*>(data);
    m_Data.assign(bytes, bytes + size);
    SetLoaded(1);
}

void STrailResItem::Release()
{
    m_Data.clear();
    m_Data.shrink_to_fit();
    SetLoaded(0);
}

CTrailResLib::CTrailResLib() = default;

CTrailResLib::~CTrailResLib()
{
    CleanUp();
}

HRESULT CTrailResLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) STrailResItem;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CTrailResLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

const BYTE* CTrailResLib::QueryTrailData(DWORD id, DWORD* pSize)
{
    if (pSize) *pSize = 0;
    auto* item = dynamic_cast<STrailResItem*>(GetItem(id));
    if (!item) return nullptr;
    if (!item->IsLoaded() && FAILED(LoadItemFile(id))) return nullptr;
    if (!item->IsLoaded() || item->m_Data.empty()) return nullptr;
    if (pSize) *pSize = static_cast<DWORD>(item->m_Data.size());
    return item->m_Data.data();
}
