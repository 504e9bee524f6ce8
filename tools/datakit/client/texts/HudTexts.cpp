// The kit's texts of the in-game shell's panels (client/hud/ and client/modules/: quick bar, command bar, radar and
// maps, system, player, PK and city battle): captions, words and messages in the kit's language, one "id<TAB>text" line
// a text.

#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
namespace
{
constexpr const char* kHudTexts =
    // The large map: its tabs' tips, close button, read-outs, option rows, marker buttons.
    "15480\tThe map around you\n"
    "15481\tThe map of the world section\n"
    "15482\tNot in use\n"
    "11655\tThe place under the mouse\n"
    "11656\tWhere you stand\n"
    "11657\tClose\n"
    "10974\tMouse \n"
    "10975\tYou\n"
    "32968\tShow marks\n"
    "32969\tShow players\n"
    "32970\tShow monsters\n"
    "32971\tShow NPCs\n"
    "32972\tShow task NPCs\n"
    "32973\tShow service NPCs\n"
    "35465\tShow markers\n"
    "35476\tPlace a marker\n"
    "35475\tMarker list\n"
    "35474\tA marker is still being saved.\n"
    "35612\tLand of &001\n"
    // The map markers: the edit and list dialogs and the server's refusals.
    "7160\tDelete\n"
    "18588\tSave\n"
    "35468\tMarkers\n"
    "7274\tNo.       Place\n"
    "5052\tClose\n"
    "35469\tThere is no room for more markers.\n"
    "35470\tThat marker is gone already.\n"
    "35471\tThat marker cannot be changed.\n"
    "35472\tThe marker's name is too long.\n"
    "35473\tYou have 100 markers already.\n"
    // The interface guide: what each part of the screen is.
    "30701\tYour portrait, level\n"
    "30702\tRed bar: health\n"
    "30703\tBlue bar: mana\n"
    "30704\t0/0: stamina\n"
    "30705\tPEACE: PK mode\n"
    "30706\tBelow: your states\n"
    "30707\tGreen bars: network\n"
    "30708\tOpen the menu\n"
    "30709\tGIFT: recharge activity\n"
    "30710\tHELP: this help\n"
    "30711\t+ and -: fold the map\n"
    "30712\tMap: click to walk\n"
    "30713\tThe place you are in\n"
    "30714\tZ: zoom the map\n"
    "30715\tMAP: the large map\n"
    "30716\tEYE: camera mode\n"
    "30717\tN: turn north\n"
    "30718\tSAVE: keep the view\n"
    "30719\tThe chat list\n"
    "30720\tSAY: choose the channel\n"
    "30721\tType here, Enter sends\n"
    "30722\tEMO: faces to send\n"
    "30723\tACT: actions to show\n"
    "30724\tLOCK: keep the line open\n"
    "30725\tLIST: show the chat list\n"
    "30726\tROOM: chat rooms\n"
    "30727\tATTR: stats\n"
    "30728\tEQUIP: gear\n"
    "30729\tBAG: items\n"
    "30730\tSKILL: skills\n"
    "30731\tTASK: tasks\n"
    "30732\tLOCK: unused\n"
    "30733\tTEAM: asks\n"
    "30734\tSHOP: shop\n"
    "30735\tCORPS: corps\n"
    "30736\tFriends\n"
    "30737\t1-0: slots\n"
    "30738\tMouse skill\n"
    "30739\tCMD: actions\n"
    "30740\tTop: exp\n"
    "30741\tSIT: lie down\n"
    "30742\tMOUNT: ride\n"
    "30743\tARMS: weapons\n"
    "30744\tMore pages\n"
    "30745\tTRADE: ask\n"
    "30746\tTEAM: invite\n"
    "30747\tFRIEND: add\n"
    // Words of the panels' faces.
    "60200\tLIVE\n"
    "60201\tWORLD\n"
    "60202\t---\n"
    "60203\tName\n"
    "60204\tMarker\n";
}  // namespace

const char* ClientKitHudTexts()
{
    return kHudTexts;
}
}  // namespace datakit
