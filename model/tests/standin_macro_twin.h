/*
 * Wraps a macro object by its reference alone and looks it up in the host's document again for
 * each question, so a missing object gives neutral answers instead of a dangling pointer. Around
 * creates the macro object, takes over the given objects and returns the twin. Questions about
 * contents go through Members and its typed filter, whose order decides which arc, line or label
 * an index means. The factory function at the end turns drawn primitives into references and
 * passes them to Around. Call counters and text heights still go into the fake's fields, where
 * tests read them.
 */
#pragma once
// A twin over a macro object of the stand-in host, for the tests that draw bridges and remnants in
// the stand-in: it answers what bridges and remnants ask of their macro object (placement, view,
// layer, name, state block, arcs and line segments as host interfaces, outlines, label texts,
// deleting) straight from the stand-in's objects. Fills and the rest stay the fake's.
// Outlines are read from the contents' lines only.
#include "geometry/chaining.h"
#include "geometry/ncontour.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_object_segments.h"
#include "model/bridge_object_factory.h"
#include "model/tests/fake_macro_object.h"
#include "standin/host_state.h"

#include <algorithm>
#include <memory>

namespace nesting::testing_support {

// Names, layers and contents live in the document, so two twins with one reference see each
// other's changes. Methods not overridden here answer from the fake's own memory and know nothing
// of the document.
class StandinMacroTwin : public FakeMacroObject {
public:
    // A new macro object in the current view holding the objects (already in its own coordinates),
    // placed at the point.
    static std::shared_ptr<StandinMacroTwin> Around(const std::vector<std::uint32_t>& members, NPoint placement,
                                                   MacroObjectKind kind, const std::u16string& name = u"") {
        // The macro object goes into whichever view of the active document is current, so the
        // caller has to make the intended view current first.
        standin::Document& document = *standin::Host().ActiveDocument();
        auto macro = std::make_unique<standin::MacroObject>();
        macro->kind = static_cast<std::int32_t>(kind);
        macro->name = name;
        macro->libraryName = u"Раскрой";
        macro->x = placement.x;
        macro->y = placement.y;
        // The macro object has to be in the document before its contents are linked, since the
        // members' parent is the number given here. The pointer is moved away by this call and
        // must not be used afterwards.
        const std::uint32_t ref =
            standin::Host().AddObjectTo(document, document.currentView, 0, std::move(macro));
        // Objects the host's geometry services made hold layout-sheet coordinates: they take the
        // view's own, less the placement, as the host does when it sets a macro object's contents.
        const standin::View& view = document.CurrentView();
        // Undoes the view's scale and origin, then subtracts the placement. With a view at (100,
        // 100), scale 0.5 and placement (10, 0), the point (150, 120) becomes 300 - 200 - 10 = 90
        // and 240 - 200 - 0 = 40. The scale must not be 0.
        const standin::Affine intoMacro{1 / view.scale, 0, 0, 1 / view.scale, -view.x / view.scale - placement.x,
                                        -view.y / view.scale - placement.y};
        for (std::uint32_t member : members) {
            standin::Object* object = document.Find(member);
            // A number the document does not know is passed over, and the other members are still
            // taken.
            if (!object) continue;
            object->parent = ref;
            // Objects without this mark are already in the macro object's coordinates and keep
            // their geometry. Clearing the mark prevents a second conversion later.
            if (object->sheetFrame) {
                object->Transform(intoMacro);
                object->sheetFrame = false;
            }
        }
        auto twin = std::make_shared<StandinMacroTwin>();
        twin->reference = ref;
        twin->ownKind = static_cast<int>(kind);
        return twin;
    }

