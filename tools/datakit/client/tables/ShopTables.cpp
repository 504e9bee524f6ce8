// The layouts of the game shop, gold exchange, recharge, board, ranking, rune, inlay and star windows (client/items/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
std::vector<std::string_view> ClientKitShopTables()
{
    return {};
}
}  // namespace datakit
