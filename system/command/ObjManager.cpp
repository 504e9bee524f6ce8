#include "system/command/ObjManager.h"

#include <cstdint>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"

namespace
{
constexpr DWORD kObjMngNone = 0xFFFFFFFFu;

void* StoredCRID(DWORD crid)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(crid == 0 ? kObjMngNone : crid));
}

DWORD CRIDOfStored(const void* p)
{
    const auto value = static_cast<DWORD>(reinterpret_cast<uintptr_t>(p));
    return value == kObjMngNone ? 0 : value;
}
}  // namespace

DWORD CObjManager::AttachObj(DWORD dwCRID)
{
    if (dwCRID == kObjMngNone) return kObjMngNone;
    return InsertPointerGrow(StoredCRID(dwCRID), 1);
}

int CObjManager::DetachObj(DWORD dwCRID)
{
    if (dwCRID == kObjMngNone) return 0;
    return RemovePointer(StoredCRID(dwCRID)) ? 1 : 0;
}

int CObjManager::DetachObjByIndex(DWORD dwSlot)
{
    return RemovePointer(dwSlot) ? 1 : 0;
}

DWORD CObjManager::GetObjCRID(DWORD dwSlot) const
{
    const void* p = GetPointer(dwSlot);
    return p ? CRIDOfStored(p) : kObjMngNone;
}

void CObjManager::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << GetInitLength() << GetGrowStep() << GetShrinkFloor() << static_cast<int32_t>(GetPacked())
           << static_cast<int32_t>(GetReserved()) << GetNumber();
        const DWORD slots = GetLength();
        for (DWORD i = 0; i < slots; ++i)
            if (const void* p = GetPointer(i)) ar << CRIDOfStored(p);
        return;
    }
    uint32_t version = 0, initLength = 0, growStep = 0, shrinkFloor = 0, count = 0;
    int32_t packed = 0, reserved = 0;
    ar >> version >> initLength >> growStep >> shrinkFloor >> packed >> reserved >> count;
    Release();
    if (initLength > kMaxStoredSlots || growStep > kMaxStoredSlots || shrinkFloor > kMaxStoredSlots)
    {
        OutputError(0xE0010000u, "ObjManager", __LINE__, "CObjManager::Serialize(): 记录的数组参数过大 (%u, %u, %u)",
                    initLength, growStep, shrinkFloor);
        // Its CRIDs are not read: the record is refused whole, as a short one is.
        throw CBXArchiveException(CBXArchiveException::endOfFile);
    }
    if (FAILED(Build(initLength, packed, growStep, shrinkFloor, reserved)))
        throw CBXArchiveException(CBXArchiveException::endOfFile);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t crid = 0;
        ar >> crid;  // a count past the record's end stops here with the archive's exception
        if (crid != kObjMngNone) InsertPointerGrow(StoredCRID(crid), 1);
    }
}
