#pragma once
// CKVItemMng: what happens when a player uses an item on a person, deleting an item from its
// owner with the client told, money items, the special-effect slots of items, and clearing
// items that lay too long on the ground. One global instance, registered in m_pKVItemMng.
// Game-server logic thread only; in a client the manager exists but nothing calls it.

#include "win32/types.h"

class CKVItem;
class CKVObject;
class CKVPerson;

// The special-effect types of an item's eight special-effect slots and the item attribute
// each one changes.
enum ENUM_ITEM_SPECIAL_EFFECT_TYPE : int
{
    ITEM_SPECIAL_EFFECT_WEAR_MAX = 0,   // 74
    ITEM_SPECIAL_EFFECT_LEVEL = 1,      // 14
    ITEM_SPECIAL_EFFECT_STRENGTH = 2,   // 10
    ITEM_SPECIAL_EFFECT_INTELLECT = 3,  // 13
    ITEM_SPECIAL_EFFECT_AGILITY = 4,    // 11
    ITEM_SPECIAL_EFFECT_PHYSIQUE = 5,   // 12
    ITEM_SPECIAL_EFFECT_SOCKETS = 6,    // 23
};

class CKVItemMng
{
public:
    static constexpr int SPECIAL_SLOTS = 8;
    static constexpr WORD REMOVE_ITEM_PACK = 13327;
    static constexpr WORD HIRELING_ONLY_PACK = 13790;
    static constexpr WORD ITEM_LOST_MESSAGE = 1015;

    // The library's manager: the first one constructed; null after it ends.
    static CKVItemMng* m_pKVItemMng;
    // Read by the player's destruction.
    static bool m_bInEditor;
    static void SetInEditor(bool on) { m_bInEditor = on; }
    static bool GetInEditor() { return m_bInEditor; }

    CKVItemMng();
    ~CKVItemMng();
    CKVItemMng(const CKVItemMng&) = delete;
    CKVItemMng& operator=(const CKVItemMng&) = delete;

    // Installs the money test and the item GUID as the hooks of the auto-kill logic and the
    // GUID checker; 1.
    int Build(int flag);
    void Release() { m_nState = 0; }
    // The state word, which Build and Release reset to 0.
    int IsBuild() const { return m_nState; }
    int SaveAllItemData(int) { return 1; }
    int LoadAllItemData(int) { return 1; }

    // Whether the user may use the item on the target; `error` is 1, or the refusal's code
    // (-2001 to -2004, or those of EX_IsCanUseItem).
    int IsCanUseItem(CKVPerson* user, CKVPerson* target, CKVItem* item, int& error);
    // Uses the item (the caller has asked IsCanUseItem): its effects go on the target, a
    // consumable loses a piece or is deleted. The effects stay applied when a special item
    // then refuses; the item is not consumed in that case.
    int UseItem(CKVPerson* user, CKVPerson* target, CKVItem* item);

    // Takes the item out of the person's panels, gems and backup list, destroys it and tells
    // a player's client (pack 13327 {1, p2, 0xFFFF} with {panel, column, row}). The item is
    // gone when the answer is 1, and every item it held with it.
    int DelItem(CKVPerson* person, CKVItem* item, WORD p2);
    // The same with the caller's panel in the pack, and a custom log line.
    int DelItem(CKVPerson* person, CKVItem* item, int panel, WORD p2);
    // The live item with that object ID; 0 when there is none.
    int DelItemByID(CKVPerson* person, DWORD objectID);

    // Money: an item object, or an Excel ID, from 470000 up to 479999.
    static int IsMoney(const CKVObject* object);
    static int IsMoney(DWORD excelID);
    // Attribute 103 of a money item when at least 1; otherwise 0.
    static DWORD GetMoneyValue(const CKVObject* object);
    static int IsRecoverHPItem(const CKVObject* object) { return object ? 1 : 0; }
    static int IsRecoverMPItem(const CKVObject* object) { return object ? 1 : 0; }
    static int IsItemHaveSkill(const CKVObject*, int) { return 0; }

    // Phase 2 removes the items that lay in a room longer than "ItemLost" milliseconds; other
    // phases do nothing.
    void LogicFrame(int phase);

    // ---- special effects ----
    // Type 0: attribute 74 := value, the wear held to the new maximum; 1-5: the requirement
    // from the base item's plus value, at least 0; 6: sockets from the base item's plus
    // value, at most the item's limit. 0 for a missing item or a type outside 0-6.
    int SetSpecailEffect(CKVItem* item, int type, short value, const CKVItem* base);
    // 1 when one of the eight slots has the type (flags not consulted).
    static int IsItemHaveSpecailEffect(const CKVItem* item, int type);
    // The value of the last flagged slot of the type (any flagged slot for -1); -1 when none.
    static int GetSpectialeffectTypeValue(const CKVItem* item, int type);
    // Recomputes the flagged slots of the type (-1 all) from the base item: the item itself
    // with fromSelf, else a fresh item of its Excel ID made for the purpose.
    int AddItemSpecailEffect(CKVItem* item, int fromSelf, int type);
    // Adds to (or with replace sets) the first slot of the type as a 16-bit number, flags it
    // and recomputes the item's attribute from its table value. 0 when no slot has the type.
    int AddAttToSpecailEffect(CKVItem* item, int type, short amount, int replace);

private:
    // With "UseItemLoseItemLog" set: the lost-item log line of a used-up item (its panel,
    // its real Excel ID and its GUID text).
    static void WriteUsedItemLostLog(const CKVItem* item, int panel, int line);

    int m_nState = 0;
};
