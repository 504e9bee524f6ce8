#include "system/scene/GridObjForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "system/scene/map/MapUnit.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
SMapUnitTAG MakeGridTag(short x, short y, short w, short h)
{
    SMapUnitTAG tag;
    tag.x = x;
    tag.y = y;
    tag.w = w;
    tag.h = h;
    return tag;
}

// One tag record of the old versions (32 bytes).
kvtest::Bytes OldGridTagRecord(int16_t x, int16_t y, int16_t w, int16_t h)
{
    kvtest::Bytes b;
    b.u16(static_cast<uint16_t>(x)).u16(static_cast<uint16_t>(y)).u16(static_cast<uint16_t>(w));
    b.u16(static_cast<uint16_t>(h)).u16(3).u8(7).u8(5).u32(0x12345).i32(0x102).f32(1.0f).f32(2.0f).i32(0x203);
    return b;
}

SGridObjForm LoadGridForm(const kvtest::Bytes& bytes, uint16_t version, int64_t* consumed = nullptr)
{
    SGridObjForm form;
    const kvtest::SLoadResult r = kvtest::Load(bytes.vec(),
                                               [&](CBXArchive& ar)
                                               {
                                                   form.Serialize(ar, version);
                                                   return 0;
                                               });
    EXPECT_EQ(r.result, 0);
    if (consumed) *consumed = r.consumed;
    return form;
}
}  // namespace

TEST(GridObjForm, TagPositionsTurnWithTheDirection)
{
    struct Case
    {
        int dir, x, y;
    };
    for (const Case& c : std::vector<Case>{{0, 11, 20}, {1, 10, 18}, {2, 8, 19}, {3, 9, 21}, {7, 11, 20}})
    {
        int mx = 0, my = 0;
        MUTAG_TagPosToMapPos(mx, my, 0, 0, 3, 1, c.dir, 10, 20);
        EXPECT_EQ(mx, c.x) << c.dir;
        EXPECT_EQ(my, c.y) << c.dir;
    }
    // The inverse for single cells, every direction.
    for (int dir = 0; dir < 4; ++dir)
        for (short x = -3; x <= 3; ++x)
            for (short y = -2; y <= 2; ++y)
            {
                int mx = 0, my = 0;
                MUTAG_TagPosToMapPos(mx, my, x, y, 1, 1, dir, 40, -7);
                short bx = 99, by = 99;
                MUTAG_MapPosToTagPos(bx, by, mx, my, dir, 40, -7);
                EXPECT_EQ(bx, x) << dir;
                EXPECT_EQ(by, y) << dir;
            }
    SGridObjForm form;
    form.AddTag(2, 0, 0, 0, 7, -1, 0, 0, 2, 1, -1);
    int mx = 0, my = 0;
    MUTAG_TagPosToMapPos(mx, my, 3, 0, 1, 1, 1, 5, 5);
    EXPECT_EQ(form.GetTagByMapPos(mx, my, 1, 5, 5), form.GetTag(0UL));
    EXPECT_EQ(form.GetTagByMapPos(5, 5, 1, 5, 5), nullptr);
}

TEST(GridObjForm, AltitudeFollowsTheSlope)
{
    struct Case
    {
        int slope;
        float u, v, want;
    };
    SMapUnitTAG tag = MakeGridTag(0, 0, 2, 4);
    tag.baseAltitude = 1.0f;
    tag.topAltitude = 3.0f;
    for (const Case& c : std::vector<Case>{{0, 1, 2, 2.0f},
                                           {1, 1, 2, 2.0f},
                                           {1, 0.5f, 0, 1.5f},
                                           {2, 0, 1, 2.5f},
                                           {3, 0.5f, 0, 2.5f},
                                           {-1, 1, 3, 1.0f}})
    {
        tag.slopeDir = static_cast<int8_t>(c.slope);
        EXPECT_FLOAT_EQ(tag.GetAltitude(c.u, c.v), c.want) << c.slope;
    }
}

