#pragma once
// The client kit's texts: the text-resource table of the kit's language (a GBK table of the
// text-resource builder) with the texts of the loading screen, character select and creation,
// the in-game interface and the option window.

#include <cstddef>

namespace datakit
{
// The table, one "id<TAB>text" line a text.
const char* ClientKitTextTable();
// The number of texts in it.
size_t ClientKitTextCount();
}  // namespace datakit
