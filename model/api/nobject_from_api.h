#pragma once
// The model object behind an object interface, for the links of a bridge.
#include "model/api/object_interfaces.h"
#include "model/nobject.h"

namespace nesting {

// A part's or a sheet's object; empty for a bridge, a remnant or a null interface. The interface is
// asked for IFigure, then for ISheet; it keeps its own references. A query failing otherwise than
// with E_NOINTERFACE raises its result.
NObjectPtr NObjectFromApi(INObject* object);

}  // namespace nesting
