#include "rules/functions/player/KVFunc_PointCharge.h"

#include <cstdint>

#include "base/log/ErrorReport.h"
#include "base/records/CommandInfo.h"
#include "quillet/Convert.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_EffectText.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr WORD kPointMoneyPack = 13701;
constexpr WORD kPointSaveFileMsg = 1029;
}  // namespace

int SendPointMoneyMsg(CKVPlayer* player, WORD code, int balance, int second, int reserve)
{
    if (!player || !gpKVCmdCentral) return 0;
    CGetMoneyInfo info;
    info.nValue[0] = balance;
    info.nValue[1] = second;
    info.nValue[2] = reserve;
    uint8_t buffer[64];
    const int length = info.SaveToBuffer(buffer, sizeof(buffer));
    if (length < 0) return 0;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPointMoneyPack, code, 0xFFFF, 0xFFFF, buffer,
                                       static_cast<WORD>(length));
    return 1;
}

void PostSaveCharacterFile(CKVPlayer* player)
{
    if (!player || !gpKVCmdCentral) return;
    int words[2] = {0, 0};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kPointSaveFileMsg, words, 2, nullptr, player->IDNet());
}

void WriteConsumedItemLine(DWORD userID, const CKVItem* item, const char* source, int line)
{
    if (!item) return;
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    char guidText[37];
    ItemGuidText(item->GetItemGUID(), guidText);
    OutPutloseItemLog(0xE0010015u, source, line,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>", static_cast<int>(userID),
                      0, excelID, guidText);
}

CKVItem* SoleItemOfPanel(CKVPlayer* player, int panel, bool last)
{
    if (!player) return nullptr;
    const CAutoPanel handle = player->GetItemPanel(panel);
    const CKVChildren* list = handle.get();
    if (!list || list->ChildCount() < 1) return nullptr;
    if (list->ChildCount() != 1 && !last) return nullptr;
    int id = -1;
    for (POSITION pos = list->GetHeadPosChild(); pos;) id = list->GetNextChild(pos);
    return CKVOperatorMng::GetItemByID(id);
}

std::string ItemAddEffectTextGbk(CKVItem* item)
{
    std::u16string wide;
    if (item) BuildItemAddEffectText(item, wide);
    const int bytes = Quillet_WcsToMbcs(wide.c_str(), static_cast<char*>(nullptr), 0);
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0) + 1, '\0');
    if (bytes > 0) Quillet_WcsToMbcs(wide.c_str(), text.data(), static_cast<uint32_t>(text.size()));
    text.resize(static_cast<size_t>(bytes > 0 ? bytes : 0));
    return text;
}
