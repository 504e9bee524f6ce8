#include "ui/text/UICtrlMessageBallDesc.h"

#include <utility>

void CUICtrlMessageBallDesc::ClearData()
{
    m_dwPic = m_dwStateTime = m_dwAddTime = 0;
    m_nDistance = m_nTextWidth = m_nType = m_nState = 0;
    m_dwData = 0;
    m_bClicked = 0;
    m_bVisible = 1;
    m_nSpare = 0;
    m_Gfx.ClearUp();
    m_strText.Empty();
    m_strLink.Empty();
}

void CUICtrlMessageBallDesc::Swap(CUICtrlMessageBallDesc& other)
{
    std::swap(m_dwPic, other.m_dwPic);
    std::swap(m_nTextWidth, other.m_nTextWidth);
    std::swap(m_nType, other.m_nType);
    std::swap(m_nState, other.m_nState);
    std::swap(m_dwData, other.m_dwData);
    std::swap(m_bClicked, other.m_bClicked);
    std::swap(m_bVisible, other.m_bVisible);
    std::swap(m_nSpare, other.m_nSpare);
    std::swap(m_Gfx, other.m_Gfx);
    m_strText.Swap(other.m_strText);
    m_strLink.Swap(other.m_strLink);
}
