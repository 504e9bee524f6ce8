#pragma once
// The game camera, an eye of the 3D library. Only its shake is here yet: the rest joins with
// the camera's own code.

#include "vantor/Eye.h"
#include "win32/types.h"

class CGameEye : public CEye
{
public:
    // The first camera constructed is the registered one.
    CGameEye();
    ~CGameEye() override;
    CGameEye(const CGameEye&) = delete;
    CGameEye& operator=(const CGameEye&) = delete;

    // Starts a shake; nothing when the second or the third value is not above 0.
    virtual void Shock(float a, float b, float c);

    // The user turns, tilts, zooms or pans the camera by d (the mouse input's camera work);
    // the camera's movement code completes them.
    virtual void YawEx(float) {}
    virtual void PitchEx(float) {}
    virtual void ZoomEx(float) {}
    virtual void MoveRightEx(float) {}
    virtual void MoveForwardEx(float) {}

    int IsShocking() const { return m_bShocking; }
    float GetShock(int i) const { return i >= 0 && i < 3 ? m_fShock[i] : 0.0f; }

    static CGameEye* s_pGameEye;

private:
    int m_bShocking = 0;
    float m_fShock[3] = {};
};
