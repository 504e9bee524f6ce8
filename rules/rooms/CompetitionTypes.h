#pragma once
// The competition's shared numbers and records: the error results, the states of
// competitors, rooms and scenes, the public competitor record that clients receive and the
// database stores, its stored form, and the two page queries of the clients.

#include <cstddef>
#include <cstdint>

namespace competition
{
enum ENUM_COMPETITION_ERROR : int
{
    CE_SUCCESS = 0,
    CE_NOT_FOUND = 1,        // competitor or room not found
    CE_ROOM_NOT_FOUND = 2,   // room not found
    CE_SCENE_MISSING = 3,    // scene or its record missing
    CE_STATE = 4,            // the state does not allow it
    CE_ROOM_STATE = 5,       // the room state does not allow it
    CE_SCENE_STATE = 6,      // the scene is in an unexpected state
    CE_BAD_REQUEST = 7,      // bad request or not allowed now
    CE_REFUSED = 8,          // refused by the room, scene or limits
    CE_BAD_ARGUMENT = 9,     // bad argument
    CE_WRONG_STATE = 10,     // wrong state of the manager, room or scene
    CE_NO_FREE_SCENE = 11,   // no free competition scene
    CE_NO_ROOM_OBJECT = 12,  // no room object for the scene
    CE_ROOM_MISSING = 13,    // the competitor's room is missing
};

enum ENUM_PLAYER_COMPETITION_STATE : int
{
    PCS_NEW = 0,
    PCS_IDLE = 1,       // in the hall
    PCS_ROOM_WAIT = 2,  // member of a room, waiting
    PCS_SEATED = 3,     // seated in a team
    PCS_READY = 4,
    PCS_STARTING = 5,
    PCS_ENTERED = 6,  // entered the competition scene
    PCS_SCENE_READY = 7,
    PCS_FIGHT = 8,
    PCS_FINISHED = 9,
    PCS_LEFT = 10,    // left the hall
    PCS_KILLED = 11,  // events of a fight: killed, alive, left the scene, no player object
    PCS_ALIVE = 12,
    PCS_LEFT_SCENE = 13,
    PCS_NO_PLAYER = 14,
};

enum ENUM_ROOM_COMPETITION_STATE : int
{
    RCS_NEW = 0,
    RCS_OPEN = 1,
    RCS_START = 2,
    RCS_FIGHT = 3,
    RCS_CLOSE = 4,
};

enum ENUM_SCENE_COMPETITION_STATE : int
{
    SCS_IDLE = 0,
    SCS_WAIT = 1,
    SCS_READY = 2,
    SCS_FIGHT = 3,
    SCS_FINISH = 4,
    SCS_FREE = 5,
};

// Seat roles of a competitor in its room.
inline constexpr int SEAT_OWNER = 0;
inline constexpr int SEAT_SEATED = 1;
inline constexpr int SEAT_WAITING = 2;
inline constexpr int NO_TEAM = 15;
inline constexpr int NAME_CHARS = 20;

#pragma pack(push, 1)
// The public competitor record (message 13580 and the database).
struct SPlayerInfo
{
    int32_t nPlaceID = 0;  // room ID in states 2-5, scene ID in states 6-9
    int32_t nPoints = 0;
    int32_t nReserved = 0;
    int32_t nStoredValue = 0;
    int32_t nID = 0;  // competitor ID
    // Bits 0-7 level, 8-9 country, 10-11 seat role, 12-15 team, 16-18 attribute 137, 19-23
    // name length, 24-28 result kind (1 win, 2 loss, 3 draw).
    uint32_t dwInfo = 0;
    uint32_t dwState = 0;  // bits 0-3 the competitor state
    char16_t wszName[NAME_CHARS] = {};

    static constexpr uint32_t RESULT_MASK = 0x1Fu << 24;

    uint32_t Bits(int at, int width) const { return (dwInfo >> at) & ((1u << width) - 1u); }
    void SetBits(int at, int width, uint32_t value)
    {
        const uint32_t mask = ((1u << width) - 1u) << at;
        dwInfo = (dwInfo & ~mask) | ((value << at) & mask);
    }
    int Level() const { return static_cast<int>(Bits(0, 8)); }
    int Country() const { return static_cast<int>(Bits(8, 2)); }
    int SeatRole() const { return static_cast<int>(Bits(10, 2)); }
    int Team() const { return static_cast<int>(Bits(12, 4)); }
    int Attr137() const { return static_cast<int>(Bits(16, 3)); }
    // The name length, never more than the name holds.
    int NameLength() const
    {
        const int length = static_cast<int>(Bits(19, 5));
        return length < NAME_CHARS ? length : NAME_CHARS;
    }
    int ResultKind() const { return static_cast<int>(Bits(24, 5)); }
    int State() const { return static_cast<int>(dwState & 0xFu); }
    void SetState(int state) { dwState = static_cast<uint32_t>(state) & 0xFu; }
    // The bytes a list entry takes: the name cut to its length.
    size_t ListSize() const { return 28 + 2 * static_cast<size_t>(NameLength()); }
};

// The stored form: the public record, wins, losses and the draws (bits 0-29) with the
// stored-data mark in bit 30.
struct SPlayerParticularInfo
{
    static constexpr uint32_t STORED_MARK = 1u << 30;
    static constexpr uint32_t DRAW_MASK = STORED_MARK - 1u;

    SPlayerInfo info;
    uint32_t dwWins = 0;
    uint32_t dwLosses = 0;
    uint32_t dwDraws = 0;
};

// A page of the competitor list: records start to end.
struct SQueryPlayerInfo
{
    uint32_t dwStart = 0;
    uint32_t dwEnd = 0;
};

// A page of the room list: count rooms from start.
struct SQueryRoom
{
    uint32_t dwStart = 0;
    uint32_t dwCount = 0;
};
#pragma pack(pop)

static_assert(sizeof(SPlayerInfo) == 68);
static_assert(offsetof(SPlayerInfo, nPoints) == 4);
static_assert(offsetof(SPlayerInfo, nStoredValue) == 12);
static_assert(offsetof(SPlayerInfo, nID) == 16);
static_assert(offsetof(SPlayerInfo, dwInfo) == 20);
static_assert(offsetof(SPlayerInfo, dwState) == 24);
static_assert(offsetof(SPlayerInfo, wszName) == 28);
static_assert(sizeof(SPlayerParticularInfo) == 80);
static_assert(offsetof(SPlayerParticularInfo, dwWins) == 68);
static_assert(offsetof(SPlayerParticularInfo, dwDraws) == 76);
static_assert(sizeof(SQueryPlayerInfo) == 8);
static_assert(sizeof(SQueryRoom) == 8);
}  // namespace competition
