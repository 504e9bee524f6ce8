#pragma once
// The praise table's sub-effects of one praise.

#include "rules/front/player/PlayerRecords.h"
#include "win32/types.h"

// The five effect pairs of the praise's row (columns 7 and 8 to 15 and 16) into `effects`;
// false without the table or the row.
bool ReadPraiseTableEffects(DWORD praiseID, SPraiseInfo::SEffect (&effects)[SPraiseInfo::EFFECT_COUNT]);
