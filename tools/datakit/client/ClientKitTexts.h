#pragma once
// The client kit's texts: the text-resource table of the kit's language (a GBK table of the
// text-resource builder) with the texts of the loading screen, character select and creation,
// the in-game interface and the option window.

#include <cstddef>

namespace datakit
{
// The table, one "id<TAB>text" line a text: the texts of the loading screen, select, creation
// and the main road's windows, then those of each family of windows below.
const char* ClientKitTextTable();
// The texts of each family of windows (texts/<Family>Texts.cpp; each "" or whole lines).
const char* ClientKitHudTexts();
const char* ClientKitTaskTexts();
const char* ClientKitEquipTexts();
const char* ClientKitTradeTexts();
const char* ClientKitShopTexts();
const char* ClientKitSocialTexts();
const char* ClientKitCorpsTexts();
// The number of texts in it.
size_t ClientKitTextCount();
}  // namespace datakit
