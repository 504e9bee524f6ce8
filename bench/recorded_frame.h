#pragma once
// A frame of screen-space draws taken from the device's draw recorder: drawn again straight
// through the device in the fewest calls its order allows, and its pixels counted.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "d3d8/D3D8.h"

class RecordedFrame
{
public:
    // The draws the device recorded, runs of draws with the same format, textures and states
    // joined into one triangle list each; draws without triangles are left out.
    explicit RecordedFrame(IDirect3DDevice8* device)
    {
        for (UINT i = 0; i < D3D8Test_RecordedDrawCount(device); ++i)
        {
            const D3D8TestDraw& d = *D3D8Test_RecordedDraw(device, i);
            UINT bytes = 0;
            const BYTE* tris = D3D8Test_RecordedTriangles(device, i, &bytes);
            if (!tris) continue;
            if (m_Runs.empty() || !SameState(m_Runs.back().draw, d)) m_Runs.push_back({d, {}});
            m_Runs.back().triangles.insert(m_Runs.back().triangles.end(), tris, tris + bytes);
        }
    }

    size_t Calls() const { return m_Runs.size(); }

    // Keeps the device's states and sets the first run's, so that Draw times the draws and the
    // state changes between them.
    void Prepare(IDirect3DDevice8* device)
    {
        m_Saved.fvf = 0;
        device->GetVertexShader(&m_Saved.fvf);
        for (DWORD s = 0; s < 8; ++s)
        {
            m_Saved.textures[s] = nullptr;
            device->GetTexture(s, &m_Saved.textures[s]);
            if (m_Saved.textures[s]) m_Saved.textures[s]->Release();  // still held by the device
            for (DWORD k = 1; k < 29; ++k)
                device->GetTextureStageState(s, static_cast<D3DTEXTURESTAGESTATETYPE>(k), &m_Saved.stageStates[s][k]);
        }
        for (DWORD k = 1; k < 256; ++k)
            device->GetRenderState(static_cast<D3DRENDERSTATETYPE>(k), &m_Saved.renderStates[k]);
        if (!m_Runs.empty()) SetStates(device, m_Saved, m_Runs.front().draw, true);
    }

    // Gives the device back the states Prepare found.
    void Restore(IDirect3DDevice8* device) const
    {
        if (!m_Runs.empty()) SetStates(device, m_Runs.back().draw, m_Saved, false);
    }

