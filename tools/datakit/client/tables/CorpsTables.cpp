// The layouts of the corps and hireling windows (client/social/).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
std::vector<std::string_view> ClientKitCorpsTables()
{
    return {};
}
}  // namespace datakit
