#include "objects/battle/Human.h"

CHuman::~CHuman() = default;
