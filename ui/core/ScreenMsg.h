#pragma once
// CScreenMsg: the messages shown across the screen, a task of the UI core.

#include "ui/core/UICoreTask.h"

class CScreenMsg : public CUICoreTask
{
};
