#include "base/tables/TableFileBytes.h"

#include <limits>
#include <new>

HRESULT CTableFileBytes::Open(const char* path)
{
    Close();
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
}
