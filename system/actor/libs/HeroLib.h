#pragma once
// Heroes: the hero description (a profile file per hero) and the hero index library. The
// hero types by index: 0 "WARRIOR", 1 "LEADER", 2 "SOLOMON", 3 "BALANCED".

#include <cstdint>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

inline constexpr float STANDARD_LEADERSHIP_VALUE = 100.0f;
inline constexpr float STANDARD_MORALE_VALUE = 100.0f;
inline constexpr float STANDARD_FORCE_VALUE = 100.0f;
inline constexpr float STANDARD_INTELLIGENCE_VALUE = 100.0f;
inline constexpr float STANDARD_MAX_HP_VALUE = 1000.0f;
inline constexpr float STANDARD_MAX_STRENGTH_VALUE = 100.0f;
inline constexpr float STANDARD_DEFENCE_REF = 1.0f;
inline constexpr int kNumHeroTypes = 4;
inline constexpr int kNumHeroRanks = 3;
inline constexpr int kNumHeroLevels = 9;

// Experience each level needs, by rank (0 to 2).
inline constexpr DWORD A2_HERO_LEVELUP_EXPERIENCE[kNumHeroRanks][kNumHeroLevels] = {
    {0, 5000, 10000, 20000, 32000, 47000, 55000, 75000, 100000},
    {0, 5000, 10000, 20000, 32000, 47000, 55000, 75000, 100000},
    {0, 5000, 10000, 20000, 32000, 47000, 55000, 75000, 100000},
};
// Growth per level gained, by hero type (0 to 3).
inline constexpr float A_INCREASE_MAX_HP_REF[kNumHeroTypes] = {1.5f, 1.1f, 1.1f, 1.2f};
inline constexpr float A_INCREASE_LEADERSHIP_REF[kNumHeroTypes] = {1.1f, 1.4f, 1.3f, 1.2f};
inline constexpr float A_INCREASE_INTELLIGENCE_REF[kNumHeroTypes] = {1.1f, 1.3f, 1.4f, 1.2f};
inline constexpr float A_INCREASE_FORCE_REF[kNumHeroTypes] = {1.1f, 1.4f, 1.3f, 1.2f};
inline constexpr float A_INCREASE_DEFENCE_REF[kNumHeroTypes] = {1.1f, 1.4f, 1.3f, 1.2f};
inline constexpr float HERO_LEADSOLDIER_NUM_REF = 0.08f;
inline constexpr float HERO_UP_MORALE_REF = 1.3f;
inline constexpr float HERO_MANA_RECONVERTSPEED_REF = 0.01f;
inline constexpr float HERO_MANA_RECONVERTSPEED_BASE = 30.0f / 30.0f;

// The upper-case name of a hero type; "UNKNOWN" outside the table.
const char* GetHeroTypeName(int type);
// The index of the name (letter case ignored, at most 255 characters); -1 when none.
int GetHeroTypeFromHeroTypeName(const char* name);

struct SHeroAttrib : public SIdxLibItem
{
    uint32_t m_dwNameTextID = 0xFFFFFFFFu;
    uint32_t m_dwIntroTextID = 0xFFFFFFFFu;
    uint32_t m_dwPortraitID = 0xFFFFFFFFu;
    int32_t m_nSide = 0;
    int32_t m_nType = 3;
    uint32_t m_dwShapeID = 0xFFFFFFFFu;
    int32_t m_bHaveInnateSkill = 1;
    float m_fLeadership = STANDARD_LEADERSHIP_VALUE;
    float m_fForce = STANDARD_FORCE_VALUE;
    float m_fIntelligence = STANDARD_INTELLIGENCE_VALUE;
    uint32_t m_dwBaseAttribID[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};  // footman, horseman

    void OnInitFromFile(const char* folder) override;
    void OnUpdateToFile(const char* folder) const override;
    // Section "Hero".
    void LoadFromProfile(const char* file);
    HRESULT SaveToProfile(const char* file) const;
    // The description's own fields (the library's id and name stay).
    void CopyAttribs(const SHeroAttrib& other);
};

class CHeroLib : public CIndexLib
{
public:
    // The first library constructed is the registered one.
    CHeroLib();
    ~CHeroLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CHeroLib* GetHeroLib() { return m_pHeroLib; }
    static SHeroAttrib* GetDefaultAttib() { return &m_DefaultAttrib; }
    const char* GetHerosPath() const { return GetFolder(); }

    // The item name without its last four characters, upper-cased; "ERROR: UNKNOWN" when
    // the slot has no name. Valid until the next text call.
    const char* GetHeroName(DWORD index);
    // The item whose file name is the name followed by ".INI" (letter case ignored).
    DWORD FindHeroIndex(const char* name);
    DWORD FindHeroID(const char* name);
    SHeroAttrib* FindHeroAttrib(const char* name);
    const char* GetProfile(const char* name);
    const char* GetProfile(DWORD id);
    // The table only (no file read); null for an unknown id or empty slot.
    SHeroAttrib* GetHeroAttrib(DWORD id) const;
    SHeroAttrib* GetHeroAttribByIndex(DWORD index) const;

private:
    const char* ProfileOfIndex(DWORD index);

    static CHeroLib* m_pHeroLib;
    static SHeroAttrib m_DefaultAttrib;
    char m_szText[520] = {};
};
