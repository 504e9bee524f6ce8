// The layouts of the item, trade and shop windows (client/items/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
std::vector<std::string_view> ClientKitItemTables()
{
    return {};
}
}  // namespace datakit
