#pragma once
// The buildings the siege engines deploy into: the battering ram at a gate, the siege tower,
// the ladder building leaned on a wall, the bridge site and the ladder bridge. Each knows the
// engine it folds back into.

#include <memory>
#include <vector>

#include "objects/siege/Building.h"
#include "objects/siege/Ladder.h"
#include "system/command/GameCommand.h"

class CBumper;
class CLadderCar;
class CTowerCar;

class CBumperBuilding : public CBuilding
{
public:
    CBumperBuilding() { m_nObjType = 201; }
    void SetBumper(CBumper* bumper) { m_pBumper = bumper; }
    CBumper* GetBumper() const { return m_pBumper; }

private:
    CBumper* m_pBumper = nullptr;
};

class CBldTower : public CBldMartial
{
public:
    CBldTower() { m_nObjType = 202; }
    void SetTowerCar(CTowerCar* car) { m_pTowerCar = car; }
    CTowerCar* GetTowerCar() const { return m_pTowerCar; }
    const SGameCommand& GetSavedCommand() const { return m_SavedCmd; }

private:
    CTowerCar* m_pTowerCar = nullptr;
    SGameCommand m_SavedCmd;
};

class CBldLadder : public CBldMartial
{
public:
    static constexpr uint32_t kRecordVersion = 3;

    CBldLadder();
    ~CBldLadder() override;

    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT PutToMap(CGameMap* map, ECurrentState state) override;
    int IsCanBeOccupied() const override { return 0; }
    // Without outputs: whether somebody may still come. With them: the entry of the ladders
    // in turn, an empty one first when the chosen one is busy.
    int GetEntryPos(float* x, float* z, float* angle) override;
    int CanEnterToMe(CBattleUnit* unit) override;

    // The place arrays, zeroed and sized by the entry and export tags of form 0.
    void InitPosition();
    // Where a climber of ladder i steps on, from the entry unit's centre.
    void GetEntryPosInternal(int i, float* x, float* z, float* angle) const;
    // Sends a unit that left the ladder to a free neighbour unit inside the map; 0 when there
    // is none.
    int TryDemisePosition(CBattleUnit* unit);

    void SetLadderCar(CLadderCar* car) { m_pLadderCar = car; }
    CLadderCar* GetLadderCar() const { return m_pLadderCar; }
    void SetBelongBuliding(DWORD crid) { m_dwBelongBuilding = crid; }
    DWORD GetBelongBuliding() const { return m_dwBelongBuilding; }
    const SGameCommand& GetSavedCommand() const { return m_SavedCmd; }
    CLadder* GetLadder(int i) const { return i == 0 || i == 1 ? m_pLadders[i].get() : nullptr; }
    int GetNumEntryPlaces() const { return static_cast<int>(m_EntryPlaces.size()); }
    int GetNumExportPlaces() const { return static_cast<int>(m_ExportMapPlaces.size()); }
    const SMapUnitPos& GetEntryPlace(int i) const { return m_EntryPlaces[static_cast<size_t>(i)]; }
    const D3DXVECTOR3& GetExportPlace(int i) const { return m_ExportPlaces[static_cast<size_t>(i)]; }

private:
    // The building's form 0 from the library; null without one.
    const SGridObjForm* FormZero() const;

    static int s_nEntryToggle;

    CLadderCar* m_pLadderCar = nullptr;
    std::vector<SMapUnitPos> m_EntryPlaces;
    std::vector<D3DXVECTOR3> m_ExportPlaces;
    std::vector<SMapUnitPos> m_ExportMapPlaces;
    SGameCommand m_SavedCmd;
    std::unique_ptr<CLadder> m_pLadders[2];
    uint32_t m_dwBelongBuilding = 0xFFFFFFFFu;
};

class CBridgeSiteGrid : public CBuilding
{
public:
    CBridgeSiteGrid() { m_nObjType = 204; }
};

class CBldLadderBridge : public CBldMartial
{
public:
    CBldLadderBridge() { m_nObjType = 205; }
    void SetLadderCar(CLadderCar* car) { m_pLadderCar = car; }
    CLadderCar* GetLadderCar() const { return m_pLadderCar; }
    const SGameCommand& GetSavedCommand() const { return m_SavedCmd; }

private:
    CLadderCar* m_pLadderCar = nullptr;
    SGameCommand m_SavedCmd;
};

// A wall piece: intact, deformed once below 0.3 of its HP, destroyed when it dies; walls of
// kinds 1 and 2 have ruins of their own for each collapse direction.
class CBldWall : public CBuilding
{
public:
    static constexpr uint32_t kRecordVersion = 2;
    static constexpr float kDeformRatio = 0.3f;

    CBldWall() { m_nObjType = 3; }

    HRESULT Build() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t kind) override;
    void SetGridObjState(int state) override;
    void UpdateGridObjState() override;

    void SetDestroyDir(int dir) { m_nDestroyDir = dir; }
    int GetDestroyDir() const { return m_nDestroyDir; }
    void SetWallKind(int kind) { m_nWallKind = kind; }
    int GetWallKind() const { return m_nWallKind; }
    void PreSetGridObjStateRelic(float seconds);
    int IsSiteMe(int state, int b, int& out) const;

private:
    int32_t m_nDestroyDir = 0;
    int32_t m_nWallKind = 0;
};
