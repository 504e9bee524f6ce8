// The layouts of the equipment, forge, gift and soldier-soul windows (client/items/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
std::vector<std::string_view> ClientKitEquipTables()
{
    return {};
}
}  // namespace datakit
