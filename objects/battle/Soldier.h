#pragma once
// CSoldier: the player character as a battle unit (type 1150). Only what the game-object
// core calls is here yet: the update range and the moving centre.

#include "objects/battle/Human.h"

class CSoldier : public CHuman
{
public:
    CSoldier();
    ~CSoldier() override;

    float GetUpdateChaRange() const { return m_fUpdateChaRange; }
    void SetUpdateChaRange(float range) { m_fUpdateChaRange = range; }
    float GetMovingCenterX() const { return m_fMovingCenterX; }
    float GetMovingCenterZ() const { return m_fMovingCenterZ; }
    // The moving centre becomes the position.
    void ResetMovingCenter();
    // The network update manager's entry of the player (not owned; null when none).
    SPlayerInfo* GetPlayerInfo() const { return m_pPlayerInfo; }
    void SetPlayerInfo(SPlayerInfo* info) { m_pPlayerInfo = info; }

protected:
    float m_fUpdateChaRange = 0.0f;
    float m_fMovingCenterX = 0.0f;
    float m_fMovingCenterZ = 0.0f;
    SPlayerInfo* m_pPlayerInfo = nullptr;
};
