#include "brelix/IndexLib.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "IndexFile.h"
#include "win32/host_path.h"
#include "win32/text_parse.h"
#include "win32/whole_file.h"

namespace
{
struct Entry
{
    uint64_t offset = 0;  // stored bytes in the index file
    uint32_t size = 0;
    std::string bytes;  // the stored bytes, when held in memory
    bool held = false;
};

// Position after the last '\' or '/' of a system path (GBK-aware); 0 when none.
size_t NameStart(std::string_view path)
{
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i)
    {
        if (path[i] == '\\' || path[i] == '/')
            start = i + 1;
        else if (plat::text::IsGbkPair(path, i))
            ++i;
    }
    return start;
}

bool NameMatches(const char* itemName, const char* name, int mode)
{
    switch (mode)
    {
        case 0:
            return std::strcmp(itemName, name) == 0;
        case 1:
            return plat::text::FoldKey(itemName) == plat::text::FoldKey(name);
        case 2:
            return std::string_view(plat::text::FoldKey(itemName)).substr(0, std::strlen(name)) ==
                   plat::text::FoldKey(name);
        default:
            return false;
    }
}

void SetName(SIdxLibItem* item, std::string_view name)
{
    std::memset(item->m_szFileName, 0, sizeof(item->m_szFileName));
    std::memcpy(item->m_szFileName, name.data(), name.size());
}

bool MakeFolder(const std::string& folder)
{
    if (folder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(plat::HostPath(folder), ec);
    return !ec || plat::wholefile::Exists(folder);
}
}  // namespace

struct CIndexLib::Impl
{
    CIndexLib& lib;
    std::vector<SIdxLibItem*> items;  // the table
    std::vector<Entry> data;          // beside it, slot by slot
    std::unordered_map<DWORD, DWORD> byID;
    std::string file, folder, subFolder, itemPath;
    uint32_t flags = 0;
    uint32_t nextID = 1;
    bool loaded = false;
    int sw[4] = {0, 1, 1, 1};  // switches of the last Load
    std::string findName;
    int findMode = 0;
    DWORD findLast = NONE;

    explicit Impl(CIndexLib& owner) : lib(owner) {}

    bool Stream() const { return (flags & bxindex::kStreamFlag) != 0; }

    void SetPaths(std::string_view path, std::string_view sub)
    {
        file.assign(path);
        folder.assign(path.substr(0, NameStart(path)));
        subFolder.assign(sub);
        itemPath = folder + (subFolder.empty() ? "" : subFolder + "\\");
    }

    void Clear()
    {
        for (SIdxLibItem*& item : items)
            if (item) lib.OnDeleteItem(item);
        items.clear();
        data.clear();
        byID.clear();
        loaded = false;
        findLast = NONE;
    }

    SIdxLibItem* Slot(DWORD index) const { return index < items.size() ? items[index] : nullptr; }

    // The item's stored bytes; false when it has none or they cannot be read.
    bool StoredBytes(DWORD index, std::string& out) const
    {
        const Entry& e = data[index];
        if (e.size == 0) return false;
        if (e.held)
        {
            out = e.bytes;
            return true;
        }
        return bxindex::ReadAt(file, e.offset, e.size, out);
    }

    // Stored bytes, else the item's own file.
    bool AnyBytes(DWORD index, std::string& out) const
    {
        if (StoredBytes(index, out)) return true;
        return plat::wholefile::ReadAll(itemPath + items[index]->m_szFileName, out);
    }

    DWORD FindFrom(DWORD start)
    {
        for (DWORD i = start; i < items.size(); ++i)
            if (items[i] && NameMatches(items[i]->m_szFileName, findName.c_str(), findMode)) return findLast = i;
        return findLast = NONE;
    }

    HRESULT Write(const std::string& target, bool stream, std::vector<bxindex::Record>& records)
    {
        bxindex::Contents c;
        c.flags = stream ? (flags | bxindex::kStreamFlag) : (flags & ~bxindex::kStreamFlag);
        c.nextID = nextID;
        c.subFolder = subFolder;
        c.records = std::move(records);
        bool ok = plat::wholefile::WriteAll(target, bxindex::Write(c));
        records = std::move(c.records);
        return ok ? S_OK : E_FAIL;
    }

