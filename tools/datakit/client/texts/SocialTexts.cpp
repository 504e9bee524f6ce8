// The kit's texts of the chat, chat-room, friend, proposal and character windows (client/social/):
// captions, words and messages in the kit's language, one "id<TAB>text" line a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitSocialTexts()
{
    return "";
}
}  // namespace datakit
