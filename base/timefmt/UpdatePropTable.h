#pragma once
// Which unit properties the network update sends to the other players around a unit.

// 1 when changes of the property are sent to the players around, else 0.
int NUPL_IsNeedUpdatePropToOther(int property);
