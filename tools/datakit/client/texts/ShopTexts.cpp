// The kit's texts of the game shop, gold exchange, recharge, board, ranking, rune, inlay and star windows
// (client/items/): captions, words and messages in the kit's language, one "id<TAB>text" line a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitShopTexts()
{
    return "";
}
}  // namespace datakit
