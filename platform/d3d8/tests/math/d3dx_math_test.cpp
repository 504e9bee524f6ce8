#include <gtest/gtest.h>

#include <cmath>

#include "d3d8/D3DXMath.h"

namespace
{
void ExpectMatrixNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float eps)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), eps) << "row " << r << " column " << c;
}

void ExpectVecNear(const D3DXVECTOR3& v, float x, float y, float z, float eps = 1e-5f)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}
}  // namespace

TEST(D3DXMatrix, OrthoLHHasExactlyTheFiveTerms)
{
    D3DXMATRIX m;
    D3DXMatrixOrthoLH(&m, 4.0f, 2.0f, 1.0f, 11.0f);
    D3DXMATRIX want(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.1f, 0, 0, 0, -0.1f, 1);
    ExpectMatrixNear(m, want, 1e-7f);
}

TEST(D3DXMatrix, RotationsTurnRowVectorsLeftHanded)
{
    D3DXMATRIX m;
    D3DXVECTOR3 out, p(0, 0, 2);
    D3DXMatrixRotationY(&m, D3DX_PI / 2);
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &p, &m), 2, 0, 0);
    D3DXVECTOR3 y(0, 1, 0);
    D3DXMatrixRotationX(&m, D3DX_PI / 2);
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &y, &m), 0, 0, 1);
    D3DXVECTOR3 x(1, 0, 0);
    D3DXMatrixRotationZ(&m, D3DX_PI / 2);
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &x, &m), 0, 1, 0);
    // The axis form and the quaternion form agree with the fixed-axis forms.
    D3DXMATRIX axis;
    D3DXVECTOR3 up(0, 2, 0);
    D3DXMatrixRotationAxis(&axis, &up, 0.7f);
    D3DXMatrixRotationY(&m, 0.7f);
    ExpectMatrixNear(axis, m, 1e-6f);
}

TEST(D3DXMatrix, ProductsApplyLeftFactorFirst)
{
    D3DXMATRIX s, t, st, ts;
    D3DXMatrixScaling(&s, 2, 2, 2);
    D3DXMatrixTranslation(&t, 1, 0, 0);
    D3DXMatrixMultiply(&st, &s, &t);
    ts = t * s;
    D3DXVECTOR3 p(1, 1, 1), out;
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &p, &st), 3, 2, 2);
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &p, &ts), 4, 2, 2);
    D3DXMATRIX tt;
    D3DXMatrixTranspose(&tt, &t);
    EXPECT_FLOAT_EQ(tt._14, 1.0f);
    EXPECT_FLOAT_EQ(tt._41, 0.0f);
}

TEST(D3DXMatrix, InverseOfRotationScalingTranslationGivesIdentity)
{
    struct Case
    {
        float ax, ay, az, s1, s2, s3, tx, ty, tz;
    };
    const Case cases[] = {
        {0.3f, -1.2f, 2.5f, 1, 1, 1, 0, 0, 0},
        {1.0f, 0.5f, -0.25f, 2, 3, 0.5f, 10, -4, 7},
        {-2.0f, 3.0f, 0.1f, 0.25f, 4, 1.5f, -100, 50, 0.5f},
    };
    for (const Case& c : cases)
    {
        D3DXMATRIX rx, ry, rz, s, t, m, inv, prod, id;
        D3DXMatrixRotationX(&rx, c.ax);
        D3DXMatrixRotationY(&ry, c.ay);
        D3DXMatrixRotationZ(&rz, c.az);
        D3DXMatrixScaling(&s, c.s1, c.s2, c.s3);
        D3DXMatrixTranslation(&t, c.tx, c.ty, c.tz);
        m = rx * s * ry * rz * t;
        float det = 0;
        ASSERT_NE(D3DXMatrixInverse(&inv, &det, &m), nullptr);
        EXPECT_NEAR(det, c.s1 * c.s2 * c.s3, 1e-4f);
        D3DXMatrixMultiply(&prod, &m, &inv);
        ExpectMatrixNear(prod, *D3DXMatrixIdentity(&id), 1e-6f);
    }
    D3DXMATRIX singular, out;
    D3DXMatrixScaling(&singular, 1, 0, 1);
    EXPECT_EQ(D3DXMatrixInverse(&out, nullptr, &singular), nullptr);
}

