#pragma once
// CKVTradePanelMng: the book-keeping of an exchange of a player's items (a trade with another
// player, or a stall): the offered items, a snapshot of where every item of the owner lay when
// the exchange began, and the stacks split off meanwhile; Restore puts the owner's inventory
// back from them.

#include <cstdint>
#include <vector>

#include "rules/front/person/AutoPanel.h"

class CKVItem;
class CKVPlayer;

#pragma pack(push, 1)
// Where an item lay: its object ID, cell column and row (65535 for none) and panel (-1 none).
struct SKVTradeItemPlace
{
    int32_t nItemID = -1;
    uint16_t wColumn = 0xFFFF;
    uint16_t wRow = 0xFFFF;
    int32_t nPanel = -1;
};
#pragma pack(pop)
static_assert(sizeof(SKVTradeItemPlace) == 12);

class CKVTradePanelMng
{
public:
    // The panels whose items the snapshot records (1 stands for every bag panel).
    static constexpr int SNAPSHOT_PANELS[] = {1,  2,  0,  3,  12, 13, 15, 22, 23, 25, 26, 27, 28, 29, 30, 34, 35,
                                              36, 31, 37, 38, 40, 41, 42, 43, 44, 45, 46, 39, 47, 48, 49, 50, 51};
    // At most this many offered items are sorted.
    static constexpr int MAX_SORTED_ITEMS = 36;

    // Takes the snapshot of the player's items and empties the lists: 1; 0 for no player.
    int Begin(CKVPlayer* player);
    // Orders 1 to 36 offered items by their restore key (attribute 27); IDs of no item drop.
    void SortItems();
    // Puts the owner's items back: mode 0 a live cancel (the quick path first, panel updates),
    // mode 1 from a loaded save. 1; 0 for no player or without the operator manager.
    int Restore(CKVPlayer* player, int mode);
    // Records a stack made by a split during the exchange; nothing for null.
    void AddSplitItem(CKVItem* item);
    // Removes the item's snapshot records, or (only when there were none) its split records.
    void RemoveBakItem(int itemID);
    // Removes the item's snapshot records and every offer of it.
    void RemoveItem(int itemID);
    // Empties the snapshot, the offered items and the split items.
    void Clear();

    int GetOwner() const { return m_nOwner; }
    CKVItemIDList& GetItems() { return m_Items; }
    const CKVItemIDList& GetItems() const { return m_Items; }
    std::vector<SKVTradeItemPlace>& GetBakItems() { return m_BakItems; }
    const std::vector<SKVTradeItemPlace>& GetBakItems() const { return m_BakItems; }
    std::vector<SKVTradeItemPlace>& GetSplitItems() { return m_SplitItems; }
    const std::vector<SKVTradeItemPlace>& GetSplitItems() const { return m_SplitItems; }
    // Whether the snapshot holds the item.
    bool IsInSnapshot(int itemID) const;

private:
    // The quick path of mode 0: 1 when every offered item went back into a bag.
    int QuickRestore(CKVPlayer* player, const std::vector<int>& bags, int& offered);
    void FullRestore(CKVPlayer* player, const std::vector<int>& bags, int mode);

    int32_t m_nOwner = -1;
    CKVItemIDList m_Items;
    std::vector<SKVTradeItemPlace> m_BakItems;
    std::vector<SKVTradeItemPlace> m_SplitItems;
};

// True when b's restore key (attribute 27) is greater than a's.
bool TradeItemOrderLess(const CKVItem* a, const CKVItem* b);
