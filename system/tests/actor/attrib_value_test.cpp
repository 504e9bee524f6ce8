#include "system/actor/AttribValue.h"

#include <gtest/gtest.h>

#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
TEST(AttribValue, BoundedValuesClampOnEveryAssignment)
{
    SAttribValueFloat f(50.0f, 100.0f, 0.0f);
    EXPECT_TRUE(f.IsFloat());
    f = 150.0f;
    EXPECT_EQ(static_cast<float>(f), 100.0f);
    f = -5.0;
    EXPECT_EQ(static_cast<float>(f), 0.0f);
    f = 10.0f;
    EXPECT_EQ(f += 95.0f, 100.0f);
    EXPECT_EQ(f *= 0.5f, 50.0f);
    EXPECT_EQ(f -= 60.0f, 0.0f);
    EXPECT_EQ(f + 7.0f, 7.0f);  // the object unchanged
    EXPECT_EQ(static_cast<float>(f), 0.0f);
    f.SetRange(10.0f, 20.0f);  // maximum below minimum: the minimum wins
    f = 15.0f;
    EXPECT_EQ(static_cast<float>(f), 20.0f);
    EXPECT_TRUE(f.IsValid());
    f.m_fValue = -3.4028235e38f;
    EXPECT_FALSE(f.IsValid());

    SAttribValueDWord d(5, 100, 0);
    EXPECT_TRUE(d.IsDWord());
    EXPECT_EQ(d -= 10u, 100u);  // wraps to 2^32 - 5, then clamped
    d.SetLimit(20, 10);
    d.m_dwValue = 50;
    EXPECT_EQ(static_cast<uint32_t>(d), 50u);  // the setters never re-clamp
    EXPECT_EQ(d += 0u, 20u);
    d = static_cast<uint8_t>(3);
    EXPECT_EQ(static_cast<uint32_t>(d), 10u);
    SAttribValueDWord wide(0x12345678, 0xFFFFFFFF, 0);
    EXPECT_EQ(static_cast<uint16_t>(wide), 0x5678);
    EXPECT_EQ(static_cast<uint8_t>(wide), 0x78);
    wide.m_dwValue = 0xFFFFFFFF;
    EXPECT_FALSE(wide.IsValid());
}

TEST(AttribValue, DampedValuesSpringBackToTheirKey)
{
    const struct
    {
        float value, key, step, want;
    } cases[] = {{1.0f, 2.0f, 0.3f, 1.3f}, {1.9f, 2.0f, 0.3f, 2.0f}, {1.0f, 2.0f, 0.0f, 2.0f},
                 {3.0f, 2.0f, 0.5f, 2.5f}, {2.2f, 2.0f, 0.5f, 2.0f}, {2.0f, 2.0f, 5.0f, 2.0f}};
    for (const auto& c : cases)
    {
        SDampAttribValueFloat v(c.key, c.value, 10.0f, 0.0f);
        v.Resilience(c.step);
        EXPECT_FLOAT_EQ(static_cast<float>(v), c.want) << c.value << " " << c.step;
    }
    SDampAttribValueFloat v(0.0f, 5.0f, 100.0f, 0.0f);
    EXPECT_EQ(v.GetValueRef(), 1.0f);
    v.SetKeyValue(80.0f);
    v.SetValueByRef(0.5f);
    EXPECT_EQ(static_cast<float>(v), 40.0f);
    EXPECT_EQ(v.GetValueRef(), 0.5f);
    v.SetKeyValue(500.0f);
    EXPECT_EQ(v.GetKeyValue(), 100.0f);
    v = 100.0f;
    EXPECT_TRUE(v.IsResilienced());
    SDampAttribValueFloat copy;
    copy = v;
    EXPECT_EQ(copy.GetKeyValue(), 100.0f);
    EXPECT_EQ(copy.GetMax(), 100.0f);
}

TEST(AttribValue, RecordsAndLoadedValuesClampedIntoTheLoadedRange)
{
    SDampAttribValueFloat v(2.0f, 1.5f, 4.0f, -1.0f);
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            v.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.u32(1).f32(4.0f).f32(-1.0f).f32(1.5f).u32(1).f32(2.0f);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    kvtest::Bytes over;
    over.u32(7).f32(10.0f).f32(0.0f).f32(25.0f).u32(1).f32(-3.0f);
    SDampAttribValueFloat back;
    EXPECT_EQ(kvtest::Load(over.vec(),
                           [&](CBXArchive& ar)
                           {
                               back.Serialize(ar);
                               return 0;
                           })
                  .result,
              0);
    EXPECT_EQ(static_cast<float>(back), 10.0f);
    EXPECT_EQ(back.GetKeyValue(), 0.0f);
    EXPECT_EQ(kvtest::Load(std::vector<uint8_t>(over.vec().begin(), over.vec().begin() + 19),
                           [&](CBXArchive& ar)
                           {
                               back.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);

    SAttribValueDWord d(7, 9, 1);
    kvtest::Bytes dw;
    dw.u32(1).u32(9).u32(1).u32(7);
    EXPECT_EQ(kvtest::Hex(kvtest::Store(
                  [&](CBXArchive& ar)
                  {
                      d.Serialize(ar);
                      return 0;
                  })),
              kvtest::Hex(dw));
    kvtest::Bytes low;
    low.u32(1).u32(9).u32(3).u32(0);
    EXPECT_EQ(kvtest::Load(low.vec(),
                           [&](CBXArchive& ar)
                           {
                               d.Serialize(ar);
                               return 0;
                           })
                  .result,
              0);
    EXPECT_EQ(static_cast<uint32_t>(d), 3u);
}
}  // namespace