    void Draw(IDirect3DDevice8* device) const
    {
        for (size_t i = 0; i < m_Runs.size(); ++i)
        {
            const Run& run = m_Runs[i];
            if (i > 0) SetStates(device, m_Runs[i - 1].draw, run.draw, false);
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(run.triangles.size() / run.draw.stride / 3),
                                    run.triangles.data(), run.draw.stride);
        }
    }

    struct Pixels
    {
        uint64_t drawn = 0;   // pixels of every triangle, counted once per triangle
        uint64_t clear = 0;   // of those, pixels the draw leaves as they were (blended at alpha 0)
        uint64_t hidden = 0;  // of those, pixels an opaque pixel of a later triangle covers
    };

    // Pixels of a width x height target, a pixel taken where its centre lies inside a triangle
    // (top and left edges in, as the rasteriser does), texels sampled as the draw's filter does.
    // Only screen-space draws whose depth test passes everywhere are judged clear or opaque;
    // texture coordinates are clamped to the texture.
    Pixels Count(int width, int height) const
    {
        Pixels px;
        std::vector<uint8_t> covered(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        std::map<IDirect3DBaseTexture8*, Alphas> alphas;
        for (auto run = m_Runs.rbegin(); run != m_Runs.rend(); ++run)
        {
            const D3D8TestDraw& d = run->draw;
            const Alphas* tex = nullptr;
            if (d.textures[0])
            {
                auto found = alphas.find(d.textures[0]);
                if (found == alphas.end()) found = alphas.emplace(d.textures[0], ReadAlphas(d.textures[0])).first;
                tex = &found->second;
            }
            const size_t vertices = run->triangles.size() / d.stride;
            for (size_t t = vertices / 3; t-- > 0;)
                CountTriangle(d, run->triangles.data() + t * 3 * d.stride, tex, width, height, covered, px);
        }
        return px;
    }

private:
    struct Run
    {
        D3D8TestDraw draw;
        std::vector<BYTE> triangles;
    };
    struct Alphas
    {
        int width = 0, height = 0;
        std::vector<uint8_t> alpha;  // empty: every texel opaque
    };
    struct Vertex
    {
        float x, y, z, a, u, v;
    };

    static bool SameState(const D3D8TestDraw& a, const D3D8TestDraw& b)
    {
        return a.fvf == b.fvf && a.stride == b.stride && std::memcmp(a.textures, b.textures, sizeof a.textures) == 0 &&
               std::memcmp(a.renderStates, b.renderStates, sizeof a.renderStates) == 0 &&
               std::memcmp(a.stageStates, b.stageStates, sizeof a.stageStates) == 0;
    }

    // Sets what differs between two records of states (all: every state).
    static void SetStates(IDirect3DDevice8* device, const D3D8TestDraw& from, const D3D8TestDraw& to, bool all)
    {
        device->SetVertexShader(to.fvf);
        for (DWORD s = 0; s < 8; ++s)
        {
            if (all || from.textures[s] != to.textures[s]) device->SetTexture(s, to.textures[s]);
            for (DWORD k = 1; k < 29; ++k)
                if (all || from.stageStates[s][k] != to.stageStates[s][k])
                    device->SetTextureStageState(s, static_cast<D3DTEXTURESTAGESTATETYPE>(k), to.stageStates[s][k]);
        }
        for (DWORD k = 1; k < 256; ++k)
            if (all || from.renderStates[k] != to.renderStates[k])
                device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(k), to.renderStates[k]);
    }

    static Alphas ReadAlphas(IDirect3DBaseTexture8* base)
    {
        Alphas out;
        if (base->GetType() != D3DRTYPE_TEXTURE) return out;
        auto* texture = static_cast<IDirect3DTexture8*>(base);
        D3DSURFACE_DESC desc{};
        D3DLOCKED_RECT lr{};
        if (FAILED(texture->GetLevelDesc(0, &desc))) return out;
        out.width = static_cast<int>(desc.Width);
        out.height = static_cast<int>(desc.Height);
        const bool a8 = desc.Format == D3DFMT_A8R8G8B8, a4 = desc.Format == D3DFMT_A4R4G4B4,
                   a1 = desc.Format == D3DFMT_A1R5G5B5;
        if (!(a8 || a4 || a1) || FAILED(texture->LockRect(0, &lr, nullptr, D3DLOCK_READONLY))) return out;
        out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
            {
                const BYTE* row = static_cast<const BYTE*>(lr.pBits) + static_cast<ptrdiff_t>(y) * lr.Pitch;
                uint8_t a = 255;
                if (a8) a = row[x * 4 + 3];
                if (a4) a = static_cast<uint8_t>((row[x * 2 + 1] >> 4) * 17);
                if (a1) a = (row[x * 2 + 1] & 0x80) ? 255 : 0;
                out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] = a;
            }
        texture->UnlockRect(0);
        return out;
    }

    // The lowest and highest alpha of the texels a sample at (u, v) reads.
    static void TexelAlphas(const Alphas& tex, float u, float v, bool linear, int& lo, int& hi)
    {
        lo = 255;
        hi = 255;
        if (tex.alpha.empty()) return;
        lo = 255;
        hi = 0;
        const float fx = u * static_cast<float>(tex.width) - (linear ? 0.5f : 0.0f);
        const float fy = v * static_cast<float>(tex.height) - (linear ? 0.5f : 0.0f);
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const int xs = linear && fx > static_cast<float>(x0) ? 2 : 1,
                  ys = linear && fy > static_cast<float>(y0) ? 2 : 1;
        for (int j = 0; j < ys; ++j)
            for (int i = 0; i < xs; ++i)
            {
                const int x = std::clamp(x0 + i, 0, tex.width - 1), y = std::clamp(y0 + j, 0, tex.height - 1);
                const int a =
                    tex.alpha[static_cast<size_t>(y) * static_cast<size_t>(tex.width) + static_cast<size_t>(x)];
                lo = std::min(lo, a);
                hi = std::max(hi, a);
            }
    }

    static void CountTriangle(const D3D8TestDraw& d, const BYTE* bytes, const Alphas* tex, int width, int height,
                              std::vector<uint8_t>& covered, Pixels& px)
    {
        const bool screen = (d.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
        const bool diffuse = (d.fvf & D3DFVF_DIFFUSE) != 0;
        const int colorAt = 16, uvAt = 16 + (diffuse ? 4 : 0) + ((d.fvf & D3DFVF_SPECULAR) ? 4 : 0);
        const bool uv = (d.fvf & D3DFVF_TEXCOUNT_MASK) != 0;
        if (!screen) return;
        Vertex v[3];
        for (int k = 0; k < 3; ++k)
        {
            const BYTE* p = bytes + static_cast<size_t>(k) * d.stride;
            float xyz[3] = {};
            DWORD color = 0xFFFFFFFFu;
            float tc[2] = {};
            std::memcpy(xyz, p, sizeof xyz);
            if (diffuse) std::memcpy(&color, p + colorAt, sizeof color);
            if (uv) std::memcpy(tc, p + uvAt, sizeof tc);
            v[k] = {xyz[0], xyz[1], xyz[2], static_cast<float>(color >> 24), tc[0], tc[1]};
        }
        float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        if (area == 0.0f) return;
        if (area < 0.0f)
        {
            std::swap(v[1], v[2]);
            area = -area;
        }
        // Blending that leaves a pixel at alpha 0 as it was, and one an alpha of 255 covers.
        const DWORD* rs = d.renderStates;
        const bool blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
        const bool over = rs[D3DRS_SRCBLEND] == D3DBLEND_SRCALPHA && rs[D3DRS_DESTBLEND] == D3DBLEND_INVSRCALPHA;
        // A depth test passes everywhere at depth 0 under less-or-equal.
        const bool depthPasses =
            !rs[D3DRS_ZENABLE] || rs[D3DRS_ZFUNC] == D3DCMP_ALWAYS ||
            (rs[D3DRS_ZFUNC] == D3DCMP_LESSEQUAL && v[0].z == 0.0f && v[1].z == 0.0f && v[2].z == 0.0f);
        const bool judged = depthPasses && !rs[D3DRS_ALPHATESTENABLE] && !rs[D3DRS_STENCILENABLE] &&
                            (rs[D3DRS_COLORWRITEENABLE] & 0xF) == 0xF && (!blend || over);
        const DWORD op = d.stageStates[0][D3DTSS_ALPHAOP];
        const bool linear = d.stageStates[0][D3DTSS_MAGFILTER] != D3DTEXF_POINT;
        const float minA = std::min({v[0].a, v[1].a, v[2].a}), maxA = std::max({v[0].a, v[1].a, v[2].a});
        // The edges: a pixel centre on an edge is in when the edge is a top or a left one.
        auto edge = [](const Vertex& a, const Vertex& b, float x, float y)
        { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
        auto topLeft = [](const Vertex& a, const Vertex& b) { return (a.y == b.y && b.x > a.x) || b.y < a.y; };
        const bool tl[3] = {topLeft(v[1], v[2]), topLeft(v[2], v[0]), topLeft(v[0], v[1])};
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].x, v[1].x, v[2].x}))));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({v[0].x, v[1].x, v[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].y, v[1].y, v[2].y}))));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({v[0].y, v[1].y, v[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const float px0 = static_cast<float>(x), py0 = static_cast<float>(y);
                const float w[3] = {edge(v[1], v[2], px0, py0), edge(v[2], v[0], px0, py0), edge(v[0], v[1], px0, py0)};
                bool in = true;
                for (int k = 0; k < 3; ++k) in = in && (w[k] > 0.0f || (w[k] == 0.0f && tl[k]));
                if (!in) continue;
                ++px.drawn;
                uint8_t& cover = covered[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                if (cover)
                {
                    ++px.hidden;
                    continue;
                }
                if (!judged) continue;
                if (!blend)
                {
                    cover = 1;
                    continue;
                }
                const float b0 = w[0] / area, b1 = w[1] / area, b2 = w[2] / area;
                int texLo = 255, texHi = 255;
                if (tex)
                    TexelAlphas(*tex, b0 * v[0].u + b1 * v[1].u + b2 * v[2].u, b0 * v[0].v + b1 * v[1].v + b2 * v[2].v,
                                linear, texLo, texHi);
                auto arg = [&](DWORD a, int& lo, int& hi)
                {
                    const DWORD which = a & D3DTA_SELECTMASK;
                    lo = which == D3DTA_TEXTURE   ? texLo
                         : which == D3DTA_TFACTOR ? int(d.textureFactor >> 24)
                                                  : int(minA);
                    hi = which == D3DTA_TEXTURE   ? texHi
                         : which == D3DTA_TFACTOR ? int(d.textureFactor >> 24)
                                                  : int(maxA);
                    return (a & ~D3DTA_SELECTMASK) == 0 && which <= D3DTA_TFACTOR;
                };
                int lo1 = 0, hi1 = 255, lo2 = 0, hi2 = 255, lo = 0, hi = 255;
                const bool plain = arg(d.stageStates[0][D3DTSS_ALPHAARG1], lo1, hi1) &&
                                   arg(d.stageStates[0][D3DTSS_ALPHAARG2], lo2, hi2);
                if (!plain) continue;
                if (op == D3DTOP_SELECTARG1)
                    lo = lo1, hi = hi1;
                else if (op == D3DTOP_SELECTARG2)
                    lo = lo2, hi = hi2;
                else if (op == D3DTOP_MODULATE)
                    lo = lo1 * lo2 / 255, hi = (hi1 * hi2 + 254) / 255;
                else
                    continue;
                if (hi == 0) ++px.clear;
                if (lo == 255) cover = 1;
            }
    }

    std::vector<Run> m_Runs;
    D3D8TestDraw m_Saved{};  // the device's states before the draws
};
