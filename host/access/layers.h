#pragma once
// Layers of the active drawing's views: created on demand, coloured, hidden, listed, recreated in
// another drawing, deleted. Layer numbers are -1 when there is no such layer.
#include "host/access/host_document.h"
#include "platform/com_ptr.h"

#include <map>
#include <optional>
#include <string>

namespace nesting {

inline constexpr int kNoLayer = -1;
// Names of the layers of colour fills and of part labels.
inline constexpr UINT kFillLayerString = 7015;
inline constexpr UINT kLabelLayerString = 7017;

// Layer number to name, ascending; for a number read twice the first name stays.
using LayerMap = std::map<int, std::u16string>;

struct LayerState {
    ULONG color = 0;
    bool hidden = false;
};

// The number of the active view's layer of that name (its colour is left as it is), else a new
// layer with that name and colour; layer 0 stays the current layer.
int EnsureLayer(const std::u16string& name, ULONG color);
void MakeLayerZeroCurrent(int viewNumber);
// In every view of the active drawing that has a layer of that name.
void SetLayerColorInAllViews(const std::u16string& name, ULONG color);
void SetLayerHiddenInAllViews(const std::u16string& name, bool hidden);
void SetLabelLayerHidden(bool hidden);
// Empty when the active view has no such layer.
std::optional<LayerState> GetLayerState(const std::u16string& name);
int GetLayerNumber(const std::u16string& name);
void ReadLayerNames(int viewNumber, LayerMap& layers);
// Adds, in ascending number, each layer of the map whose name the view does not have yet; layer 0
// is current afterwards.
void CreateLayersFromMap(int viewNumber, const LayerMap& layers);
void DeleteLayerInAllViews(const ComPtr<IHostDocument2D>& document, const std::u16string& name);

}  // namespace nesting
