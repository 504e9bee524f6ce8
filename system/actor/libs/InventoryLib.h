#pragma once
// Inventories a hero may carry: the description (a profile file each) and its library.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

struct SInventory : public SIdxLibItem
{
    uint32_t m_dwNameTextID = 0xFFFFFFFFu;
    uint32_t m_dwIntroTextID = 0xFFFFFFFFu;
    int32_t m_nType = 2;

    void OnInitFromFile(const char* folder) override;
    void OnUpdateToFile(const char* folder) const override;
    // Section "Inventory".
    void LoadFromProfile(const char* file);
    HRESULT SaveToProfile(const char* file) const;
};

class CInventoryLib : public CIndexLib
{
public:
    CInventoryLib();
    ~CInventoryLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CInventoryLib* GetInventoryLib() { return m_pInventoryLib; }

private:
    static CInventoryLib* m_pInventoryLib;
};
