#pragma once
// Probes for the reference counting of the model interfaces: the count an interface holds, read
// without changing it, and wrappers over model objects with in-memory twins.
#include "model/api/napi_figure.h"
#include "model/api/napi_jumper.h"
#include "model/api/napi_sheet.h"
#include "model/api/napi_waste.h"
#include "model/api/wrapper_hand_out.h"
#include "model/tests/fake_macro_object.h"

#include <gtest/gtest.h>

namespace nesting::testing_support {

// The reference count behind the interface.
inline ULONG RefCount(IUnknown* p) {
    p->AddRef();
    return p->Release();
}

inline ComPtr<IFigure> FigureApi(FigurePtr figure) { return HandOut<NAPIFigure, IFigure>(std::move(figure)); }
inline ComPtr<ISheet> SheetApi(SheetPtr sheet) { return HandOut<NAPISheet, ISheet>(std::move(sheet)); }
inline ComPtr<IJumper> JumperApi(JumperPtr bridge) { return HandOut<NAPIJumper, IJumper>(std::move(bridge)); }
inline ComPtr<IWaste> WasteApi(WastePtr remnant) { return HandOut<NAPIWaste, IWaste>(std::move(remnant)); }

// A wrapper over an empty pointer, which HandOut never makes, with the one reference.
template <class Wrapper, class I>
ComPtr<I> EmptyWrapper() {
    auto* wrapper = new Wrapper(nullptr);
    ComPtr<I> result;
    EXPECT_EQ(wrapper->QueryInterface(IidOf<I>(), result.PutVoid()), S_OK);
    return result;
}

}  // namespace nesting::testing_support
