#pragma once
// The system analysis: what it recommends for the machine.

// The recommended settings; -1 (footprints false) until an analysis fills them.
struct SDetectorResult
{
    int nParticle = -1;
    int nCharTexture = -1;
    int nSceneTexture = -1;
    int nShadow = -1;
    bool bFootprint = false;
    int nViewRangeLevel = -1;     // 0, 1, 2
    int nOtherPlayersLevel = -1;  // 0, 1, 2
    int nResolutionCap = -1;      // 1: 800*600, 2: 1024*768, else none
};
