#include "rules/functions/KVFunc_ItemKind.h"

namespace
{
int InRange(DWORD id, DWORD lo, DWORD hi)
{
    return id >= lo && id <= hi ? 1 : 0;
}
}  // namespace

int IsChiBang(DWORD id)
{
    return InRange(id, 7200000u, 7300000u);
}

int IsBingHun(DWORD id)
{
    return InRange(id, 800000u, 900000u);
}

int IsTaoZhuangBaoShi(DWORD id)
{
    return InRange(id, 431707u, 431741u);
}
