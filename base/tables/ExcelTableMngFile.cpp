// Reading and saving the text and binary files of a data table.
#include <algorithm>
#include <new>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/tables/ArchiveBounds.h"
#include "base/tables/ExcelTableMng.h"
#include "base/tables/TableFileBytes.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/ExcelTextTable.h"

namespace
{
constexpr uint32_t kExcelTableMngFileArchiveBuffer = 4096;
constexpr DWORD kMaxGap = 4096;
constexpr uint32_t kSaveFirstSize = 64 * 1024;
constexpr uint64_t kMinIndexRecord = 12;  // version, base ID, number

// Writes the table at n / 2, then the tables before it, then those after it, each part in
// the same way, so that a reader inserting them in order builds a balanced tree.
void WriteBalanced(CBXArchive& ar, CETIndexTable* const* tables, size_t n)
{
    if (n == 0) return;
    const size_t mid = n / 2;
    tables[mid]->Serialize(ar);
    WriteBalanced(ar, tables, mid);
    WriteBalanced(ar, tables + mid + 1, n - mid - 1);
}
}  // namespace

HRESULT CExcelTableMng::BuildTextIndex(const CExcelTextTable& text, int idCol, std::unique_ptr<CETIndexTable>& table)
{
    bool found = false;
    DWORD lo = 0, hi = 0;
    for (int r = 0; r < text.GetMaxLn(); ++r)
    {
        DWORD id = ET_INVALID_INDEX;
        text.Get(r, idCol, id, ET_INVALID_INDEX);
        if (id == ET_INVALID_INDEX) continue;
        lo = found ? std::min(lo, id) : id;
        hi = found ? std::max(hi, id) : id;
        found = true;
    }
    if (!found) return S_FALSE;
    table.reset(new (std::nothrow) CETIndexTable);
    if (!table) return E_OUTOFMEMORY;
    HRESULT hr = table->Init(lo, hi - lo + 1, 1024);
    if (FAILED(hr)) table.reset();
    return hr;
}

HRESULT CExcelTableMng::ReadFromExcelTextFile(const char* path, int idCol, int option1, int option2)
{
    CExcelTextTable text(1, 1);
    if (!path || !text.ReadExcelTable(path, option1, option2))
    {
        m_nIDCol = idCol;
        return E_FAIL;
    }
    const int lines = text.GetMaxLn();
    if (lines <= 0) return S_FALSE;
    m_nIDCol = idCol;

    try
    {
        HRESULT result = E_FAIL;
        std::unique_ptr<CETIndexTable> index;
        if (idCol >= 0)
        {
            HRESULT hr = BuildTextIndex(text, idCol, index);
            if (FAILED(hr)) return hr;
            if (index) result = S_OK;
        }
        DWORD first = 0;
        HRESULT hr = GrowItems(static_cast<DWORD>(lines), first);
        if (FAILED(hr)) return hr;
        CETIndexTable* idx = index.get();
        if (index) m_listIdxTabs.push_back(std::move(index));
        for (int r = 0; r < lines; ++r)
        {
            SExcelTableItem* row = GetItemByIndex(first + r);
            row->InitFromExcelTable(&text, r);
            if (idx) idx->SetIndex(row->m_dwID, first + r);
        }
        text.Reset();
        m_bLoaded = 1;
        return result;
    }
    catch (const std::bad_alloc&)
    {
        Reset();
        return E_OUTOFMEMORY;
    }
}

void CExcelTableMng::SerializeIdxTabs(CBXArchive& ar, DWORD)
{
    if (ar.IsStoring())
    {
        std::vector<CETIndexTable*> tables;
        for (auto& t : m_listIdxTabs)
            if (t) tables.push_back(t.get());
        ar << static_cast<DWORD>(tables.size());
        WriteBalanced(ar, tables.data(), tables.size());
        return;
    }
    DWORD count = 0;
    ar >> count;
    ArchiveCheckLeft(ar, count, kMinIndexRecord);
    for (DWORD i = 0; i < count; ++i)
    {
        auto table = std::make_unique<CETIndexTable>();
        table->Serialize(ar);
        const DWORD key = table->GetMaxID();
        m_mapIdxTabs.try_emplace(key, std::move(table));  // a second table with that last ID is dropped
    }
}

