#include "client/notices/MsgBallClick.h"

#include <cstdint>
#include <cstring>

#include "client/common/NUIHelp.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/tasks/NUITxtLook.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/boards/PresentMng.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/friends/NUIBirthdayInput.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/social/friends/NUIProposeReply.h"
#include "system/core/SysMessage.h"

namespace
{
// The link's first 32-bit word (a raw id), read only from the units the link holds: its
// length when 1 to 1023, else up to its terminator. Missing units read as 0; 0xFFFFFFFF
// without link data.
DWORD LinkWord(const char16_t* link, int linkLength)
{
    if (!link) return 0xFFFFFFFFu;
    const bool counted = linkLength >= 1 && linkLength <= 1023;
    const int units = counted ? linkLength : (link[0] ? 2 : 1);
    uint16_t word[2] = {link[0], 0};
    if (units >= 2) word[1] = link[1];
    DWORD id = 0;
    std::memcpy(&id, word, sizeof(id));
    return id;
}

template <class T>
void ShowDlg()
{
    if (T* dlg = T::GetInstance()) dlg->ShowWindow(1);
}

void SelectAndShowSkill(int tab)
{
    if (CNUISkill* skill = CNUISkill::GetInstance())
    {
        skill->SelectTab(tab);
        skill->Show(1);
    }
}

void SelectAndShowAttribute(int tab)
{
    if (CNUIAttribute* attribute = CNUIAttribute::GetInstance())
    {
        if (tab >= 0) attribute->SelectTab(tab);
        attribute->Show(1);
    }
}
}  // namespace

void OnMsgBallClick(int mouseCode, DWORD clickKind, const char16_t* link, int linkLength)
{
    const auto code = static_cast<uint32_t>(mouseCode);
    if (code >= 8 && code <= 11 && clickKind != 9 && clickKind != 22) return;
    if (clickKind > 23) return;

    switch (clickKind)
    {
        case 0:
        case 1:
            if (CNUIItem* bag = CNUIItem::GetInstance())
            {
                if (clickKind == 0)
                    bag->RefreshCurPage();
                else
                    bag->RefreshTabPage();
                bag->ShowWindow(1);
            }
            break;
        case 2:
            if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->Open(1);
            break;
        case 3:
            SelectAndShowSkill(0);
            break;
        case 4:
        case 8:
            ShowDlg<CDepotDlg>();
            break;
        case 5:
            SelectAndShowAttribute(0);
            break;
        case 6:
            SelectAndShowAttribute(1);
            break;
        case 7:
            SelectAndShowSkill(1);
            break;
        case 9:
            if (CNUITeamAsk* ask = CNUITeamAsk::GetInstance()) ask->OpenRequestFromLink(code, link, linkLength);
            break;
        case 10:
            SelectAndShowAttribute(-1);
            break;
        case 11:
            ShowDlg<CNUIMakeFriendDlg>();
            break;
        case 12:
            if (CNUITaskList* tasks = CNUITaskList::GetInstance()) tasks->ShowTaskFromLink(link, linkLength);
            break;
        case 13:
            ShowDlg<CNUIPlayerState>();
            break;
        case 16:
            if (CNUITxtLook* look = CNUITxtLook::GetInstance()) look->ShowText(link, linkLength);
            break;
        case 17:
            if (CNUICorps* corps = CNUICorps::GetInstance())
            {
                corps->SelectTab(link && link[0] == 4 ? 2 : 1);
                corps->ShowWindow(1);
            }
            break;
        case 18:
            if (CNUIHelp* help = CNUIHelp::GetHelp()) help->ShowWindow(1);
            break;
        case 19:
            if (CPresentMng* gifts = CPresentMng::GetInstance()) gifts->AskAcceptGift(LinkWord(link, linkLength));
            break;
        case 20:
            if (CNUIReLive* relive = CNUIReLive::GetReLive()) relive->OnMessageBoxOK(nullptr);
            break;
        case 21:
            SYS_Message(4544, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
            break;
        case 22:
            if (CNUIProposeReply* propose = CNUIProposeReply::GetInstance())
                propose->ShowProposal(LinkWord(link, linkLength));
            break;
        case 23:
            ShowDlg<CNUIBirthdayInput>();
            break;
        default:
            break;
    }
}
