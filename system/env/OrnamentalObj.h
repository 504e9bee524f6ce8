#pragma once
// Ornamental animals: client-only scene objects of a birds or fish group that roam around
// the group's centre. COrnamentalBird flies (climbing, gliding, banking, forced turns);
// COrnamentalFish swims and turns back to the centre.

#include "system/env/IncFloat.h"
#include "system/sceneobj/SceneObj.h"

class CScene;
class COrnamentalObjGroup;
struct SBirdsAttribEx;
struct SFishAttribEx;

// The direction of a horizontal movement in the scene object's convention.
float GetDirAngle(float dx, float dz);

class COrnamentalObj : public CSceneObj
{
public:
    explicit COrnamentalObj(COrnamentalObjGroup* group = nullptr) : m_pObjGroup(group) {}

    void SetObjGroup(COrnamentalObjGroup* group) { m_pObjGroup = group; }
    COrnamentalObjGroup* GetObjGroup() const { return m_pObjGroup; }

    void OnMeshAniStoped() override {}
    using CSceneObj::LogicFrame;
    HRESULT LogicFrame() override { return 0; }
    // One step of the animal's motion model in the scene.
    virtual HRESULT LogicFrame(CScene*) { return 0; }

protected:
    // The motion step: the clock's logic elapsed time; below 0 when the step must be skipped (no
    // clock, or a step that is not finite).
    static float StepTime();
    // Puts the animal at the group centre plus its offset, facing the way it moved.
    void PlaceAtOffset(const D3DXVECTOR3& offset);

    COrnamentalObjGroup* m_pObjGroup = nullptr;
};

class COrnamentalBird : public COrnamentalObj
{
public:
    static constexpr int16_t kObjType = 3000;

    explicit COrnamentalBird(COrnamentalObjGroup* group);

    void ApplyRootMatrx() override;
    void OnMeshAniStoped() override;
    HRESULT LogicFrame(CScene* scene) override;
    // The motion model's step of dt seconds.
    HRESULT Step(CScene* scene, float dt);

    void BeginAction(int action, int flag);
    void BeginForceTo(const D3DXVECTOR3& target);

    int m_nState = 1;  // 1, 2 cruising; 4 descending; 5 climbing
    float m_fActTime = 0.0f;
    D3DXVECTOR3 m_vOffset{0.0f, 0.0f, 0.0f};
    CIncFloat m_Heading;  // its increment is the turn rate
    CIncFloat m_Pitch;
    CIncFloat m_Bank;
    CIncFloat m_Speed;
    D3DXVECTOR3 m_vForceTo{0.0f, 0.0f, 0.0f};
    BOOL m_bForcing = 0;
    int m_nForcePhase = 0;  // 0 turning to the target, 1 flying straight to it
    CIncFloat m_Distance;
    CIncFloat m_Turn;

private:
    const SBirdsAttribEx* Preset() const;
    // The bank for the current speed and a turn rate, limited from above only.
    float BankFor(float turnRate) const;
};

class COrnamentalFish : public COrnamentalObj
{
public:
    static constexpr int16_t kObjType = 3001;

    explicit COrnamentalFish(COrnamentalObjGroup* group);

    void OnMeshAniStoped() override;
    HRESULT LogicFrame(CScene* scene) override;
    // The motion model's step of dt seconds.
    HRESULT Step(CScene* scene, float dt);

    void BeginAction(int action);
    void FaceTo(float x, float z);

    int m_nState = 1;
    float m_fActTime = 0.0f;
    CIncFloat m_Heading;
    CIncFloat m_Speed;
    BOOL m_bFacing = 0;  // turning back to the centre
    D3DXVECTOR3 m_vOffset{0.0f, 0.0f, 0.0f};
    CIncFloat m_Turn;

private:
    const SFishAttribEx* Preset() const;
};
