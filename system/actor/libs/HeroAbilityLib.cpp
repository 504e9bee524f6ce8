#include "system/actor/libs/HeroAbilityLib.h"

#include <cstdio>
#include <new>

#include "brelix/WinIniFile.h"
#include "system/actor/libs/IdxLibLookup.h"

CHeroAbilityLib* CHeroAbilityLib::m_pHeroAbilityLib = nullptr;

namespace
{
constexpr const char* kRequirementSection = "Requirement";
constexpr const char* kAbilitySection = "Ability";
constexpr uint32_t kNeverRank = 3;

bool ValidHeroType(int type)
{
    return type >= 0 && type < kNumHeroTypes;
}
}  // namespace

int SHeroAbilityRequirement::TestNoInnateRequirement_CanHave(int type) const
{
    return ValidHeroType(type) && m_dwRank[type] < kNeverRank ? 1 : 0;
}

int SHeroAbilityRequirement::TestNoInnateRequirement_Have(int type, DWORD rank, DWORD level) const
{
    if (!ValidHeroType(type) || m_dwRank[type] >= kNeverRank) return 0;
    return rank >= m_dwRank[type] && level >= m_dwLevel[type] ? 1 : 0;
}

void SHeroAbilityRequirement::LoadFromProfile(const char* file)
{
    CWinIniFile ini;
    ini.Init(file);
    char key[64];
    for (int t = 0; t < kNumHeroTypes; ++t)
    {
        std::snprintf(key, sizeof(key), "%s_%s", GetHeroTypeName(t), "Rank");
        m_dwRank[t] = ini.LoadProfileDWord(kRequirementSection, key, 0);
        std::snprintf(key, sizeof(key), "%s_%s", GetHeroTypeName(t), "Level");
        m_dwLevel[t] = ini.LoadProfileDWord(kRequirementSection, key, 0);
    }
    m_bInnateOnly = ini.LoadProfileInt(kRequirementSection, "InnateOnly", 0);
}

HRESULT SHeroAbilityRequirement::SaveToProfile(const char* file) const
{
    CWinIniFile ini;
    ini.Init(file);
    HRESULT hr = S_OK;
    char key[64];
    for (int t = 0; t < kNumHeroTypes; ++t)
    {
        std::snprintf(key, sizeof(key), "%s_%s", GetHeroTypeName(t), "Rank");
        if (FAILED(ini.SaveProfileDWord(kRequirementSection, key, m_dwRank[t]))) hr = E_FAIL;
        std::snprintf(key, sizeof(key), "%s_%s", GetHeroTypeName(t), "Level");
        if (FAILED(ini.SaveProfileDWord(kRequirementSection, key, m_dwLevel[t]))) hr = E_FAIL;
    }
    if (FAILED(ini.SaveProfileInt(kRequirementSection, "InnateOnly", m_bInnateOnly))) hr = E_FAIL;
    return hr;
}

int SHeroAbility::TestRequirement_Have(int type, DWORD rank, DWORD level, DWORD innateID) const
{
    if (m_Requirement.m_bInnateOnly && innateID != m_dwID) return 0;
    return m_Requirement.TestNoInnateRequirement_Have(type, rank, level);
}

int SHeroAbility::TestRequirement_CanHave(int type, DWORD innateID) const
{
    if (m_Requirement.m_bInnateOnly && innateID != m_dwID) return 0;
    return m_Requirement.TestNoInnateRequirement_CanHave(type);
}

void SHeroAbility::OnInitFromFile(const char* folder)
{
    char path[1024];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", m_szFileName);
    LoadFromProfile(path);
    SetLoaded(1);
}

void SHeroAbility::OnUpdateToFile(const char* folder) const
{
    char path[1024];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", m_szFileName);
    SaveToProfile(path);
}

void SHeroAbility::LoadFromProfile(const char* file)
{
    CWinIniFile ini;
    ini.Init(file);
    m_nType = ini.LoadProfileInt(kAbilitySection, "Type", 0);
    m_dwNameID = ini.LoadProfileDWord(kAbilitySection, "NameID", 0xFFFFFFFFu);
    m_dwIntroID = ini.LoadProfileDWord(kAbilitySection, "IntroID", 0xFFFFFFFFu);
    m_nLevel = ini.LoadProfileInt(kAbilitySection, "Level", 1);
    m_Requirement.LoadFromProfile(file);
}

HRESULT SHeroAbility::SaveToProfile(const char* file) const
{
    HRESULT hr = S_OK;
    {
        CWinIniFile ini;
        ini.Init(file);
        if (FAILED(ini.SaveProfileInt(kAbilitySection, "Type", m_nType))) hr = E_FAIL;
        if (FAILED(ini.SaveProfileDWord(kAbilitySection, "NameID", m_dwNameID))) hr = E_FAIL;
        if (FAILED(ini.SaveProfileDWord(kAbilitySection, "IntroID", m_dwIntroID))) hr = E_FAIL;
        if (FAILED(ini.SaveProfileInt(kAbilitySection, "Level", m_nLevel))) hr = E_FAIL;
    }
    if (FAILED(m_Requirement.SaveToProfile(file))) hr = E_FAIL;
    return hr;
}

CHeroAbilityLib::CHeroAbilityLib()
{
    if (!m_pHeroAbilityLib) m_pHeroAbilityLib = this;
}

CHeroAbilityLib::~CHeroAbilityLib()
{
    if (m_pHeroAbilityLib == this) m_pHeroAbilityLib = nullptr;
    CleanUp();
}

HRESULT CHeroAbilityLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SHeroAbility;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CHeroAbilityLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

SHeroAbility* CHeroAbilityLib::GetHeroAbility(DWORD id) const
{
    return IdxLibGetItem<SHeroAbility>(*this, id, nullptr);
}

SHeroAbility* CHeroAbilityLib::GetHeroAbilityByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<SHeroAbility>(*this, index, nullptr);
}

int CHeroAbilityLib::TestRequirement_Have(DWORD id, int type, DWORD rank, DWORD level, DWORD innateID) const
{
    const SHeroAbility* ability = GetHeroAbility(id);
    return ability ? ability->TestRequirement_Have(type, rank, level, innateID) : 0;
}

int CHeroAbilityLib::TestRequirement_CanHave(DWORD id, int type, DWORD innateID) const
{
    const SHeroAbility* ability = GetHeroAbility(id);
    return ability ? ability->TestRequirement_CanHave(type, innateID) : 0;
}

int CHeroAbilityLib::TestRequirement_Have_ByIndex(DWORD index, int type, DWORD rank, DWORD level, DWORD innateID) const
{
    const SHeroAbility* ability = GetHeroAbilityByIndex(index);
    return ability ? ability->TestRequirement_Have(type, rank, level, innateID) : 0;
}

int CHeroAbilityLib::TestRequirement_CanHave_ByIndex(DWORD index, int type, DWORD innateID) const
{
    const SHeroAbility* ability = GetHeroAbilityByIndex(index);
    return ability ? ability->TestRequirement_CanHave(type, innateID) : 0;
}
