#include "datakit/client/ClientKitItemTexts.h"

#include <string_view>

namespace datakit
{
namespace
{
// With mouse mode 1 a right click on an item is its use, with mode 0 a left double click.
constexpr const char* kClientKitItemTexts =
    "6908\tMouse:\n"
    "6906\tKey: \n"
    // Mode 1.
    "6907\tRight click: use\n"
    "7040\tRight click: wear (equipment window open)\n"
    "7041\tRight click: take off\n"
    "32200\tRight click: switch on or off\n"
    "32201\tLeft click: take up\n"
    // Mode 0.
    "9950\tDouble click: use\n"
    "9954\tDouble click: wear (equipment window open)\n"
    "9955\tDouble click: take off\n"
    "35008\tDouble click: switch on or off\n"
    "35009\tLeft click: take up\n"
    // Kinds.
    "24178\tOne-handed weapon\n"
    "24208\tMount\n"
    "24210\tHorse gear\n"
    // The skill tooltips (the skill window's and the quick bar's): the level, the study points a level needs, the
    // riding note and the next level's heading.
    "6492\tLevel\n"
    "4640\tStudy needed\n"
    "26739\tUsable while riding\n"
    "1948\tNext level:\n";
}  // namespace

const char* ClientKitItemTextTable()
{
    return kClientKitItemTexts;
}

size_t ClientKitItemTextCount()
{
    size_t lines = 0;
    for (const char c : std::string_view(kClientKitItemTexts))
        if (c == '\n') ++lines;
    return lines;
}
}  // namespace datakit
