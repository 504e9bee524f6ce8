#include "base/tables/TextIndexTables.h"

#include <algorithm>
#include <new>

#include "brelix/ExcelTextTable.h"

HRESULT CTextIndexTables::Build(const CExcelTextTable& text, int idCol)
{
    m_tables.clear();
    std::vector<DWORD> ids;
    for (int r = 0; r < text.GetMaxLn(); ++r)
    {
        DWORD id = ET_INVALID_INDEX;
        text.Get(r, idCol, id, ET_INVALID_INDEX);
        if (id != ET_INVALID_INDEX) ids.push_back(id);
    }
    if (ids.empty()) return S_FALSE;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    size_t start = 0;
    for (size_t i = 1; i <= ids.size(); ++i)
    {
        if (i < ids.size() && ids[i] - ids[i - 1] - 1 <= kMaxGap) continue;
        auto table = std::unique_ptr<CETIndexTable>(new (std::nothrow) CETIndexTable);
        if (!table) return E_OUTOFMEMORY;
        const HRESULT hr = table->Init(ids[start], ids[i - 1] - ids[start] + 1, 1024);
        if (FAILED(hr)) return hr;
        m_tables.push_back(std::move(table));
        start = i;
    }
    return S_OK;
}

void CTextIndexTables::SetIndex(DWORD id, DWORD row)
{
    // The last table starting at or below the ID.
    auto it = std::upper_bound(m_tables.begin(), m_tables.end(), id,
                               [](DWORD v, const std::unique_ptr<CETIndexTable>& t) { return v < t->GetBaseID(); });
    if (it == m_tables.begin()) return;
    CETIndexTable& table = **(it - 1);
    if (id - table.GetBaseID() < table.GetNumber()) table.SetIndex(id, row);
}

void CTextIndexTables::MoveTo(CETIndexTableList& list)
{
    for (auto& table : m_tables) list.push_back(std::move(table));
    m_tables.clear();
}
