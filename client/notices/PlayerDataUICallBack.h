#pragma once
// PlayerDataUICallBack: how the player data tells the program that something it shows has
// changed. Kind 0 panel opened, 1 panel closed, 2 one cell, 3 a whole panel, 4 a rolling
// message, 5 a compound notice, 6 a system message, 7 a scene entered; other kinds nothing.
// `text` carries a wide text (or, for the relive wait, three 32-bit values) as bytes.

void PlayerDataUICallBack(int kind, int a, int b, int c, const char* text, const char16_t* link, int n);