TEST(GridObjForm, ApplyToMUWritesLayersPassGroundAndRoles)
{
    SMapUnitTAG tag;
    tag.flag = 0x0123;
    tag.pass = 3;
    tag.groundType = 0x16;
    tag.customFlags =
        MUTAG_CF_RAMPARTWALL | MUTAG_CF_DOOR | MUTAG_CF_HANGINGBRIDGE | MUTAG_CF_AUTOALTITUDE | MUTAG_CF_ONRELIVERANGE;
    SMapUnitEx unit;
    unit.SetFlag(0xFC0C);
    unit.SetFlagEx(0x51);  // bits 0, 4, 6
    unit.SetPassFiat(7);
    tag.ApplyToMU(&unit);
    EXPECT_EQ(unit.GetFlag(), 0xFD23);
    EXPECT_EQ(unit.GetPassFiat(), 3);
    EXPECT_EQ(unit.GetGroundTypeID(), 6);
    EXPECT_EQ(unit.GetFlagEx(), 0x01 | 0x02 | 0x04 | 0x08 | 0x20 | 0x40 | 0x80);
    EXPECT_EQ(tag.IsOpaqueTag(), 0);

    // Bit 15: layers and pass bits stay, ground and extended flags still change.
    SMapUnitTAG keep;
    keep.flag = SMapUnitTAG::kKeepLayers | 0x3FF;
    keep.pass = 1;
    keep.groundType = 8;
    keep.baseAltitude = 5.0f;
    SMapUnitEx other;
    other.SetFlagEx(0x12);
    keep.ApplyToMU(&other);
    EXPECT_EQ(other.GetFlag(), SMapUnitEx().GetFlag());
    EXPECT_EQ(other.GetPassFiat(), 7);
    EXPECT_EQ(other.GetGroundTypeID(), 8);
    EXPECT_EQ(other.GetFlagEx(), 0x00);
    EXPECT_EQ(keep.IsOpaqueTag(), 0);

    SMapUnitTAG layered;
    layered.flag = 4;
    EXPECT_EQ(layered.IsOpaqueTag(), 0);
    layered.slopeDir = 2;
    EXPECT_EQ(layered.IsOpaqueTag(), 1);
    EXPECT_EQ(SMapUnitTAG().IsOpaqueTag(), 1);
}

TEST(GridObjForm, RectangleTests)
{
    const SMapUnitTAG tag = MakeGridTag(0, 0, 2, 2);
    EXPECT_FALSE(tag.IsIntersect(2, 0, 1, 1));
    EXPECT_TRUE(tag.IsIntersect(1, 1, 1, 1));
    EXPECT_TRUE(tag.IsIntersect(-3, -3, 4, 4));
    EXPECT_TRUE(tag.IsContain(1, 1));
    EXPECT_FALSE(tag.IsContain(2, 1));
    EXPECT_TRUE(tag.IsContain(0, 1, 2, 1));
    EXPECT_FALSE(tag.IsContain(1, 1, 2, 1));
    EXPECT_TRUE(tag.IsBeContainBy(-1, 0, 3, 2));
    EXPECT_FALSE(tag.IsBeContainBy(0, 0, 2, 1));
}

TEST(GridObjForm, AddTagUpdatesEqualRectanglesAndRefusesOverlaps)
{
    SGridObjForm form;
    EXPECT_EQ(form.AddTag(0, 0, 4, 0, 7, -1, 0.0f, 0.0f, 2, 2, -1), 0);
    EXPECT_EQ(form.AddTag(2, 0, 4, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1), 1);
    EXPECT_EQ(form.GetTag(1UL)->groundType, 5);
    EXPECT_EQ(form.AddTag(2, 0, 8, MUTAG_CF_DOOR, 3, 1, 1.0f, 2.0f, 1, 1, 4), 1);
    EXPECT_EQ(form.GetTag(1UL)->flag, 8);
    EXPECT_EQ(form.GetTag(1UL)->IsDoor(), 1);
    EXPECT_EQ(form.GetTag(1UL)->fallValue, 4);
    EXPECT_EQ(form.AddTag(1, 1, 4, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1), -1);
    EXPECT_EQ(form.GetNumTags(), 2u);

    SMapUnitTAG copy = MakeGridTag(0, 0, 2, 2);
    EXPECT_EQ(form.AddTag(&copy), -1);
    copy = MakeGridTag(0, 2, 3, 1);
    EXPECT_EQ(form.AddTag(&copy), 2);
    EXPECT_EQ(form.GetNumUsedMus(), 4 + 1 + 3);

    int index = 7;
    EXPECT_EQ(form.GetTag(short{2}, short{2}, &index), form.GetTag(2UL));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(form.GetTag(short{5}, short{5}, &index), nullptr);
    EXPECT_EQ(index, -1);

    EXPECT_EQ(form.ChangeTagPos(2, 2, 1, 1, 1), 1);
    EXPECT_EQ(form.ChangeTagPos(2, 2, 0, 1, 1), 0);
    EXPECT_EQ(form.ChangeTagPos(9, 5, 5, 1, 1), 0);
    EXPECT_EQ(form.RemoveTag(short{1}, short{1}), 1);
    EXPECT_EQ(form.RemoveTag(short{1}, short{1}), 0);
    form.RemoveTag(7);
    ASSERT_EQ(form.GetNumTags(), 2u);
    EXPECT_EQ(form.GetTag(0UL)->x, 2);
}

