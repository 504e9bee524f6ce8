#pragma once
// The buildings the siege engines deploy into: the battering ram at a gate, the siege tower,
// the ladder building leaned on a wall, the bridge site and the ladder bridge. Each knows the
// engine it folds back into.

#include "objects/siege/Building.h"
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
    CBldLadder() { m_nObjType = 203; }
    void SetLadderCar(CLadderCar* car) { m_pLadderCar = car; }
    CLadderCar* GetLadderCar() const { return m_pLadderCar; }
    void SetBelongBuliding(DWORD crid) { m_dwBelongBuilding = crid; }
    DWORD GetBelongBuliding() const { return m_dwBelongBuilding; }
    const SGameCommand& GetSavedCommand() const { return m_SavedCmd; }

private:
    CLadderCar* m_pLadderCar = nullptr;
    SGameCommand m_SavedCmd;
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
