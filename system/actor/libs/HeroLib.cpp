#include "system/actor/libs/HeroLib.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "brelix/WinIniFile.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "win32/crt.h"

CHeroLib* CHeroLib::m_pHeroLib = nullptr;
SHeroAttrib CHeroLib::m_DefaultAttrib;

namespace
{
constexpr const char* kHeroTypeNames[kNumHeroTypes] = {"WARRIOR", "LEADER", "SOLOMON", "BALANCED"};
constexpr const char* kHeroSection = "Hero";
constexpr const char* kHeroBaseAttribNames[2] = {"Footman", "Horseman"};
constexpr DWORD kNoHero = 0xFFFFFFFFu;
}  // namespace

const char* GetHeroTypeName(int type)
{
    return type >= 0 && type < kNumHeroTypes ? kHeroTypeNames[type] : "UNKNOWN";
}

int GetHeroTypeFromHeroTypeName(const char* name)
{
    if (!name) return -1;
    char upper[256];
    std::snprintf(upper, sizeof(upper), "%.255s", name);
    _strupr(upper);
    for (int i = 0; i < kNumHeroTypes; ++i)
        if (std::strcmp(upper, kHeroTypeNames[i]) == 0) return i;
    return -1;
}

void SHeroAttrib::OnInitFromFile(const char* folder)
{
    char path[1024];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", m_szFileName);
    LoadFromProfile(path);
    SetLoaded(1);
}

void SHeroAttrib::OnUpdateToFile(const char* folder) const
{
    char path[1024];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", m_szFileName);
    SaveToProfile(path);
}

void SHeroAttrib::LoadFromProfile(const char* file)
{
    CWinIniFile ini;
    ini.Init(file);
    char key[64];
    for (int i = 0; i < 2; ++i)
    {
        std::snprintf(key, sizeof(key), "%sBaseAttribID", kHeroBaseAttribNames[i]);
        m_dwBaseAttribID[i] = ini.LoadProfileDWord(kHeroSection, key, 0xFFFFFFFFu);
    }
    m_dwNameTextID = ini.LoadProfileDWord(kHeroSection, "NameTextID", 0xFFFFFFFFu);
    m_dwIntroTextID = ini.LoadProfileDWord(kHeroSection, "IntroTextID", 0xFFFFFFFFu);
    m_dwPortraitID = ini.LoadProfileDWord(kHeroSection, "PortraitID", 0xFFFFFFFFu);
    m_nSide = ini.LoadProfileInt(kHeroSection, "Side", 0);
    m_nType = ini.LoadProfileInt(kHeroSection, "Type", 3);
    m_dwShapeID = ini.LoadProfileDWord(kHeroSection, "ShapeID", 0xFFFFFFFFu);
    m_bHaveInnateSkill = ini.LoadProfileInt(kHeroSection, "HaveInnateSkill", 1);
    m_fLeadership = ini.LoadProfileFloat(kHeroSection, "Leadership", STANDARD_LEADERSHIP_VALUE);
    m_fForce = ini.LoadProfileFloat(kHeroSection, "Force", STANDARD_FORCE_VALUE);
    m_fIntelligence = ini.LoadProfileFloat(kHeroSection, "Intelligence", STANDARD_INTELLIGENCE_VALUE);
}

HRESULT SHeroAttrib::SaveToProfile(const char* file) const
{
    CWinIniFile ini;
    ini.Init(file);
    HRESULT hr = S_OK;
    const auto keep = [&hr](HRESULT r)
    {
        if (FAILED(r)) hr = r;
    };
    char key[64];
    for (int i = 0; i < 2; ++i)
    {
        std::snprintf(key, sizeof(key), "%sBaseAttribID", kHeroBaseAttribNames[i]);
        keep(ini.SaveProfileDWord(kHeroSection, key, m_dwBaseAttribID[i]));
    }
    keep(ini.SaveProfileDWord(kHeroSection, "NameTextID", m_dwNameTextID));
    keep(ini.SaveProfileDWord(kHeroSection, "IntroTextID", m_dwIntroTextID));
    keep(ini.SaveProfileDWord(kHeroSection, "PortraitID", m_dwPortraitID));
    keep(ini.SaveProfileInt(kHeroSection, "Side", m_nSide));
    keep(ini.SaveProfileInt(kHeroSection, "Type", m_nType));
    keep(ini.SaveProfileDWord(kHeroSection, "ShapeID", m_dwShapeID));
    keep(ini.SaveProfileInt(kHeroSection, "HaveInnateSkill", m_bHaveInnateSkill));
    keep(ini.SaveProfileFloat(kHeroSection, "Leadership", m_fLeadership));
    keep(ini.SaveProfileFloat(kHeroSection, "Force", m_fForce));
    keep(ini.SaveProfileFloat(kHeroSection, "Intelligence", m_fIntelligence));
    return hr;
}

