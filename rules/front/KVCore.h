#pragma once
// CORE_Init: clears the object list's trace buffer and fills the attribute type tables of
// the rules object classes. Until it runs every attribute of every class is an int (the
// client never calls it).

void CORE_Init();
