#pragma once
// Shatter pieces: the stored attributes of a falling piece and of a spawning group, and
// CShatter, one piece in flight (its look is a scene object found by CRID).

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CBXArchive;
class CArchive;
class CGameMap;

// Motion along one axis.
struct SMoveAttrib
{
    static constexpr uint32_t kVersion = 1001;

    void Clear() { m_fSpeed = m_fAccel = 0.0f; }
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    float m_fSpeed = 0.0f;  // units per second
    float m_fAccel = 0.0f;  // extra speed per second of frame time
};

struct SShatterAttrib
{
    static constexpr uint32_t kVersion = 1001;
    // Bytes of a stored record: version, position, two IDs, three motion records.
    static constexpr uint32_t kStoredBytes = 4 + 12 + 8 + 3 * 12;

    SShatterAttrib() { Clear(); }
    SShatterAttrib(float x, float y, float z, DWORD actorID, DWORD objCRID, float speed0, float accel0, float speed1,
                   float accel1, float speed2, float accel2);
    void Clear();
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    D3DXVECTOR3 m_vPos;
    DWORD m_dwActorID;
    DWORD m_dwObjCRID;       // 0xFFFFFFFF: no object
    SMoveAttrib m_aMove[3];  // 0 downward, 1 along x, 2 along z
};

struct SShatterGroupAttrib
{
    static constexpr uint32_t kVersion = 1002;
    static constexpr DWORD kDefaultActorID = 26;
    // Bytes of the shortest stored record (the oldest form, without the actor ID).
    static constexpr uint32_t kMinStoredBytes = 4 + 12 + 12;

    SShatterGroupAttrib() { Clear(); }
    void Clear();
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    D3DXVECTOR3 m_vPos;
    float m_fHeight;    // pieces appear this high above the position
    float m_fRange;     // half-width of the square they appear in
    float m_fInterval;  // mean seconds between two spawns
    DWORD m_dwActorID;  // 0xFFFFFFFF: the default actor
};

class CShatter
{
public:
    static constexpr uint32_t kVersion = 1001;
    static constexpr uint32_t kStoredBytes = 4 + SShatterAttrib::kStoredBytes;

    CShatter() = default;
    CShatter(const CShatter& other) : m_Attrib(other.m_Attrib) {}
    ~CShatter() { Release(); }
    // Copies the attributes only.
    CShatter& operator=(const CShatter& other)
    {
        m_Attrib = other.m_Attrib;
        return *this;
    }

    int Build(const SShatterAttrib* attrib);
    void Release();
    // One motion step: fall, jitter sideways, spin, place the object; finished once below
    // the ground or when the object is gone or dead.
    HRESULT FrameMove(float dt, CGameMap* map);

    BOOL IsBuilt() const { return m_bBuilt; }
    BOOL IsFinished() const { return m_bFinished; }
    const D3DXVECTOR3& GetAngle() const { return m_vAngle; }
    SShatterAttrib& GetAttrib() { return m_Attrib; }
    const SShatterAttrib& GetAttrib() const { return m_Attrib; }

    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    BOOL m_bBuilt = 0;
    BOOL m_bFinished = 0;
    D3DXVECTOR3 m_vAngle{0.0f, 0.0f, 0.0f};
    SShatterAttrib m_Attrib;
};
