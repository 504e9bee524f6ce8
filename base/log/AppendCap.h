#pragma once
// Files the program appends to from what a server sends (kill information, team errors, chat
// history, the network log) are kept under a size cap: before an append that would take a
// file past its cap, the file becomes "<name>.old" (replacing the one there) and the append
// starts a new file, so a file and its older half hold at most twice the cap.

#include <cstdint>

// Makes room for `adding` bytes at the end of the file `path` (a Windows-form path, as the
// program names files); true when the file was moved aside.
bool MakeRoomToAppend(const char* path, uint64_t adding, uint64_t cap);
