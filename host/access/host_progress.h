/*
 * Declares the interface that starts a progress bar over a range of values, moves it and stops it,
 * with a caption at each step.
 */
#pragma once
// The host's progress indicator.
#include "platform/bstr.h"
#include "platform/unknown.h"

struct IHostProgressBar : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00a0, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT Start(LONG minimum, LONG maximum, BSTR caption, LONG flags) = 0;
    virtual HRESULT SetProgress(LONG value, BSTR caption, LONG flags) = 0;
    virtual HRESULT Stop(BSTR caption, LONG flags) = 0;

protected:
    ~IHostProgressBar() = default;
};
