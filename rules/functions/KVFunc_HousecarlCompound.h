#pragma once
// Hireling compounding: how many advanced effects a hireling item's phase switches on. The
// red-compound recipes are the operator manager's (CKVOperatorMng::IsAccordOfCompound).

// Phase 5: 1; 6-9: 1 or 2; 10: 3; 11-14: 3 or 4; 15: 5; any other phase 1.
int KV_Housecarl_CompoundOdds(int phase);
