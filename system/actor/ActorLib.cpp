#include "system/actor/ActorLib.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "system/actor/libs/IdxLibLookup.h"
#include "win32/crt.h"

CActorLib* CActorLib::m_pActorLib = nullptr;
SActorAttrib CActorLib::m_DefaultAttrib;

namespace
{
constexpr DWORD kNoActor = 0xFFFFFFFFu;
constexpr const char* kNoProfile = "ERROR: NO FOUND";
}  // namespace

CActorLib::CActorLib()
{
    if (m_pActorLib) return;
    m_pActorLib = this;
    m_DefaultAttrib.m_arrAniType.assign(SActorAttrib::kMaxSlots, static_cast<ENUM_ANI_TYPE>(-1));
}

CActorLib::~CActorLib()
{
    if (m_bMultiThreaded)
    {
        DeleteCriticalSection(&m_CritSec);
        m_bMultiThreaded = 0;
    }
    m_pActorLib = nullptr;
    CleanUp();
}

HRESULT CActorLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SActorAttrib;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CActorLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    if (!pItem) return;
    delete pItem;
    pItem = nullptr;
}

HRESULT CActorLib::Build(const char* path, int a, int b, int bMultiThreaded)
{
    const HRESULT hr = Load(path, a, b, 0, 1);
    if (bMultiThreaded && !m_bMultiThreaded)
    {
        m_bMultiThreaded = 1;
        InitializeCriticalSection(&m_CritSec);
    }
    return hr;
}

const SActorAttrib* CActorLib::FindAttribOf(DWORD dwActorID)
{
    return IdxLibGetSafeItem<SActorAttrib>(*this, dwActorID, nullptr);
}

template <class Test>
int CActorLib::TestObjType(DWORD dwActorID, Test test)
{
    const SActorAttrib* attrib = FindAttribOf(dwActorID);
    return attrib && test(attrib->m_nObjType) ? 1 : 0;
}

int CActorLib::GetObjType(DWORD dwActorID)
{
    const SActorAttrib* attrib = FindAttribOf(dwActorID);
    return attrib ? attrib->m_nObjType : -1;
}

int CActorLib::IsGridObj(DWORD id)
{
    return TestObjType(id, [](int t) { return t >= 0 && t <= 999; });
}

int CActorLib::IsColumnObj(DWORD id)
{
    return TestObjType(id, [](int t) { return t >= 1000 && t <= 1999; });
}

int CActorLib::IsStaticObj(DWORD id)
{
    return TestObjType(id, [](int t) { return t >= 1000 && t <= 1099; });
}

int CActorLib::IsDynamicObj(DWORD id)
{
    return TestObjType(id, [](int t) { return t >= 1100 && t <= 1999; });
}

int CActorLib::IsMonster(DWORD id)
{
    return TestObjType(id, [](int t) { return t >= 1100 && t <= 1149; });
}

int CActorLib::IsSoldier(DWORD id)
{
    return TestObjType(id, [](int t) { return t == 1150; });
}

int CActorLib::IsHero(DWORD id)
{
    return TestObjType(id, [](int t) { return t == 1151; });
}

int CActorLib::IsTank(DWORD id)
{
    return TestObjType(id, [](int t) { return t == 1200; });
}

int CActorLib::IsMachine(DWORD id)
{
    return TestObjType(id, [](int t) { return t >= 1201 && t <= 1399; });
}

int CActorLib::IsAirObj(DWORD id)
{
    return TestObjType(id, [](int t) { return t >= 2100 && t <= 2399; });
}

int CActorLib::IsSkillBullet(DWORD id)
{
    return TestObjType(id, [](int t) { return t == 2103; });
}

SActorAttrib* CActorLib::GetActorAttrib(DWORD dwActorID) const
{
    return IdxLibGetItem(*this, dwActorID, &m_DefaultAttrib);
}

