// The program driven as a person drives it (client/tests/support/program_session.h), through
// the in-game shell's panels: every key and button of the quick bar, the command bar, the open-system buttons and the
// radar that opens a panel: each opened the way a person opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include "client/tests/support/program_session.h"
