#pragma once
// Host documents.
#include "platform/unknown.h"

// Document types answered by IHostDocument::GetType.
inline constexpr LONG kDocumentType2D = 1;

struct IHostDocument : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x0003, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT GetType(LONG* type) = 0;

protected:
    ~IHostDocument() = default;
};
