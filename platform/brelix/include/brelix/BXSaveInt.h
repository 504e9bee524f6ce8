#pragma once
// Integer save functions over a byte cursor.
//
// A saved int is 4 bytes, little-endian. The cursor is a pointer to the caller's byte
// pointer; a successful call moves it past the bytes it wrote or read. `remaining` is the
// number of bytes available at the cursor.

#include <cstdint>

// Bytes that SaveInt writes for a value: always 4.
int GetSaveSizeInt(int value = 0);

// Writes `value`. Returns 4, or -1 (nothing written, cursor unchanged) when the cursor is
// null or fewer than 4 bytes remain.
int SaveInt(char** cursor, int remaining, int value);

// Reads an int into `value`. Returns 4, or -1 (value and cursor unchanged) when the cursor
// is null or fewer than 4 bytes remain.
int LoadInt(char** cursor, int remaining, int& value);
int LoadInt(const char** cursor, int remaining, int& value);
