// The point charge of a paid scene or turn.
#include <cstdio>
#include <cstring>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
// The goods and shop entry of a point charge, and its purchase request's routing header.
constexpr int32_t kZhuanPanGoods = 421002;
constexpr int32_t kZhuanPanEntry = 4;
constexpr int kZhuanPanRequestSize = 44;
constexpr int kZhuanPanLogType = 40005;
}  // namespace

int CKVOperatorMng::ZhuanPan(CKVPlayer* player, int price, int kind)
{
    if (gFormulaParaSet.g_CustomVersion < 9 || !player) return 0;
    if (kind == 1 || kind == 3 || kind == 4 || kind == 5) player->SetPointChargeFlag(1);

    const int32_t fields[11] = {kZhuanPanRequestSize,
                                m_nRequestSerial,
                                static_cast<int32_t>(player->IDUser()),
                                player->IDGlobal(),
                                0,
                                kZhuanPanGoods,
                                kZhuanPanEntry,
                                1,
                                0,
                                price,
                                gFormulaParaSet.Optimize.ChangeGoldSwitch};
    uint8_t request[kZhuanPanRequestSize];
    std::memcpy(request, fields, sizeof(request));
    const WORD header[4] = {319, 2, 2, 0};
    if (gpKVCmdCentral) gpKVCmdCentral->SendWorldServerCmd(request, kZhuanPanRequestSize, header, 1);

    char text[128];
    switch (kind)
    {
        case 3:
            std::snprintf(text, sizeof(text), "兵魂属性继承，扣点数%d", price);
            break;
        case 4:
            std::snprintf(text, sizeof(text), "进入收费场景:用户 <%d>, 成功扣点<%d>!", player->IDGlobal(), price);
            break;
        case 5:
            std::snprintf(text, sizeof(text), "法魂重置:用户 <%d>, 重置成功扣点<%d>!", player->IDGlobal(), price);
            break;
        default:
            std::snprintf(text, sizeof(text), "转盘扣除点数参照商品系统，扣点数%d", price);
            break;
    }
    OutputOptLog(kZhuanPanLogType, 0, static_cast<DWORD>(player->IDGlobal()), player->GetName(), 0, u"", text);
    return 1;
}