TEST(D3DXMatrix, TransformCoordDividesByW)
{
    D3DXMATRIX proj;
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 2, 1.0f, 1.0f, 100.0f);
    D3DXVECTOR3 out, near(0, 0, 1), far(0, 0, 100), side(5, 0, 5);
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &near, &proj), 0, 0, 0);
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &far, &proj), 0, 0, 1);
    // On the edge of a 90-degree view, x/z = 1 lands on the clip edge.
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &side, &proj), 1, 0, 100.0f / 99.0f * (1 - 1.0f / 5.0f), 1e-5f);
    // TransformNormal ignores translation.
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, 5, 5, 5);
    D3DXVECTOR3 n(0, 1, 0);
    ExpectVecNear(*D3DXVec3TransformNormal(&out, &n, &t), 0, 1, 0);
}

TEST(D3DXMatrix, LookAtPutsTheTargetOnThePositiveZAxis)
{
    D3DXMATRIX view;
    D3DXVECTOR3 eye(10, 5, -3), at(2, 1, 4), up(0, 1, 0), out;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXVECTOR3 d = at - eye;
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &at, &view), 0, 0, D3DXVec3Length(&d), 1e-4f);
    ExpectVecNear(*D3DXVec3TransformCoord(&out, &eye, &view), 0, 0, 0, 1e-4f);
}

TEST(D3DXVector, LengthNormaliseDotCross)
{
    D3DXVECTOR3 v(3, 4, 12), n, zero;
    EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 13.0f);
    D3DXVec3Normalize(&n, &v);
    EXPECT_NEAR(D3DXVec3Length(&n), 1.0f, 1e-6f);
    EXPECT_EQ(*D3DXVec3Normalize(&n, &zero), D3DXVECTOR3(0, 0, 0));
    D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0), c;
    EXPECT_FLOAT_EQ(D3DXVec3Dot(&v, &y), 4.0f);
    EXPECT_EQ(*D3DXVec3Cross(&c, &x, &y), D3DXVECTOR3(0, 0, 1));
    D3DXVECTOR2 v2(6, 8);
    EXPECT_FLOAT_EQ(D3DXVec2Length(&v2), 10.0f);
}

TEST(D3DXQuaternion, SlerpFollowsTheShorterArc)
{
    D3DXQUATERNION a, b, mid, q;
    D3DXVECTOR3 y(0, 1, 0);
    D3DXQuaternionRotationAxis(&a, &y, 0.0f);
    D3DXQuaternionRotationAxis(&b, &y, D3DX_PI / 2);
    D3DXQuaternionSlerp(&mid, &a, &b, 0.5f);
    D3DXQuaternionRotationAxis(&q, &y, D3DX_PI / 4);
    EXPECT_NEAR(mid.x, q.x, 1e-6f);
    EXPECT_NEAR(mid.y, q.y, 1e-6f);
    EXPECT_NEAR(mid.w, q.w, 1e-6f);
    // The negated end point is the same rotation: the path stays short.
    D3DXQUATERNION negB(-b.x, -b.y, -b.z, -b.w), alt;
    D3DXQuaternionSlerp(&alt, &a, &negB, 0.5f);
    EXPECT_NEAR(std::fabs(alt.w), q.w, 1e-6f);
    // Matrix and quaternion forms agree, both ways.
    D3DXMATRIX fromQ, rotY;
    D3DXMatrixRotationQuaternion(&fromQ, &q);
    D3DXMatrixRotationY(&rotY, D3DX_PI / 4);
    ExpectMatrixNear(fromQ, rotY, 1e-6f);
    D3DXQUATERNION back;
    D3DXQuaternionRotationMatrix(&back, &rotY);
    EXPECT_NEAR(back.y, q.y, 1e-6f);
    EXPECT_NEAR(back.w, q.w, 1e-6f);
    // Multiply: a rotation followed by another about the same axis adds the angles.
    D3DXQUATERNION twice;
    D3DXQuaternionMultiply(&twice, &q, &q);
    EXPECT_NEAR(twice.y, b.y, 1e-6f);
    EXPECT_NEAR(twice.w, b.w, 1e-6f);
}