void SHeroAttrib::CopyAttribs(const SHeroAttrib& o)
{
    m_dwNameTextID = o.m_dwNameTextID;
    m_dwIntroTextID = o.m_dwIntroTextID;
    m_dwPortraitID = o.m_dwPortraitID;
    m_nSide = o.m_nSide;
    m_nType = o.m_nType;
    m_dwShapeID = o.m_dwShapeID;
    m_bHaveInnateSkill = o.m_bHaveInnateSkill;
    m_fLeadership = o.m_fLeadership;
    m_fForce = o.m_fForce;
    m_fIntelligence = o.m_fIntelligence;
    m_dwBaseAttribID[0] = o.m_dwBaseAttribID[0];
    m_dwBaseAttribID[1] = o.m_dwBaseAttribID[1];
}

CHeroLib::CHeroLib()
{
    if (!m_pHeroLib) m_pHeroLib = this;
}

CHeroLib::~CHeroLib()
{
    if (m_pHeroLib == this) m_pHeroLib = nullptr;
    CleanUp();
}

HRESULT CHeroLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SHeroAttrib;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CHeroLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

const char* CHeroLib::GetHeroName(DWORD index)
{
    const SIdxLibItem* item = index < GetNumItems() ? GetItemByIndex(index) : nullptr;
    if (!item || !item->m_szFileName[0]) return "ERROR: UNKNOWN";
    const size_t len = std::strlen(item->m_szFileName);
    const int keep = len > 4 ? static_cast<int>(len - 4) : 0;
    std::snprintf(m_szText, sizeof(m_szText), "%.*s", keep, item->m_szFileName);
    _strupr(m_szText);
    return m_szText;
}

DWORD CHeroLib::FindHeroIndex(const char* name)
{
    char wanted[sizeof(m_szText)];
    std::snprintf(wanted, sizeof(wanted), "%.*s.INI", static_cast<int>(sizeof(wanted)) - 5, name ? name : "");
    _strupr(wanted);
    char itemName[sizeof(SIdxLibItem::m_szFileName)];
    const DWORD count = GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const SIdxLibItem* item = GetItemByIndex(i);
        if (!item || !item->m_szFileName[0]) continue;
        std::snprintf(itemName, sizeof(itemName), "%s", item->m_szFileName);
        _strupr(itemName);
        if (std::strcmp(itemName, wanted) == 0) return i;
    }
    return kNoHero;
}

DWORD CHeroLib::FindHeroID(const char* name)
{
    const DWORD index = FindHeroIndex(name);
    if (index == kNoHero || !IsLoaded()) return kNoHero;
    const SIdxLibItem* item = GetItemByIndex(index);
    return item ? item->m_dwID : kNoHero;
}

SHeroAttrib* CHeroLib::FindHeroAttrib(const char* name)
{
    const DWORD index = FindHeroIndex(name);
    if (index == kNoHero || !IsLoaded()) return nullptr;
    return static_cast<SHeroAttrib*>(GetItemByIndex(index));
}

const char* CHeroLib::ProfileOfIndex(DWORD index)
{
    const SIdxLibItem* item = index < GetNumItems() ? GetItemByIndex(index) : nullptr;
    if (!item || !item->m_szFileName[0]) return "ERROR: NO FOUND";
    std::snprintf(m_szText, sizeof(m_szText), "%s%s\\%s", GetFolder(), GetSubFolder(), item->m_szFileName);
    return m_szText;
}

const char* CHeroLib::GetProfile(const char* name)
{
    return ProfileOfIndex(FindHeroIndex(name));
}

const char* CHeroLib::GetProfile(DWORD id)
{
    return ProfileOfIndex(GetIndexFormID(id));
}

SHeroAttrib* CHeroLib::GetHeroAttrib(DWORD id) const
{
    return IdxLibGetItem<SHeroAttrib>(*this, id, nullptr);
}

SHeroAttrib* CHeroLib::GetHeroAttribByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<SHeroAttrib>(*this, index, nullptr);
}
