#pragma once
// CHeroMng: the main hero library ("Hero.idx"), the custom one ("CustomHero.idx") and a
// run-time list of custom heroes (ids with the top bit set); SHeroGrowingInfo: the
// changing state of one hero.

#include <cstdint>

#include "brelix/PointerArray.h"
#include "system/actor/libs/HeroLib.h"
#include "win32/types.h"

class CArchive;

class CHeroMng
{
public:
    // Registers itself when none is; creates both libraries.
    CHeroMng();
    virtual ~CHeroMng();
    CHeroMng(const CHeroMng&) = delete;
    CHeroMng& operator=(const CHeroMng&) = delete;

    static CHeroMng* GetHeroMng() { return m_pHeroMng; }
    int IsBuilt() const { return m_bBuilt; }
    CHeroLib* GetCustomLib() const { return m_pCustomLib; }
    CHeroLib* GetOriginalLib() const { return m_pOriginalLib; }

    // Loads folder + "Hero.idx" and folder + "CustomHero.idx"; the custom load's status.
    HRESULT Build(const char* folder);
    void Release();

    HRESULT BuildRuntimeCustomLib();
    void ReleaseRuntimeCustomLib();
    int IsRuntimeCustomLibAvailable() const { return m_arrRuntimeCustomHeros.IsBuilt() ? 1 : 0; }
    // Appends a copy of the attributes under `id` (0xFFFFFFFF: its slot number); the id
    // given to the record goes to *outID. E_FAIL while the list is not built.
    HRESULT PrepareCustomHero(DWORD id, const SHeroAttrib* attrib, DWORD* outID);

    // Null for 0xFFFFFFFF; a top-bit id from the run-time list; else the main library's
    // table (no file read).
    SHeroAttrib* GetHeroAttrib(DWORD id) const;
    SHeroAttrib* GetHeroAttribByIndexInOriginalLib(DWORD index) const;
    SHeroAttrib* GetHeroAttribByIndexInCustomLib(DWORD index) const;
    DWORD GetNumHerosInOriginalLib() const;
    DWORD GetNumHerosInCustomLib() const;

    static CHeroMng* m_pHeroMng;

private:
    CHeroLib* m_pOriginalLib = nullptr;
    CHeroLib* m_pCustomLib = nullptr;
    CPointerArray m_arrRuntimeCustomHeros;
    int m_bBuilt = 0;
};

struct SHeroGrowingInfo
{
    static constexpr uint32_t kVersion = 1;

    uint32_t m_dwHeroID = 0xFFFFFFFFu;
    uint32_t m_dwInventoryID[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t m_dwGrowValue[3] = {};
    float m_fLeadership = STANDARD_LEADERSHIP_VALUE;
    float m_fForce = STANDARD_FORCE_VALUE;
    float m_fIntelligence = STANDARD_INTELLIGENCE_VALUE;
    float m_fMaxHP = STANDARD_MAX_HP_VALUE;
    float m_fMaxStrength = STANDARD_MAX_STRENGTH_VALUE;
    float m_fDefenceRef = STANDARD_DEFENCE_REF;

    int IsHaveInventory(int slot) const
    {
        return slot >= 0 && slot < 3 && m_dwInventoryID[slot] != 0xFFFFFFFFu ? 1 : 0;
    }
    int IsHaveAnyInventory() const { return IsHaveInventory(0) || IsHaveInventory(1) || IsHaveInventory(2) ? 1 : 0; }
    // Defaults from the attributes and the tables of its hero type; the hero id stays.
    void RestoreToDefault(const SHeroAttrib& attrib);
    // Version 1, then the thirteen fields.
    void Serialize(CArchive& ar);
};

// Maximum HP and strength of a hero of the type (the balanced values outside 0 to 3).
float A_HERO_DEFAULT_MAX_HP(int type);
float A_HERO_DEFAULT_MAX_STRENGTH(int type);
