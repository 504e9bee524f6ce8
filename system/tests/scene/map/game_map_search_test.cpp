#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "system/scene/map/GameMap.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "vantor/Frustum.h"

namespace
{
using systest::SceneRunModeScope;

class SearchObj : public systest::TestSceneObj
{
public:
    explicit SearchObj(int16_t type) : systest::TestSceneObj(type) {}
    int GetGameSide() const override { return side; }
    void OnBeFound(const SSearchUnitPara*) override
    {
        ++found;
        if (throws) throw std::runtime_error("found");
    }
    int side = 0;
    int found = 0;
    bool throws = false;
};

// A 16 x 16 map (4 x 4 blocks) with objects put on it.
class MapSearch : public testing::Test
{
protected:
    MapSearch() { EXPECT_EQ(map.BuildBlank(4, nullptr), S_OK); }
    ~MapSearch() override
    {
        for (auto& o : objs) o->OutFromMap(&map);
    }
    SearchObj& Put(float x, float z, int16_t type = 1150, float y = 0.0f)
    {
        objs.push_back(std::make_unique<SearchObj>(type));
        SearchObj& o = *objs.back();
        o.SetPos(x, y, z, 0);
        EXPECT_EQ(o.PutToMap(&map, static_cast<ECurrentState>(2)), S_OK);
        EXPECT_NE(o.btLeaf, nullptr);
        return o;
    }
    std::vector<const CSceneObj*> Found(DWORD count)
    {
        const CPointerArray& list = map.GetSearchUnitResultList();
        std::vector<const CSceneObj*> out;
        for (DWORD i = 0; i < list.GetLength(); ++i)
            if (void* p = list.GetPointer(i)) out.push_back(static_cast<const CSceneObj*>(p));
        EXPECT_EQ(out.size(), count);
        return out;
    }
    std::set<const CSceneObj*> FoundSet(DWORD count)
    {
        const auto v = Found(count);
        return {v.begin(), v.end()};
    }

