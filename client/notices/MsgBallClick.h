#pragma once
// OnMsgBallClick: a click on a message ball (or a link of a chat line) opens the window the
// notice is about, by the ball's click kind (0 to 23). Mouse codes 8 to 11 act only on
// kinds 9 and 22.

#include "win32/types.h"

void OnMsgBallClick(int mouseCode, DWORD clickKind, const char16_t* link, int linkLength);
