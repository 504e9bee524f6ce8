#pragma once
// Pieces of the game-master line and the item console commands.

#include <string>

class CConsoleParms;
struct SPDItem;

// "log <user>", and when the host name is known " <host> <count>" and " <address>" for each
// of its IPv4 addresses; at most 999 characters.
std::string BuildGmMachineLine();

// Clears the cool-down of every skill of the skill panel (panel 4), in panel order.
void FlushGmSkillCooldowns();

// "e_UseItem": help, the listing of panels 1 to 3, and using an item.
void RunUseItemCmd(CConsoleParms* parms);

// The item in slot `index` of a panel of the player data: null without player data, for a
// panel outside 0 to 83, an index outside the panel or a slot without a table id.
SPDItem* GetConsolePanelItem(int panel, int index);
// One listing line: the prefix, then index, table id, rules id, name and type text.
void PrintConsoleItem(const char16_t* prefix, int index, const SPDItem& item);
// The headers and listing lines of the item bar, the special item bar and the equipment bar.
void ListConsoleItemPanels();