    HRESULT SaveTo(const std::string& target)
    {
        std::vector<bxindex::Record> records;
        std::vector<DWORD> slots;
        for (DWORD i = 0; i < items.size(); ++i)
        {
            if (!items[i]) continue;
            bxindex::Record r;
            r.id = items[i]->m_dwID;
            r.name = items[i]->m_szFileName;
            if (Stream() && data[i].size > 0 && !StoredBytes(i, r.bytes)) return E_FAIL;
            records.push_back(std::move(r));
            slots.push_back(i);
        }
        HRESULT hr = Write(target, Stream(), records);
        if (FAILED(hr)) return hr;
        SetPaths(target, subFolder);
        for (size_t k = 0; k < slots.size(); ++k)
        {
            Entry& e = data[slots[k]];
            e.offset = records[k].offset;
            e.size = records[k].size;
            e.held = sw[3] != 0 && e.size > 0;
            e.bytes = e.held ? std::move(records[k].bytes) : std::string();
            items[slots[k]]->m_dwDataSize = e.size;
        }
        return S_OK;
    }

    HRESULT Persist() { return file.empty() ? S_OK : SaveTo(file); }
};

CIndexLib::CIndexLib() : m_pImpl(std::make_unique<Impl>(*this)) {}

CIndexLib::~CIndexLib()
{
    CleanUp();
}

HRESULT CIndexLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SIdxLibItem;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CIndexLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

DWORD CIndexLib::FindIndexByItemName(const char* name)
{
    if (!name) return NONE;
    for (DWORD i = 0; i < m_pImpl->items.size(); ++i)
        if (m_pImpl->items[i] && NameMatches(m_pImpl->items[i]->m_szFileName, name, 1)) return i;
    return NONE;
}

DWORD CIndexLib::FindFistIndexByItemNameEx(const char* name, DWORD dwStart, int nMode)
{
    if (!name) return m_pImpl->findLast = NONE;
    m_pImpl->findName = name;
    m_pImpl->findMode = nMode;
    return m_pImpl->FindFrom(dwStart);
}

DWORD CIndexLib::FindNextIndexByItemNameEx()
{
    if (m_pImpl->findLast == NONE) return NONE;
    return m_pImpl->FindFrom(m_pImpl->findLast + 1);
}

HRESULT CIndexLib::Load(const char* path, int bLoadAllItems, int bRefuseDupIDs, int bUseStoredData, int bCacheData)
{
    Impl& d = *m_pImpl;
    d.Clear();
    if (!path) return E_INVALIDARG;
    std::string file(path);  // path may point into this library
    d.sw[0] = bLoadAllItems;
    d.sw[1] = bRefuseDupIDs;
    d.sw[2] = bUseStoredData;
    d.sw[3] = bCacheData;
    d.SetPaths(file, "");

    bxindex::Contents c;
    if (!bxindex::Read(file, bCacheData != 0, c)) return E_FAIL;
    d.flags = c.flags;
    d.nextID = c.nextID;
    d.SetPaths(file, c.subFolder);
    for (bxindex::Record& r : c.records)
    {
        if (d.byID.count(r.id))
        {
            if (!bRefuseDupIDs) continue;
            d.Clear();
            return E_FAIL;
        }
        SIdxLibItem* item = nullptr;
        HRESULT hr = OnNewItem(item);
        if (FAILED(hr) || !item)
        {
            if (item) OnDeleteItem(item);
            d.Clear();
            return E_OUTOFMEMORY;
        }
        item->m_dwID = r.id;
        SetName(item, r.name);
        item->m_dwDataSize = r.size;
        d.byID.emplace(r.id, static_cast<DWORD>(d.items.size()));
        d.items.push_back(item);
        Entry e;
        e.offset = r.offset;
        e.size = r.size;
        e.held = r.held && r.size > 0;
        if (e.held) e.bytes = std::move(r.bytes);
        d.data.push_back(std::move(e));
    }
    d.loaded = true;
    if (bLoadAllItems)
        for (DWORD i = 0; i < d.items.size(); ++i) LoadItemFileByIndex(i);
    return S_OK;
}

HRESULT CIndexLib::Reload()
{
    Impl& d = *m_pImpl;
    if (d.file.empty()) return E_FAIL;
    std::string path = d.file;
    return Load(path.c_str(), d.sw[0], d.sw[1], d.sw[2], d.sw[3]);
}

