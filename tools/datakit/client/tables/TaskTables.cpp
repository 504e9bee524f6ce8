// The layouts of the task, team and prize panels (client/hud/tasks/, client/hud/team/ teams, client/hud/prizes/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
std::vector<std::string_view> ClientKitTaskTables()
{
    return {};
}
}  // namespace datakit
