#pragma once
// The word filter that the host installs for the name and text checks of the rules.

#include "brelix/WordFilter.h"

// Null until the host installs one.
extern IWordFilter* gpWordFilter;

// Stores the filter (null removes it).
void InitWordFilter(IWordFilter* filter);
