#pragma once
// The repair totals and worn-down tests that the equipment window and its horse page share.

#include <cstdint>

// The sum of GetPrice (2) over the items of a panel's first `slots` cells (x, 0) that need
// repair and whose item-table column 42 is 0.
int64_t PanelRepairTotal(int panel, int slots);
// 1 when an item of those cells shows less durability than its maximum.
int PanelHasWornItems(int panel, int slots);
