#pragma once
// Small free functions shared by the game objects: headings of ground offsets, pitches,
// receiver lookups, rules-object kinds, random floats, map cells and grid directions.
// Headings are radians measured from +z towards +x.

#include <cmath>
#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "rules/data/ExcelTextTableType.h"
#include "system/scene/GridObjForm.h"
#include "win32/types.h"

class CKVObject;
class CScene;
class CSceneObj;

// Both coordinates are finite numbers.
inline bool IsFiniteXZ(float x, float z)
{
    return std::isfinite(x) && std::isfinite(z);
}

// Heading of the ground offset (dx, dz): 0 along +z, π/2 along +x; (0, 0) gives 0.
float GetDirByOffset(float dx, float dz);
// Pitch of a direction (positive looks down): -atan(y / √(x² + z²)); straight up -π/2,
// straight down π/2.
float GetPitchAngle(float x, float y, float z);
float GetPitchOfVector(const D3DXVECTOR3& v);

// The scene object registered under the CRID, or null; the living form also gives null for
// a dead object.
CSceneObj* GetSceneObjByCRID(DWORD crid);
CSceneObj* GetLivingSceneObjByCRID(DWORD crid);

// Creates an object of the type through the object builder in the scene; null without a
// builder or a scene, or when none comes back.
CSceneObj* CreateObjInScene(int type, CScene* scene);

// Clamps (x, z) 0.5 inside the scene's rectangle, each against its lower bound first.
void ClampIntoSceneRect(const CScene* scene, float& x, float& z);

// What a unit placed by its init record reports when placing fails: the error code and source,
// then the line and text of each failure (its own scene gone, the named scene not found, the
// named scene refusing it). Each text takes the scene id, the CRID and the actor id.
struct SInitPlaceErrors
{
    DWORD code;
    const char* source;
    int ownSceneLine;
    const char* ownScene;
    int findLine;
    const char* find;
    int attachLine;
    const char* attach;
};

// Puts a unit at (x, z) facing dir in the scene its init record names. In its own scene it moves
// there; else it leaves its scene and joins the named one (at the map's altitude when onGround,
// 100 without a map). Both points are clamped into the scene first. Without its own scene or
// when the named scene refuses it, the unit dies and E_FAIL comes back; a named scene not
// found is reported and leaves the unit out of every scene; else 0.
HRESULT PlaceByInitRecord(CSceneObj& obj, DWORD sceneID, float x, float z, float dir, bool onGround,
                          const SInitPlaceErrors& errors);

// Rules-object kinds: a person (102) or a player (103); a player only.
bool IsKVPersonObject(const CKVObject* obj);
bool IsKVPlayerObject(const CKVObject* obj);

// a + rand × (b - a) / 32767, from the run-time generator of this thread.
float RandFloatBetween(float a, float b);
// The map cell of a world coordinate (grid scale 1.0); INT32_MIN for a value that is not
// a number or lies outside the int range.
int WorldToMapPos(float coordinate);
// The integer cell of a table row by its id (-1 for a column outside the table): 1 with *out
// set, or 0 with *out untouched when the table or the row is missing.
int GetExcelTableFloatByID(ENUM_EXCELTEXTTABLETYPE type, DWORD id, int column, int* out);
// The angle wrapped into one turn, in quarter turns centred on the axes.
ENUM_GRIDOBJ_DIR AngleToGridDir(float angle);
// 1: π/2, 2: π, 3: 3π/2, anything else 0.
float GridDirToAngle(ENUM_GRIDOBJ_DIR dir);
// The CRID is the local player's (the checker's current player); false without a checker.
bool IsCurrentPlayerCRID(DWORD crid);

// The test after-image effect of units (a test option of the client); 0xFFFFFFFF: none.
void SetTestVirtualPhantomEffectID(DWORD id);
DWORD GetTestVirtualPhantomEffectID();
