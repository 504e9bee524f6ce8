#include "rules/front/KVCore.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/rooms/KVRoom.h"

namespace
{
// A float entry or an inclusive range of float entries.
using FloatRange = std::pair<int, int>;

template <int N>
void Fill(BYTE (&table)[N], std::initializer_list<FloatRange> floats)
{
    std::fill(table, table + N, CKVObject::ATTR_INT);
    for (const FloatRange& r : floats)
        for (int i = r.first; i <= r.second && i < N; ++i) table[i] = CKVObject::ATTR_FLOAT;
}
}  // namespace

void CORE_Init()
{
    std::memset(g_szKVObjListTrace, 0, sizeof(g_szKVObjListTrace));

    Fill(CKVObject::m_AttrTypeTable, {{2, 2}});
    Fill(CKVPerson::m_AttrTypeTable, {{2, 2},
                                      {4, 9},
                                      {12, 23},
                                      {25, 25},
                                      {32, 34},
                                      {48, 49},
                                      {51, 53},
                                      {64, 78},
                                      {84, 89},
                                      {97, 97},
                                      {100, 101},
                                      {106, 107},
                                      {109, 109},
                                      {111, 111},
                                      {113, 120},
                                      {126, 126}});
    Fill(CKVPlayer::m_AttrTypeTable, {{187, 187}, {212, 214}});
    std::copy(CKVPerson::m_AttrTypeTable, CKVPerson::m_AttrTypeTable + CKVPerson::ATTR_COUNT,
              CKVPlayer::m_AttrTypeTable);
    Fill(CKVItem::m_AttrTypeTable, {{2, 2}, {21, 22}, {36, 37}, {72, 72}, {76, 76}});
    Fill(CKVRoom::m_AttrTypeTable, {{2, 2}});
}