TEST(GridObjForm, BoundTagPlanesAndPicking)
{
    SMapUnitTAG tag = MakeGridTag(1, 2, 2, 4);
    tag.slopeDir = 0;
    tag.baseAltitude = 1.0f;
    tag.topAltitude = 3.0f;
    SBoundTAG bound;
    const D3DXVECTOR3 origin(10.0f, 0.0f, 20.0f);
    tag.FillBoundTAG(&bound, &origin, GRIDOBJ_DIR_0);
    EXPECT_FLOAT_EQ(bound.left, 11.0f);
    EXPECT_FLOAT_EQ(bound.right, 13.0f);
    EXPECT_FLOAT_EQ(bound.bottom, 22.0f);
    EXPECT_FLOAT_EQ(bound.top, 26.0f);

    D3DXVECTOR3 hit;
    const D3DXVECTOR3 above(12.0f, 10.0f, 24.0f), below(12.0f, -10.0f, 24.0f);
    ASSERT_EQ(bound.GetPickedPoint(&above, &below, &hit), 1);
    EXPECT_NEAR(hit.y, 2.0f, 1e-4f);  // half way up the slope
    const D3DXVECTOR3 higher(12.0f, 20.0f, 24.0f);
    EXPECT_EQ(bound.GetPickedPoint(&above, &higher, &hit), 0);
    const D3DXVECTOR3 outAbove(20.0f, 10.0f, 24.0f), outBelow(20.0f, -10.0f, 24.0f);
    EXPECT_EQ(bound.GetPickedPoint(&outAbove, &outBelow, nullptr), 0);

    // A quarter turn about y carries (x, z) to (z, -x).
    SMapUnitTAG flat = MakeGridTag(1, 2, 2, 4);
    flat.baseAltitude = 0.5f;
    flat.FillBoundTAG(&bound, nullptr, GRIDOBJ_DIR_1);
    EXPECT_NEAR(bound.left, 2.0f, 1e-5f);
    EXPECT_NEAR(bound.right, 6.0f, 1e-5f);
    EXPECT_NEAR(bound.bottom, -3.0f, 1e-5f);
    EXPECT_NEAR(bound.top, -1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(bound.plane.b), 1.0f, 1e-5f);
}

TEST(GridObjForm, CombineTouchingAlikeTags)
{
    SMapUnitTAG a = MakeGridTag(0, 0, 2, 1), b = MakeGridTag(2, 0, 3, 1);
    b.baseAltitude = 0.1f;
    b.fallValue = 2;
    EXPECT_EQ(a.IsCanCombineWith(&b), 1);
    SMapUnitTAG apart = MakeGridTag(6, 0, 3, 1);
    EXPECT_EQ(a.IsCanCombineWith(&apart), 0);
    SMapUnitTAG high = b;
    high.baseAltitude = 0.5f;
    EXPECT_EQ(a.IsCanCombineWith(&high), 0);
    SMapUnitTAG tall = MakeGridTag(2, 0, 3, 2);
    EXPECT_EQ(a.IsCanCombineWith(&tall), 0);
    SMapUnitTAG other = b;
    other.pass = 3;
    EXPECT_EQ(a.CombineWith(&other), E_FAIL);
    // Same width, stacked along y.
    SMapUnitTAG up = MakeGridTag(0, 1, 2, 3);
    EXPECT_EQ(a.IsCanCombineWith(&up), 1);

    ASSERT_EQ(a.CombineWith(&b), S_OK);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.w, 5);
    EXPECT_EQ(a.h, 1);
    EXPECT_FLOAT_EQ(a.baseAltitude, 0.0f);
    EXPECT_EQ(a.fallValue, 2);

    // Sloped tags join when one's top meets the other's base.
    SMapUnitTAG s1 = MakeGridTag(0, 0, 1, 1), s2 = MakeGridTag(0, 1, 1, 1);
    s1.slopeDir = s2.slopeDir = 0;
    s1.topAltitude = 1.0f;
    s2.baseAltitude = 1.1f;
    s2.topAltitude = 2.0f;
    EXPECT_EQ(s1.IsCanCombineWith(&s2), 1);
}