TEST(D3DXPlane, PointsDistancesAndLineIntersection)
{
    D3DXVECTOR3 a(0, 2, 0), b(1, 2, 0), c(0, 2, 1), out;
    D3DXPLANE p;
    D3DXPlaneFromPoints(&p, &a, &c, &b);
    D3DXVECTOR3 above(5, 7, 5);
    EXPECT_NEAR(D3DXPlaneDotCoord(&p, &above), 5.0f, 1e-6f);
    D3DXVECTOR3 from(1, 0, 1), to(1, 10, 1);
    ASSERT_NE(D3DXPlaneIntersectLine(&out, &p, &from, &to), nullptr);
    ExpectVecNear(out, 1, 2, 1);
    D3DXVECTOR3 flatTo(5, 0, 1);
    EXPECT_EQ(D3DXPlaneIntersectLine(&out, &p, &from, &flatTo), nullptr);
}

TEST(D3DXColor, PackedAndFloatFormsRoundTrip)
{
    D3DXCOLOR c(0x80FF4000u);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_EQ(static_cast<D3DCOLOR>(c), 0x80FF4000u);
    EXPECT_EQ(static_cast<D3DCOLOR>(D3DXCOLOR(2.0f, -1.0f, 0.5f, 1.0f)), 0xFFFF0080u);
}

TEST(D3DXVector, ProjectMapsClipSpaceToTheViewport)
{
    const D3DVIEWPORT8 screen{0, 0, 800, 600, 0.0f, 1.0f};
    D3DXMATRIX id;
    D3DXMatrixIdentity(&id);
    struct Case
    {
        D3DXVECTOR3 in;
        D3DVIEWPORT8 vp;
        D3DXVECTOR3 out;
    } cases[] = {
        {{0, 0, 0.5f}, screen, {400, 300, 0.5f}},
        {{-1, 1, 0}, screen, {0, 0, 0}},
        {{1, -1, 1}, screen, {800, 600, 1}},
        {{1, -1, 1}, {10, 20, 100, 50, 0.2f, 0.6f}, {110, 70, 0.6f}},
    };
    for (const Case& c : cases)
    {
        D3DXVECTOR3 out;
        ASSERT_EQ(D3DXVec3Project(&out, &c.in, &c.vp, &id, &id, &id), &out);
        EXPECT_FLOAT_EQ(out.x, c.out.x);
        EXPECT_FLOAT_EQ(out.y, c.out.y);
        EXPECT_FLOAT_EQ(out.z, c.out.z);
    }
    // World, view and projection apply in that order; null matrices are the identity, and
    // the division by w follows them.
    D3DXMATRIX world, view, proj;
    D3DXMatrixTranslation(&world, 0.5f, 0, 0);
    D3DXMatrixScaling(&view, 2, 2, 1);
    D3DXMatrixIdentity(&proj);
    proj.m[3][3] = 2;  // w = 2
    const D3DXVECTOR3 p(0, 0.25f, 0.5f);
    D3DXVECTOR3 out;
    D3DXVec3Project(&out, &p, &screen, &proj, &view, &world);
    EXPECT_FLOAT_EQ(out.x, 400 + 0.5f * 400);  // (0.5 * 2) / 2
    EXPECT_FLOAT_EQ(out.y, 300 - 0.25f * 300);
    EXPECT_FLOAT_EQ(out.z, 0.25f);
    D3DXVec3Project(&out, &p, &screen, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(out.y, 300 - 0.25f * 300);
}

TEST(D3DXMatrix, ShadowFlattensAlongTheLightOntoThePlane)
{
    const D3DXPLANE ground(0.0f, 2.0f, 0.0f, 0.0f);  // y = 0, not normalised
    const struct
    {
        D3DXVECTOR4 light;
        D3DXVECTOR3 point;
        D3DXVECTOR3 shadow;
    } cases[] = {
        {D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), D3DXVECTOR3(3.0f, 5.0f, 2.0f), D3DXVECTOR3(3.0f, 0.0f, 2.0f)},
        {D3DXVECTOR4(1.0f, 1.0f, 0.0f, 0.0f), D3DXVECTOR3(3.0f, 2.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f)},
        {D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f), D3DXVECTOR3(1.0f, 5.0f, 0.0f), D3DXVECTOR3(2.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        D3DXMATRIX m;
        D3DXMatrixShadow(&m, &c.light, &ground);
        D3DXVECTOR3 out;
        D3DXVec3TransformCoord(&out, &c.point, &m);
        EXPECT_NEAR(c.shadow.x, out.x, 1e-5f);
        EXPECT_NEAR(c.shadow.y, out.y, 1e-5f);
        EXPECT_NEAR(c.shadow.z, out.z, 1e-5f);
    }
}
