#include "rules/items/ChildItems.h"

#include "rules/front/person/AutoPanel.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

std::vector<CKVItem*> ChildItems(const CKVChildren& holder)
{
    std::vector<CKVItem*> items;
    POSITION pos = holder.GetHeadPosChild();
    while (pos)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(holder.GetNextChild(pos))) items.push_back(item);
    return items;
}

std::vector<int> ChildItemIDs(const CKVChildren& holder)
{
    std::vector<int> ids;
    for (const CKVItem* item : ChildItems(holder)) ids.push_back(item->ID());
    return ids;
}

std::vector<int> ChildIDs(const CKVChildren& holder)
{
    std::vector<int> ids;
    for (POSITION pos = holder.GetHeadPosChild(); pos;) ids.push_back(holder.GetNextChild(pos));
    return ids;
}

std::vector<int> PanelChildIDs(CKVPerson* person, int panel)
{
    const CAutoPanel handle = person->GetItemPanel(panel);
    return handle.get() ? ChildIDs(*handle.get()) : std::vector<int>{};
}
