#pragma once
// The other player's view lives in client/social/.
#include "client/social/NUIOtherPlayerMng.h"
