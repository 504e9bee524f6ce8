#include "ui/controls/UICtrlClock.h"

int CUICtrlClock::Build()
{
    return 1;
}
