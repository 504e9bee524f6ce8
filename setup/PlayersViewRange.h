#pragma once
// The other players' view of the settings dialog: its three levels (1 low, 2 medium, 3 high)
// as the squared range within which the game draws other players ("r_PlayersRenderRangeSQ"),
// mapped as the game's own options page maps its three entries, from the character update
// ranges of the game's formula parameters.

struct SPlayersViewRanges
{
    float fRange = 48.0f;     // "UpdateChaRange": 8 to 1024
    float fRangeMin = 24.0f;  // "UpdateChaRangeMin": at most fRange; -1 when off
};

// Section "GLB" of the parameter file; the defaults for a missing file or key.
SPlayersViewRanges ReadPlayersViewRanges(const char* formulaFile);
// Level 3 (or any level while the minimum is off): twice the range; 2: 0.55 of the range
// plus the minimum; 1: the minimum. Squared.
float PlayersRangeSqOfLevel(const SPlayersViewRanges& ranges, int level);
// The level of a squared range: 3 beyond the range, 1 below the middle of the minimum and the
// range, else 2.
int PlayersLevelOfRangeSq(const SPlayersViewRanges& ranges, float rangeSq);
