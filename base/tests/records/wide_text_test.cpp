#include "base/records/WideText.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/KVString.h"
#include "testing/bytes.h"

namespace
{
std::string Store(const std::function<void(CBXArchive&)>& write)
{
    CBXMemoryFile file;
    file.Create(1024, 1024);
    {
        CBXArchive ar(&file, CBXArchive::store);
        write(ar);
    }
    return kvtest::Hex(file.GetBuffer(), static_cast<size_t>(file.GetLength()));
}

// Loads from the bytes; the number of bytes consumed.
int64_t WideTextLoad(const kvtest::Bytes& bytes, const std::function<void(CBXArchive&)>& read)
{
    CBXMemoryFile file;
    file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CBXArchive ar(&file, CBXArchive::load);
    read(ar);
    ar.Flush();
    return file.GetPosition();
}

kvtest::Bytes Counted(uint8_t count, std::initializer_list<char16_t> units)
{
    kvtest::Bytes b;
    b.u8(count);
    for (char16_t c : units) b.u16(c);
    return b;
}
}  // namespace

TEST(WideText, WrittenForms)
{
    char16_t full[4] = {u'a', u'b', u'c', u'd'};
    char16_t part[4] = {u'a', 0, u'z', u'z'};
    char16_t shortFull[3] = {u'x', u'y', u'z'};
    char16_t shortPart[4] = {u'x', 0, u'q', u'q'};
    char16_t empty[4] = {};
    const CKVStringW var(u"hi");
    const CKVStringW longVar(std::u16string(300, u'w'));
    kvtest::Bytes longBytes;
    longBytes.u8(255);
    for (int i = 0; i < 255; ++i) longBytes.u16(u'w');

    const struct
    {
        const char* name;
        std::function<void(CBXArchive&)> write;
        kvtest::Bytes expected;
    } cases[] = {
        {"fixed, full", [&](CBXArchive& ar) { SaveFixedWideText(ar, full); }, Counted(4, {u'a', u'b', u'c', 0})},
        {"fixed, short text", [&](CBXArchive& ar) { SaveFixedWideText(ar, part); }, Counted(2, {u'a', 0})},
        {"fixed, empty", [&](CBXArchive& ar) { SaveFixedWideText(ar, empty); }, Counted(1, {0})},
        {"short form, full", [&](CBXArchive& ar) { SaveShortWideText(ar, shortFull); }, Counted(2, {u'x', u'y'})},
        {"short form, short text", [&](CBXArchive& ar) { SaveShortWideText(ar, shortPart); }, Counted(1, {u'x'})},
        {"variable", [&](CBXArchive& ar) { SaveVarWideText(ar, var); }, Counted(2, {u'h', u'i'})},
        {"variable, empty", [&](CBXArchive& ar) { SaveVarWideText(ar, CKVStringW()); }, Counted(0, {})},
        {"variable, over 255", [&](CBXArchive& ar) { SaveVarWideText(ar, longVar); }, longBytes},
    };
    for (const auto& c : cases) EXPECT_EQ(Store(c.write), kvtest::Hex(c.expected.vec())) << c.name;
    EXPECT_EQ(full[3], 0) << "the writer terminates the array";
}

// Fixed texts of 8 units and more, their first 0 at every place, written with room for the
// whole array in the archive's buffer and with less: the same bytes.
template <size_t N>
void CheckLongFixedTexts()
{
    for (size_t zeroAt = 0; zeroAt <= N; ++zeroAt)
    {
        char16_t text[N];
        for (size_t i = 0; i < N; ++i) text[i] = static_cast<char16_t>(i == zeroAt ? 0 : 0x4E00 + i);
        const size_t count = zeroAt < N ? zeroAt + 1 : N;
        kvtest::Bytes expected;
        expected.u8(static_cast<uint8_t>(count));
        for (size_t i = 0; i + 1 < count; ++i) expected.u16(static_cast<uint16_t>(0x4E00 + i));
        expected.u16(0);
        for (const uint32_t bufferSize : {4096u, 16u})
        {
            CBXMemoryFile file;
            file.Create(1024, 1024);
            {
                CBXArchive ar(&file, CBXArchive::store, bufferSize);
                SaveFixedWideText(ar, text);
            }
            EXPECT_EQ(kvtest::Hex(file.GetBuffer(), static_cast<size_t>(file.GetLength())), kvtest::Hex(expected.vec()))
                << N << " units, 0 at " << zeroAt << ", buffer " << bufferSize;
        }
    }
}

TEST(WideText, LongFixedTextsWithTheirZeroAnywhere)
{
    CheckLongFixedTexts<8>();
    CheckLongFixedTexts<13>();
    CheckLongFixedTexts<20>();
}

TEST(WideText, ReadFormsStayInsideTheArrayAndTerminated)
{
    const struct
    {
        const char* name;
        bool shortForm;
        kvtest::Bytes bytes;
        std::u16string text;
        int64_t consumed;
    } cases[] = {
        {"fixed, full array arrives with its last unit 0", false, Counted(4, {u'a', u'b', u'c', u'd'}), u"abc", 9},
        {"fixed, shorter", false, Counted(2, {u'a', 0}), u"a", 5},
        {"fixed, no terminator sent", false, Counted(2, {u'a', u'b'}), u"ab", 5},
        {"fixed, count over N reads N", false, Counted(6, {u'a', u'b', u'c', u'd', u'e', u'f'}), u"abc", 9},
        {"short form", true, Counted(2, {u'x', u'y'}), u"xy", 5},
        {"short form, count over N - 1 reads N - 1", true, Counted(9, {u'1', u'2', u'3', u'4'}), u"123", 7},
    };
    for (const auto& c : cases)
    {
        char16_t text[5] = {u'?', u'?', u'?', u'?', u'!'};  // the last unit is a guard
        const int64_t consumed = WideTextLoad(c.bytes,
                                              [&](CBXArchive& ar)
                                              {
                                                  if (c.shortForm)
                                                      LoadShortWideText(ar, text, 4);
                                                  else
                                                      LoadFixedWideText(ar, text, 4);
                                              });
        EXPECT_EQ(std::u16string(text), c.text) << c.name;
        EXPECT_EQ(text[4], u'!') << c.name;
        EXPECT_EQ(consumed, c.consumed) << c.name;
    }

    CKVStringW s(u"old");
    WideTextLoad(Counted(3, {u'n', 0, u'w'}), [&](CBXArchive& ar) { LoadVarWideText(ar, s); });
    EXPECT_EQ(s, u"n");
    WideTextLoad(Counted(0, {}), [&](CBXArchive& ar) { LoadVarWideText(ar, s); });
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_THROW(WideTextLoad(Counted(3, {u'a'}), [&](CBXArchive& ar) { LoadVarWideText(ar, s); }),
                 CBXArchiveException);
}
