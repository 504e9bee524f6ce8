#pragma once
// CBridgeObj: the root of every game object, between the scene object and the game's own
// classes. It adds no data; its Serialize writes and reads nothing (classes that store a map
// record call the scene object's Serialize themselves).

#include "system/sceneobj/SceneObj.h"

class CBridgeObj : public CSceneObj
{
public:
    CBridgeObj() = default;
    ~CBridgeObj() override;

    void Serialize(CBXArchive& ar) override;
};
