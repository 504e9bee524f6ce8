#pragma once
// Small math helpers shared by the scene, map, camera and animation code, and safe reads of
// the game clock. They hold no state.

#include "d3d8/D3DXMath.h"

// Largest height difference that counts for movement, and the factor it gives.
extern const float MAX_HEIGHT_DIFFERENCE;
extern const float MAX_HEIGHT_DIFFERENCE_INCREF;
// World units per map grid unit of WorldToGridScaled.
extern const float MAP_GRID_SCALE;

// Rounds down. NaN and values outside the int range give INT32_MIN.
int FloorToInt(float value);
int WorldToGridScaled(float distance);

// The angle in [0, 2π).
float NormalizeAngle(float radians);
// The angle in (−π, π].
float NormalizeAngleSigned(float radians);

// The left-handed orthographic projection (row-major).
void BuildOrthoMatrixLH(D3DXMATRIX* out, float width, float height, float zNear, float zFar);

// The difference clamped to ±MAX_HEIGHT_DIFFERENCE, scaled to ±MAX_HEIGHT_DIFFERENCE_INCREF.
float CalcIncRefByHeightDifference(float heightDifference);

// The display time of the clock's last display frame; the largest float without a clock.
float GetClockDisplayElapsedTime();
// The elapsed time of the clock's last logic frame; the largest float without a clock.
float GetClockLogicElapsedTime();

// A brush of the mesh editor: nothing in the system creates one.
class CMeshBrush
{
public:
    virtual ~CMeshBrush();
};
