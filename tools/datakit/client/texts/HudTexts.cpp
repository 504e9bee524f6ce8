// The kit's texts of the in-game shell's panels (client/hud/ and client/modules/: quick bar, command bar, radar and
// maps, system, player, PK and city battle): captions, words and messages in the kit's language, one "id<TAB>text" line
// a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitHudTexts()
{
    return "";
}
}  // namespace datakit
