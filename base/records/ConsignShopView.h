#pragma once
// The view of a consignment shop: the goods that players put up for sale.
//
// Body (no format byte): i32 item count, then per item its 260 bytes of shop data, its main
// child record and its byChildNum children, child 0 first.
// Kept as part of the base library's interface: nothing in the program calls it; only its tests
// and a fuzz target reach it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/records/ItemChildInfo.h"

class CBXArchive;

struct SShopItem
{
    static constexpr uint32_t kShopDataSize = 260;
    static constexpr uint32_t kMaxChildren = 6;

    SShopItem();

    uint8_t byShopData[kShopDataSize];  // memory image of the item's shop data
    SSTOCUpdateItemChildInfo sItem;
    // The items set into this one; a sender keeps sItem.byChildNum equal to their number.
    std::vector<SSTOCUpdateItemChildInfo> vecChildren;
};

class SConsignForSaleReturn_ViewShopItem
{
public:
    // Storing: 1, or 0 (nothing more written) at an item with more than 6 children or with
    // byChildNum not matching its children. Loading replaces the list: 0 at an item with more
    // than 6 children or whose children cannot be allocated, the items before it kept; a
    // count that the remaining bytes cannot hold, or a short read, throws the archive's
    // exception.
    int Serialize(CBXArchive& ar);

    void clear() { m_Items.clear(); }
    size_t size() const { return m_Items.size(); }

    std::vector<SShopItem> m_Items;
};
