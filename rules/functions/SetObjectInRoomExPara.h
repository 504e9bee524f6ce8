#pragma once
// SSetObjectInRoomExPara: one delayed placement of an object in a room, kept by the operator
// manager's delay list until its delay has passed. An in-process record: never sent or
// stored, natural alignment.

#include <cstdint>
#include <cstring>

struct SSetObjectInRoomExPara
{
    static constexpr int INDEX_SIZE = 512;
    // The most characters of the index that are copied in.
    static constexpr int INDEX_MAX_CHARS = 500;

    int32_t nRoomID = -1;  // object ID of the room
    char szIndex[INDEX_SIZE] = {'0'};
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    float fDir = 0.0f;
    int32_t nDelay = -1;  // milliseconds

    // Copies at most INDEX_MAX_CHARS characters of the index (a null index leaves it empty).
    void SetIndex(const char* index)
    {
        std::memset(szIndex, 0, sizeof(szIndex));
        if (index) std::strncpy(szIndex, index, INDEX_MAX_CHARS);
    }
};
static_assert(sizeof(SSetObjectInRoomExPara) == 536);
