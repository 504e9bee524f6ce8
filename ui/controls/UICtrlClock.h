#pragma once
// CUICtrlClock: the clock control.

class CUICtrlClock
{
public:
    // Builds the pictures every clock shares; 1 on success.
    static int Build();
};
