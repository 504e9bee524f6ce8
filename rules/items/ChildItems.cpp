#include "rules/items/ChildItems.h"

#include "rules/front/person/AutoPanel.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/KVFunc_Factory.h"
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

void DestroyHeldItems(CKVItem& item)
{
    if (item.ChildCount() == 0) return;
    for (const int id : ChildItemIDs(item))
    {
        CKVItem* held = CKVOperatorMng::GetItemByID(id);
        if (!held || held->GetParent() != item.ID()) continue;
        DestroyHeldItems(*held);
        DestroyObject(held);
    }
}

void DropAndDestroyHeldItems(CKVPerson& person, CKVItem& item)
{
    if (item.ChildCount() == 0) return;
    for (CKVItem* gem : ChildItems(item))
        if (gem->GetParent() == item.ID()) DestroyHeldItems(*gem);
    person.DropEquipAllBeset(&item, 0);
    DestroyHeldItems(item);
}
