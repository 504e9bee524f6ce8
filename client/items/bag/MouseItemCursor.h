#pragma once
// UpdateMouseItemCursor: the mouse cursor shows the icon of what the player holds on the
// mouse (item panel 0, cell 0,0); MouseItemCursorUpdates counts the calls.

int& MouseItemCursorUpdates();
void UpdateMouseItemCursor();
