// Reading and saving the text and binary files of a typed data table.
#include <cstring>
#include <new>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/tables/ArchiveBounds.h"
#include "base/tables/ShareTableHelper.h"
#include "base/tables/TableFileBytes.h"
#include "brelix/BXArchive.h"
#include "brelix/ExcelTextTable.h"
#include "rules/data/FSDExcelTable.h"
#include "rules/data/FSDExcelTableItem.h"

namespace
{
constexpr DWORD kFSDExcelTableFileErrorCode = 0xE0010000;
constexpr const char* kFSDExcelTableFileSource = "ExcelTableEx";
constexpr uint32_t kArchiveBuffer = 4096;
constexpr int32_t kHeaderVersion = 0;
}  // namespace

int CFSDExcelTable::ReadExcelTable(const char* path, int option1, int option2)
{
    return ReadFromExcelTextFile(path, m_nIDCol, option1, option2) >= 0 ? 1 : 0;
}

HRESULT CFSDExcelTable::ReadFromExcelTextFile(const char* path, int, int option1, int option2)
{
    CShareTableScope scope(this);
    if (m_bReadBinFile) return Read(path);
    if (!m_ppFields || m_nColCount <= 0 || m_nRowDataSize <= 0) return E_FAIL;

    CExcelTextTable text(1, 1);
    if (!path || !text.ReadExcelTable(path, option1, option2))
    {
        OutputError(kFSDExcelTableFileErrorCode, kFSDExcelTableFileSource, 804,
                    "CFSDExcelTable::ReadFromExcelTextFile()：打开数据表(%s)失败", path ? path : "");
        return E_FAIL;
    }
    const int lines = text.GetMaxLn();
    if (lines <= 0) return S_FALSE;

    try
    {
        std::unique_ptr<CETIndexTable> index;
        if (m_nIDCol >= 0)
        {
            HRESULT hr = BuildTextIndex(text, m_nIDCol, index);
            if (FAILED(hr)) return hr;
        }
        DWORD first = 0;
        HRESULT hr = GrowItems(static_cast<DWORD>(lines), first);
        if (FAILED(hr)) return hr;
        CETIndexTable* idx = index.get();
        if (index) m_listIdxTabs.push_back(std::move(index));
        for (int r = 0; r < lines; ++r)
        {
            const int row = static_cast<int>(first) + r;
            GetRowForUpdate(row)->InitFromExcelTable(&text, r);
            DWORD id = ET_INVALID_INDEX;
            if (idx && GetDWORDValue(row, m_nIDCol, id, ET_INVALID_INDEX)) idx->SetIndex(id, static_cast<DWORD>(row));
        }
        text.Reset();
        m_bLoaded = 1;
        return S_OK;
    }
    catch (const std::bad_alloc&)
    {
        Reset();
        return E_OUTOFMEMORY;
    }
}

HRESULT CFSDExcelTable::Read(const char* path)
{
    if (m_bLoaded) return E_FAIL;
    CShareTableScope scope(this);
    CTableFileBytes file;
    HRESULT hr = file.Open(path);
    if (FAILED(hr))
    {
        OutputError(kFSDExcelTableFileErrorCode, kFSDExcelTableFileSource, 930,
                    "CFSDExcelTable::Read()：打开数据表(%s)失败", path ? path : "");
        return hr;
    }
    m_pReadFile = &file;
    hr = ReadFromVirtualFile(file.File(), path);
    m_pReadFile = nullptr;
    file.Close();
    return hr;
}

HRESULT CFSDExcelTable::ReadFromVirtualFile(IVirtualFile& file, const char* name)
{
    if (m_bLoaded) return E_FAIL;
    CShareTableScope scope(this);
    const int idCol = m_nIDCol;
    HRESULT hr = S_OK;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, kArchiveBuffer);
        hr = LoadFileHead(ar);
        if (SUCCEEDED(hr)) hr = LoadRows(ar);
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
    m_bLoadBudget = false;
    m_pRowBlockCur = m_pRowBlockEnd = nullptr;
    if (FAILED(hr))
    {
        Reset();
        m_nIDCol = idCol;
        m_nFileColCount = 0;
        OutputError(kFSDExcelTableFileErrorCode, kFSDExcelTableFileSource, __LINE__,
                    "CFSDExcelTable::Read()：数据表(%s)读取失败(0x%08X)", name ? name : "", static_cast<unsigned>(hr));
        return hr;
    }
    BuildFieldIndex();
    m_bLoaded = 1;
    return S_OK;
}

