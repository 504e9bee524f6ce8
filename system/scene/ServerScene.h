#pragma once
// The scene as a game server holds it: the whole map file read at once, every stored object
// of the server attached, the rules library told of the scene, and a weather cycle (fine day
// or not) broadcast to the scene's clients.

#include <cstdint>

#include "system/scene/Scene.h"
#include "win32/types.h"

class CKVRoom;
struct SMapPoolPointer;

class CServerScene : public CScene
{
public:
    // The weather message to the scene's clients: {time of day, clock speed} as floats.
    static constexpr WORD kWeatherMessage = 12126;

    CServerScene();
    ~CServerScene() override;

    // Builds the scene from its map file and announces it: S_OK, E_FAIL without attributes or
    // map file, or the failure of the base build or the map load.
    HRESULT Build(const SMapPoolPointer* pools, DWORD sceneID, DWORD copySceneID, uint8_t sceneIndex);
    void Release() override;
    void LogicFrame() override;

    int IsFineDay() const { return m_bFineDay; }
    float GetWeatherTimer() const { return m_fWeatherTimer; }
    void SetWeatherTimer(float seconds) { m_fWeatherTimer = seconds; }
    // Filled in by the rules library when the scene announces itself.
    CKVRoom* GetKVRoom() const { return m_pKVRoom; }

    int SetTriggerEventMU(int x, int z)
    {
        m_bTriggerEventMU = 1;
        m_nTriggerEventMuX = x;
        m_nTriggerEventMuZ = z;
        return 1;
    }
    void ClearTriggerEventMU() { m_bTriggerEventMU = m_nTriggerEventMuX = m_nTriggerEventMuZ = 0; }
    int IsHaveTriggerEventMU() const { return m_bTriggerEventMU; }
    int GetTriggerEventMuPosX() const { return m_nTriggerEventMuX; }
    int GetTriggerEventMuPosZ() const { return m_nTriggerEventMuZ; }

    // A duration from the formula parameters' range of a fine day (or of the other weather).
    static float RandomWeatherDuration(int fineDay);

private:
    void LoadObjects(IVirtualFile* file, const char* path);
    void Announce();
    void SendWeather();

    float m_fWeatherTimer = 0.0f;
    int32_t m_bFineDay = 1;
    CKVRoom* m_pKVRoom = nullptr;  // pointer-wide: the rules library writes it through its address
    int32_t m_bTriggerEventMU = 0;
    int32_t m_nTriggerEventMuX = 0;
    int32_t m_nTriggerEventMuZ = 0;
};
