/*
 * Stands in for a macro object with plain public fields: a test fills them, gives the twin to a
 * figure, lets the figure work and then reads fields and counters back. Outlines and contours are
 * handed out as copies, so a figure can move its own without changing the twin's. Placement and
 * the state block are kept apart, and neither is derived from the other. The host primitives come
 * back as null pointers and the bounding box as a default one, so code that needs real geometry
 * cannot be tested with it.
 */
#pragma once
// An in-memory host twin for the bookkeeping tests: it keeps what a macro object keeps (placement,
// state block, name, view, selection, material, label texts, children) and counts the calls that
// change the drawing. Label anchors follow the host's rule: setting heights by scale multiplies
// them by the view scale, by inverse scale divides them.
#include "host/access/host_drawing_objects.h"
#include "host/access/host_primitives.h"
#include "host/macro/nesting_macro_object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nesting::testing_support {

class FakeMacroObject : public INestingMacroObject, public std::enable_shared_from_this<FakeMacroObject> {
public:
    // The default argument is evaluated on each call, so twins made without a number get different
    // references.
    static std::shared_ptr<FakeMacroObject> Make(std::uint32_t reference = NextReference()) {
        auto twin = std::make_shared<FakeMacroObject>();
        twin->reference = reference;
        return twin;
    }
    static std::uint32_t NextReference() {
        // One counter for the whole test program; the first reference given out is 1001. It is not
        // reset between tests, so no test should expect a certain number.
        static std::uint32_t next = 1000;
        return ++next;
    }

