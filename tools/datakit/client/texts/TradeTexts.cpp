// The kit's texts of the bag, shop, trade, stall, depot, board and game-shop windows:
// captions, words and messages in the kit's language, one "id<TAB>text" line a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitTradeTexts()
{
    return "";
}
}  // namespace datakit
