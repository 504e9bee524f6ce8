// The layouts of the in-game shell's panels (client/hud/ and client/modules/: quick bar, command bar, radar and maps,
// system, player, PK and city battle).

#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// The input box: caption 8 over edit box 9, OK 7 and Cancel 6 (the program captions them).
constexpr std::string_view kInputBox = R"(
InputBox 300 110 back=dialog
0-5 L hidden
6   B 160 76 90 24 cancel
7   B 50  76 90 24 ok
8   L 10  10 280 22
9   E 10  40 280 22 edit
)";
}  // namespace

std::vector<std::string_view> ClientKitHudTables()
{
    return {kInputBox};
}
}  // namespace datakit
