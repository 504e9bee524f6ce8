#pragma once
// Small value tests of the local player's controller.

#include <cstdint>

// Rounded toward minus infinity.
int32_t FloorToInt(float value);
// FloorToInt of the value times the world-to-cell factor.
int32_t WorldToCellCoord(float value);
// The world-to-cell factor, 1.0 at program load.
extern float g_fWorldToCellFactor;

// 1 for item kinds 0 to 8.
int IsEquipmentKind(int32_t kind);
// 1 for object types 1100 to 1149.
int IsMonsterType(int32_t type);
// 1 when bit 1 is set and bit 2 is clear.
int IsProtectedItemFlag(int32_t flags);
