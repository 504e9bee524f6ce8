// The kit's texts of the task, team and prize panels (client/hud/tasks/, client/hud/team/ teams, client/hud/prizes/):
// captions, words and messages in the kit's language, one "id<TAB>text" line a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitTaskTexts()
{
    return "";
}
}  // namespace datakit
