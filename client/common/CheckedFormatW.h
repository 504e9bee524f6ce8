#pragma once
// FormatCheckedW: printf-style wide formatting of a format that comes from outside the
// program (a text of the text library), checked against the kinds of the arguments given.
// Each conversion takes the next argument; a conversion whose argument is missing or of
// another kind, an unknown conversion and "%n" are left out of the text, and one error
// (0xE0010000) reports the format. Nothing is read beyond the arguments given.
//
// Kinds: %d %i %u %o %x %X %c (optionally with h or l) take an int; %I64d, %lld and the
// other integer conversions with I64 or ll take an int64; %f %e %E %g %G %a %A take a
// real; %s and %ls a wide text; %S and %hs a narrow (GBK) text. "%%" prints '%'.

#include <cstdint>
#include <initializer_list>
#include <string>

struct SFmtArg
{
    enum EKind
    {
        Int,
        Int64,
        Real,
        WideText,
        NarrowText
    };
    EKind kind;
    int64_t i = 0;
    double r = 0.0;
    const char16_t* w = nullptr;
    const char* n = nullptr;
};

inline SFmtArg FmtInt(int32_t v)
{
    return {SFmtArg::Int, v, 0.0, nullptr, nullptr};
}
inline SFmtArg FmtInt64(int64_t v)
{
    return {SFmtArg::Int64, v, 0.0, nullptr, nullptr};
}
inline SFmtArg FmtReal(double v)
{
    return {SFmtArg::Real, 0, v, nullptr, nullptr};
}
inline SFmtArg FmtText(const char16_t* v)
{
    return {SFmtArg::WideText, 0, 0.0, v, nullptr};
}
inline SFmtArg FmtNarrow(const char* v)
{
    return {SFmtArg::NarrowText, 0, 0.0, nullptr, v};
}

// The formatted text; a null format gives an empty text.
std::u16string FormatCheckedW(const char16_t* format, std::initializer_list<SFmtArg> args);
// The same into a buffer of `capacity` wide characters (always terminated, cut to fit);
// returns the length stored. Does nothing for a null buffer or capacity 0.
uint32_t FormatCheckedW(char16_t* out, uint32_t capacity, const char16_t* format, std::initializer_list<SFmtArg> args);
