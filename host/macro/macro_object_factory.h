#pragma once
// Creating the library's macro objects (sheets, parts, compound parts, bridges, remnants) and
// finding them again in the drawing.
#include "host/access/host_drawing_objects.h"
#include "host/access/host_macro_objects.h"
#include "host/access/host_primitives.h"
#include "host/macro/nesting_macro_object.h"
#include "platform/com_ptr.h"
#include "platform/variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nesting {

// Name of a remnant made around a point.
inline constexpr UINT kRemnantNameString = 7315;

// Stores the library identity, the name, the kind and the contents in a macro object already added
// to a container; nothing when the object or its library-object settings are missing.
void ConfigureLibraryMacroObject(const ComPtr<IHostMacroObject>& object, const std::u16string& name, int kind,
                                 const VARIANT& contents);
// A new macro object in the container at the placement point, holding the drawn objects.
ComPtr<IHostMacroObject> CreateLibraryMacroObject(const ComPtr<IHostDrawingContainer>& container,
                                                  const std::vector<ComPtr<IHostDrawingObject>>& objects, double x,
                                                  double y, int kind);
// The same for a sheet: kind 102, one object as its contents.
ComPtr<IHostMacroObject> CreateSheetLibraryMacroObject(const ComPtr<IHostDrawingContainer>& container,
                                                       const ComPtr<IHostDrawingObject>& object, double x, double y);
// A new macro object placed at the rectangle's corner, holding the rectangle.
ComPtr<IHostMacroObject> CreateLibraryMacroObjectAtRectangle(const ComPtr<IHostDrawingContainer>& container,
                                                             const std::u16string& name,
                                                             const ComPtr<IHostRectangle>& rectangle, int kind);

NestingMacroObjectPtr CreateSheetMacroObject(const std::u16string& name, double length, double width, int kind);
// Empty when the host finds no closed region around the point.
NestingMacroObjectPtr CreateRemnantMacroObjectAtPoint(double x, double y, int kind);
// Empty for a polygon without points.
NestingMacroObjectPtr CreateRemnantMacroObject(const NPolygonPtr& polygon, const std::u16string& name, int kind);
// A remnant of an outline and its islands (the outline first); empty when the outline has no points.
// Islands without points are left out.
NestingMacroObjectPtr CreateRemnantMacroObject(const std::vector<NPolygonPtr>& polygons, const std::u16string& name,
                                               int kind);
// The source drawing's objects centred on the placement point (0, 0); empty when nothing was copied.
NestingMacroObjectPtr CreatePartMacroObject(const std::u16string& path, int kind);
// A part (kind 101) holding the two parts; empty when a twin lacks its host object.
NestingMacroObjectPtr CreateCompoundMacroObject(const NestingMacroObjectPtr& first, const NestingMacroObjectPtr& second,
                                                const std::u16string& name);

// Every macro object of every view of the active drawing, whatever library it belongs to.
void CollectMacroObjects(std::vector<NestingMacroObjectPtr>& objects);
// Appends the references of the selected macro objects of this library with that kind.
void CollectSelectedMacroRefs(int kind, std::vector<std::uint32_t>& refs);

}  // namespace nesting
