#include "base/records/ConsignShopView.h"

#include <cstring>
#include <new>

#include "base/records/RecordIO.h"
#include "base/tables/ArchiveBounds.h"

namespace
{
// The shortest item: its shop data and a version-0 child record without optional blocks.
constexpr uint64_t kMinItemBytes = SShopItem::kShopDataSize + 45;
}  // namespace

SShopItem::SShopItem()
{
    std::memset(byShopData, 0, sizeof(byShopData));
}

int SConsignForSaleReturn_ViewShopItem::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        int32_t count = static_cast<int32_t>(m_Items.size());
        ar << count;
        for (SShopItem& item : m_Items)
        {
            // The reader takes byChildNum children: the writer sends exactly those.
            if (item.sItem.byChildNum > SShopItem::kMaxChildren || item.sItem.byChildNum != item.vecChildren.size())
                return 0;
            ar.Write(item.byShopData, sizeof(item.byShopData));
            item.sItem.Serialize(ar);
            for (SSTOCUpdateItemChildInfo& child : item.vecChildren) child.Serialize(ar);
        }
        return 1;
    }

    m_Items.clear();
    int32_t count = 0;
    ar >> count;
    if (count <= 0) return 1;
    ArchiveCheckLeft(ar, static_cast<uint64_t>(count), kMinItemBytes);
    for (int32_t i = 0; i < count; ++i)
    {
        SShopItem item;
        ar.Read(item.byShopData, sizeof(item.byShopData));
        item.sItem.Serialize(ar);
        if (item.sItem.byChildNum > SShopItem::kMaxChildren) return 0;
        try
        {
            item.vecChildren.resize(item.sItem.byChildNum);
        }
        catch (const std::bad_alloc&)
        {
            return 0;
        }
        for (SSTOCUpdateItemChildInfo& child : item.vecChildren) child.Serialize(ar);
        m_Items.push_back(std::move(item));
    }
    return 1;
}