HRESULT CIndexLib::Save(const char* path)
{
    Impl& d = *m_pImpl;
    std::string target = path ? path : d.file;
    if (!d.loaded || target.empty()) return E_FAIL;
    return d.SaveTo(target);
}

HRESULT CIndexLib::SaveAsStreamLib(const char* path)
{
    return OnSerializeItemsToStreamLib(path);
}

HRESULT CIndexLib::OnSerializeItemsToStreamLib(const char* path)
{
    Impl& d = *m_pImpl;
    if (!path || !d.loaded) return E_FAIL;
    std::vector<bxindex::Record> records;
    for (DWORD i = 0; i < d.items.size(); ++i)
    {
        if (!d.items[i]) continue;
        bxindex::Record r;
        r.id = d.items[i]->m_dwID;
        r.name = d.items[i]->m_szFileName;
        d.AnyBytes(i, r.bytes);
        if (r.bytes.size() >= 0xFFFFFFFFu) return E_FAIL;
        records.push_back(std::move(r));
    }
    return d.Write(path, true, records);
}

HRESULT CIndexLib::OnUnserializeItemsFromStreamLib(const char* path)
{
    Impl& d = *m_pImpl;
    return Load(path, d.sw[0], d.sw[1], d.sw[2], d.sw[3]);
}

HRESULT CIndexLib::SaveAsUnstreamLib(const char* path)
{
    Impl& d = *m_pImpl;
    if (!path || !d.loaded) return E_FAIL;
    std::string_view target(path);
    std::string folder(target.substr(0, NameStart(target)));
    std::string itemPath = folder + (d.subFolder.empty() ? "" : d.subFolder + "\\");
    if (!MakeFolder(itemPath)) return E_FAIL;
    std::vector<bxindex::Record> records;
    for (DWORD i = 0; i < d.items.size(); ++i)
    {
        if (!d.items[i]) continue;
        bxindex::Record r;
        r.id = d.items[i]->m_dwID;
        r.name = d.items[i]->m_szFileName;
        std::string dest = itemPath + r.name;
        std::string own = d.itemPath + r.name;
        std::string bytes;
        if (d.StoredBytes(i, bytes) ||
            (plat::HostPath(dest) != plat::HostPath(own) && plat::wholefile::ReadAll(own, bytes)))
            if (!plat::wholefile::WriteAll(dest, bytes)) return E_FAIL;
        records.push_back(std::move(r));
    }
    return d.Write(path, false, records);
}

HRESULT CIndexLib::Import(const char* file, DWORD* pID, DWORD dwWantedID)
{
    Impl& d = *m_pImpl;
    if (!file) return E_INVALIDARG;
    if (!d.loaded || d.file.empty()) return E_FAIL;
    std::string_view src(file);
    std::string name(src.substr(NameStart(src)));
    if (!bxindex::ValidName(name)) return E_INVALIDARG;
    for (SIdxLibItem* item : d.items)
        if (item && NameMatches(item->m_szFileName, name.c_str(), 1)) return E_FAIL;

    DWORD id = dwWantedID;
    if (id == NONE)
    {
        id = d.nextID ? d.nextID : 1;
        while (d.byID.count(id) || id == NONE) id = id + 1 ? id + 1 : 1;
    }
    else if (d.byID.count(id))
        return E_FAIL;

    std::string bytes;
    if (!plat::wholefile::ReadAll(file, bytes) || bytes.size() >= 0xFFFFFFFFu) return E_FAIL;
    if (!d.Stream())
    {
        std::string dest = d.itemPath + name;
        if (plat::HostPath(dest) != plat::HostPath(src))
            if (!MakeFolder(d.itemPath) || !plat::wholefile::WriteAll(dest, bytes)) return E_FAIL;
    }

    SIdxLibItem* item = nullptr;
    if (FAILED(OnNewItem(item)) || !item)
    {
        if (item) OnDeleteItem(item);
        return E_OUTOFMEMORY;
    }
    item->m_dwID = id;
    SetName(item, name);
    DWORD index = static_cast<DWORD>(d.items.size());
    d.items.push_back(item);
    Entry e;
    if (d.Stream() && !bytes.empty())
    {
        e.size = static_cast<uint32_t>(bytes.size());
        e.bytes = std::move(bytes);
        e.held = true;
    }
    item->m_dwDataSize = e.size;
    d.data.push_back(std::move(e));
    d.byID.emplace(id, index);
    uint32_t oldNext = d.nextID;
    if (id != NONE && id + 1 > d.nextID) d.nextID = id + 1;

    HRESULT hr = d.Persist();
    if (FAILED(hr))
    {
        d.byID.erase(id);
        OnDeleteItem(d.items.back());
        d.items.pop_back();
        d.data.pop_back();
        d.nextID = oldNext;
        return hr;
    }
    if (pID) *pID = id;
    return S_OK;
}

