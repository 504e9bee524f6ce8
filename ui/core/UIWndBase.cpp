#include "ui/core/UIWndBase.h"

CUIWndBase* CUIWndBase::s_pMessageBox = nullptr;

void CUIWndBase::Render(int, int) {}
