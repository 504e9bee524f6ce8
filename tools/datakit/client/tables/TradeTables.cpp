// The layouts of the bag, NPC shop and dialogue, number input, depot, trade, stall and horse-bag windows
// (client/items/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
std::vector<std::string_view> ClientKitTradeTables()
{
    return {};
}
}  // namespace datakit