HRESULT CIndexLib::Export(DWORD id, const char* path)
{
    Impl& d = *m_pImpl;
    DWORD index = GetIndexFormID(id);
    std::string bytes;
    if (!path || !d.Slot(index) || !d.AnyBytes(index, bytes)) return E_FAIL;
    return plat::wholefile::WriteAll(path, bytes) ? S_OK : E_FAIL;
}

HRESULT CIndexLib::ExportAll(const char* folder)
{
    Impl& d = *m_pImpl;
    if (!folder) return E_FAIL;
    HRESULT result = S_OK;
    for (SIdxLibItem* item : d.items)
        if (item && FAILED(Export(item->m_dwID, (std::string(folder) + item->m_szFileName).c_str()))) result = E_FAIL;
    return result;
}

HRESULT CIndexLib::Remove(DWORD id, int bDeleteFile)
{
    return RemoveByIndex(GetIndexFormID(id), bDeleteFile);
}

HRESULT CIndexLib::RemoveByIndex(DWORD index, int bDeleteFile)
{
    Impl& d = *m_pImpl;
    SIdxLibItem* item = d.Slot(index);
    if (!item) return E_FAIL;
    if (bDeleteFile) std::remove(plat::HostPath(d.itemPath + item->m_szFileName).c_str());
    d.byID.erase(item->m_dwID);
    OnDeleteItem(d.items[index]);
    d.data[index] = Entry();
    return d.Persist();
}

HRESULT CIndexLib::RemoveAll(int bDeleteFiles)
{
    Impl& d = *m_pImpl;
    if (!d.loaded) return E_FAIL;
    for (SIdxLibItem* item : d.items)
        if (item && bDeleteFiles) std::remove(plat::HostPath(d.itemPath + item->m_szFileName).c_str());
    d.Clear();
    d.loaded = true;
    return d.Persist();
}

HRESULT CIndexLib::ChangeItemNameByIndex(DWORD index, const char* name)
{
    Impl& d = *m_pImpl;
    SIdxLibItem* item = d.Slot(index);
    if (!item) return E_FAIL;
    if (!name || !bxindex::ValidName(name)) return E_INVALIDARG;
    for (DWORD i = 0; i < d.items.size(); ++i)
        if (i != index && d.items[i] && NameMatches(d.items[i]->m_szFileName, name, 1)) return E_FAIL;
    std::string oldPath = d.itemPath + item->m_szFileName;
    if (plat::wholefile::Exists(oldPath) &&
        std::rename(plat::HostPath(oldPath).c_str(), plat::HostPath(d.itemPath + name).c_str()) != 0)
        return E_FAIL;
    SetName(item, name);
    item->OnUpdateItem();
    return d.Persist();
}

HRESULT CIndexLib::ChangeItemName(DWORD id, const char* name)
{
    return ChangeItemNameByIndex(GetIndexFormID(id), name);
}

HRESULT CIndexLib::Create(const char* path, const char* subFolder, int bStream)
{
    Impl& d = *m_pImpl;
    d.Clear();
    std::string_view sub = subFolder ? subFolder : "";
    if (!path || !*path || !bxindex::ValidSubFolder(sub)) return E_INVALIDARG;
    d.flags = bStream ? bxindex::kStreamFlag : 0;
    d.nextID = 1;
    d.SetPaths(path, sub);
    d.sw[0] = 0;
    d.sw[1] = 1;
    d.sw[2] = 1;
    d.sw[3] = 1;
    d.loaded = true;
    return S_OK;
}

DWORD CIndexLib::GetIndexFormID(DWORD id) const
{
    auto it = m_pImpl->byID.find(id);
    return it == m_pImpl->byID.end() ? NONE : it->second;
}

SIdxLibItem* CIndexLib::GetItem(DWORD id) const
{
    return m_pImpl->Slot(GetIndexFormID(id));
}

SIdxLibItem* CIndexLib::GetItemByIndex(DWORD index) const
{
    return m_pImpl->Slot(index);
}

