#pragma once
// The travel areas of one scene, looked up by the ID each was created with (the map file's
// travel-area part).

#include <cstdint>
#include <vector>

#include "brelix/PointerArray.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;
class IVirtualFile;
struct STravelArea;

class CTravelAreaMng
{
public:
    static constexpr int kMaxTravelAreaID = 2047;

    CTravelAreaMng();
    virtual ~CTravelAreaMng();
    CTravelAreaMng(const CTravelAreaMng&) = delete;
    CTravelAreaMng& operator=(const CTravelAreaMng&) = delete;

    // A negative ID asks for the largest held plus 1 (1 for none). -1 as unsigned when the ID
    // would pass 2047; else the new area's index. Duplicate IDs are accepted.
    DWORD CreateTravelArea(int id);
    DWORD GetIndexByID(int id) const;
    STravelArea* GetTravelArea(int id) const;
    STravelArea* GetTravelAreaByIndex(DWORD index) const;
    DWORD GetTravelAreaNum() const { return m_Areas.GetNumber(); }
    HRESULT RemoveTravelAreaByIndex(DWORD index);
    HRESULT RemoveTravelArea(int id);
    void RemoveAllTravelArea();
    void DeleteAllPointerMaster();

    // The part: u32 version (0; ignored on reading), u32 count, the area records. Loading
    // empties the manager first; a count past the archive's bytes or a short read empties it
    // again and throws the archive's exception.
    void Serialize(CBXArchive& ar);
    void Serialize(CBXArchive& ar, IVirtualFile* file);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Store(Ar& ar) const;
    DWORD AddArea(STravelArea* area, int id);

    CPointerArray m_Areas;  // owned STravelAreas, packed
    std::vector<int32_t> m_IDs;
};
