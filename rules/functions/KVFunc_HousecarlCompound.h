#pragma once
// Hireling compounding: how many advanced effects a hireling item's phase switches on, and
// the red-compound recipes of the "HCCompound" table.

// Phase 5: 1; 6-9: 1 or 2; 10: 3; 11-14: 3 or 4; 15: 5; any other phase 1.
int KV_Housecarl_CompoundOdds(int phase);
// The result Excel ID of the first "HCCompound" row whose main (column 0), material
// (column 1) and symbol (column 3) are the three; 0 when none matches or main or material is
// below 1.
int IsAccordOfCompound(int main, int material, int symbol);
