#pragma once
// The grid-object form library: every grid-object form of the game in one file, found by ID.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "system/scene/GridObjForm.h"
#include "win32/types.h"

class CBXArchive;

// The library file's header.
struct SGridObjFormHeader
{
    static constexpr uint16_t kVersion = 10;
    static constexpr uint16_t kFormType = 1;
    static const char* const kDefaultDescription;

    uint16_t m_wType = kFormType;
    uint16_t m_wVersion = kVersion;
    std::string m_strDescription = kDefaultDescription;
    uint32_t m_dwNumForms = 0;
    uint32_t m_dwMaxID = 0;

    int IsValid(uint16_t type) const { return m_wType == type ? 1 : 0; }
    // Version 8 and later files carry the largest ID.
    int HasMaxID() const { return m_wVersion >= 8 ? 1 : 0; }
    // Stores always write version 10 (and set it); the type is not written. A version 9 or
    // 10 header reads its description as it stands, also when empty; an empty description of
    // an older header leaves the default.
    void Serialize(CBXArchive& ar);
};

class CGridObjFormLib
{
public:
    // The ID table holds at most this many entries (largest ID + 32); a larger one is refused
    // as out of memory.
    static constexpr uint32_t kMaxIDTableEntries = 1u << 24;
    static constexpr DWORD kNoIndex = 0xFFFFFFFFu;

    CGridObjFormLib();
    virtual ~CGridObjFormLib();
    CGridObjFormLib(const CGridObjFormLib& other);
    CGridObjFormLib& operator=(const CGridObjFormLib& other);

    // The first library constructed (null before any, and after it is destroyed).
    static CGridObjFormLib* GetGridObjFormLib() { return s_pInstance; }

    HRESULT Load(const char* path);
    // Writes version 10 with the largest form ID as the largest ID; refuses (IDTableFits's
    // failures) a library whose largest form ID a load would refuse.
    HRESULT Save(const char* path);
    HRESULT New();
    void CleanUp();

    int IsBuilt() const { return m_bBuilt; }
    int IsModified() const { return m_bModified; }
    const SGridObjFormHeader& GetHeader() const { return m_Header; }
    DWORD GetNumForms() const { return static_cast<DWORD>(m_Forms.size()); }

    DWORD GetIndexFromID(DWORD id) const;
    SGridObjForm* GetForm(DWORD id);
    SGridObjForm* GetFormByIndex(DWORD index);
    SGridObjForm* FindFormByTRESSID(DWORD tressID, int k);
    int IsUsedID(DWORD id) const;
    DWORD GenSafeID() const;

    DWORD AddForm(const SGridObjForm* form);
    int RemoveFormByIndex(DWORD index);
    int RemoveForm(DWORD id);
    void RemoveAllForm();

private:
    HRESULT LoadLegacy(const char* path);
    // Whether a table for `maxID` can be built: E_FAIL when maxID + 32 wraps, E_OUTOFMEMORY
    // when it is too large. A load refuses a form whose ID fails it even above the header's
    // largest ID (where the form is not found by ID), since Save writes the largest form ID
    // and refuses it in turn.
    static HRESULT IDTableFits(uint32_t maxID);
    // Builds the table for `maxID` from the forms; IDTableFits's failures, or E_OUTOFMEMORY
    // when it cannot be had. The old table stays on failure.
    HRESULT BuildIDTable(uint32_t maxID, const std::vector<SGridObjForm>& forms);
    // After an edit: the largest ID follows the forms and the table is rebuilt.
    HRESULT RefreshIDTable();

    static CGridObjFormLib* s_pInstance;

    int m_bBuilt = 0;
    int m_bModified = 0;
    std::vector<SGridObjForm> m_Forms;
    SGridObjFormHeader m_Header;
    std::unique_ptr<uint32_t[]> m_pIDTable;
    uint32_t m_dwIDTableSize = 0;
};
