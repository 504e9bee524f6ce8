// The kit's texts of the bag, NPC shop and dialogue, number input, depot, trade, stall and horse-bag windows
// (client/items/): captions, words and messages in the kit's language, one "id<TAB>text" line a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitTradeTexts()
{
    return "";
}
}  // namespace datakit
