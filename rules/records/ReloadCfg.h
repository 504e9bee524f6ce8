#pragma once
// SReloadCfg: a request to reload a configuration: two leading ints, the text length and
// the text with its terminator (at most 437 characters, so the record fits 450 bytes).

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SReloadCfg
{
    static constexpr int MAX_TEXT = 437;
    static constexpr int HEAD_SIZE = 12;

    SReloadCfg() = default;
    // The three ints and length + 1 bytes of text.
    SReloadCfg(const SReloadCfg& other);
    // length + 13 bytes from the start.
    SReloadCfg& operator=(const SReloadCfg& other);

    // Stores the text cut to 437 characters and its length.
    void SetText(const char* text);
    const char* GetText() const { return szText; }
    // length + 12, the terminator not counted.
    int size() const { return HEAD_SIZE + Length(); }

    int32_t nFirst = -1;
    int32_t nSecond = -1;
    int32_t nLength = 0;
    char szText[MAX_TEXT + 1] = {};

private:
    // The length clamped to the text field.
    int Length() const;
};
#pragma pack(pop)

static_assert(sizeof(SReloadCfg) == 450);
static_assert(offsetof(SReloadCfg, nLength) == 8 && offsetof(SReloadCfg, szText) == 12);
