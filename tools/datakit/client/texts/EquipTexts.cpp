// The kit's texts of the equipment, forge, gift and soldier-soul windows (client/items/):
// captions, words and messages in the kit's language, one "id<TAB>text" line a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
const char* ClientKitEquipTexts()
{
    return "";
}
}  // namespace datakit
