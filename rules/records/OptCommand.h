#pragma once
// COptCommand: the head of an operation message (the body of a message item): a marker,
// the message ID, the number of int parameters and a pointer to the parameter buffer,
// which starts 20 bytes after the header's start. A header lives at the start of a message
// item's 1024-byte body, so its buffer holds 1004 bytes: the int parameters, then the text
// parameter and its terminator.

#include <cstddef>

#include "win32/types.h"

#pragma pack(push, 1)
class COptCommand
{
public:
    static constexpr int BUF_OFFSET = 20;
    static constexpr int BUF_SIZE = 1024 - BUF_OFFSET;
    static constexpr int MAX_INT_PARAMS = 255;

    COptCommand() = default;
    // Copies the header (marker, value, count, buffer pointer), not the buffer.
    COptCommand& operator=(const COptCommand& other) = default;
    COptCommand(const COptCommand& other) = default;

    // Points the buffer at the 20th byte behind the header's start.
    void SetBufPointer() { m_pBuf = reinterpret_cast<char*>(this) + BUF_OFFSET; }
    char* GetBufPointer() const { return m_pBuf; }
    // The buffer when it is the one behind this header, else null.
    char* OwnBuffer() const;

    BYTE m_byMarker = '$';
    WORD m_wValue = 0xFFFF;
    BYTE m_byCount = 0;
    // Only the buffer behind the header is ever read or written (OwnBuffer).
    char* m_pBuf = nullptr;
};
#pragma pack(pop)

static_assert(sizeof(COptCommand) == 4 + sizeof(void*));
static_assert(offsetof(COptCommand, m_wValue) == 1 && offsetof(COptCommand, m_byCount) == 3 &&
              offsetof(COptCommand, m_pBuf) == 4);
static_assert(sizeof(COptCommand) <= COptCommand::BUF_OFFSET);

// Stores `count` ints (cut to 255) and the text (without terminator, then a zero) in the
// command's buffer. E_FAIL for a null command, values with a count below 1, or ints, text
// and terminator that do not fit the buffer (nothing is written then); S_FALSE without
// values and text; else 0.
HRESULT OPT_setIntParams(COptCommand* command, const int* values, int count, const char* text);
// Copies min(room, parameter count) ints; 0 when room < 1 or the output is null.
int OPT_getIntParams(const COptCommand* command, int* values, int room);
// Copies the text behind the ints, at most room bytes with the terminator. E_FAIL for a
// null command, one without buffer or a null output.
HRESULT OPT_getStrParam(const COptCommand* command, char* text, int room);
