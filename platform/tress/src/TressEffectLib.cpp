#include "tress/TressEffectLib.h"

#include <new>

namespace
{
CTressEffectLib* g_pTressEffectLib = nullptr;
}

void STressEffectItem::OnInitFromFileInMemory(const void* data, DWORD size)
{
    auto fx = std::make_shared<CTressEffectData>();
    if (SUCCEEDED(fx->LoadFromMemory(data, size)))
    {
        m_pData = std::move(fx);
        SetLoaded(1);
    }
    else
    {
        m_pData.reset();
        SetLoaded(0);
    }
}

void STressEffectItem::Release()
{
    m_pData.reset();
    SetLoaded(0);
}

CTressEffectLib::CTressEffectLib()
{
    if (!g_pTressEffectLib) g_pTressEffectLib = this;
}

CTressEffectLib::~CTressEffectLib()
{
    if (g_pTressEffectLib == this) g_pTressEffectLib = nullptr;
}

HRESULT CTressEffectLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) STressEffectItem;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

CTressEffectLib* CTressEffectLib::GetTressEffectLib()
{
    return g_pTressEffectLib;
}

std::shared_ptr<const CTressEffectData> CTressEffectLib::QueryEffect(DWORD id)
{
    auto* item = static_cast<STressEffectItem*>(GetItem(id));
    if (!item) return nullptr;
    if (!item->IsLoaded() && FAILED(LoadItemFile(id))) return nullptr;
    return item->m_pData;
}
