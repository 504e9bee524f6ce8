#pragma once
// What the program's mini-map implements to hear of a new current scene. The radar built
// last is the one the scene manager tells.

class CScene;

class CSystemRadar
{
public:
    CSystemRadar() { m_pSystemRadar = this; }
    virtual ~CSystemRadar()
    {
        if (m_pSystemRadar == this) m_pSystemRadar = nullptr;
    }
    CSystemRadar(const CSystemRadar&) = delete;
    CSystemRadar& operator=(const CSystemRadar&) = delete;

    virtual int OnCurrentSceneChanged(CScene* scene) = 0;

    inline static CSystemRadar* m_pSystemRadar = nullptr;
};