TEST(GridObjForm, CustomPositionCursorIsSharedByAllForms)
{
    SGridObjForm a, b;
    a.AddTag(0, 0, 0, MUTAG_CF_FIREPOINT, 7, -1, 0, 0, 1, 1, -1);
    a.AddTag(1, 0, 0, 0, 7, -1, 0, 0, 1, 1, -1);
    a.AddTag(2, 0, 0, MUTAG_CF_FIREPOINT | MUTAG_CF_DOOR, 7, -1, 0, 0, 1, 1, -1);
    b.AddTag(5, 5, 0, MUTAG_CF_DOOR, 7, -1, 0, 0, 1, 1, -1);
    EXPECT_EQ(a.GetNumCustomPoses(MUTAG_CF_FIREPOINT), 2);
    EXPECT_EQ(a.IsHaveCustomTag(MUTAG_CF_BANNER), 0);

    short x = -1, y = -1;
    ASSERT_EQ(a.GetFirstCustomPos(x, y, MUTAG_CF_FIREPOINT), 1);
    EXPECT_EQ(x, 0);
    ASSERT_EQ(a.GetNextCustomPos(x, y, MUTAG_CF_FIREPOINT), 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(a.GetNextCustomPos(x, y, MUTAG_CF_FIREPOINT), 0);
    EXPECT_EQ(a.GetNextCustomPos(x, y, MUTAG_CF_FIREPOINT), 0);

    // A first call on another form moves the one cursor.
    ASSERT_EQ(a.GetFirstCustomTAG(MUTAG_CF_DOOR), a.GetTag(2UL));
    ASSERT_EQ(b.GetFirstCustomTAG(MUTAG_CF_DOOR), b.GetTag(0UL));
    EXPECT_EQ(a.GetNextCustomTAG(MUTAG_CF_DOOR), a.GetTag(2UL));
}

TEST(GridObjForm, TagPosWithPassPicksTheFurthestInTheQuadrant)
{
    SGridObjForm form;
    form.AddTag(0, 0, 0, 0, 7, -1, 0, 0, 1, 1, -1);
    form.AddTag(3, 2, 0, 0, 7, -1, 0, 0, 1, 1, -1);
    form.AddTag(-2, -1, 0, 0, 7, -1, 0, 0, 1, 1, -1);
    form.AddTag(9, 9, 0, 0, 3, -1, 0, 0, 1, 1, -1);
    int x = 0, y = 0;
    ASSERT_EQ(form.GetTagPosWithPassFiat(1, 1, 7, x, y), 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
    ASSERT_EQ(form.GetTagPosWithPassFiat(0, 0, 7, x, y), 1);
    EXPECT_EQ(x, -2);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(form.GetTagPosWithPassFiat(1, 1, 1, x, y), 0);
}

TEST(GridObjForm, BoundBoxesAddAndRemove)
{
    SGridObjForm form;
    const D3DXVECTOR3 a(0, 0, 0), b(1, 2, 3), c(4, 5, 6);
    EXPECT_EQ(form.AddBoundBox(a, b), 0u);
    EXPECT_EQ(form.AddBoundBox(b, c), 1u);
    EXPECT_EQ(form.RemoveBoundBox(a, c), 0);
    EXPECT_EQ(form.RemoveBoundBox(a, b), 1);
    form.RemoveBoundBox(5UL);
    ASSERT_EQ(form.m_Boxes.size(), 1u);
    EXPECT_EQ(form.m_Boxes[0].vMax.z, 6.0f);
    EXPECT_EQ(form.Render(0), E_FAIL);
}

TEST(GridObjFormRecord, VersionTenLayoutAndRoundTrip)
{
    SGridObjForm form;
    form.m_dwID = 7;
    form.m_strName = "gate";
    form.m_dwTRESSID[0] = 100;
    form.m_dwTRESSID[1] = 101;
    form.AddTag(1, -2, 0x8004, MUTAG_CF_BANNER, 3, 2, 1.5f, 2.5f, 2, 3, 1);
    form.AddBoundBox(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 2, 3));
    const std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            form.Serialize(ar, 10);
            return 0;
        });
    kvtest::Bytes want;
    want.u32(7).u16(4).str("gate").u32(100).u32(101).u32(1);
    want.u16(1).u16(0xFFFE).u16(2).u16(3).u16(0x8004).u8(3).u8(5).u16(MUTAG_CF_BANNER).u8(2).f32(1.5f).f32(2.5f).u8(1);
    want.u32(1).f32(0).f32(0).f32(0).f32(1).f32(2).f32(3);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    kvtest::Bytes in;
    in.raw(bytes.data(), bytes.size());
    const SGridObjForm back = LoadGridForm(in, 10);
    EXPECT_EQ(back.m_strName, "gate");
    ASSERT_EQ(back.GetNumTags(), 1u);
    EXPECT_EQ(back.GetTag(0UL)->y, -2);
    EXPECT_EQ(back.GetTag(0UL)->customFlags, MUTAG_CF_BANNER);
    EXPECT_FLOAT_EQ(back.GetTag(0UL)->topAltitude, 2.5f);
    ASSERT_EQ(back.m_Boxes.size(), 1u);
    EXPECT_EQ(back.m_Boxes[0].vMax.y, 2.0f);
}

