#include "client/items/NUIItem.h"

#include "client/items/ItemMessageFuncs.h"
#include "quillet/TextRes.h"

void CNUIItem::OnNotice(int id, int p1, int p2, int p3, const void* data)
{
    Record("OnNotice", id, p1, p2, p3, data);
    if (id != 13516 || p1 == 1) return;
    static constexpr uint32_t kInlayResultTexts[3] = {26580, 26585, 26582};
    if (p2 >= 1 && p2 <= 3) ShowMsgBallText(Quillet_GetStringW(kInlayResultTexts[p2 - 1]), 0, -1);
}
