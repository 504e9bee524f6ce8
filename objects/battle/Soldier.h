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
    float GetUpdateChaRangeSq() const { return m_fUpdateChaRange * m_fUpdateChaRange; }
    float GetUpdateChaRangeHalfSq() const { return 0.25f * m_fUpdateChaRange * m_fUpdateChaRange; }
    float GetUpdateChaRangeMoreHalfSq() const { return 0.49f * m_fUpdateChaRange * m_fUpdateChaRange; }
    // The objects whose notify lists hold this player (dynamic objects only).
    int GetInNotifyListCount() const { return m_nInNotifyListCount; }
    void OnBeAddToNotifyList(const CSceneObj* obj)
    {
        if (obj && obj->IsDynamicObj()) ++m_nInNotifyListCount;
    }
    void OnBeRemoveFromNotifyList(const CSceneObj* obj)
    {
        if (obj && obj->IsDynamicObj()) --m_nInNotifyListCount;
    }
    // The game clock's time of the last scene change.
    float GetChangeSceneTime() const { return m_fChangeSceneTime; }
    void SetChangeSceneTime(float t) { m_fChangeSceneTime = t; }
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
    int32_t m_nInNotifyListCount = 0;
    float m_fChangeSceneTime = 0.0f;
};
