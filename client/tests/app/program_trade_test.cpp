// The program driven as a person drives it (client/tests/support/program_session.h), through
// the bag, NPC shop and dialogue, number input, depot, trade, stall and horse-bag windows: each opened the way a person
// opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include "client/tests/support/program_session.h"
