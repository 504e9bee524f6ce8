#pragma once
// CVirtualViewport: converts between real screen pixels and the virtual 800 x 600 space of
// the interface.
// Kept as part of the interface library's interface: nothing in the program calls it; only its
// tests reach it.

#include "vantor/Bounds.h"
#include "win32/types.h"

class CVirtualViewport
{
public:
    CVirtualViewport() = default;
    CVirtualViewport(const CVirtualViewport&) = default;
    CVirtualViewport& operator=(const CVirtualViewport&) = default;
    virtual ~CVirtualViewport() = default;

    void SetVPSize(DWORD width, DWORD height);
    float GetVPWidth() const { return m_fVPWidth; }
    float GetVPHeight() const { return m_fVPHeight; }
    float GetScaleX() const { return m_fScaleX; }
    float GetScaleY() const { return m_fScaleY; }

    float PosToRefX(float v) const { return v * m_fPosToRefX; }
    float PosToRefY(float v) const { return v * m_fPosToRefY; }
    float RefToPosX(float v) const { return v * m_fRefToPosX; }
    float RefToPosY(float v) const { return v * m_fRefToPosY; }
    float RealPosToVirtualX(float v) const { return v / m_fScaleX; }
    float RealPosToVirtualY(float v) const { return v / m_fScaleY; }
    float VirtualPosToRealX(float v) const { return v * m_fScaleX; }
    float VirtualPosToRealY(float v) const { return v * m_fScaleY; }
    void RealPosToVirtualRect(FRECT& rc) const;
    void VirtualPosToRealRect(FRECT& rc) const;

private:
    float m_fVPWidth = 800.0f;
    float m_fVPHeight = 600.0f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    float m_fPosToRefX = 0.00125f;
    float m_fPosToRefY = 0.0016666667f;
    float m_fRefToPosX = 800.0f;
    float m_fRefToPosY = 600.0f;
};
