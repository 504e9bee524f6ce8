// The faction fields of a player and the faction list it opens at an NPC.
#include <algorithm>
#include <iterator>

#include "rules/data/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"

namespace
{
constexpr WORD kMsgFactionList = 13388;
constexpr int kFactionItemPanels[] = {1, 2};
}  // namespace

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
