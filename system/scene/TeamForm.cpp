#include "system/scene/TeamForm.h"

#include <cmath>
#include <new>

CTeamFormManager* CTeamFormManager::m_pTeamFormManager = nullptr;

namespace
{
// 0, +1, -1, +2, -2, ...: a row fills from its centre outwards, right before left.
int FormRowOffset(DWORD u)
{
    if (u == 0) return 0;
    return (u & 1) ? static_cast<int>((u + 1) / 2) : -static_cast<int>(u / 2);
}

// Slot 0 is column c0 of row r0; then rows r0 .. r0 + numRows - 1 take the columns c0 +
// off(u) for u below perRow, leaving out slot 0's position.
void FillBlockLevel(SFormPosEntry& entry, DWORD rowLength, DWORD r0, DWORD numRows, DWORD c0, DWORD perRow)
{
    const DWORD first = r0 * rowLength + c0;
    DWORD slot = 0;
    entry.m_pIndices[slot++] = first;
    for (DWORD r = r0; r < r0 + numRows; ++r)
    {
        for (DWORD u = 0; u < perRow; ++u)
        {
            const DWORD index = r * rowLength + static_cast<DWORD>(static_cast<int>(c0) + FormRowOffset(u));
            if (index == first) continue;
            if (slot < entry.m_dwCount) entry.m_pIndices[slot++] = index;
        }
    }
}
}  // namespace

SFormPosEntry::SFormPosEntry(DWORD count, int rows, int cols)
{
    if (count) Build(count, rows, cols);
}

HRESULT SFormPosEntry::Build(DWORD count, int rows, int cols)
{
    Release();
    m_dwCount = count;
    if (count == 0) return S_OK;
    m_pIndices.reset(new (std::nothrow) uint32_t[count]());
    if (!m_pIndices)
    {
        m_dwCount = 0;
        return E_OUTOFMEMORY;
    }
    m_nRows = rows;
    m_nCols = cols;
    return S_OK;
}

void SFormPosEntry::Release()
{
    m_nRows = m_nCols = 0;
    m_dwCount = 0;
    m_pIndices.reset();
}

HRESULT CTeamForm::Build(int type, DWORD size, float clearance)
{
    if (IsBuilt()) Release();
    m_nType = type;
    if (clearance > 0.0f) m_fClearance = clearance;
    switch (type)
    {
        case 1:
            return BuildBlock(size, false);
        case 2:
            return BuildBlock(size, true);
        case 3:
        case 4:
            return BuildRings(size);
        default:
            return BuildSquare(size);
    }
}

void CTeamForm::Release()
{
    m_pEntries.reset();
    m_pPositions.reset();
    m_dwNumEntries = 0;
    m_dwNumPositions = 0;
    m_nType = 0;
    m_dwCurrentEntry = 0;
    m_fDirection = 0.0f;
    m_fClearance = 2.0f;
}

HRESULT CTeamForm::AllocLayout(DWORD numPositions, DWORD numEntries)
{
    m_pPositions.reset(new (std::nothrow) D3DXVECTOR3[numPositions]);
    if (!m_pPositions) return E_OUTOFMEMORY;
    m_dwNumPositions = numPositions;
    m_pEntries.reset(new (std::nothrow) SFormPosEntry[numEntries]);
    if (!m_pEntries) return E_OUTOFMEMORY;
    m_dwNumEntries = numEntries;
    return S_OK;
}

HRESULT CTeamForm::BuildSquare(DWORD size)
{
    DWORD side = 2;
    while (side < 17 && size > side * side) ++side;
    const DWORD levels = side - 1;
    HRESULT hr = AllocLayout(side * side, levels);
    if (FAILED(hr)) return hr;
    const int mid = static_cast<int>((side - 1) / 2);
    for (DWORD row = 0; row < side; ++row)
        for (DWORD col = 0; col < side; ++col)
            m_pPositions[row * side + col] = D3DXVECTOR3(static_cast<float>(static_cast<int>(col) - mid), 0.0f,
                                                         static_cast<float>(mid - static_cast<int>(row)));
    for (DWORD a = 2; a <= side; ++a)
    {
        SFormPosEntry& entry = m_pEntries[a - 2];
        hr = entry.Build(a * a, static_cast<int>(a), static_cast<int>(a));
        if (FAILED(hr)) return hr;
        FillBlockLevel(entry, side, (side - a) / 2, a, (side - 1) / 2, a);
    }
    return S_OK;
}