TEST(GridObjFormRecord, OlderVersions)
{
    // Version 5: leading u16, an ignored i32, 64 name bytes, resource pairs, old tags.
    kvtest::Bytes v5;
    v5.u16(0).u32(3).i32(0).str("tower").fill(0, 59).u32(0xFFFFFFFFu).u32(12).u32(40).u32(41).u32(1);
    v5.raw(OldGridTagRecord(2, 3, 0, -1).data(), 32);
    v5.u32(1).f32(1).f32(1).f32(1).f32(2).f32(2).f32(2);
    int64_t used = 0;
    SGridObjForm form = LoadGridForm(v5, 5, &used);
    EXPECT_EQ(used, static_cast<int64_t>(v5.size()));
    EXPECT_EQ(form.m_dwID, 3u);
    EXPECT_EQ(form.m_strName, "tower");
    EXPECT_EQ(form.GetTRESSID(0), 12u);
    EXPECT_EQ(form.GetTRESSID(1), 40u);
    ASSERT_EQ(form.GetNumTags(), 1u);
    const SMapUnitTAG& tag = *form.GetTag(0UL);
    EXPECT_EQ(tag.w, 1);
    EXPECT_EQ(tag.h, 1);
    EXPECT_EQ(tag.customFlags, 0x2345);
    EXPECT_EQ(tag.slopeDir, 2);
    EXPECT_EQ(tag.fallValue, 3);
    EXPECT_EQ(form.m_Boxes.size(), 1u);

    // Version 0: 62 name bytes, no boxes.
    kvtest::Bytes v0;
    v0.u16(0).u32(9).str("wall").fill(0, 58).u32(1).u32(2).u32(3).u32(4).u32(0);
    form = LoadGridForm(v0, 0, &used);
    EXPECT_EQ(used, static_cast<int64_t>(v0.size()));
    EXPECT_EQ(form.m_strName, "wall");
    EXPECT_EQ(form.GetTRESSID(1), 3u);

    // Version 9: no leading u16, 64 name bytes, plain resource IDs.
    kvtest::Bytes v9;
    v9.u32(4).str("ladder").fill(0, 58).u32(5).u32(6).u32(0).u32(0);
    form = LoadGridForm(v9, 9, &used);
    EXPECT_EQ(used, static_cast<int64_t>(v9.size()));
    EXPECT_EQ(form.m_strName, "ladder");
    EXPECT_EQ(form.GetTRESSID(0), 5u);
}

TEST(GridObjFormRecord, OversizedCountsEndTheRecord)
{
    struct Case
    {
        const char* what;
        kvtest::Bytes bytes;
        int64_t used;
        size_t tags;
    };
    kvtest::Bytes longName, manyTags, noBoxes;
    longName.u32(1).u16(513).fill(0, 40);
    manyTags.u32(1).u16(0).u32(2).u32(3).u32(4097).fill(0, 40);
    noBoxes.u32(1).u16(0).u32(2).u32(3).u32(0).u32(0).fill(0, 40);
    for (const Case& c :
         std::vector<Case>{{"name", longName, 6, 0}, {"tags", manyTags, 18, 0}, {"boxes", noBoxes, 22, 0}})
    {
        int64_t used = 0;
        const SGridObjForm form = LoadGridForm(c.bytes, 10, &used);
        EXPECT_EQ(used, c.used) << c.what;
        EXPECT_EQ(form.GetNumTags(), c.tags) << c.what;
    }

    // Counts past the bytes left fail before anything is allocated.
    for (uint32_t count : {4096u, 200u})
    {
        kvtest::Bytes truncated;
        truncated.u32(1).u16(0).u32(2).u32(3).u32(count).fill(0, 24 * 3);
        SGridObjForm form;
        const kvtest::SLoadResult r = kvtest::Load(truncated.vec(),
                                                   [&](CBXArchive& ar)
                                                   {
                                                       form.Serialize(ar, 10);
                                                       return 0;
                                                   });
        EXPECT_EQ(r.result, -2);
        EXPECT_EQ(form.GetNumTags(), 0u);
    }
}
