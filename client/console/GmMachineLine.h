#pragma once
// Pieces of the game-master line and the item console commands.

#include <string>

class CConsoleParms;

// "log <user>", and when the host name is known " <host> <count>" and " <address>" for each
// of its IPv4 addresses; at most 999 characters.
std::string BuildGmMachineLine();

// Clears the cool-down of every skill of the skill panel (panel 4), in panel order.
void FlushGmSkillCooldowns();

// "e_UseItem": help, the listing of panels 1 to 3, and using an item.
void RunUseItemCmd(CConsoleParms* parms);