HRESULT CTeamForm::BuildBlock(DWORD size, bool deep)
{
    DWORD k = 1;
    while (k < 16 && size > 4 * k * k) ++k;
    const DWORD rowLength = deep ? k : 4 * k;
    const DWORD numRows = deep ? 4 * k : k;
    HRESULT hr = AllocLayout(rowLength * numRows, k);
    if (FAILED(hr)) return hr;
    const int midX = static_cast<int>((rowLength - 1) / 2);
    const int midZ = static_cast<int>((k - 1) / 2);
    for (DWORD row = 0; row < numRows; ++row)
    {
        for (DWORD col = 0; col < rowLength; ++col)
        {
            const float x = static_cast<float>(static_cast<int>(col) - midX);
            const float z = deep ? -static_cast<float>(row) : static_cast<float>(midZ - static_cast<int>(row));
            m_pPositions[row * rowLength + col] = D3DXVECTOR3(x, 0.0f, z);
        }
    }
    for (DWORD a = 1; a <= k; ++a)
    {
        SFormPosEntry& entry = m_pEntries[a - 1];
        if (deep)
        {
            hr = entry.Build(4 * a * a, static_cast<int>(4 * a), static_cast<int>(a));
            if (FAILED(hr)) return hr;
            FillBlockLevel(entry, rowLength, 0, 4 * a, (k - 1) / 2, a);
        }
        else
        {
            hr = entry.Build(4 * a * a, static_cast<int>(a), static_cast<int>(4 * a));
            if (FAILED(hr)) return hr;
            FillBlockLevel(entry, rowLength, (k - a) / 2, a, (rowLength - 1) / 2, 4 * a);
        }
    }
    return S_OK;
}

HRESULT CTeamForm::BuildRings(DWORD size)
{
    DWORD levels = 1;
    while (size > 1 + 3 * levels * (levels - 1) && levels < size) ++levels;
    HRESULT hr = AllocLayout(1 + 3 * levels * (levels - 1), levels);
    if (FAILED(hr)) return hr;
    DWORD index = 0;
    m_pPositions[index++] = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    for (DWORD r = 1; r < levels; ++r)
    {
        const double step = 6.2831855 / (6.0 * r);
        double angle = 0.0;
        for (DWORD j = 0; j < 6 * r; ++j)
        {
            m_pPositions[index++] =
                D3DXVECTOR3(static_cast<float>(r * std::sin(angle)), 0.0f, static_cast<float>(r * std::cos(angle)));
            angle += step;
        }
    }
    for (DWORD i = 0; i < levels; ++i)
    {
        SFormPosEntry& entry = m_pEntries[i];
        hr = entry.Build(1 + 3 * i * (i + 1), static_cast<int>(2 * i + 1), static_cast<int>(2 * i + 1));
        if (FAILED(hr)) return hr;
        for (DWORD j = 0; j < entry.m_dwCount; ++j) entry.m_pIndices[j] = j;
    }
    return S_OK;
}

DWORD CTeamForm::GetEntryByNum(DWORD n) const
{
    for (DWORD i = 0; i < m_dwNumEntries; ++i)
        if (m_pEntries[i].m_dwCount >= n) return i;
    return kNoEntry;
}

DWORD CTeamForm::GetEntryStartIndex(DWORD level) const
{
    if (level == 0 || level > m_dwNumEntries) return 0;
    return m_pEntries[level - 1].m_dwCount;
}

DWORD CTeamForm::GetNextLevelIndex(DWORD slot) const
{
    const DWORD level = GetEntryByIndex(slot);
    return level == kNoEntry ? 0 : m_pEntries[level].m_dwCount;
}

HRESULT CTeamForm::CalcNumRowsCols(int* rows, int* cols, DWORD n)
{
    const DWORD level = SelectEntry(n);
    if (level == kNoEntry) return E_FAIL;
    if (rows) *rows = GetNumRows(level);
    if (cols) *cols = GetNumCols(level);
    return S_OK;
}

