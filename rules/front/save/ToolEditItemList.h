#pragma once
// The reserve list of a player: items read from the save file and not yet placed in a
// panel, in the order read. The list owns them: whatever it still holds is freed with it.

#include <vector>

class CKVItem;

class CToolEditItemList : public std::vector<CKVItem*>
{
public:
    CToolEditItemList() = default;
    ~CToolEditItemList();
    CToolEditItemList(const CToolEditItemList&) = delete;
    CToolEditItemList& operator=(const CToolEditItemList&) = delete;

    // Frees every item held and empties the list.
    void FreeAll();
};
