#include "rules/data/FlexiExcelTable.h"

#include <cstring>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXSafeStr.h"
#include "rules/data/FSDExcelTableItem.h"
#include "rules/data/StringField.h"

namespace
{
constexpr int32_t kPoolVersion = 0;
constexpr int32_t kShortText = 4096;
}  // namespace

CFlexiExcelTable::CFlexiExcelTable(int colCount, int idCol) : CFSDExcelTable(colCount, idCol) {}

CFlexiExcelTable::~CFlexiExcelTable()
{
    EmptyPool();
}

void CFlexiExcelTable::EmptyPool()
{
    m_Pool.Clear();
}

void CFlexiExcelTable::CleanUp()
{
    CFSDExcelTable::CleanUp();
    EmptyPool();
}

void CFlexiExcelTable::Reset()
{
    CFSDExcelTable::Reset();
    EmptyPool();
}

int CFlexiExcelTable::AddPoolString(const char* text)
{
    return m_Pool.Add(text, text ? std::strlen(text) : 0);
}

void CFlexiExcelTable::Serialize(CBXArchive& ar)
{
    CFSDExcelTable::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kPoolVersion << static_cast<int32_t>(m_Pool.Size());
        for (int i = 0; i < m_Pool.Size(); ++i)
        {
            ar << static_cast<int32_t>(m_Pool.Length(i));
            ar.WriteString(m_Pool.Get(i), m_Pool.Length(i));
        }
        return;
    }
    m_nPoolBase = GetPoolSize();
    m_nFirstNewRow = static_cast<int>(m_dwNumItems);
    int32_t version = 0, count = 0;
    ar >> version >> count;
    if (count < 1) return;
    ArchiveCheckLeft(ar, static_cast<uint64_t>(count), 4);
    m_Pool.Reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t length = 0;
        ar >> length;
        if (length <= 0)
        {
            m_Pool.Append(0);
            continue;
        }
        // A long text must fit in the file before room is taken for it.
        if (length > kShortText) ArchiveCheckLeft(ar, 1, static_cast<uint64_t>(length));
        ar.Read(m_Pool.Append(static_cast<size_t>(length)), static_cast<uint32_t>(length));
    }
}

const CStringField* CFlexiExcelTable::TextField(int col) const
{
    const CFSDExcelTableFieldBase* field = GetField(col);
    return field && !field->IsNumeric() ? dynamic_cast<const CStringField*>(field) : nullptr;
}

void CFlexiExcelTable::BuildFieldIndex()
{
    if (m_nPoolBase < 1) return;
    for (int c = 0; c < m_nColCount; ++c)
    {
        if (!TextField(c)) continue;
        for (DWORD r = static_cast<DWORD>(m_nFirstNewRow); r < m_dwNumItems; ++r)
        {
            uint8_t* stored = GetRowForUpdate(static_cast<int>(r))->GetStored(c, 4);
            if (!stored) continue;
            int32_t index = 0;
            std::memcpy(&index, stored, 4);
            index += m_nPoolBase;
            std::memcpy(stored, &index, 4);
        }
    }
}

int CFlexiExcelTable::Get(int row, int col, char* buf, int size, const char* /*def*/)
{
    const CStringField* field = TextField(col);
    if (!field) return 0;
    int index = -1;
    const char* text = field->GetDefaultText();
    if (GetIntCell(row, col, index) && index >= 0) text = index < GetPoolSize() ? GetPoolString(index) : "";
    if (buf && size > 0) BX_SafeStrCpy(buf, static_cast<uint32_t>(size), text);
    return 1;
}

const char* CFlexiExcelTable::GetString(int row, int col)
{
    const CStringField* field = TextField(col);
    if (!field) return nullptr;
    int index = -1;
    if (GetIntCell(row, col, index) && index >= 0) return GetPoolString(index);
    return field->GetDefaultText();
}

int CFlexiExcelTable::FindLn(int col, const char* text)
{
    if (!TextField(col) || !text) return -1;
    for (DWORD r = 0; r < m_dwNumItems; ++r)
    {
        int index = -1;
        if (!GetIntCell(static_cast<int>(r), col, index) || index < 0) continue;
        const char* cell = index < GetPoolSize() ? GetPoolString(index) : "";
        if (std::strcmp(cell, text) == 0) return static_cast<int>(r);
    }
    return -1;
}
