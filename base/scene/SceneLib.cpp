#include "base/scene/SceneLib.h"

#include <cstring>
#include <new>

#include "base/log/ErrorReport.h"

CSceneLib::~CSceneLib()
{
    CleanUp();
}

HRESULT CSceneLib::OnNewItem(SIdxLibItem*& pItem)
{
    DropKvIndexMap();
    pItem = new (std::nothrow) SSceneAttrib;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CSceneLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    if (!pItem) return;
    DropKvIndexMap();
    delete static_cast<SSceneAttrib*>(pItem);
    pItem = nullptr;
}

void CSceneLib::DropKvIndexMap()
{
    m_KvIndexMap.clear();
    m_bKvIndexMapValid = false;
}

DWORD CSceneLib::NormalizeSceneID(DWORD dwSceneID)
{
    if (dwSceneID > 10000) dwSceneID %= 10000;
    if (dwSceneID > 1000)
    {
        const DWORD thousands = dwSceneID / 1000;
        dwSceneID -= (thousands < 10 ? thousands : 10) * 1000;
    }
    return dwSceneID;
}

const SSceneAttrib* CSceneLib::GetSceneAttrib(DWORD dwSceneID) const
{
    const DWORD index = GetIndexFormID(NormalizeSceneID(dwSceneID));
    if (index >= GetNumItems()) return nullptr;
    return static_cast<const SSceneAttrib*>(GetItemByIndex(index));
}

const SSceneAttrib* CSceneLib::GetSceneAttribByIndex(DWORD dwIndex) const
{
    if (dwIndex >= GetNumItems()) return nullptr;
    return static_cast<const SSceneAttrib*>(GetItemByIndex(dwIndex));
}

const char* CSceneLib::GetMapFileName(DWORD dwSceneID) const
{
    const SSceneAttrib* attrib = GetSceneAttrib(dwSceneID);
    return attrib ? attrib->GetMapFileName() : "";
}

const char* CSceneLib::GetKvIndex(DWORD dwSceneID) const
{
    const SSceneAttrib* attrib = GetSceneAttrib(dwSceneID);
    return attrib ? attrib->GetKvIndex() : "";
}

const SSceneAttrib* CSceneLib::ScanKvIndex(const char* szKvIndex) const
{
    const DWORD count = GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const auto* attrib = static_cast<const SSceneAttrib*>(GetItemByIndex(i));
        if (attrib && attrib->m_strKvIndex == szKvIndex) return attrib;
    }
    return nullptr;
}

const SSceneAttrib* CSceneLib::GetSceneAttribByKvIndex(const char* szKvIndex) const
{
    if (!szKvIndex || !*szKvIndex) return nullptr;
    if (!m_bKvIndexMapValid) return ScanKvIndex(szKvIndex);
    auto it = m_KvIndexMap.find(szKvIndex);
    return it == m_KvIndexMap.end() ? nullptr : it->second;
}

DWORD CSceneLib::GetSceneIDByKvIndex(const char* szKvIndex) const
{
    const SSceneAttrib* attrib = GetSceneAttribByKvIndex(szKvIndex);
    return attrib ? attrib->GetID() : 0xFFFFFFFFu;
}

void CSceneLib::InitKvIndexMap()
{
    m_KvIndexMap.clear();
    const DWORD count = GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const auto* attrib = static_cast<const SSceneAttrib*>(GetItemByIndex(i));
        if (attrib && !attrib->m_strKvIndex.empty()) m_KvIndexMap.emplace(attrib->m_strKvIndex, attrib);
    }
    m_bKvIndexMapValid = true;
}

DWORD IsSceneIDValid(const CSceneLib* pLib, DWORD dwSceneID)
{
    if (!pLib) return 0;
    return pLib->GetIndexFormID(dwSceneID) < pLib->GetNumItems() ? 1 : 0;
}

const char* GetKvRoomIndexBySceneID(const CSceneLib* pLib, DWORD dwSceneID)
{
    const SSceneAttrib* attrib = pLib ? pLib->GetSceneAttrib(dwSceneID) : nullptr;
    if (!attrib)
    {
        OutputWarning(0x50010002u, "SceneLib", 715, "场景库指针为空，可能不是有效的场景ID;场景ID<%d>",
                      static_cast<int>(dwSceneID));
        return "";
    }
    if (attrib->m_strKvIndex.empty())
    {
        OutputWarning(0x50010002u, "SceneLib", 720, "场景库 Korvath 里的索引字符串 为空;场景ID<%d>",
                      static_cast<int>(dwSceneID));
        return "";
    }
    return attrib->GetKvIndex();
}

DWORD GetSceneIDByKvRoomIndex(const CSceneLib* pLib, const char* szKvIndex)
{
    return pLib ? pLib->GetSceneIDByKvIndex(szKvIndex) : 0xFFFFFFFFu;
}

int GetDefaultCountryIDByKvRoomIndex(const CSceneLib* pLib, const char* szKvIndex)
{
    const SSceneAttrib* attrib = pLib ? pLib->GetSceneAttribByKvIndex(szKvIndex) : nullptr;
    return attrib ? attrib->m_nDefaultCountry : -1;
}