HRESULT CTeamForm::CalcWidthHeight(float* first, float* second, DWORD n)
{
    const DWORD level = SelectEntry(n);
    if (level == kNoEntry) return E_FAIL;
    if (first) *first = GetHeight(level);
    if (second) *second = GetWidth(level);
    return S_OK;
}

HRESULT CTeamForm::Init(float x, float y, float direction, DWORD n, float clearance)
{
    if (!IsBuilt()) return E_FAIL;
    const DWORD level = SelectEntry(n);
    if (level == kNoEntry) return E_FAIL;
    return Place(x, y, level, direction, clearance);
}

HRESULT CTeamForm::InitToEntry(float x, float y, DWORD level, float direction, float clearance)
{
    if (!IsBuilt() || level >= m_dwNumEntries) return E_FAIL;
    return Place(x, y, level, direction, clearance);
}

HRESULT CTeamForm::InitToMaxEntry(float x, float y, float direction, float clearance)
{
    if (!IsBuilt() || m_dwNumEntries == 0) return E_FAIL;
    return Place(x, y, m_dwNumEntries - 1, direction, clearance);
}

HRESULT CTeamForm::Place(float x, float y, DWORD level, float direction, float clearance)
{
    m_dwCurrentEntry = level;
    m_fCenterX = x;
    m_fCenterY = y;
    if (direction >= 0.0f) m_fDirection = direction;
    if (clearance > 0.0f) m_fClearance = clearance;
    ApplyMatrix();
    return S_OK;
}

void CTeamForm::SetCenter(float x, float y)
{
    m_fCenterX = x;
    m_fCenterY = y;
    ApplyMatrix();
}

void CTeamForm::SetDirection(float direction)
{
    m_fDirection = direction;
    ApplyMatrix();
}

void CTeamForm::ApplyMatrix()
{
    D3DXMATRIX rotation, scaling;
    D3DXMatrixRotationY(&rotation, m_fDirection);
    D3DXMatrixScaling(&scaling, m_fClearance, 0.0f, m_fClearance);
    D3DXMatrixMultiply(&m_matPlace, &rotation, &scaling);
    m_matPlace._41 = m_fCenterX;
    m_matPlace._42 = 0.0f;
    m_matPlace._43 = m_fCenterY;
}

void CTeamForm::GetPos(float* x, float* y, DWORD slot, const VANTORRECT2* clamp) const
{
    if (!IsBuilt() || m_dwCurrentEntry >= m_dwNumEntries) return;
    const SFormPosEntry& entry = m_pEntries[m_dwCurrentEntry];
    if (slot >= entry.m_dwCount) return;
    const DWORD index = entry.m_pIndices[slot];
    if (index >= m_dwNumPositions) return;
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &m_pPositions[index], &m_matPlace);
    float px = out.x, py = out.z;
    if (clamp)
    {
        if (px < clamp->left) px = clamp->left;
        if (px > clamp->right) px = clamp->right;
        if (py < clamp->bottom) py = clamp->bottom;
        if (py > clamp->top) py = clamp->top;
    }
    if (x) *x = px;
    if (y) *y = py;
}

CTeamFormManager::CTeamFormManager()
{
    if (!m_pTeamFormManager) m_pTeamFormManager = this;
}

CTeamFormManager::~CTeamFormManager()
{
    if (m_bBuilt) Release();
    if (m_pTeamFormManager == this) m_pTeamFormManager = nullptr;
}

HRESULT CTeamFormManager::Build(DWORD size)
{
    if (m_bBuilt) Release();
    if (size != 0) m_dwBuildSize = size;
    for (int i = 0; i < kNumForms; ++i)
    {
        const HRESULT hr =
            i < 4 ? m_Forms[i].Build(i, m_dwBuildSize, -1.0f) : m_Forms[i].Build(4, kRingFormSize, -1.0f);
        if (FAILED(hr)) return hr;
    }
    m_bBuilt = 1;
    return S_OK;
}

void CTeamFormManager::Release()
{
    for (CTeamForm& form : m_Forms) form.Release();
    m_bBuilt = 0;
}
