#pragma once
// The texts of the bag items' tooltips: the usage hints of both mouse modes (what the clicks
// do with an item), the quick bar's key line and the kind of the sword's block of the item
// table. A text-resource table like ClientKitTextTable, written into the same file.

#include <cstddef>

namespace datakit
{
// The kind text of items 40000 to 49999 (the sword's): "(One-handed weapon)" under its name.
inline constexpr unsigned kClientSwordKindText = 24178;

// The table, one "id<TAB>text" line a text.
const char* ClientKitItemTextTable();
// The number of texts in it.
size_t ClientKitItemTextCount();
}  // namespace datakit
