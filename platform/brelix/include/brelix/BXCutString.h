#pragma once
// Splitting 8-bit (GBK) text into fields, and the loose text comparison.
//
// A field is a run of characters without the separator; runs of separators (also at the
// start and the end of the text) only divide fields, so "  a  b " holds the fields "a" and
// "b". Fields are counted from 0. The second byte of a GBK double-byte character is never
// taken for a separator. A null text has no fields.
//
// The destination receives at most size - 1 bytes and is always terminated (size 0 or a
// null destination writes nothing). When the call finds nothing it leaves an empty text.

#include <cstdint>

// The index-th field. 1 when the text has that field, else 0.
int CutString(const char* text, char* dest, int size, int index, char separator);

// The text behind the index-th field, without the separators that follow the field and
// otherwise unchanged ("@ cmd a  b" with index 1 gives "a  b"). 1 when that rest is not
// empty, else 0.
int CutStringGetRemain(const char* text, char* dest, int size, int index, char separator);

// The number of fields as CutString sees them.
int GetSegmentCount(const char* text, char separator);
// The number of fields of a table row: every separator ends a field, so empty fields count
// ("a,,b," holds four). An empty or null text has none.
int GetSegmentCountTable(const char* text, char separator);

// 0 when the texts match without regard to ASCII case (GBK double-byte characters compare
// exactly); otherwise negative or positive as the first differing byte orders. A null text
// counts as empty.
int StrCompare(const char* a, const char* b);
