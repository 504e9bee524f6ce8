// The faction fields of a player and the faction list it opens at an NPC; reading and
// writing bulletins on the callboard of the player's room.
#include <algorithm>
#include <iterator>
#include <string>

#include "rules/boards/Callboard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr WORD kMsgFactionList = 13388;
constexpr int kFactionItemPanels[] = {1, 2};
constexpr WORD kMsgCallboard = 13376;
constexpr WORD kCallboardOpenCode = 20;
constexpr WORD kMsgBulletinMissing = 13128;
constexpr int kCallboardOpenState = 1;
constexpr int kPersonStateAttr = 98;
constexpr int kPostAttr = 177;
constexpr int kPostAttrMin = 800;
constexpr int kPostRightsMin = 2;
constexpr int kPostEveryone = 2147483647;
// Appended info of this many characters or more is cut and finished.
constexpr size_t kAppendLimit = 601;
constexpr size_t kAppendKept = 599;

bool CallboardMayPost(const CKVPlayer& player)
{
    const int version = gFormulaParaSet.g_CustomVersion;
    if (version == kPostEveryone) return true;
    if (version >= 0 && version <= 2) return player.GetRights() >= kPostRightsMin;
    return player.GetInt(kPostAttr) >= kPostAttrMin;
}
}  // namespace

// The callboard the player reads, in the player's room; null for none.
static CCallboard* LookedCallboard(const CKVPlayer& player)
{
    CKVRoom* room = player.ThisRoom();
    return room ? room->GetCallboard(static_cast<DWORD>(player.GetLookCallboardID())) : nullptr;
}

void CKVPlayer::BeginLookCallboard(DWORD id)
{
    if (GetInt(kPersonStateAttr) != kCallboardOpenState) return;
    CKVRoom* room = ThisRoom();
    CCallboard* board = room ? room->GetCallboard(id) : nullptr;
    if (!board) return;
    m_nLookCallboardID = static_cast<int>(id);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgCallboard, kCallboardOpenCode, 1,
                                       static_cast<WORD>(board->GetBulletinCount()), nullptr, 0);
    board->SendBulletinsToPlayer(this, CCallboard::NO_ID);
    SetState(static_cast<ENUM_PERSON_STATE>(CALLBOARD_LOOK_STATE));
}

void CKVPlayer::EndLookCallboard(int send)
{
    if (GetInt(kPersonStateAttr) != CALLBOARD_LOOK_STATE) return;
    if (send)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgCallboard, kCallboardOpenCode, 0, 65535,
                                           nullptr, 0);
    SetState(PERSON_STATE_IDLE);
    if (CCallboard* board = LookedCallboard(*this)) board->CancelEditBulletin(ID());
    m_nLookCallboardID = -1;
}

void CKVPlayer::OnAddBulletin(const char16_t* text, int more)
{
    if (GetInt(kPersonStateAttr) != CALLBOARD_LOOK_STATE || !CallboardMayPost(*this)) return;
    CCallboard* board = LookedCallboard(*this);
    if (!board || board->GetEditingBulletin(ID())) return;
    CBulletin* bulletin = board->BeginEditBulletin(ID());
    if (!bulletin) return;
    bulletin->SetID(CCallboard::NO_ID);
    bulletin->SetAuthorName(GetName());
    bulletin->SetInfo(text);
    if (!more) board->EndEditBulletin(ID());
}

void CKVPlayer::OnAppendBulletinInfo(const char16_t* text, int more)
{
    if (GetInt(kPersonStateAttr) != CALLBOARD_LOOK_STATE) return;
    CCallboard* board = LookedCallboard(*this);
    CBulletin* bulletin = board ? board->GetEditingBulletin(ID()) : nullptr;
    if (!bulletin) return;
    std::u16string& info = bulletin->GetInfoText();
    if (text) info += text;
    if (info.size() >= kAppendLimit)
    {
        info.resize(kAppendKept);
        board->EndEditBulletin(ID());
    }
    else if (!more)
    {
        board->EndEditBulletin(ID());
    }
}

void CKVPlayer::OnUpdateBulletin(DWORD id, const char16_t* text, int more)
{
    if (GetInt(kPersonStateAttr) != CALLBOARD_LOOK_STATE) return;
    CCallboard* board = LookedCallboard(*this);
    if (!board || board->GetEditingBulletin(ID())) return;
    const CBulletin* existing = board->GetBulletinByID(id);
    if (!existing)
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgBulletinMissing, 6, 65535, 65535, nullptr, 0);
        return;
    }
    if (std::u16string_view(existing->GetAuthorName()) != std::u16string_view(GetName())) return;
    CBulletin* bulletin = board->BeginEditBulletin(ID());
    if (!bulletin) return;
    bulletin->SetID(id);
    bulletin->SetInfo(text);
    if (!more) board->EndEditBulletin(ID());
}

void CKVPerson::OpenCallboard(DWORD id)
{
    if (CKVPlayer* player = ThisPlayer()) player->BeginLookCallboard(id);
}

void CKVPlayer::SetFactionName(const char16_t* name)
{
    std::fill(std::begin(m_wszFactionName), std::end(m_wszFactionName), u'\0');
    for (int i = 0; name && i < FACTION_NAME_LEN - 1 && name[i]; ++i) m_wszFactionName[i] = name[i];
}

void CKVPlayer::LookFactionList()
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgFactionList, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

int CKVPlayer::IsHaveCreateFactionItem()
{
    const int excelID = gFormulaParaSet.CreateFactionNeedItemID;
    if (excelID == -1) return 0;
    return GetItemByExcelIDOnSpecialPanel(static_cast<DWORD>(excelID), kFactionItemPanels,
                                          static_cast<int>(std::size(kFactionItemPanels)))
               ? 1
               : 0;
}

void CKVPerson::OpenFactionList()
{
    if (CKVPlayer* player = ThisPlayer()) player->LookFactionList();
}
