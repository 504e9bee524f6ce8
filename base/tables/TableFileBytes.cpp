#include "base/tables/TableFileBytes.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include "base/tables/TableFilePrefetch.h"

namespace
{
thread_local CTableLoadScope* t_pLoadScope = nullptr;
std::atomic<bool> g_bTablePrefetch{false};
}  // namespace

CTableLoadScope::CTableLoadScope() : m_pOuter(t_pLoadScope)
{
    t_pLoadScope = this;
}

CTableLoadScope::~CTableLoadScope()
{
    m_pPrefetch.reset();
    t_pLoadScope = m_pOuter;
}

void CTableLoadScope::Prefetch(std::vector<std::string> paths)
{
    m_pPrefetch.reset();
    if (g_bTablePrefetch && !paths.empty()) m_pPrefetch = std::make_unique<CTableFilePrefetch>(std::move(paths));
}

void CTableLoadScope::SetPrefetch(bool on)
{
    g_bTablePrefetch = on;
}

bool CTableLoadScope::Prefetching()
{
    return g_bTablePrefetch;
}

HRESULT CTableFileBytes::Open(const char* path)
{
    Close();
    CTableLoadScope* scope = t_pLoadScope;
    uint32_t size = 0;
    if (scope && scope->m_pPrefetch && scope->m_pPrefetch->Take(path, m_bytes, size, m_nCapacity))
    {
        m_view.CreateOnExternBuffer(m_bytes.get(), size);
        m_pScope = scope;
        return S_OK;
    }
    if (scope && !scope->m_bBusy)
    {
        const uint8_t* data = nullptr;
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
    const auto length32 = static_cast<uint32_t>(length);
    m_bytes.reset(new (std::nothrow) uint8_t[length32 > 0 ? length32 : 1]);
    if (!m_bytes) return S_OK;
    // A file cut short while it is read is offered as the bytes that were there.
    m_view.CreateOnExternBuffer(m_bytes.get(), m_disk.Read(m_bytes.get(), length32));
    m_disk.Close();
    return S_OK;
}

IVirtualFile& CTableFileBytes::File()
{
    if (m_view.IsCreated()) return m_view;
    return m_disk;
}

bool CTableFileBytes::CanTakeBytes(uint64_t most) const
{
    if (!m_view.IsCreated() || m_nCapacity > 0) return false;
    if (m_pScope)
    {
        const uint32_t held = m_pScope->m_reader.BufferCapacity();
        return held > 0 && held <= most;
    }
    return m_bytes && static_cast<uint64_t>(m_view.GetLength()) <= most;
}

std::unique_ptr<uint8_t[]> CTableFileBytes::TakeBytes(uint64_t most, uint32_t& capacity)
{
    capacity = 0;
    if (!CanTakeBytes(most)) return nullptr;
    if (m_pScope)
    {
        // The scope's reader reads the next file into a buffer of its own.
        std::unique_ptr<uint8_t[]> bytes = m_pScope->m_reader.TakeBuffer(most, capacity);
        if (!bytes) return nullptr;
        m_pScope->m_bBusy = false;
        m_pScope = nullptr;
        return bytes;
    }
    capacity = static_cast<uint32_t>(m_view.GetLength());
    return std::move(m_bytes);
}

void CTableFileBytes::Close()
{
    m_view.Destory();
    if (m_pScope && m_nCapacity > 0)
    {
        if (m_pScope->m_pPrefetch) m_pScope->m_pPrefetch->GiveBack(std::move(m_bytes), m_nCapacity);
    }
    else if (m_pScope)
        m_pScope->m_bBusy = false;
    m_bytes.reset();
    m_nCapacity = 0;
    m_disk.Close();
    m_pScope = nullptr;
}
