#include "base/tables/TableFileBytes.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace
{
thread_local CTableLoadScope* t_pLoadScope = nullptr;
}  // namespace

CTableLoadScope::CTableLoadScope() : m_pOuter(t_pLoadScope)
{
    t_pLoadScope = this;
}

CTableLoadScope::~CTableLoadScope()
{
    t_pLoadScope = m_pOuter;
}

HRESULT CTableFileBytes::Open(const char* path)
{
    Close();
    CTableLoadScope* scope = t_pLoadScope;
    if (scope && !scope->m_bBusy)
    {
        const uint8_t* data = nullptr;
        uint32_t size = 0;
        if (scope->m_reader.ReadAll(path, data, size))
        {
            m_view.CreateOnExternBuffer(data, size);
            scope->m_bBusy = true;
            m_pScope = scope;
            return S_OK;
        }
    }
    const HRESULT hr = m_disk.Open(path, CBXFile::modeRead);
    if (FAILED(hr)) return hr;
    const int64_t length = m_disk.GetLengthAtOpen();
    if (length < 0 || length >= std::numeric_limits<uint32_t>::max()) return S_OK;
    const auto size = static_cast<uint32_t>(length);
    m_bytes.reset(new (std::nothrow) uint8_t[size > 0 ? size : 1]);
    if (!m_bytes) return S_OK;
    // A file cut short while it is read is offered as the bytes that were there.
    m_view.CreateOnExternBuffer(m_bytes.get(), m_disk.Read(m_bytes.get(), size));
    m_disk.Close();
    return S_OK;
}

IVirtualFile& CTableFileBytes::File()
{
    if (m_view.IsCreated()) return m_view;
    return m_disk;
}

void CTableFileBytes::Close()
{
    m_view.Destory();
    m_bytes.reset();
    m_disk.Close();
    if (m_pScope) m_pScope->m_bBusy = false;
    m_pScope = nullptr;
}