    // Null both for a reference that finds nothing and for an object that is not a macro object;
    // the methods below rely on this check.
    standin::MacroObject* Macro() const {
        return dynamic_cast<standin::MacroObject*>(standin::Host().FindObject(reference));
    }
    std::vector<standin::Object*> Members() const {
        // The lookup also reports the document that holds the object, which need not be the active
        // one.
        standin::Document* document = nullptr;
        if (!standin::Host().FindObject(reference, &document)) return {};
        return document->Members(reference);
    }
    // Keeps the order of Members. The pointers still belong to the document and must not be used
    // once their objects are deleted.
    template <class T>
    std::vector<T*> MembersOf() const {
        std::vector<T*> found;
        for (standin::Object* object : Members())
            if (auto* typed = dynamic_cast<T*>(object)) found.push_back(typed);
        return found;
    }

    void Delete() override {
        // Counted before the host is asked, so a repeated call counts too. Setting the reference
        // to 0 makes later questions treat the object as gone.
        ++deleteCalls;
        standin::Host().DeleteObject(reference);
        reference = 0;
    }
    std::uint32_t GetReference() override { return Macro() ? reference : 0; }
    std::u16string GetName() override { return Macro() ? Macro()->name : u""; }
    void SetName(const std::u16string& value) override {
        if (auto* macro = Macro()) macro->name = value;
    }
    int GetViewNumber() override { return Macro() ? Macro()->view : 0; }
    void ActivateView() override {
        ++activateCalls;
        if (auto* macro = Macro()) standin::Host().ActiveDocument()->currentView = macro->view;
    }
    void SetLayer(int value) override {
        if (auto* macro = Macro()) macro->layer = value;
    }
    int GetLayer() override { return Macro() ? Macro()->layer : -1; }
    // Without a macro object the three arguments keep the values they came with, so the caller has
    // to initialise them.
    void GetPlacement(double& px, double& py, double& pangle) override {
        if (auto* macro = Macro()) {
            px = macro->x;
            py = macro->y;
            pangle = macro->angle;
        }
    }
    // With setPlacement the offsets become the new absolute placement and the angle returns to 0;
    // otherwise they are a shift from where the object is. The angle argument has no effect in
    // either case.
    void Transform(double dx, double dy, double, bool setPlacement) override {
        auto* macro = Macro();
        if (!macro) return;
        if (setPlacement) {
            macro->x = dx;
            macro->y = dy;
            macro->angle = 0.0;
        } else {
            Host2D::MoveObject(reference, dx, dy);
        }
    }
    // The index counts line objects alone: with an arc between two lines, index 1 is still the
    // second line.
    ComPtr<IHostLineSegment> GetLineSegment(int index) override { return Nth<standin::LineObject, IHostLineSegment>(index); }
    ComPtr<IHostArc> GetArc(int index) override { return Nth<standin::ArcObject, IHostArc>(index); }
    // The closed outlines of the contents' lines in layout-sheet coordinates, largest box first.
    void ReadOutlines(std::vector<NPolygonPtr>& out) override {
        standin::Document* document = nullptr;
        if (!standin::Host().FindObject(reference, &document)) return;
        const standin::View& view = *document->FindView(Macro()->view);
        std::vector<NSegmentPtr> segments;
        for (standin::LineObject* line : MembersOf<standin::LineObject>()) {
            // A line's points go through two frames: from the macro object's own to the view's,
            // then through the view's origin and scale to the layout sheet.
            const standin::Affine toView = document->ToViewFrame(*line);
            const standin::Point a = view.ToSheet(toView.Apply(line->p1)), b = view.ToSheet(toView.Apply(line->p2));
            segments.push_back(std::make_shared<NSegment>(NPoint{a.x, a.y}, NPoint{b.x, b.y}));
        }
        std::vector<NContourPtr> contours;
        BuildContours(segments, contours);
        std::vector<NPolygonPtr> polygons;
        for (const NContourPtr& contour : contours)
            if (NPolygonPtr polygon = contour->ToPolygon(); polygon && !polygon->points.empty()) {
                // The sort below compares bounding boxes, so they have to be up to date before it
                // runs.
                polygon->UpdateBoundingBox();
                polygons.push_back(polygon);
            }
        // An outer outline comes before the holes in it, since its box is larger: 1000 x 500 goes
        // ahead of 100 x 100. Outlines with equal areas stay in the order in which they were
        // chained.
        std::stable_sort(polygons.begin(), polygons.end(), [](const NPolygonPtr& a, const NPolygonPtr& b) {
            return a->BoundingBox().Width() * a->BoundingBox().Height() >
                   b->BoundingBox().Width() * b->BoundingBox().Height();
        });
        // Appends to the caller's list; what was in it before stays in front.
        out.insert(out.end(), polygons.begin(), polygons.end());
    }
    void AddLabel(const std::u16string& text, double ax, double ay) override {
        standin::Document* document = nullptr;
        if (!standin::Host().FindObject(reference, &document)) return;
        auto label = std::make_unique<standin::TextObject>();
        label->anchor = {ax, ay};
        label->lines = {{standin::TextItem{text}}};
        // Records the height a new text item starts with, so that the list has an entry for the
        // added label before heights are set.
        textHeights.push_back(label->lines[0][0].height);
        standin::Host().AddObjectTo(*document, Macro()->view, reference, std::move(label));
    }
    void SetTextHeights(const std::vector<double>& heights, bool, bool) override {
        const std::vector<standin::TextObject*> labels = MembersOf<standin::TextObject>();
        // One height is expected per label. With a different count neither the labels nor the
        // recorded heights change.
        if (heights.size() != labels.size()) return;
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (auto& line : labels[i]->lines)
                for (standin::TextItem& item : line) item.height = heights[i];
        textHeights = heights;
    }
    void SetLabelText(const std::u16string& text) override {
        for (standin::TextObject* label : MembersOf<standin::TextObject>()) {
            // The new text takes over the height of the label's first item; 3.5 stands in when the
            // label has no item to take it from. Further lines of the label are dropped.
            const double height = label->lines.empty() || label->lines[0].empty() ? 3.5 : label->lines[0][0].height;
            label->lines = {{standin::TextItem{text, height}}};
        }
    }
    void SaveBlob(const std::vector<std::uint8_t>& bytes) override {
        // Counts the attempt, even when there is no macro object to store the bytes in.
        ++saveCalls;
        if (auto* macro = Macro()) macro->userData = bytes;
    }
    void LoadBlob(std::vector<std::uint8_t>& bytes) override {
        // Replaces the caller's bytes with the stored ones, which may be empty; without a macro
        // object they stay untouched.
        if (auto* macro = Macro()) bytes = macro->userData;
    }

private:
    template <class Object, class Interface>
    ComPtr<Interface> Nth(int index) {
        // The list is built again on each call, so an index is valid just until the contents
        // change. An index outside it gives an empty pointer instead of an error.
        const std::vector<Object*> found = MembersOf<Object>();
        if (index < 0 || index >= static_cast<int>(found.size())) return {};
        return ComPtr<Interface>(Host2D::GetObjectInterface(found[static_cast<std::size_t>(index)]->ref, 0));
    }
};

// The bridge factory over the stand-in: a macro object in the current view around the drawn
// primitives. "IHostMacroObjects::Add" can be failed like a host call.
inline NestingMacroObjectPtr MakeStandinBridgeObject(const ComPtr<IHostDrawingContainer>&,
                                                      const std::vector<ComPtr<IHostDrawingObject>>& objects,
                                                      NPoint placement, MacroObjectKind kind) {
    // Checked before the macro object is created, so an injected failure throws without adding one
    // to the document.
    ThrowIfFailed(standin::Host().faults().Check("IHostMacroObjects::Add"));
    std::vector<std::uint32_t> members;
    for (const ComPtr<IHostDrawingObject>& object : objects) members.push_back(ReferenceOf(object));
    return StandinMacroTwin::Around(members, placement, kind);
}

}  // namespace nesting::testing_support