const char* CIndexLib::GetItemName(DWORD id) const
{
    SIdxLibItem* item = GetItem(id);
    return item ? item->m_szFileName : nullptr;
}

const char* CIndexLib::GetItemNameByIndex(DWORD index) const
{
    SIdxLibItem* item = m_pImpl->Slot(index);
    return item ? item->m_szFileName : nullptr;
}

HRESULT CIndexLib::LoadItemFile(DWORD id)
{
    return LoadItemFileByIndex(GetIndexFormID(id));
}

HRESULT CIndexLib::LoadItemFileByIndex(DWORD index)
{
    Impl& d = *m_pImpl;
    SIdxLibItem* item = d.Slot(index);
    if (!item) return E_FAIL;
    if (d.sw[2] && d.data[index].size > 0)
    {
        std::string bytes;
        if (!d.StoredBytes(index, bytes)) return E_FAIL;
        item->OnInitFromFileInMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    else
    {
        if (!plat::wholefile::Exists(d.itemPath + item->m_szFileName)) return E_FAIL;
        item->OnInitFromFile(d.itemPath.c_str());
    }
    return item->m_bLoaded ? S_OK : E_FAIL;
}

int CIndexLib::IsItemFileLoaded(DWORD id) const
{
    SIdxLibItem* item = GetItem(id);
    return item && item->m_bLoaded ? 1 : 0;
}

HRESULT CIndexLib::GetFilePathname(DWORD id, char* buf, int size) const
{
    return GetFilePathnameByIndex(GetIndexFormID(id), buf, size);
}

HRESULT CIndexLib::GetFilePathnameByIndex(DWORD index, char* buf, int size) const
{
    if (!buf || size <= 0) return E_INVALIDARG;
    buf[0] = '\0';
    SIdxLibItem* item = m_pImpl->Slot(index);
    if (!item) return E_FAIL;
    std::string path = m_pImpl->itemPath + item->m_szFileName;
    if (path.size() >= static_cast<size_t>(size)) return E_FAIL;
    std::memcpy(buf, path.c_str(), path.size() + 1);
    return S_OK;
}

void* CIndexLib::GetItemDataBuffer(DWORD id, DWORD* pSize) const
{
    return GetItemDataBufferByItem(GetItem(id), pSize);
}

void* CIndexLib::GetItemDataBufferByItem(const SIdxLibItem* item, DWORD* pSize) const
{
    if (pSize) *pSize = 0;
    if (!item) return nullptr;
    DWORD index = GetIndexFormID(item->m_dwID);
    std::string bytes;
    if (m_pImpl->Slot(index) != item || !m_pImpl->AnyBytes(index, bytes) || bytes.empty() ||
        bytes.size() >= 0xFFFFFFFFu)
        return nullptr;
    void* buffer = std::malloc(bytes.size());
    if (!buffer) return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    if (pSize) *pSize = static_cast<DWORD>(bytes.size());
    return buffer;
}

void CIndexLib::ReturnItemDataBuffer(void* buffer) const
{
    std::free(buffer);
}

HRESULT CIndexLib::PrepareReadDataFromFile()
{
    Impl& d = *m_pImpl;
    if (!d.loaded) return E_FAIL;
    for (const Entry& e : d.data)
        if (e.size > 0 && !e.held) return plat::wholefile::Exists(d.file) ? S_OK : E_FAIL;
    return S_OK;
}

void CIndexLib::CleanUp()
{
    m_pImpl->Clear();
}

int CIndexLib::IsLoaded() const
{
    return m_pImpl->loaded ? 1 : 0;
}
int CIndexLib::IsStreamLib() const
{
    return m_pImpl->Stream() ? 1 : 0;
}
DWORD CIndexLib::GetNumItems() const
{
    return static_cast<DWORD>(m_pImpl->items.size());
}
SIdxLibItem* const* CIndexLib::GetItemTable() const
{
    return m_pImpl->items.data();
}
const char* CIndexLib::GetLibFile() const
{
    return m_pImpl->file.c_str();
}
const char* CIndexLib::GetFolder() const
{
    return m_pImpl->folder.c_str();
}
const char* CIndexLib::GetSubFolder() const
{
    return m_pImpl->subFolder.c_str();
}
const char* CIndexLib::GetItemPath() const
{
    return m_pImpl->itemPath.c_str();
}
