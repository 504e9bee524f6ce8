#include "rules/front/person/AutoPanel.h"

#include <functional>
#include <map>
#include <new>

#include "kelmor/Kelmor.h"
#include "kelmor/TaggedAllocator.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr char kTag[] = "CAutoPanel";

struct SCacheEntry
{
    CKVChildren* pPanel;
    int nRefs;
};

using CacheMap = std::map<CKVItemIDList*, SCacheEntry, std::less<CKVItemIDList*>,
                          kelmor::TaggedAllocator<std::pair<CKVItemIDList* const, SCacheEntry>, "CAutoPanel">>;

// The shared panels of the list-backed panels in use.
CacheMap& Cache()
{
    static CacheMap cache;
    return cache;
}

CKVChildren* NewPanel()
{
    void* block = KM_Alloc(sizeof(CKVChildren), kTag);
    return block ? new (block) CKVChildren : nullptr;
}

void FreePanel(CKVChildren* panel)
{
    panel->~CKVChildren();
    KM_Free(panel, sizeof(CKVChildren), kTag);
}
}  // namespace

CConstAutoPanel::CConstAutoPanel(const CConstAutoPanel& other)
    : m_pPanel(other.m_pPanel), m_pList(other.m_pList), m_nReserved(other.m_nReserved)
{
    AddRef();
}

CConstAutoPanel& CConstAutoPanel::operator=(const CConstAutoPanel& other)
{
    if (this == &other) return *this;
    SubRef();
    m_pPanel = other.m_pPanel;
    m_pList = other.m_pList;
    m_nReserved = other.m_nReserved;
    AddRef();
    return *this;
}

bool CConstAutoPanel::GetItemPanel(const CKVPerson* person, int panel)
{
    SubRef();
    if (!person) return false;
    if (person->GetType() == KV_TYPE_PLAYER)
    {
        auto* player = const_cast<CKVPlayer*>(static_cast<const CKVPlayer*>(person));
        if (panel == UI_PANEL_STALL || panel == UI_PANEL_TRADE)
        {
            CKVItemIDList* list = panel == UI_PANEL_STALL ? player->GetStallPanelList() : player->GetTradePanelList();
            if (!list) return false;
            reset(nullptr, list);
            return m_pPanel != nullptr;
        }
        if (panel == UI_PANEL_HORSE)
        {
            reset(&player->GetHorsePanel(), nullptr);
            return true;
        }
    }
    if (panel < 0 || panel >= CKVPerson::ITEM_PANEL_COUNT) return false;
    reset(&const_cast<CKVPerson*>(person)->m_ItemPanel[panel], nullptr);
    return true;
}

void CConstAutoPanel::AddRef()
{
    if (!m_pList) return;
    auto found = Cache().find(m_pList);
    if (found != Cache().end()) ++found->second.nRefs;
}

void CConstAutoPanel::SubRef()
{
    if (m_pList)
    {
        auto found = Cache().find(m_pList);
        if (found != Cache().end() && --found->second.nRefs <= 0)
        {
            CKVChildren* panel = found->second.pPanel;
            m_pList->clear();
            for (POSITION pos = panel->GetHeadPosChild(); pos;) m_pList->push_back(panel->GetNextChild(pos));
            FreePanel(panel);
            Cache().erase(found);
        }
    }
    m_pPanel = nullptr;
    m_pList = nullptr;
    m_nReserved = -1;
}

void CConstAutoPanel::reset(CKVChildren* panel, CKVItemIDList* list)
{
    SubRef();
    m_pPanel = panel;
    m_pList = list;
    if (!list) return;
    auto found = Cache().find(list);
    if (found == Cache().end())
    {
        CKVChildren* built = NewPanel();
        if (!built)
        {
            m_pPanel = nullptr;
            m_pList = nullptr;
            return;
        }
        for (int32_t id : *list) built->AddChild(id);
        found = Cache().emplace(list, SCacheEntry{built, 0}).first;
    }
    m_pPanel = found->second.pPanel;
    ++found->second.nRefs;
}
