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

// The move command every siege building gives for a click: to the clicked ground, carried
// out by the building itself.
void FillSiegeBuildingMoveCommand(SDefaultCommand& cmd, const SFillDefaultCmdPara& para, DWORD executorCRID);

class CBumperBuilding : public CBuilding
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr DWORD kSmokeFrame = 12;

    CBumperBuilding() { m_nObjType = 201; }

    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    void Serialize(CBXArchive& ar) override;
    int IsCanBeOccupied() const override { return 0; }
    // Smoke one unit in front of the building at frame 12 of its animation.
    HRESULT FrameMove() override;
    void OnMeshAniStoped() override {}
    HRESULT CreateShadow(IDirect3DDevice8*) override { return 0; }

    // The ram takes the building's place and folds.
    void Expanding();
    void SetBumper(CBumper* bumper) { m_pBumper = bumper; }
    CBumper* GetBumper() const { return m_pBumper; }

private:
    CBumper* m_pBumper = nullptr;
};

class CBldTower : public CBldMartial
{
public:
    static constexpr uint32_t kRecordVersion = 3;

    CBldTower();
    ~CBldTower() override;

    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT LogicFrame() override;
    HRESULT PutToMap(CGameMap* map, ECurrentState state) override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t kind) override;
    int IsCanBeOccupied() const override;
    HRESULT CreateShadow(IDirect3DDevice8*) override { return 0; }
    int GetFallPara(CDynamicObj* unit, float* angle, D3DXVECTOR3* dir, D3DXVECTOR3* target) override;
    HRESULT AttachGarrisoningUnit(DWORD crid) override;
    HRESULT DetachGarrisoningUnit(DWORD crid) override;
    int GetEntryPos(float* x, float* z, float* angle) override;
    int CanEnterToMe(CBattleUnit* unit) override;

    void InitPosition();
    // Whether the garrisoned unit reached the top (up) or the foot of the ladder.
    int IsArrivedTarget(int up);
    void Expanding();
    // Brings the garrisoned unit down before the tower folds.
    void ReleaseUnit();
    HRESULT GetDie(ENUM_UNITDEATHMODE mode, uint8_t kind);

    void SetTowerCar(CTowerCar* car) { m_pTowerCar = car; }
    CTowerCar* GetTowerCar() const { return m_pTowerCar; }
    const SGameCommand& GetSavedCommand() const { return m_SavedCmd; }
    CLadder* GetLadder() const { return m_pLadder.get(); }
    int IsReleasing() const { return m_bReleasing; }
    const D3DXVECTOR3& GetClimbedTopPos() const { return m_vTopPos; }
    int GetNumEntryPlaces() const { return static_cast<int>(m_EntryPlaces.size()); }
    int GetNumExportPlaces() const { return static_cast<int>(m_ExportPlaces.size()); }

private:
    CBattleUnit* FirstGarrisonUnit() const;
    // A tower without its car makes one, facing and standing as the tower does.
    void MakeTowerCar();
    // Leaves the current animation at its position 1, stopped.
    void StandStill();

    CTowerCar* m_pTowerCar = nullptr;
    int32_t m_bOwnsCar = 0;
    std::unique_ptr<CLadder> m_pLadder;
    std::vector<SMapUnitPos> m_EntryPlaces;
    std::vector<D3DXVECTOR3> m_ExportPlaces;
    D3DXVECTOR3 m_vTopPos{0.0f, 0.0f, 0.0f};
    int32_t m_bReleasing = 0;
    SGameCommand m_SavedCmd;
    int32_t m_bDying = 0;
};

class CBldLadder : public CBldMartial
{
public:
    static constexpr uint32_t kRecordVersion = 3;
    // The kinds of object that stand on a ladder's exit or entry.
    static constexpr uint32_t kExitSearchMask = 204575;
    static constexpr uint32_t kEntrySearchMask = 775;

