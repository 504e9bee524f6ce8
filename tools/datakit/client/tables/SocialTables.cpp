// The layouts of the chat, chat-room, friend, proposal and character windows (client/social/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
std::vector<std::string_view> ClientKitSocialTables()
{
    return {};
}
}  // namespace datakit
