#pragma once
// Curves among the drawing objects: whether they close, and their geometry as a function of a
// parameter, in the frame in which the 2D API reports (layout-sheet coordinates).
#include "platform/unknown.h"
#include "platform/variant.h"

struct IHostCurveMath;

struct IHostCurve : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0070, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT IsClosed(VARIANT_BOOL* closed) = 0;
    virtual HRESULT GetCurveMath(IHostCurveMath** math) = 0;

protected:
    ~IHostCurve() = default;
};

struct IHostCurveMath : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0071, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetParamMin(double* t) = 0;
    virtual HRESULT GetParamMax(double* t) = 0;
    virtual HRESULT GetPoint(double t, double* x, double* y) = 0;

protected:
    ~IHostCurveMath() = default;
};