SActorAttrib* CActorLib::GetActorAttribByIndex(DWORD dwIndex) const
{
    return IdxLibGetItemByIndex(*this, dwIndex, &m_DefaultAttrib);
}

SActorAttrib* CActorLib::GetSafeActorAttrib(DWORD dwActorID)
{
    return IdxLibGetSafeItem(*this, dwActorID, &m_DefaultAttrib);
}

SActorAttrib* CActorLib::GetSafeActorAttribByIndex(DWORD dwIndex)
{
    return IdxLibGetSafeItemByIndex(*this, dwIndex, &m_DefaultAttrib);
}

DWORD CActorLib::FindActorIndex(const char* name)
{
    std::snprintf(m_szName, sizeof(m_szName), "%.*s.INI", static_cast<int>(sizeof(m_szName)) - 5, name ? name : "");
    _strupr(m_szName);
    static char s_szItemName[sizeof(SIdxLibItem::m_szFileName)];
    const DWORD count = GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const SIdxLibItem* item = GetItemByIndex(i);
        if (!item || !item->m_szFileName[0]) continue;
        std::snprintf(s_szItemName, sizeof(s_szItemName), "%s", item->m_szFileName);
        _strupr(s_szItemName);
        if (std::strcmp(s_szItemName, m_szName) == 0) return i;
    }
    return kNoActor;
}

DWORD CActorLib::FindActorID(const char* name)
{
    const DWORD index = FindActorIndex(name);
    if (index == kNoActor || !IsLoaded()) return kNoActor;
    const SIdxLibItem* item = GetItemByIndex(index);
    return item ? item->m_dwID : kNoActor;
}

SActorAttrib* CActorLib::FindActorAttrib(const char* name)
{
    if (!IsLoaded()) return nullptr;
    const DWORD index = FindActorIndex(name);
    if (index == kNoActor) return &m_DefaultAttrib;
    return static_cast<SActorAttrib*>(GetItemByIndex(index));
}

const char* CActorLib::GetProfile(const char* name)
{
    const DWORD index = FindActorIndex(name);
    const SIdxLibItem* item = index == kNoActor ? nullptr : GetItemByIndex(index);
    if (!item || !item->m_szFileName[0]) return kNoProfile;
    std::snprintf(m_szName, sizeof(m_szName), "%s%s\\%s", GetFolder(), GetSubFolder(), item->m_szFileName);
    return m_szName;
}

void CActorLib::LockActorLib()
{
    if (m_bMultiThreaded) EnterCriticalSection(&m_CritSec);
}

void CActorLib::UnlockActorLib()
{
    if (m_bMultiThreaded) LeaveCriticalSection(&m_CritSec);
}

int CActorLib::TryActorLib()
{
    if (!m_bMultiThreaded) return 1;
    return TryEnterCriticalSection(&m_CritSec) ? 1 : 0;
}

DWORD GetDefaultPortraitID(int nGroup, int nIndex, int nVariant)
{
    struct SPortraitRow
    {
        DWORD base[3];
        DWORD special;
    };
    static constexpr SPortraitRow kPortraitRows[6] = {
        {{145, 161, 177}, 425}, {{241, 257, 273}, 423}, {{0, 17, 33}, 424},
        {{97, 113, 129}, 111},  {{193, 209, 225}, 422}, {{49, 65, 81}, 422},
    };
    if (nGroup < 0 || nGroup > 5 || nVariant < 0 || nVariant > 2) return 0xFFFFFFFFu;
    const int index = nIndex < 0 ? 0 : (nIndex > 16 ? 16 : nIndex);
    if (index == 16) return kPortraitRows[nGroup].special;
    // Two rows end in another row's id.
    if (index == 15 && nGroup == 1 && nVariant == 2) return 32;
    if (index == 15 && nGroup == 2 && nVariant == 1) return 16;
    return kPortraitRows[nGroup].base[nVariant] + static_cast<DWORD>(index);
}
