#pragma once
// Helpers of the diagnostic console commands.

#include <cstdint>

// Actor categories of "d_ListActor", by object type.
inline bool IsBuildingType(int32_t type)
{
    return type >= 0 && type <= 399;
}
inline bool IsGridObjType(int32_t type)
{
    return type >= 0 && type <= 999;
}
inline bool IsStaticObjType(int32_t type)
{
    return type >= 1000 && type <= 1099;
}
inline bool IsDynamicObjType(int32_t type)
{
    return type >= 1100 && type <= 1999;
}
inline bool IsColumnObjType(int32_t type)
{
    return type >= 1000 && type <= 1999;
}
inline bool IsVehicleType(int32_t type)
{
    return type >= 1200 && type <= 1399;
}

// Deletes the memory check point, if any, and makes a new one.
void ResetMemoryCheckPoint();
// The number of check points made so far.
int GetMemoryCheckPointCount();

// Where "c:\MemoryUse.txt" is written: the drive C folder under the working folder.
inline constexpr const char* MEMORY_USE_FILE = "c:\\MemoryUse.txt";
// Creates or empties the memory-use file and closes it; 1 when it could be created. The mode
// is not used.
int WriteMemoryUseInfo(int mode);
