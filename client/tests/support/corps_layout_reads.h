#pragma once
// The corps and bodyguard dialogs that read their controls only when first shown or filled, for
// the check that every dialog finds the controls it reads in the kit's layouts.

#include "client/social/corps/NUICorps.h"
#include "client/social/hirelings/HousecarlDlg.h"
#include "client/social/hirelings/NUIHCEducate.h"
#include "client/social/hirelings/NUIHireling.h"

namespace corpstest
{
// Opens what the shell leaves to a first show or a notice (the rename dialog, the pick lists of
// the corps window, the bodyguard window and its bar) and closes them again, so that each reads
// the controls it reads when a person opens it.
inline void OpenTheFirstShownCorpsWindows()
{
    if (CHousecarlDlg* guard = CHousecarlDlg::GetInstance())
    {
        guard->ShowWindow(1);
        guard->GetSetNameDlg().ShowWindow(1);
        guard->GetSetNameDlg().ShowWindow(0);
        guard->ShowWindow(0);
    }
    if (CNUIHireling* bar = CNUIHireling::GetInstance())
    {
        bar->OnHirelingNotice(1, 0);
        bar->RefreshPotionSlots();
    }
    if (CNUIHCEducate* educate = CNUIHCEducate::GetInstance()) educate->RefreshAllSlots();
    if (CNUICorps* corps = CNUICorps::GetInstance())
    {
        corps->GetAppellationList().Open(0, nullptr);
        corps->GetAppellationList().ShowWindow(0);
        corps->GetPlaceList().Open(0);
        corps->GetPlaceList().ShowWindow(0);
        corps->GetFunctionList().Open(0);
        corps->GetFunctionList().ShowWindow(0);
    }
}
}  // namespace corpstest
