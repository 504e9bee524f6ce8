#pragma once
// Handles on one item panel of a person: a CKVChildren list of the object IDs the panel
// holds. Most panels are the person's own lists. A player's stall goods (panel 10) and
// trade offer (panel 11) are plain lists of item IDs kept elsewhere; a handle on them works
// on a CKVChildren built from the list and shared by every handle on that list (one cache
// entry per list, counted by the handles), and the list is rewritten from it when the last
// handle goes. Handles are short-lived locals of the game server's logic thread.

#include <cstdint>
#include <list>

class CKVChildren;
class CKVPerson;

// The storage of a list-backed panel: item object IDs in panel order.
using CKVItemIDList = std::list<int32_t>;

class CConstAutoPanel
{
public:
    // Empty: no panel, no list.
    CConstAutoPanel() = default;
    // Both take one more reference on the list's cache entry, if there is one.
    CConstAutoPanel(const CConstAutoPanel& other);
    CConstAutoPanel& operator=(const CConstAutoPanel& other);
    ~CConstAutoPanel() { SubRef(); }

    // Releases what the handle held, then points it at the person's panel (0 to 51). False
    // for a null person, a number outside 0 to 51, or a player's stall or trade panel whose
    // list cannot be found.
    bool GetItemPanel(const CKVPerson* person, int panel);

    // One more reference on the list's cache entry.
    void AddRef();
    // One reference less; the last one writes the panel back into its list and frees the
    // built panel. The handle ends empty.
    void SubRef();
    // Releases, then holds the panel, or with a list the list's shared panel (built from the
    // list when no handle holds it yet).
    void reset(CKVChildren* panel, CKVItemIDList* list);

    const CKVChildren* operator->() const { return m_pPanel; }
    operator const CKVChildren*() const { return m_pPanel; }
    const CKVChildren* get() const { return m_pPanel; }

protected:
    CKVChildren* m_pPanel = nullptr;
    CKVItemIDList* m_pList = nullptr;
    int m_nReserved = -1;
};

// The same handle with write access to the panel.
class CAutoPanel : public CConstAutoPanel
{
public:
    CAutoPanel() = default;

    bool GetItemPanel(CKVPerson* person, int panel) { return CConstAutoPanel::GetItemPanel(person, panel); }

    CKVChildren* operator->() const { return m_pPanel; }
    operator CKVChildren*() const { return m_pPanel; }
    CKVChildren* get() const { return m_pPanel; }
};