    SceneRunModeScope mode{CODE_WORKMODE_SERVER};
    CGameMap map;
    std::vector<std::unique_ptr<SearchObj>> objs;
};

TEST_F(MapSearch, ExactShapesFindWhatALinearScanFinds)
{
    for (int i = 0; i < 60; ++i)
        Put(0.3f + static_cast<float>(i % 10) * 1.55f, 0.2f + static_cast<float>(i / 10) * 2.6f);
    const VANTORRECT2 rect(2.0f, 9.0f, 7.5f, 3.0f);
    SBoundCircle circle;
    circle.Set(8.0f, 6.0f, 3.5f);
    const SBoundBox box(D3DXVECTOR3(3.0f, -1.0f, 1.0f), D3DXVECTOR3(9.0f, 1.0f, 8.0f));
    SBoundSphere sphere;
    sphere.vCenter = D3DXVECTOR3(12.0f, 0.0f, 10.0f);
    sphere.fRadius = 4.0f;
    CFrustum frustum;
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(8.0f, 20.0f, -4.0f), at(8.0f, 0.0f, 6.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 0.5f, 1.0f, 1.0f, 100.0f);
    frustum.Build(&view, &proj);

    struct Case
    {
        const char* name;
        void (*init)(SSearchUnitPara&, const void*);
        const void* shape;
        bool (*inside)(const void*, const D3DXVECTOR3&);
    };
    const Case cases[] = {
        {"rect", [](SSearchUnitPara& p, const void* s) { p.InitByRect(static_cast<const VANTORRECT2*>(s)); }, &rect,
         [](const void* s, const D3DXVECTOR3& v)
         { return static_cast<const VANTORRECT2*>(s)->IsInside(v.x, v.z) != 0; }},
        {"circle",
         [](SSearchUnitPara& p, const void* s) { p.InitByCircle(static_cast<const SBoundCircle*>(s), nullptr); },
         &circle,
         [](const void* s, const D3DXVECTOR3& v)
         {
             const auto* c = static_cast<const SBoundCircle*>(s);
             return (v.x - c->x) * (v.x - c->x) + (v.z - c->z) * (v.z - c->z) < c->fRadiusSq;
         }},
        {"box", [](SSearchUnitPara& p, const void* s) { p.InitByBox(static_cast<const SBoundBox*>(s)); }, &box,
         [](const void* s, const D3DXVECTOR3& v)
         {
             const auto* b = static_cast<const SBoundBox*>(s);
             return b->vMin.x < v.x && v.x < b->vMax.x && b->vMin.z < v.z && v.z < b->vMax.z;
         }},
        {"sphere", [](SSearchUnitPara& p, const void* s) { p.InitBySphere(static_cast<const SBoundSphere*>(s)); },
         &sphere,
         [](const void* s, const D3DXVECTOR3& v) { return static_cast<const SBoundSphere*>(s)->IsContain(v) != 0; }},
        {"frustum", [](SSearchUnitPara& p, const void* s) { p.InitByFrustum(static_cast<const CFrustum*>(s)); },
         &frustum,
         [](const void* s, const D3DXVECTOR3& v) { return static_cast<const CFrustum*>(s)->IsContain(v) != 0; }},
    };
    for (const Case& c : cases)
    {
        std::set<const CSceneObj*> expected;
        for (const auto& o : objs)
            if (c.inside(c.shape, *o->GetPos())) expected.insert(o.get());
        SSearchUnitPara para;
        c.init(para, c.shape);
        para.m_dwContainJudge = 1;
        const DWORD n = map.SearchUnits(para);
        EXPECT_FALSE(expected.empty()) << c.name;
        EXPECT_EQ(FoundSet(n), expected) << c.name;
        // Without the containment test the walk's spheres give at least as much.
        para.m_dwContainJudge = 0;
        const std::set<const CSceneObj*> broad = FoundSet(map.SearchUnits(para));
        EXPECT_TRUE(std::includes(broad.begin(), broad.end(), expected.begin(), expected.end())) << c.name;
        EXPECT_LT(broad.size(), objs.size()) << c.name;
    }

    // The default search reports every object, stores them and does not sort.
    SSearchUnitPara all;
    EXPECT_EQ(map.SearchUnits(all), 60u);
    EXPECT_EQ(Found(60).size(), 60u);
    EXPECT_EQ(map.SearchUnits(nullptr), 0u);
}

TEST_F(MapSearch, PolygonLinePointAndBlockSearchesReachTheirObjects)
{
    SearchObj& a = Put(2.0f, 2.0f);
    SearchObj& b = Put(6.0f, 3.0f);
    SearchObj& far = Put(14.0f, 14.0f);
    const VANTORPOINT2 tri[3] = {{1.0f, 1.0f}, {7.0f, 1.0f}, {4.0f, 5.0f}};
    const VANTORPOINT2 quad[4] = {{1.0f, 1.0f}, {7.0f, 1.0f}, {7.0f, 4.0f}, {1.0f, 4.0f}};
    VANTORLINE line;
    line.Build(D3DXVECTOR3(0.0f, 0.5f, 2.0f), D3DXVECTOR3(8.0f, 0.5f, 2.0f));
    SSearchUnitPara para;
    for (int method : {4, 5, 6, 7, 1})
    {
        if (method == 4) para.InitByTriangle(tri, nullptr);
        if (method == 5) para.InitByQuadrangle(quad, nullptr);
        if (method == 6) para.InitByConvexPolygon(nullptr, quad, 4, nullptr);
        if (method == 7) para.InitByLine(&line);
        if (method == 1) para.InitByPoint(2.0f, 2.0f);
        const std::set<const CSceneObj*> found = FoundSet(map.SearchUnits(para));
        EXPECT_TRUE(found.count(&a)) << method;
        EXPECT_FALSE(found.count(&far)) << method;
        if (method != 1 && method != 7)
        {
            EXPECT_TRUE(found.count(&b)) << method;
        }
    }
    // Containment by bound box: a point inside the object's box.
    para.InitByPoint(2.2f, 2.2f);
    para.m_dwContainJudge = 3;
    a.SetBoundBoxForTest(SBoundBox(D3DXVECTOR3(1.5f, 0.0f, 1.5f), D3DXVECTOR3(2.5f, 1.0f, 2.5f)));
    EXPECT_EQ(map.SearchUnits(para), 1u);

    // The block search walks the blocks under the rectangle with its kind pre-filter.
    const VANTORRECT2 all(0.0f, 16.0f, 16.0f, 0.0f);
    SSearchUnitPara blocks;
    blocks.InitByMBRect(&all);
    EXPECT_EQ(blocks.m_nMBCenterX, 8);
    EXPECT_EQ(map.SearchUnits(blocks), 3u);
    blocks.m_dwObjTypeMask = 0x40;  // statics only: the units are skipped
    EXPECT_EQ(map.SearchUnits(blocks), 0u);
}

TEST_F(MapSearch, FiltersApplyInOrder)
{
    SearchObj& u1100 = Put(1.0f, 1.0f, 1100);
    SearchObj& u1101 = Put(2.0f, 1.0f, 1101);
    Put(3.0f, 1.0f, 1102);
    SearchObj& left = Put(4.0f, 5.0f, 1000);
    Put(8.0f, 5.0f, 1000);  // on the right edge
    SearchObj& minus = Put(9.0f, 9.0f, 1300);
    minus.side = -1;
    SearchObj& plus = Put(10.0f, 9.0f, 1300);
    plus.side = 1;
    SearchObj& hidden = Put(11.0f, 9.0f, 1300);
    minus.SetVisibled(1);
    plus.SetVisibled(1);
    hidden.SetVisibled(0);

    struct Case
    {
        uint32_t mask, visible, side, contain;
        std::set<const CSceneObj*> expected;
    };
    const VANTORRECT2 rect(4.0f, 6.0f, 8.0f, 4.0f);
    SSearchUnitPara para;
    para.InitGetAll();
    for (const Case& c :
         {Case{0x4, 0, 0, 0, {&u1100, &u1101}}, Case{0x1000, 0, 1, 0, {&minus}}, Case{0x1000, 0, 2, 0, {&plus}},
          Case{0x1000, 2, 0, 0, {&hidden}}, Case{0x1000, 1, 0, 0, {&minus, &plus}}})
    {
        para.m_dwObjTypeMask = c.mask;
        para.m_dwVisible = c.visible;
        para.m_dwGameSide = c.side;
        EXPECT_EQ(FoundSet(map.SearchUnits(para)), c.expected) << std::hex << c.mask << " " << c.visible << c.side;
    }
    SSearchUnitPara edge;
    edge.InitByRect(&rect);
    edge.m_dwContainJudge = 1;
    edge.m_dwObjTypeMask = 0x40;
    EXPECT_EQ(FoundSet(map.SearchUnits(edge)), std::set<const CSceneObj*>{&left});
    EXPECT_EQ(GetSearchUnitTypeBit(1158), 0x20000u);
    EXPECT_EQ(GetSearchUnitTypeBit(1999), 0u);
}

TEST_F(MapSearch, TheMaximumHoldsForTreeWalksOnlyAndFoundObjectsAreTold)
{
    for (int i = 0; i < 10; ++i) Put(1.0f + static_cast<float>(i), 7.0f);
    SSearchUnitPara para;
    para.InitGetAll();
    para.m_dwMaxNumber = 3;
    para.m_bNotify = 1;
    EXPECT_EQ(map.SearchUnits(para), 3u);
    int told = 0;
    for (const auto& o : objs) told += o->found;
    EXPECT_EQ(told, 3);
    const VANTORRECT2 all(0.0f, 16.0f, 16.0f, 0.0f);
    para.InitByMBRect(&all);
    EXPECT_EQ(map.SearchUnits(para), 10u);
    para.m_bStore = 0;
    para.InitGetAll();
    para.m_dwMaxNumber = 0;
    EXPECT_EQ(map.SearchUnits(para), 10u);
}

TEST_F(MapSearch, ResultsAreSortedByDistanceFromTheAreaCentre)
{
    SearchObj& d3 = Put(13.0f, 5.0f);
    SearchObj& d1 = Put(11.0f, 5.0f);
    SearchObj& d2 = Put(10.0f, 7.5f);
    SearchObj& d0 = Put(10.0f, 5.2f);
    const VANTORPOINT2 tri[3] = {{0.0f, 0.0f}, {20.0f, 0.0f}, {10.0f, 10.0f}};
    const VANTORRECT2 bound(0.0f, 10.0f, 20.0f, 0.0f);
    SSearchUnitPara para;
    para.InitByTriangle(tri, &bound);
    para.m_bSort = 1;
    map.SearchUnits(para);
    EXPECT_EQ(SSearchUnitPara::GetAreaCenter().x, 10.0f);
    EXPECT_EQ(SSearchUnitPara::GetAreaCenter().z, 5.0f);
    EXPECT_EQ(Found(4), (std::vector<const CSceneObj*>{&d0, &d1, &d2, &d3}));
    // Asked but held back: selection order.
    para.m_bNoSort = 1;
    const std::vector<const CSceneObj*> unsorted = Found(map.SearchUnits(para));
    SSearchUnitPara all;
    all.InitGetAll();
    EXPECT_EQ(Found(map.SearchUnits(all)), unsorted);
    // The 3D order treats distances within 0.125 as equal; a sphere around d0.
    SBoundSphere sphere;
    sphere.vCenter = D3DXVECTOR3(10.0f, 0.0f, 5.2f);
    sphere.fRadius = 20.0f;
    SSearchUnitPara s3;
    s3.InitBySphere(&sphere);
    s3.m_bSort = 1;
    EXPECT_EQ(Found(map.SearchUnits(s3)).front(), &d0);
}

TEST_F(MapSearch, AFaultInsideAWalkIsReportedWithItsMethodsLine)
{
    kvtest::ErrorLogCapture capture;
    SearchObj& o = Put(3.0f, 3.0f);
    o.throws = true;
    SBoundCircle circle;
    circle.Set(3.0f, 3.0f, 1.0f);
    SSearchUnitPara para;
    para.InitByCircle(&circle, nullptr);
    para.m_bNotify = 1;
    EXPECT_EQ(map.SearchUnits(para), 0u);
    EXPECT_THAT(kvtest::ReportEntries(capture),
                testing::ElementsAre(
                    testing::AllOf(testing::StartsWith("Error： Error: Found Crash in BoundTree Select, Method=3"),
                                   testing::EndsWith("|Map_SearchUnits|373"))));
}

TEST_F(MapSearch, UnitSearchesStopPastTheMaximumAndSortStably)
{
    // Row 0 holds 10 passable units (x 0-9), the rest of the row and the map are blocked.
    for (DWORD i = 0; i < map.GetNumUnits(); ++i) map.GetMU(i)->SetPassFiat(0);
    for (int x = 0; x < 10; ++x) map.GetMU(x, 0)->SetPassFiat(1);
    map.GetMU(4, 0)->SetFlag(0);  // no layer bit: not passable
    map.GetMU(12, 0)->SetPassFiat(1);

    SSearchMUPara para;
    para.m_nStartX = -5;
    para.m_nEndX = 100;
    para.m_nEndZ = 1;
    EXPECT_EQ(map.SearchMUs(&para), 10u);  // 0-9 without 4, and 12
    para.m_dwMaxNumber = 3;
    EXPECT_EQ(map.SearchMUs(&para), 4u);
    EXPECT_EQ(map.GetSearchMUResultList().size(), 4u);

    para.m_dwMaxNumber = 0;
    para.m_bSort = 1;
    SSearchMUPara::m_nCenterX = 6;
    SSearchMUPara::m_nCenterZ = 0;
    map.SearchMUs(&para);
    std::vector<int> xs;
    for (const SMapUnitPos& p : map.GetSearchMUResultList()) xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<int>{6, 5, 7, 8, 3, 9, 2, 1, 0, 12}));  // ties keep the walk's order
    para.m_pCompare = [](int x1, int, const SMapUnitEx*, int x2, int, const SMapUnitEx*) { return x1 > x2 ? 1 : 0; };
    map.SearchMUs(&para);
    EXPECT_EQ(map.GetSearchMUResultList().front().x, 12);

    VANTORSEGMENT seg;
    seg.Build(0.5f, 0.0f, 0.5f, 3.5f, 0.0f, 0.5f);
    CPointerArray units;
    units.Build(8, 0, 8, 8, 0);
    EXPECT_EQ(map.SearchMUs(&seg, &units), 3u);
    EXPECT_EQ(units.GetPointer(0), map.GetMU(0, 0));
    EXPECT_EQ(map.SearchMUs(&seg, nullptr), 0u);
}
}  // namespace
