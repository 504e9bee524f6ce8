#pragma once
// ShowOnlineTimeNotice: the online-time warnings as message balls (level 9, not clickable).
// Kinds 3, 4 and 5 show their texts and answer 0; other kinds show nothing and answer -1.

#include <cstdint>

int32_t ShowOnlineTimeNotice(uint32_t kind);