    void Explode() override {
        ++explodeCalls;
        // Reference 0 marks the object as gone from the drawing. The other fields stay readable
        // for the checks.
        reference = 0;
    }
    void Delete() override {
        ++deleteCalls;
        reference = 0;
    }
    NestingMacroObjectPtr Duplicate() override {
        // The copy constructor takes over everything, call counters included, and its polygon
        // lists still point to the same polygons as the original's.
        auto copy = std::make_shared<FakeMacroObject>(*this);
        copy->reference = NextReference();
        // The copied list still names the original's children. It is emptied and filled with
        // duplicates, down through all levels, so that the two groups share no child.
        copy->children.clear();
        for (const auto& child : children) copy->children.push_back(child->DuplicateFake());
        return copy;
    }
    std::shared_ptr<FakeMacroObject> DuplicateFake() {
        return std::static_pointer_cast<FakeMacroObject>(Duplicate());
    }
    std::uint32_t GetReference() override { return reference; }
    void GetBoundingBox(NRect& box) override { box = NRect{}; }
    std::u16string GetName() override { return name; }
    void SetName(const std::u16string& value) override { name = value; }
    // Counted even when the view stays the same. In that case dx and dy are left untouched, so the
    // caller has to set them beforehand.
    void MoveToView(int view, double& dx, double& dy) override {
        ++moveToViewCalls;
        if (view == viewNumber) return;
        dx = viewShift.x;
        dy = viewShift.y;
        viewNumber = view;
    }
    int GetViewNumber() override { return viewNumber; }
    void ActivateView() override { ++activateCalls; }
    void SetLayer(int value) override { layer = value; }
    int GetLayer() override { return layer; }
    void GetPlacement(double& px, double& py, double& pangle) override {
        px = x;
        py = y;
        pangle = angle;
    }
    // With setPlacement the position is replaced and the angle becomes 0, whatever a says.
    // Otherwise all three are added up: the position is not turned about the origin, and the angle
    // is not brought back into one turn, so 270 and 180 give 450.
    void Transform(double dx, double dy, double a, bool setPlacement) override {
        if (setPlacement) {
            x = dx;
            y = dy;
            angle = 0.0;
        } else {
            angle += a;
            x += dx;
            y += dy;
        }
    }
    void Mirror() override {
        // Mirrors about the x axis: placement (3, 2) at 30 degrees becomes (3, -2) at -30.
        y = -y;
        angle = -angle;
        ++mirrorCalls;
    }
    int Scale(double) override { return 1; }
    void Select(bool on) override {
        ++selectCalls;
        selected = on;
    }
    bool IsSelected() override { return selected; }
    void SetDisplayStyle(int style) override { displayStyle = style; }
    // Only style 3 reads as true; the starting style 1 reads as false.
    bool GetDisplayStyle() override { return displayStyle == 3; }
    void ReadOutlines(std::vector<NPolygonPtr>& out) override {
        for (const auto& p : outlines) out.push_back(std::make_shared<NPolygon>(*p));
    }
    void ReadContours(std::vector<NPolygonPtr>& out) override {
        for (const auto& p : contours) out.push_back(std::make_shared<NPolygon>(*p));
    }
    void UpdateFillBoundaries(const std::vector<NPolygonPtr>&) override {}
    void DrawFill(const std::vector<NPolygonPtr>& polygons, std::uint32_t colour) override {
        // One fill at a time: while any is present, a further call is ignored, even with another
        // colour. RemoveFill has to come first.
        if (!fills.empty()) return;
        fills.push_back(colour);
        fillOutlines.clear();
        for (const auto& p : polygons) fillOutlines.push_back(std::make_shared<NPolygon>(*p));
    }
    void RemoveFill(std::uint32_t colour) override {
        for (auto it = fills.begin(); it != fills.end(); ++it)
            if (*it == colour) {
                // Erasing invalidates the iterator, so the loop must end here. A colour that is
                // not present changes nothing.
                fills.erase(it);
                return;
            }
    }
    void AddLabel(const std::u16string&, double ax, double ay) override {
        // Anchor and height are added together, which keeps the two lists equally long. The text
        // itself is not kept.
        anchors.push_back({ax, ay});
        textHeights.push_back(1.0);
    }
    void SetLabelText(const std::u16string& text) override { labelText = text; }
    void GetTextHeights(std::vector<double>& out) override {
        out.insert(out.end(), textHeights.begin(), textHeights.end());
    }
    void SetTextHeights(const std::vector<double>& heights, bool byScale, bool byInverseScale) override {
        // A list of the wrong length is ignored as a whole, anchors included.
        if (heights.size() != textHeights.size()) return;
        textHeights = heights;
        double f = 1.0;
        // The inverse wins when both flags are set. At view scale 2 an anchor (10, 4) goes to (20,
        // 8) by scale and to (5, 2) by inverse scale; repeated calls multiply on, while the
        // heights are stored as given.
        if (byScale || byInverseScale) f = byInverseScale ? 1.0 / viewScale : viewScale;
        for (NPoint& a : anchors) a *= f;
    }
    bool IsOwnObjectOfKind(int value) override { return value == ownKind; }
    ComPtr<IHostLineSegment> GetLineSegment(int) override { return {}; }
    ComPtr<IHostCircle> GetCircle(int) override { return {}; }
    ComPtr<IHostArc> GetArc(int) override { return {}; }
    ComPtr<IHostRectangle> GetRectangle() override { return {}; }
    void GetChildren(std::vector<NestingMacroObjectPtr>& out) override {
        out.insert(out.end(), children.begin(), children.end());
    }
    void CopyContents(const NestingMacroObjectPtr& target, std::vector<ComPtr<IHostDrawingObject>>&, bool,
                      bool) override {
        // Only notes who was the target; nothing is copied. The pointer is good for comparing and
        // may outlive its object.
        copyTargets.push_back(target.get());
    }
    void CopyTextsFrom(const NestingMacroObjectPtr& target, const std::vector<double>& heights,
                       std::vector<ComPtr<IHostDrawingObject>>&) override {
        copyTargets.push_back(target.get());
        // With both flags off the heights change and the anchors stay.
        SetTextHeights(heights, false, false);
    }
    void SetLength(double value) override { length = value; }
    void SetWidth(double value) override { width = value; }
    void SetNumericProperty(const std::u16string& key, double value) override { numbers[key] = value; }
    void GetNumericProperty(const std::u16string& key, double& value) override {
        // An unknown key leaves the caller's value as it was, so a default set before the call
        // survives.
        if (auto it = numbers.find(key); it != numbers.end()) value = it->second;
    }
    void SetMaterial(const std::u16string& value) override { materialProperty = value; }
    std::u16string GetMaterial() override { return materialProperty; }
    void SaveBlob(const std::vector<std::uint8_t>& bytes) override {
        ++saveCalls;
        blob = bytes;
    }
    void LoadBlob(std::vector<std::uint8_t>& bytes) override { bytes = blob; }

    std::uint32_t reference = 0;
    std::u16string name;
    int viewNumber = 0;
    NPoint viewShift;       // shift MoveToView reports when the view changes
    double viewScale = 1.0;  // scale applied to label anchors
    int layer = 0;
    double x = 0.0, y = 0.0, angle = 0.0;
    bool selected = false;
    int displayStyle = 1;
    int ownKind = static_cast<int>(MacroObjectKind::Part);
    std::vector<NPolygonPtr> outlines;
    std::vector<NPolygonPtr> contours;
    std::vector<std::uint32_t> fills;
    std::vector<NPolygonPtr> fillOutlines;
    std::vector<double> textHeights;
    std::vector<NPoint> anchors;
    std::u16string labelText;
    std::vector<std::shared_ptr<FakeMacroObject>> children;
    std::vector<const INestingMacroObject*> copyTargets;  // raw: a child holding its group would be a cycle
    double length = 0.0, width = 0.0;
    std::map<std::u16string, double> numbers;
    std::u16string materialProperty;
    std::vector<std::uint8_t> blob;
    int explodeCalls = 0, deleteCalls = 0, moveToViewCalls = 0, activateCalls = 0, mirrorCalls = 0;
    int selectCalls = 0, saveCalls = 0;
};

using FakeTwin = std::shared_ptr<FakeMacroObject>;

}  // namespace nesting::testing_support
