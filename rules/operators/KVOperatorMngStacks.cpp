// The operator manager's stack rules: splitting, uniting and copying items.

#include <string>

#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kStackExcelAttr = 3;
constexpr int kStackLimitAttr = 38;
constexpr int kStackUnitsAttr = 97;

// -1 when all of `count` fit onto a stack of `current` units with the stack's limit, 0 when
// it is full, else how many fit.
int UnitsThatFit(const CKVItem* stack, int count, int current)
{
    const int held = current >= 0 ? current : stack->GetInt(kStackUnitsAttr);
    const int64_t limit = stack->GetInt(kStackLimitAttr);
    if (held >= limit) return 0;
    if (int64_t{held} + count <= limit) return -1;
    return static_cast<int>(limit - held);
}
}  // namespace

int CKVOperatorMng::IsItemCanSplice(const CKVItem* item) const
{
    return item ? item->IsItemCanSplice() : 0;
}

int CKVOperatorMng::IsCanUniteItem(int excelID, const CKVItem* stack, int count, int current) const
{
    if (!CKVItem::IsItemCanSplice(excelID) || !stack || !stack->IsItemCanSplice() ||
        stack->GetInt(kStackExcelAttr) != excelID)
        return -2;
    return UnitsThatFit(stack, count, current);
}

int CKVOperatorMng::IsCanUniteItem(const CKVItem* item, const CKVItem* stack, int count, int current) const
{
    if (!item || !item->IsItemCanSplice() || !stack || !stack->IsItemCanSplice() ||
        stack->GetInt(kStackExcelAttr) != item->GetInt(kStackExcelAttr) ||
        stack->GetCollEquid() != item->GetCollEquid())
        return -2;
    return UnitsThatFit(stack, count >= 0 ? count : item->GetInt(kStackUnitsAttr), current);
}

CKVItem* CKVOperatorMng::CopyItem(CKVItem* item)
{
    if (!item) return nullptr;
    CKVObject* made = newitemex(1);
    if (!made) return nullptr;
    auto* copy = static_cast<CKVItem*>(made);
    copy->Copy(item, "CopyItem", 1);
    const std::string name = std::to_string(item->GetInt(kStackExcelAttr));
    std::u16string text(name.begin(), name.end());
    copy->SetName(text.c_str());
    copy->SetParent(-1);
    copy->SetInt(108, -1);
    return copy;
}
