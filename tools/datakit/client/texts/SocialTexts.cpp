// The kit's texts of the chat, friend, corps, character and hireling windows:
// captions, words and messages in the kit's language, one "id<TAB>text" line a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitSocialTexts()
{
    return "";
}
}  // namespace datakit
