#include "base/tables/ExcelTableMng.h"

#include "brelix/BXSafeStr.h"
#include "brelix/KVString.h"

int CExcelTableMng::m_bReadBinFile = 1;

CExcelTableMng::~CExcelTableMng() = default;

void CExcelTableMng::Reset()
{
    if (m_pItems) DeleteItemArray(m_pItems, m_dwNumItems);
    m_pItems = nullptr;
    m_dwNumItems = 0;
    m_dwItemStride = 0;
    m_listIdxTabs.clear();
    m_mapIdxTabs.clear();
    m_bLoaded = 0;
}

void CExcelTableMng::CleanUp()
{
    CExcelTableMng::Reset();
    m_nIDCol = -1;
}

const SExcelTableItem* CExcelTableMng::GetItemByIndex(DWORD index) const
{
    if (!m_pItems || index >= m_dwNumItems) return nullptr;
    return reinterpret_cast<const SExcelTableItem*>(reinterpret_cast<const char*>(m_pItems) +
                                                    size_t(index) * m_dwItemStride);
}

SExcelTableItem* CExcelTableMng::GetItemByIndex(DWORD index)
{
    return const_cast<SExcelTableItem*>(static_cast<const CExcelTableMng*>(this)->GetItemByIndex(index));
}

HRESULT CExcelTableMng::GrowItems(DWORD count, DWORD& first)
{
    first = m_dwNumItems;
    if (count == 0) return S_OK;
    if (count > 0xFFFFFFFEu - m_dwNumItems) return E_OUTOFMEMORY;
    DWORD stride = 0;
    SExcelTableItem* block = NewItemArray(m_dwNumItems + count, stride);
    if (!block) return E_OUTOFMEMORY;
    if (m_pItems)
    {
        MoveItemArray(block, m_pItems, m_dwNumItems);
        DeleteItemArray(m_pItems, m_dwNumItems);
    }
    m_pItems = block;
    m_dwItemStride = stride;
    m_dwNumItems += count;
    return S_OK;
}

DWORD CExcelTableMng::GetIndexByID(DWORD id) const
{
    if (id == ET_INVALID_INDEX || m_mapIdxTabs.empty()) return ET_INVALID_INDEX;
    auto it = m_mapIdxTabs.lower_bound(id);
    return it == m_mapIdxTabs.end() ? ET_INVALID_INDEX : it->second->FindIndex(id);
}

void CExcelTableMng::Serialize(CBXArchive&) {}
int CExcelTableMng::ReadExcelTable(const char*, int, int)
{
    return 0;
}
int CExcelTableMng::GetMaxCol() const
{
    return 0;
}
int CExcelTableMng::FindLn(int, const char*)
{
    return -1;
}
int CExcelTableMng::FindLn(int, int)
{
    return -1;
}
int CExcelTableMng::GetDupLns(int, int, int*, int)
{
    return 0;
}
TABLE_ITEM_VALUE_TYPE CExcelTableMng::GetColValueType(int) const
{
    return TIVT_NONE;
}

int CExcelTableMng::Get(int, int, char* buf, int size, const char* def)
{
    if (buf && size > 0) BX_SafeStrCpy(buf, static_cast<uint32_t>(size), def);
    return 0;
}

template <class T>
static int StoreDefault(T& out, T def)
{
    out = def;
    return 0;
}

int CExcelTableMng::Get(int, int, uint64_t& out, uint64_t def)
{
    return StoreDefault(out, def);
}
int CExcelTableMng::Get(int, int, int64_t& out, int64_t def)
{
    return StoreDefault(out, def);
}
int CExcelTableMng::Get(int, int, DWORD& out, DWORD def)
{
    return StoreDefault(out, def);
}
int CExcelTableMng::Get(int, int, float& out, float def)
{
    return StoreDefault(out, def);
}
int CExcelTableMng::Get(int, int, int& out, int def)
{
    return StoreDefault(out, def);
}

void CExcelTableMng::GetEditString(int row, int col, CKVString& out)
{
    const int type = GetColValueType(col);
    if (type >= TIVT_INT_FIRST && type <= TIVT_INT)
    {
        int v = -1;
        Get(row, col, v, -1);
        out.Format("%d", v);
    }
    else if (type == TIVT_DWORD)
    {
        DWORD v = 0xFFFFFFFF;
        Get(row, col, v, 0xFFFFFFFFu);
        if (v == 0xFFFFFFFF)
            out = "-1";
        else
            out.Format("%u", v);
    }
    else if (type == TIVT_FLOAT || type == TIVT_FLOAT_LAST)
    {
        float v = 0;
        Get(row, col, v, 0.0f);
        out.Format("%f", static_cast<double>(v));
    }
    else if (type == TIVT_INT64 || type == TIVT_INT64_LAST)
    {
        int64_t v = 0;
        Get(row, col, v, int64_t(0));
        out.Format("%lld", static_cast<long long>(v));
    }
    else if (type == TIVT_STRING)
    {
        char buf[1024];
        buf[0] = '\0';
        Get(row, col, buf, static_cast<int>(sizeof(buf)), "");
        out = buf;
    }
}
