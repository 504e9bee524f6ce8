#include "client/hud/prizes/PrizeEscape.h"

#include <cstdint>

#include "system/core/ModuleMng.h"
#include "ui/core/UIWndBase.h"

namespace
{
constexpr uint32_t kEscapeKey = 27;

bool EscapeHeld()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && (mng->GetKBMng()->GetKeyState(kEscapeKey) & 0xF0) != 0;
}
}  // namespace

void CPrizeEscape::Frame()
{
    if (!EscapeHeld()) m_bSpent = 0;
    m_bBoxSeen = CUIWndBase::GetMessageBox() ? 1 : 0;
}

int CPrizeEscape::Take()
{
    const int mayAsk = !m_bSpent && !m_bBoxSeen && !CUIWndBase::GetMessageBox();
    m_bSpent = 1;
    return mayAsk;
}
