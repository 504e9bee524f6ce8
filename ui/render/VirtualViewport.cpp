#include "ui/render/VirtualViewport.h"

void CVirtualViewport::SetVPSize(DWORD width, DWORD height)
{
    // A zero size would make every factor infinite or NaN: keep the last size.
    if (width == 0 || height == 0) return;
    m_fVPWidth = static_cast<float>(width);
    m_fVPHeight = static_cast<float>(height);
    m_fScaleX = m_fVPWidth * 0.00125f;
    m_fScaleY = m_fVPHeight * 0.0016666667f;
    m_fPosToRefX = m_fScaleX / m_fVPWidth;
    m_fPosToRefY = m_fScaleY / m_fVPHeight;
    m_fRefToPosX = m_fVPWidth / m_fScaleX;
    m_fRefToPosY = m_fVPHeight / m_fScaleY;
}

void CVirtualViewport::RealPosToVirtualRect(FRECT& rc) const
{
    rc.left = RealPosToVirtualX(rc.left);
    rc.right = RealPosToVirtualX(rc.right);
    rc.top = RealPosToVirtualY(rc.top);
    rc.bottom = RealPosToVirtualY(rc.bottom);
}

void CVirtualViewport::VirtualPosToRealRect(FRECT& rc) const
{
    rc.left = VirtualPosToRealX(rc.left);
    rc.right = VirtualPosToRealX(rc.right);
    rc.top = VirtualPosToRealY(rc.top);
    rc.bottom = VirtualPosToRealY(rc.bottom);
}
