#pragma once
// The connection to the zone's shared database (chat rooms, announcements, factions). It has
// no driver until the host attaches one (CDataBaseContainer::SetNewDBPtr).

#include "rules/services/DataBaseContainer.h"

extern CDataBaseContainer gFactionDataBaseInterFace;
