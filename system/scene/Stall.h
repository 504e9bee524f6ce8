#pragma once
// A stall place of a scene's map: where it stands and, in memory, who holds it, the map block
// under it and where its mesh is drawn.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;
class CGameMap;

struct SStall
{
    static constexpr uint32_t CUR_VERSION = 2;

    float fAngle = 0.0f;  // about the vertical axis, radians
    float x = 0.0f;
    float z = 0.0f;
    float x2 = 0.0f;  // second position: unit centres once saved
    float z2 = 0.0f;
    int32_t nIndex = 0;

    // Record: u32 version (2 written), f32 angle, x and z (i32 below version 2), then at
    // version 2 the second position as floats and the i32 index, at version 1 the second
    // position as i32 and the index; version 0 ends after z. Storing snaps the stall itself:
    // x and z to their floors, the second position to floor + 0.5, a negative index to 0.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Store(Ar& ar);
};

struct SStallEx : SStall
{
    static constexpr DWORD kNoUser = 0xFFFFFFFFu;

    DWORD dwUser = kNoUser;
    DWORD dwBlockIndex = 0xFFFFFFFFu;
    D3DXMATRIX matRoot = IdentityMatrix();

    void SetUser(DWORD user) { dwUser = user; }
    int IsHaveUser() const { return dwUser != kNoUser ? 1 : 0; }
    // Rotation by the angle, then translation to (x, y, z).
    void ApplyRootMatrix(float y);
    // The same at the map's altitude under (x, z).
    void ApplyRootMatrix(CGameMap* map);

private:
    static D3DXMATRIX IdentityMatrix()
    {
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        return m;
    }
};
