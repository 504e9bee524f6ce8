// The kit's texts of the corps and hireling windows (client/social/):
// captions, words and messages in the kit's language, one "id<TAB>text" line a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitCorpsTexts()
{
    return "";
}
}  // namespace datakit
