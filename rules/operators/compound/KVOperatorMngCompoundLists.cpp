// The operator manager's compound lists: recipes, hireling compounds, check items, socket
// punching and book consolidation, copied from their tables once at start-up.

#include <algorithm>

#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr DWORD kCompoundListNone = 0xFFFFFFFFu;
constexpr int kBookFirstPairCol = 7;
}  // namespace

int CKVOperatorMng::FillSpecialItemCombineList(CForgeSpecialTable* table)
{
    if (!table) return 0;
    const int rows = static_cast<int>(table->GetNumItems());
    for (int row = 0; row < rows; ++row)
    {
        SSpecialItemCombine entry;
        entry.dwID = kCompoundListNone;
        std::fill(std::begin(entry.dwItems), std::end(entry.dwItems), kCompoundListNone);
        table->Get(row, 0, entry.dwID, kCompoundListNone);
        for (int i = 0; i < COMPOUND_RECIPE_CELLS; ++i) table->Get(row, 1 + i, entry.dwItems[i], kCompoundListNone);
        std::sort(std::begin(entry.dwItems), std::end(entry.dwItems));
        if (entry.dwItems[0] != kCompoundListNone) m_SpecialItemCombineList.push_back(entry);
    }
    return 1;
}

int CKVOperatorMng::FillHCCompoundList(CHCCompound* table)
{
    if (!table) return 0;
    const int rows = static_cast<int>(table->GetNumItems());
    for (int row = 0; row < rows; ++row)
    {
        SHCCompoundEntry entry{0, 0, 0, 0};
        table->Get(row, 0, entry.nKey1, -1);
        table->Get(row, 1, entry.nKey2, -1);
        table->Get(row, 2, entry.nResult, -1);
        table->Get(row, 3, entry.nKey3, -1);
        if (entry.nKey1 != 0) m_HCCompoundList.push_back(entry);
    }
    return 1;
}

void CKVOperatorMng::FillCheckItemsFun(CCheckItemsTable* table)
{
    if (!table) return;
    const int rows = static_cast<int>(table->GetNumItems());
    for (int row = 0; row < rows; ++row)
    {
        DWORD id = kCompoundListNone;
        table->Get(row, 0, id, kCompoundListNone);
        m_CheckItemsList.push_back(id);
    }
}

int CKVOperatorMng::FillSpecialItemStilettoList(CStilettoTable* table)
{
    if (!table) return 0;
    const int rows = static_cast<int>(table->GetNumItems());
    for (int row = 0; row < rows; ++row)
    {
        SSpecialItemStiletto entry{kCompoundListNone, -1};
        table->Get(row, 0, entry.dwEquipID, kCompoundListNone);
        table->Get(row, 1, entry.nBookType, -1);
        if (entry.dwEquipID != kCompoundListNone) m_SpecialItemStilettoList.push_back(entry);
    }
    return 1;
}

int CKVOperatorMng::FillBookCompoundList(CCompoundBookTable* table)
{
    if (!table) return 0;
    const int rows = static_cast<int>(table->GetNumItems());
    for (int row = 0; row < rows; ++row)
    {
        SBookCompound entry;
        entry.dwBookID = entry.dwSuccessID = entry.dwValue4 = entry.dwFailureID = entry.dwValue6 = kCompoundListNone;
        for (SBookCompoundMaterial& pair : entry.Materials) pair = {kCompoundListNone, 0};
        entry.nSuccessRate = 0;
        table->Get(row, 1, entry.dwBookID, kCompoundListNone);
        if (entry.dwBookID == kCompoundListNone) continue;
        table->Get(row, 3, entry.dwSuccessID, kCompoundListNone);
        table->Get(row, 4, entry.dwValue4, kCompoundListNone);
        table->Get(row, 5, entry.dwFailureID, kCompoundListNone);
        table->Get(row, 6, entry.dwValue6, kCompoundListNone);
        table->Get(row, 2, entry.nSuccessRate, 0);
        for (int k = 0; k < BOOK_COMPOUND_PAIRS; ++k)
        {
            SBookCompoundMaterial& pair = entry.Materials[k];
            table->Get(row, kBookFirstPairCol + 2 * k, pair.dwID, kCompoundListNone);
            table->Get(row, kBookFirstPairCol + 2 * k + 1, pair.dwCount, 0);
            if (pair.dwID == kCompoundListNone) break;
        }
        m_BookCompoundList.push_back(entry);
    }
    return 1;
}

int CKVOperatorMng::FillXuanTianList(CAttrExForSkillTable*)
{
    return 1;
}

int CKVOperatorMng::IsAccordOfCompound(int key1, int key2, int key3) const
{
    if (key1 <= 0 || key2 <= 0) return 0;
    for (const SHCCompoundEntry& entry : m_HCCompoundList)
        if (entry.nKey1 == key1 && entry.nKey2 == key2 && entry.nKey3 == key3) return entry.nResult;
    return 0;
}
