// Label texts of a macro object, their heights, and copies of its contents into the drawing.
#include "host/access/collection_count.h"
#include "host/access/element_collectors.h"
#include "host/access/host2d.h"
#include "host/access/host_groups.h"
#include "host/access/host_object_segments.h"
#include "host/access/host_views.h"
#include "host/access/layers.h"
#include "host/access/variant_to_interface_list.h"
#include "host/entry/resource_strings.h"
#include "host/macro/nmacro_object.h"
#include "platform/com_error.h"

namespace nesting {
namespace {

// Writes labels into a macro object, reads and sets their text heights, and copies closed curves
// and texts out of it into the drawing. Each operation works on the container behind the object
// and returns at once when the twin is empty. CopyContents and CopyTextsFrom gather their sources
// and hand them to CopyPlaced, which applies this object's placement and then the target's.
// GetTextHeights and SetTextHeights match heights to texts purely by position, so the order in
// which DrawingTexts lists the texts links the two.
DrawingObjectList GroupObjects(std::uint32_t groupRef) {
    DrawingObjectList objects;
    ComPtr<IHostGroup> group{Host2D::GetObjectInterface(groupRef, 0)};
    if (!group) return objects;
    Variant list;
    ThrowIfFailed(group->GetObjects(0, list.Put()));
    VariantToInterfaceList(list, objects);
    return objects;
}

std::vector<ComPtr<IHostDrawingText>> DrawingTexts(const ComPtr<IHostDrawingContainer>& container) {
    std::vector<ComPtr<IHostDrawingText>> texts;
    CollectDrawingTexts(container, texts);
    return texts;
}

}  // namespace

// The text is created first and filled in afterwards, so a failure in between would leave a
// half-made label in the drawing. The catch block deletes it and passes the error on. That is why
// labelObject is obtained before the try block.
void NMacroObject::AddLabel(const std::u16string& text, double x, double y) {
    if (!object_) return;
    ComPtr<IHostDrawingTexts> texts;
    ThrowIfFailed(Container()->GetDrawingTexts(texts.Put()));
    ComPtr<IHostDrawingText> label;
    ThrowIfFailed(texts->Add(label.Put()));
    ComPtr<IHostDrawingObject> labelObject(label);
    try {
        ThrowIfFailed(ComPtr<IHostText>(label)->SetStr(BStr(text).Get()));
        ThrowIfFailed(label->SetX(x));
        ThrowIfFailed(label->SetY(y));
        // Without a label layer the text stays on the layer it was made on.
        const int layer = GetLayerNumber(LoadResString(kLabelLayerString));
        if (layer != kNoLayer) ThrowIfFailed(labelObject->SetLayerNumber(layer));
        ThrowIfFailed(labelObject->Update());
    } catch (...) {
        if (labelObject) labelObject->Delete();
        throw;
    }
}

// Every text that CollectTexts finds gets the same string. Each one is updated on its own before
// the macro object that holds them is updated.
void NMacroObject::SetLabelText(const std::u16string& text) {
    if (!object_) return;
    DrawingObjectList texts;
    CollectTexts(Container(), texts);
    for (const ComPtr<IHostDrawingObject>& label : texts) {
        ThrowIfFailed(ComPtr<IHostText>(label)->SetStr(BStr(text).Get()));
        ThrowIfFailed(label->Update());
    }
    Update();
}

// One height is taken per text, that of the first item in its first line. Texts without lines, or
// whose first line has no items, add nothing, so the list can be shorter than the number of texts.
// Heights are appended to what the caller passes in.
void NMacroObject::GetTextHeights(std::vector<double>& heights) {
    if (!object_) return;
    for (const ComPtr<IHostDrawingText>& drawingText : DrawingTexts(Container())) {
        ComPtr<IHostText> text(drawingText);
        if (!text || CountOf(text) == 0) continue;
        ComPtr<IHostTextLine> line;
        ThrowIfFailed(text->GetItem(0, line.Put()));
        if (!line || CountOf(line) == 0) continue;
        ComPtr<IHostTextItem> item;
        ThrowIfFailed(line->GetItem(0, item.Put()));
        double height = 0.0;
        ThrowIfFailed(item->GetHeight(&height));
        heights.push_back(height);
    }
}

void NMacroObject::SetTextHeights(const std::vector<double>& heights, bool byScale, bool byInverseScale) {
    if (!object_) return;
    const std::vector<ComPtr<IHostDrawingText>> texts = DrawingTexts(Container());
    // Heights belong to texts by index, so with a different count nothing is changed at all.
    if (texts.size() != heights.size()) return;
    double factor = 1.0;
    if (byScale || byInverseScale) {
        ComPtr<IHostView> view;
        ThrowIfFailed(ComPtr<IHostObjectReference>(object_)->GetView(view.Put()));
        if (view) {
            double scale = 1.0;
            ThrowIfFailed(view->GetScale(&scale));
            // With a view scale of 0.1, byScale gives 0.1 and byInverseScale gives 10; the inverse
            // wins when both are set. The factor moves only the anchors, while the heights are
            // written as they were passed in.
            factor = byInverseScale ? 1.0 / scale : scale;
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ComPtr<IHostDrawingText>& drawingText = texts[i];
        ComPtr<IHostText> text(drawingText);
        bool hasItem = false;
        const LONG lines = CountOf(text);
        for (LONG l = 0; l < lines; ++l) {
            ComPtr<IHostTextLine> line;
            ThrowIfFailed(text->GetItem(l, line.Put()));
            ThrowIfFailed(line->SetHeight(heights[i]));
            ComPtr<IHostTextItemParams> last;
            const LONG items = CountOf(line);
            for (LONG k = 0; k < items; ++k) {
                ComPtr<IHostTextItem> item;
                ThrowIfFailed(line->GetItem(k, item.Put()));
                ComPtr<IHostTextItemParams> params(item);
                LONG type = 0;
                ThrowIfFailed(params->GetType(&type));
                // The option is reset before the height is set, and only on items of this type.
                if (type == kTextItemTypeWithOption) ThrowIfFailed(params->SetItemOption(0));
                ThrowIfFailed(item->SetHeight(heights[i]));
                hasItem = true;
                last = params;
            }
            // One update per line, made through its last item once all its items are changed. A
            // line without items has nothing to update.
            if (last) ThrowIfFailed(last->Update());
        }
        // The anchor follows the scale once per text, however many items it has.
        if (hasItem && factor != 1.0) {
            double x = 0.0, y = 0.0;
            ThrowIfFailed(drawingText->GetX(&x));
            ThrowIfFailed(drawingText->GetY(&y));
            ThrowIfFailed(drawingText->SetX(factor * x));
            ThrowIfFailed(drawingText->SetY(factor * y));
        }
        ThrowIfFailed(ComPtr<IHostDrawingObject>(drawingText)->Update());
    }
}

// Copies are made inside a host group so that they can be turned and moved as one. Each source is
// first copied with this object's own placement, then the group takes the target's. A null or
// empty target leaves tx, ty and ta at zero, so the copies stay where the own placement puts them.
// Sources for which the host returns no copy are skipped.
void NMacroObject::CopyPlaced(const NestingMacroObjectPtr& target, const std::vector<ComPtr<IHostDrawingObject>>& sources,
                              std::vector<ComPtr<IHostDrawingObject>>& copies) {
    double tx = 0.0, ty = 0.0, ta = 0.0;
    if (target) target->GetPlacement(tx, ty, ta);
    double x = 0.0, y = 0.0, angle = 0.0;
    GetPlacement(x, y, angle);
    Host2D::BeginGroup(1);
    std::uint32_t group = 0;
    try {
        std::vector<std::uint32_t> made;
        for (const ComPtr<IHostDrawingObject>& source : sources)
            if (const std::uint32_t copy = Host2D::CopyObjectTransformed(ReferenceOf(source), 0.0, 0.0, x, y, 1.0, angle))
                made.push_back(copy);
        group = Host2D::EndGroup();
        if (!group) {
            // Without their group the copies cannot be placed or handed on.
            for (std::uint32_t copy : made) Host2D::DeleteObject(copy);
            return;
        }
        // The turn is about the origin and has to come before the move, or the shift would be
        // turned as well. With angles counted anticlockwise, a copy at (10, 0) and a target at
        // (100, 50) turned by 90 goes to (0, 10) and then to (100, 60).
        Host2D::RotateObject(group, 0.0, 0.0, ta);
        Host2D::MoveObject(group, tx, ty);
        const DrawingObjectList placed = GroupObjects(group);
        // The caller's list grows only here, after placing has succeeded, so an earlier failure
        // leaves it as it was.
        copies.insert(copies.end(), placed.begin(), placed.end());
    } catch (...) {
        // A zero group here means that the failure came before the group was closed. It has to be
        // closed first, both to end the grouping and to get the reference by which the copies are
        // deleted.
        if (!group) group = Host2D::EndGroup();
        Host2D::DeleteObject(group);
        throw;
    }
}

void NMacroObject::CopyContents(const NestingMacroObjectPtr& target, std::vector<ComPtr<IHostDrawingObject>>& objects,
                                bool layerZeroOnly, bool textsAsCurves) {
    if (!object_) return;
    DrawingObjectList sources;
    CollectClosedCurves(Container(), sources, layerZeroOnly);
    // The curves the host makes of the texts are only the source of the copies.
    std::vector<std::unique_ptr<ScopedHostObject>> textCurves;
    if (textsAsCurves) {
        for (const ComPtr<IHostDrawingText>& text : DrawingTexts(Container())) {
            const std::uint32_t group = Host2D::TextToCurves(ReferenceOf(ComPtr<IHostDrawingObject>(text)));
            if (!group) continue;
            // The holder stays in textCurves until the method returns, because CopyPlaced still
            // reads these curves after the loop.
            textCurves.push_back(std::make_unique<ScopedHostObject>(group));
            const DrawingObjectList curves = GroupObjects(group);
            sources.insert(sources.end(), curves.begin(), curves.end());
        }
    }
    // With no sources there is no need to open a host group, and objects stays unchanged.
    if (sources.empty()) return;
    CopyPlaced(target, sources, objects);
}

void NMacroObject::CopyTextsFrom(const NestingMacroObjectPtr& target, const std::vector<double>& heights,
                                 std::vector<ComPtr<IHostDrawingObject>>& objects) {
    if (!object_) return;
    DrawingObjectList texts;
    for (const ComPtr<IHostDrawingText>& text : DrawingTexts(Container()))
        texts.push_back(ComPtr<IHostDrawingObject>(text));
    if (texts.empty()) return;
    std::vector<ComPtr<IHostDrawingObject>> copies;
    CopyPlaced(target, texts, copies);
    // The copies are taken before this call writes the heights to this object's own texts, so they
    // are made with the heights the texts had on entry. With both flags false the anchors stay
    // where they are.
    SetTextHeights(heights, false, false);
    objects.insert(objects.end(), copies.begin(), copies.end());
}

}  // namespace nesting
