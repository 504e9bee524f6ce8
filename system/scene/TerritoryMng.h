#pragma once
// The territories of one scene (the map file's territory part), by index or by ID.

#include <memory>
#include <vector>

#include "system/scene/Territory.h"
#include "win32/types.h"

class CTerritoryMng
{
public:
    static constexpr DWORD kNone = 0xFFFFFFFFu;

    CTerritoryMng() { Build(); }
    virtual ~CTerritoryMng() { Release(); }
    CTerritoryMng(const CTerritoryMng&) = delete;
    CTerritoryMng& operator=(const CTerritoryMng&) = delete;

    // Appends an owned copy; 0 when memory runs out.
    int InsertTerritory(const STerritory& territory);
    DWORD GetTerritoryListLenth() const { return static_cast<DWORD>(m_Territories.size()); }
    STerritory* GetTerritory(DWORD index) const;
    // The first territory with the ID; null for 0xFFFFFFFF or none.
    STerritory* GetTerritoryByID(DWORD id) const;
    // The smallest ID no territory uses.
    DWORD GetValidID() const;
    DWORD GetTerritoryIndexByID(DWORD id) const;
    // Deletes the entry; the later ones move down.
    void RemoveTerritory(DWORD index);
    int Build();
    void Release();

    // The part: u32 count, the records. Loading empties the manager first; a count past the
    // archive's bytes or a short read empties it again and throws the archive's exception.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Store(Ar& ar) const;

    std::vector<std::unique_ptr<STerritory>> m_Territories;
};
