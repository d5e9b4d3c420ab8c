#pragma once
// The host's DXF converters: libraries of the host that read DXF files into drawings and write
// drawings as DXF files. The application gives one by the path of its library.
#include "platform/bstr.h"
#include "platform/unknown.h"

struct IHostConverterParams : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00b1, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    virtual HRESULT SetOption(LONG option, LONG value) = 0;

protected:
    ~IHostConverterParams() = default;
};

struct IHostConverter : IUnknown {
    static constexpr IID kIid{0x4e100000, 0x00b0, 0x0000, {0xa1, 0, 0, 0, 0, 0, 0, 0x01}};
    // Readies a writing converter for the documents of the host's document value.
    virtual HRESULT PrepareExport(LONG documentValue, LONG flags) = 0;
    // The converter's parameter object of a kind (answers IHostConverterParams); null when none.
    virtual HRESULT GetParams(LONG kind, IUnknown** params) = 0;
    // Reading: an empty target means the current drawing, a named target a fragment file.
    // Writing: an empty source means the current drawing.
    virtual HRESULT Convert(BSTR source, BSTR target, LONG flags, LONG options) = 0;

protected:
    ~IHostConverter() = default;
};
