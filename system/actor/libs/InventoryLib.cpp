#include "system/actor/libs/InventoryLib.h"

#include <cstdio>
#include <new>

#include "brelix/WinIniFile.h"

CInventoryLib* CInventoryLib::m_pInventoryLib = nullptr;

namespace
{
constexpr const char* kInventorySection = "Inventory";
}  // namespace

void SInventory::OnInitFromFile(const char* folder)
{
    char path[1024];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", m_szFileName);
    LoadFromProfile(path);
    SetLoaded(1);
}

void SInventory::OnUpdateToFile(const char* folder) const
{
    char path[1024];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", m_szFileName);
    SaveToProfile(path);
}

void SInventory::LoadFromProfile(const char* file)
{
    CWinIniFile ini;
    ini.Init(file);
    m_dwNameTextID = ini.LoadProfileDWord(kInventorySection, "NameTextID", 0xFFFFFFFFu);
    m_dwIntroTextID = ini.LoadProfileDWord(kInventorySection, "IntroTextID", 0xFFFFFFFFu);
    m_nType = ini.LoadProfileInt(kInventorySection, "Type", 2);
}

HRESULT SInventory::SaveToProfile(const char* file) const
{
    CWinIniFile ini;
    ini.Init(file);
    HRESULT hr = S_OK;
    if (FAILED(ini.SaveProfileDWord(kInventorySection, "NameTextID", m_dwNameTextID))) hr = E_FAIL;
    if (FAILED(ini.SaveProfileDWord(kInventorySection, "IntroTextID", m_dwIntroTextID))) hr = E_FAIL;
    if (FAILED(ini.SaveProfileInt(kInventorySection, "Type", m_nType))) hr = E_FAIL;
    return hr;
}

CInventoryLib::CInventoryLib()
{
    if (!m_pInventoryLib) m_pInventoryLib = this;
}

CInventoryLib::~CInventoryLib()
{
    if (m_pInventoryLib == this) m_pInventoryLib = nullptr;
    CleanUp();
}

HRESULT CInventoryLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SInventory;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CInventoryLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}