HRESULT CExcelTableMng::LoadFileHead(CBXArchive& ar)
{
    DWORD version = 0;
    ar >> version;
    if (version > kFileVersion) return E_FAIL;
    if (version >= 1)
    {
        int32_t idCol = -1;
        ar >> idCol;
        m_nIDCol = idCol;
        Serialize(ar);
    }
    SerializeIdxTabs(ar, version);
    return S_OK;
}

HRESULT CExcelTableMng::Read(const char* path)
{
    CTableFileBytes file;
    HRESULT hr = file.Open(path);
    if (FAILED(hr)) return hr;
    hr = ReadFromVirtualFile(file.File(), path);
    file.Close();
    return hr;
}

HRESULT CExcelTableMng::ReadFromVirtualFile(IVirtualFile& file, const char* name)
{
    if (m_bLoaded) CleanUp();
    const int idCol = m_nIDCol;
    HRESULT hr = S_OK;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, kExcelTableMngFileArchiveBuffer);
        hr = LoadFileHead(ar);
        if (SUCCEEDED(hr))
        {
            DWORD count = 0;
            ar >> count;
            ArchiveCheckLeft(ar, count, 1);
            DWORD first = 0;
            hr = GrowItems(count, first);
            for (DWORD i = 0; SUCCEEDED(hr) && i < count; ++i) GetItemByIndex(first + i)->BinSerialize(ar);
        }
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        hr = E_FAIL;
    }
    catch (const std::bad_alloc&)
    {
        hr = E_OUTOFMEMORY;
    }
    if (FAILED(hr))
    {
        Reset();
        m_nIDCol = idCol;
        OutputError(0xE0010000, "ExcelTableMng", __LINE__, "CExcelTableMng::Read()：数据表(%s)读取失败(0x%08X)",
                    name ? name : "", static_cast<unsigned>(hr));
        return hr;
    }
    m_bLoaded = 1;
    return S_OK;
}

HRESULT CExcelTableMng::Save(const char* path)
{
    if (!m_bLoaded) return E_FAIL;
    g_strSaveFileName = path;
    g_bIgnoreDupID = 0;
    try
    {
        CompactIdxTabs(m_listIdxTabs, kMaxGap);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }

    CBXFile file;
    HRESULT hr = file.Open(path, CBXFile::modeWrite);
    if (FAILED(hr)) return hr;
    // The file is made in memory and written with one call, so that the system keeps it as
    // one piece rather than thousands of small ones that a later read walks one by one.
    CBXMemoryFile bytes;
    hr = bytes.Create(kSaveFirstSize, kSaveFirstSize);
    try
    {
        if (SUCCEEDED(hr))
        {
            CBXArchive ar(&bytes, CBXArchive::store, kExcelTableMngFileArchiveBuffer);
            ar << kFileVersion << static_cast<int32_t>(m_nIDCol);
            Serialize(ar);
            SerializeIdxTabs(ar, kFileVersion);
            ar << m_dwNumItems;
            for (DWORD i = 0; i < m_dwNumItems; ++i) GetItemByIndex(i)->BinSerialize(ar);
            ar.Close();
        }
    }
    catch (const CBXArchiveException&)
    {
        hr = E_FAIL;
    }
    catch (const std::bad_alloc&)
    {
        hr = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr))
    {
        const auto length = static_cast<uint32_t>(bytes.GetLength());
        if (file.Write(bytes.GetBuffer(), length) != length) hr = E_FAIL;
    }
    file.Close();
    return hr;
}