HRESULT CFSDExcelTable::LoadRows(CBXArchive& ar)
{
    DWORD count = 0;
    ar >> count;
    if (count == 0) return S_OK;
    // Every row record holds at least its data size and its offsets.
    const uint64_t left = ArchiveBytesLeft(ar);
    const uint64_t minRecord = 4 + 2 * static_cast<uint64_t>(m_nFileColCount);
    if (count > left / minRecord) return E_FAIL;

    // The value size of each column of the file; columns the table lacks must at least
    // point inside the data.
    std::vector<uint16_t> sizes(static_cast<size_t>(m_nFileColCount), 1);
    for (int c = 0; c < m_nFileColCount && c < m_nColCount; ++c)
        if (m_ppFields[c]) sizes[c] = static_cast<uint16_t>(m_ppFields[c]->GetDataSize());

    DWORD first = 0;
    HRESULT hr = GrowItems(count, first);
    if (FAILED(hr)) return hr;
    const uint8_t* inMemory = left <= 0xFFFFFFFFu ? ar.Peek(static_cast<uint32_t>(left)) : nullptr;
    CFSDExcelTableItem* rows = GetRowForUpdate(static_cast<int>(first));
    // Rows laid out in the file as a row keeps them keep the file's own bytes, when their block
    // is not much larger than the rows.
    const uint64_t most = left + left / 4;
    if (inMemory && m_pReadFile && m_pReadFile->CanTakeBytes(most))
    {
        const uint64_t used =
            CFSDExcelTableItem::LoadRecords(rows, count, inMemory, left, m_nFileColCount, sizes.data(), nullptr);
        if (used == 0) return E_FAIL;
        if (used != CFSDExcelTableItem::kNotInPlace)
        {
            uint32_t capacity = 0;
            std::unique_ptr<uint8_t[]> kept = m_pReadFile->TakeBytes(most, capacity);
            const bool holds = kept && inMemory >= kept.get() && inMemory + left <= kept.get() + capacity;
            // Bytes given that the view does not show (none are) are kept with the rows all the same.
            if (kept) m_vRowBlocks.push_back(std::move(kept));
            if (holds)
            {
                ar.Skip(static_cast<uint32_t>(used));
                return S_OK;
            }
        }
    }
    // A row takes at most its record's bytes, so the bytes left hold every row's data.
    auto block = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[left]);
    if (!block) return E_OUTOFMEMORY;
    m_pRowBlockCur = block.get();
    m_pRowBlockEnd = block.get() + left;
    m_vRowBlocks.push_back(std::move(block));
    // Rows whose records lie whole in memory are read in one pass over their bytes.
    if (inMemory)
    {
        const uint64_t used =
            CFSDExcelTableItem::LoadRecords(rows, count, inMemory, left, m_nFileColCount, sizes.data(), m_pRowBlockCur);
        if (used == 0) return E_FAIL;
        ar.Skip(static_cast<uint32_t>(used));
        m_pRowBlockCur = m_pRowBlockEnd = nullptr;
        return S_OK;
    }
    m_qwLoadBytesLeft = left;
    m_bLoadBudget = true;
    // A record's offsets are checked in the file's bytes when they are read ahead, before the
    // row copies them; otherwise in the row's copy.
    const uint64_t offsetBytes = 2 * static_cast<uint64_t>(m_nFileColCount);
    for (DWORD i = 0; i < count; ++i)
    {
        bool checked = false;
        if (const uint8_t* head = ar.Peek(4))
        {
            int32_t size = 0;
            std::memcpy(&size, head, 4);
            const uint64_t record = 4 + (size > 0 ? static_cast<uint64_t>(size) : 0) + offsetBytes;
            if (record <= 0xFFFFFFFFu && ar.Peek(static_cast<uint32_t>(record)))
            {
                const int dataSize = size > 0 ? size : 0;
                if (!CFSDExcelTableItem::OffsetsInside(head + 4 + dataSize, m_nFileColCount, dataSize, sizes.data()))
                    return E_FAIL;
                checked = true;
            }
        }
        rows[i].BinSerialize(ar);
        if (!checked && !rows[i].OffsetsInside(sizes.data())) return E_FAIL;
    }
    m_bLoadBudget = false;
    m_pRowBlockCur = m_pRowBlockEnd = nullptr;
    return S_OK;
}

HRESULT CFSDExcelTable::Save(const char* path)
{
    CShareTableScope scope(this);
    return CExcelTableMng::Save(path);
}

void CFSDExcelTable::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kHeaderVersion << static_cast<int32_t>(m_nColCount);
        return;
    }
    int32_t version = 0, cols = 0;
    ar >> version >> cols;
    // A negative column count is a count no file can hold.
    if (cols < 0) throw CBXArchiveException(CBXArchiveException::endOfFile);
    m_nFileColCount = cols;
}
