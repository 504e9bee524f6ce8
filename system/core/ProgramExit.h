#pragma once
// The program's exit codes: a quit the person chose, a display that cannot be opened, the
// server lost (the connection dropped or the world never came), the server taking the player
// out of the game.

#include <cstdint>

enum ENUM_PROGRAM_EXIT : int32_t
{
    PROGRAM_EXIT_QUIT = 0,
    PROGRAM_EXIT_NO_DISPLAY = 1,
    PROGRAM_EXIT_CONNECTION_LOST = 2,
    PROGRAM_EXIT_FORCED_OFF = 3,
};