    CBldLadder();
    ~CBldLadder() override;

    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT LogicFrame() override;
    HRESULT PutToMap(CGameMap* map, ECurrentState state) override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t kind) override;
    int IsCanBeOccupied() const override { return 0; }
    HRESULT CreateShadow(IDirect3DDevice8*) override { return 0; }
    int GetFallPara(CDynamicObj* unit, float* angle, D3DXVECTOR3* dir, D3DXVECTOR3* target) override;
    HRESULT AttachGarrisoningUnit(DWORD crid) override;
    HRESULT DetachGarrisoningUnit(DWORD crid) override;
    // Without outputs: whether somebody may still come. With them: the entry of the ladders
    // in turn, an empty one first when the chosen one is busy.
    int GetEntryPos(float* x, float* z, float* angle) override;
    int CanEnterToMe(CBattleUnit* unit) override;

    // The place arrays, zeroed and sized by the entry and export tags of form 0.
    void InitPosition();
    // The car takes the building's place and folds, unless somebody is garrisoned.
    void Expanding();
    // The CRID of something standing on an entry place, 0xFFFFFFFF when none.
    DWORD HaveSomeBody();
    // Somebody other than the head climber of ladder i stands on its exit.
    int DetectEnemy(int i);
    // Whether the head climber of ladder i left it at the top.
    int IsArrivedTarget(int i);
    // Where a climber of ladder i steps on, from the entry unit's centre.
    void GetEntryPosInternal(int i, float* x, float* z, float* angle) const;
    // Sends a unit that left the ladder to a free neighbour unit inside the map; 0 when there
    // is none.
    int TryDemisePosition(CBattleUnit* unit);
    int IsBelongBuildingFine() const;
    HRESULT GetDie(ENUM_UNITDEATHMODE mode, uint8_t kind);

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
    // A building without its car makes one, facing and standing as the building does.
    void MakeLadderCar();

    static int s_nEntryToggle;

    CLadderCar* m_pLadderCar = nullptr;
    int32_t m_bOwnsCar = 0;
    std::vector<SMapUnitPos> m_EntryPlaces;
    std::vector<D3DXVECTOR3> m_ExportPlaces;
    std::vector<SMapUnitPos> m_ExportMapPlaces;
    SGameCommand m_SavedCmd;
    std::unique_ptr<CLadder> m_pLadders[2];
    uint32_t m_dwBelongBuilding = 0xFFFFFFFFu;
    int32_t m_bDying = 0;
};

// Marks where a ladder car can lay a bridge; nothing of it is drawn in the game.
class CBridgeSiteGrid : public CBuilding
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    CBridgeSiteGrid() { m_nObjType = 204; }

    void Serialize(CBXArchive& ar) override;
    HRESULT Render(IDirect3DDevice8*) override { return 0; }
    HRESULT RenderWhole(IDirect3DDevice8* device) override { return CGridObj::Render(device); }
    HRESULT CreateShadow(IDirect3DDevice8*) override { return 0; }
    HRESULT UpdateShadow(IDirect3DDevice8*, int) override { return 0; }
    HRESULT RenderShadow(IDirect3DDevice8*) override { return 0; }
};

class CBldLadderBridge : public CBldMartial
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    CBldLadderBridge() { m_nObjType = 205; }
    ~CBldLadderBridge() override;

    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT LogicFrame() override;
    int IsCanBeOccupied() const override { return 0; }
    HRESULT CreateShadow(IDirect3DDevice8*) override { return 0; }

    // A dynamic unit stands on a tag of the current form that carries both bits 5 and 6.
    int HaveSomeUnit() const;
    // The car takes the bridge's place and folds, unless somebody stands on it.
    void Expanding();

    void SetLadderCar(CLadderCar* car) { m_pLadderCar = car; }
    CLadderCar* GetLadderCar() const { return m_pLadderCar; }
    const SGameCommand& GetSavedCommand() const { return m_SavedCmd; }

private:
    CLadderCar* m_pLadderCar = nullptr;
    int32_t m_bOwnsCar = 0;
    int32_t m_nReserved = 0;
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
