#include "brelix/IdxLibItem.h"

#include <string>

#include "win32/whole_file.h"

SIdxLibItem::SIdxLibItem() : m_dwID(0xFFFFFFFFu), m_szFileName{}, m_bLoaded(0), m_dwDataSize(0) {}

SIdxLibItem::~SIdxLibItem() = default;

void SIdxLibItem::OnUpdateItem() {}

void SIdxLibItem::OnInitFromFile(const char* folder)
{
    if (!folder) return;
    std::string bytes;
    if (!plat::wholefile::ReadAll(std::string(folder) + m_szFileName, bytes)) return;
    OnInitFromFileInMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
}

void SIdxLibItem::OnInitFromFileInMemory(const void* data, DWORD size)
{
    if (data && size) m_bLoaded = 1;
}

void SIdxLibItem::OnUpdateToFile(const char*) const {}

HRESULT SIdxLibItem::UnserializeFrom(IVirtualFile*)
{
    return E_NOTIMPL;
}

HRESULT SIdxLibItem::SerializeTo(IVirtualFile*) const
{
    return E_NOTIMPL;
}

void SIdxLibItem::Release() {}
