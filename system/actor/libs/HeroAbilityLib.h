#pragma once
// Hero abilities: what a hero may learn by hero type, rank and level (a rank of 3 or more
// means never), and the ability index library.

#include <cstdint>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "system/actor/libs/HeroLib.h"
#include "win32/types.h"

struct SHeroAbilityRequirement
{
    uint32_t m_dwRank[kNumHeroTypes] = {};
    uint32_t m_dwLevel[kNumHeroTypes] = {};
    int32_t m_bInnateOnly = 0;

    // The type's rank is below 3.
    int TestNoInnateRequirement_CanHave(int type) const;
    // The type's rank is at most 2, and rank and level reach the type's.
    int TestNoInnateRequirement_Have(int type, DWORD rank, DWORD level) const;
    // Section "Requirement": "<TYPE>_Rank", "<TYPE>_Level" per hero type and "InnateOnly".
    void LoadFromProfile(const char* file);
    HRESULT SaveToProfile(const char* file) const;
};

struct SHeroAbility : public SIdxLibItem
{
    int32_t m_nType = 0;
    uint32_t m_dwNameID = 0xFFFFFFFFu;
    uint32_t m_dwIntroID = 0xFFFFFFFFu;
    int32_t m_nLevel = 1;
    SHeroAbilityRequirement m_Requirement;

    int IsExpendMana() const { return m_nLevel > 0 ? 1 : 0; }
    // An innate-only ability needs its own id as the innate ability.
    int TestRequirement_Have(int type, DWORD rank, DWORD level, DWORD innateID) const;
    int TestRequirement_CanHave(int type, DWORD innateID) const;

    void OnInitFromFile(const char* folder) override;
    void OnUpdateToFile(const char* folder) const override;
    // Section "Ability", then the requirement.
    void LoadFromProfile(const char* file);
    HRESULT SaveToProfile(const char* file) const;
};

class CHeroAbilityLib : public CIndexLib
{
public:
    CHeroAbilityLib();
    ~CHeroAbilityLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CHeroAbilityLib* GetHeroAbilityLib() { return m_pHeroAbilityLib; }
    const char* GetHeroAbilitysPath() const { return GetFolder(); }
    SHeroAbility* GetHeroAbility(DWORD id) const;
    SHeroAbility* GetHeroAbilityByIndex(DWORD index) const;

    // False for an unknown id or empty slot (no item file is read).
    int TestRequirement_Have(DWORD id, int type, DWORD rank, DWORD level, DWORD innateID) const;
    int TestRequirement_CanHave(DWORD id, int type, DWORD innateID) const;
    int TestRequirement_Have_ByIndex(DWORD index, int type, DWORD rank, DWORD level, DWORD innateID) const;
    int TestRequirement_CanHave_ByIndex(DWORD index, int type, DWORD innateID) const;

private:
    static CHeroAbilityLib* m_pHeroAbilityLib;
};
