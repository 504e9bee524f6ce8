#pragma once
// Records of the equipment wear messages: the item wear record (13326) and the four cells
// of a weapon-set switch (13327). Both travel as their memory image, little-endian.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One socket of the wear record; an empty socket has Excel ID 0xFFFFFFFF and zeros.
struct SItemWearSocket
{
    uint32_t dwIndex;  // 0-2
    uint32_t dwPresent;
    uint32_t dwExcelID;
    int32_t nWear;
    float fIntensity;  // the gem's float attribute 72
};

struct SItemWearMsg
{
    uint32_t dwActorCRID;
    uint32_t dwExcelID;
    uint32_t dwWear;
    uint32_t dwSocketCount;  // always 3
    float fIntensity;        // the item's float attribute 72
    SItemWearSocket Sockets[3];
};

// Four cells {panel, position, 0} of the weapon-set switch.
struct SEquipChangeCells
{
    uint32_t dwCell[4][3];
};
#pragma pack(pop)

static_assert(sizeof(SItemWearSocket) == 20);
static_assert(sizeof(SItemWearMsg) == 80 && offsetof(SItemWearMsg, fIntensity) == 16 &&
              offsetof(SItemWearMsg, Sockets) == 20);
static_assert(sizeof(SEquipChangeCells) == 48);
