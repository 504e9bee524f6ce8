#pragma once
// Actor skeletons. Only the attachment-point lookup is declared yet; the skeletons and their
// manager join with their own code.

#include "d3d8/D3DXMath.h"

namespace Vantor
{
class CSkeleton;
}

// The matrix of an attachment point on a skeleton, or null when it has none (for now every
// skeleton has none).
const D3DXMATRIX* GetSkeletonSingPlace(int singPlace, const Vantor::CSkeleton* skeleton);

#include "brelix/IndexLib.h"

// The library of the raw mesh files skin sets are built from: a plain index library whose
// items are files. Only its registration is here yet.
class CSkeletonMsdLib : public CIndexLib
{
public:
    // The first library constructed is the registered one.
    CSkeletonMsdLib();
    ~CSkeletonMsdLib() override;
    static CSkeletonMsdLib* GetSkeletonMsdLib() { return s_pSkeletonMsdLib; }
    static CSkeletonMsdLib* s_pSkeletonMsdLib;
};
