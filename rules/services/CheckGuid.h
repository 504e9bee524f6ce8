#pragma once
// CCheckGuid: for each item GUID seen on the game server, the last five characters that
// owned the item, so that an item turning up under a new owner is logged as an ownership
// change (operation log 50008). The first checker constructed becomes m_sCheckGuid.
//
// The item's GUID and the operation log are kept by the item and operator code; the checker
// reaches them through its hooks. A missing hook reads as "not known": no GUID, no log.
// Owners are players' global IDs; a leaving player's items are found in its item panels.
//
// Main thread of the game server only.

#include <cstring>
#include <map>

#include "win32/types.h"

class CKVItem;
class CKVPerson;
class CKVPlayer;

struct SCheckGuidHooks
{
    // The item's 128-bit GUID; false when the item has none to give.
    bool (*pfnGetItemGUID)(const CKVItem* item, GUID& guid) = nullptr;
    // The operation log entry (type, person, item, flag).
    int (*pfnOutputOperaLog)(int type, CKVPerson* person, CKVItem* item, int flag) = nullptr;
};

class CCheckGuid
{
public:
    static constexpr int OWNER_COUNT = 5;
    static constexpr int OPERA_LOG_OWNER_CHANGE = 50008;
    static constexpr size_t MAX_ENTRIES = 1000000;
    static constexpr int PANEL_COUNT = 50;
    // The panels searched when a character leaves the game, in order.
    static const int m_LeavePanels[PANEL_COUNT];

    // The owners of one item. The latest owner is owners[position].
    struct SOwnerHistory
    {
        DWORD dwOwner[OWNER_COUNT] = {};
        int nPosition = 0;
        int nItemID[OWNER_COUNT] = {};

        // Moves to the next slot (1, 2, 3, 4, then 0) and writes the owner there.
        void Record(DWORD owner, int itemID);
        DWORD Latest() const { return dwOwner[nPosition]; }
    };

    struct SGuidLess
    {
        bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
    };
    using OwnerMap = std::map<GUID, SOwnerHistory, SGuidLess>;

    // The library's checker: the first one constructed; null after it ends.
    static CCheckGuid* m_sCheckGuid;

    CCheckGuid();
    ~CCheckGuid();
    CCheckGuid(const CCheckGuid&) = delete;
    CCheckGuid& operator=(const CCheckGuid&) = delete;

    static void SetHooks(const SCheckGuidHooks& hooks) { m_Hooks = hooks; }
    static const SCheckGuidHooks& GetHooks() { return m_Hooks; }

    // False unless the player is a player object (103), the item an item object (101) and
    // the item's GUID is known. A new GUID is added with the player as owner (slot 1); a
    // known one whose latest owner differs gets the player recorded and an operation log
    // entry 50008 with the flag. True otherwise.
    bool ChangeItemGlobalID(CKVPlayer* player, CKVItem* item, int logFlag);
    // Forgets the item's GUID. Always true.
    bool ClearItem(CKVItem* item);
    // With the item-copy check switch on and a player: empties the map above 1,000,000
    // entries, then forgets every item of the 50 panels and its inlaid gems, and logs the
    // milliseconds taken. Always false.
    bool LevelGameClearMap(CKVPlayer* player);
    // Does nothing.
    bool CheckAndPushPlayerData(CKVPlayer* player, int value);
    void Clear() { m_Owners.clear(); }

    const OwnerMap& GetOwners() const { return m_Owners; }
    // The history of a GUID; null when it is not in the map.
    const SOwnerHistory* FindOwners(const GUID& guid) const;

private:
    void ForgetItem(CKVItem* item);

    static SCheckGuidHooks m_Hooks;
    OwnerMap m_Owners;
};

// The library's checker, CCheckGuid::m_sCheckGuid; never creates one.
CCheckGuid* GetCheckGuid();
