#pragma once
// A library in the stand-in host with a working drawing, and fragments for parts: drawings saved
// to files that CreatePartMacroObject copies from.
#include "host/access/curve_read_tolerance.h"
#include "host/entry/tests/library_fixture.h"
#include "host/macro/macro_object_factory.h"
#include "host/macro/nmacro_object.h"
#include "standin/drawing_file.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace nesting::testing {

class MacroFixture : public LibraryFixture {
public:
    struct Fragment;

protected:
    // The base goes first because the drawing is made in the host it prepares. The tolerance lives
    // outside the fixture, so it is reset here lest one test's value reach the next. The process
    // id in the folder name keeps test processes running at the same time out of each other's
    // files.
    void SetUp() override {
        LibraryFixture::SetUp();
        CurveReadTolerance = kDefaultCurveReadTolerance;
        folder_ = std::filesystem::temp_directory_path() / ("macro-objects-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        working_ = &NewDrawing();
        AddLayer(*working_, 0, 5, u"Обозначение");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        LibraryFixture::TearDown();
    }

    // The view must already exist in the document, since the result of FindView is used unchecked.
    static void AddLayer(standin::Document& document, int view, int number, const std::u16string& name) {
        standin::Layer layer;
        layer.number = number;
        layer.name = name;
        layer.id = standin::Host().NewReference();
        document.FindView(view)->layers.push_back(layer);
    }

public:
    // Objects of a fragment being drawn, in its view 0.
    struct Fragment {
        // Not owned: the pointer is good until SaveFragment closes the drawing, so a Fragment must
        // not be kept beyond the draw function.
        standin::Document* document;
        // Ownership of the object moves to the host, so the layer is set afterwards on the stored
        // object, found again by its new reference.
        template <class T>
        std::uint32_t Add(std::unique_ptr<T> object, int layer = 0) {
            const std::uint32_t ref = standin::Host().AddObjectTo(*document, 0, 0, std::move(object));
            document->Find(ref)->layer = layer;
            return ref;
        }
        std::uint32_t Line(double x1, double y1, double x2, double y2) {
            auto line = std::make_unique<standin::LineObject>();
            line->p1 = {x1, y1};
            line->p2 = {x2, y2};
            return Add(std::move(line));
        }
        // A closed rectangle of four lines, counter-clockwise from (x, y).
        void Box(double x, double y, double w, double h) {
            // Each line starts where the one before ends: Box(10, 10, 30, 30) runs (10, 10), (40,
            // 10), (40, 40), (10, 40) and back.
            Line(x, y, x + w, y);
            Line(x + w, y, x + w, y + h);
            Line(x + w, y + h, x, y + h);
            Line(x, y + h, x, y);
        }
        std::uint32_t Circle(double x, double y, double r) {
            auto circle = std::make_unique<standin::CircleObject>();
            circle->centre = {x, y};
            circle->radius = r;
            return Add(std::move(circle));
        }
        // Nothing here checks that the end points lie on the circle; the caller has to see to it.
        // Centre (50, 40), radius 50, from (100, 40) to (0, 40) counter-clockwise passes over the
        // top at (50, 90).
        std::uint32_t Arc(double cx, double cy, double r, double x1, double y1, double x2, double y2, bool ccw) {
            auto arc = std::make_unique<standin::ArcObject>();
            arc->centre = {cx, cy};
            arc->radius = r;
            arc->p1 = {x1, y1};
            arc->p2 = {x2, y2};
            arc->ccw = ccw;
            return Add(std::move(arc));
        }
        // The outer vector holds the lines of the text, the inner ones the items within a line.
        std::uint32_t Text(double x, double y, std::vector<std::vector<standin::TextItem>> lines, int layer = 0) {
            auto text = std::make_unique<standin::TextObject>();
            text->anchor = {x, y};
            text->lines = std::move(lines);
            return Add(std::move(text), layer);
        }
    };

protected:
    // Draws a fragment with draw(Fragment&) and saves it as name; the working drawing stays active.
    template <class Draw>
    std::u16string SaveFragment(const char* name, Draw draw) {
        // Remembered before the new drawing is made and restored last, because the helpers and the
        // factory calls that follow work on the active drawing.
        standin::Document* previous = standin::Host().ActiveDocument();
        standin::Document& fragment = standin::Host().NewDrawing(false);
        Fragment f{&fragment};
        draw(f);
        const std::u16string path = (folder_ / name).u16string();
        EXPECT_TRUE(standin::SaveDocumentFile(fragment, path));
        standin::Host().CloseDocument(fragment.id);
        standin::Host().SetActiveDocument(previous);
        return path;
    }

    template <class Draw>
    NestingMacroObjectPtr MakePart(const char* name, Draw draw) {
        return CreatePartMacroObject(SaveFragment(name, draw), static_cast<int>(MacroObjectKind::Part));
    }

    // A plate 100 x 60 with a square hole 30 x 30 and a round hole of radius 10.
    NestingMacroObjectPtr MakePlate() {
        // Tests rely on three contours being read from this part: the outer box, the square hole
        // and the circle. The text adds none.
        return MakePart("plate.zdg", [](Fragment& f) {
            f.Box(0, 0, 100, 60);
            f.Box(10, 10, 30, 30);
            f.Circle(75, 30, 10);
            f.Text(5, 50, {{standin::TextItem{u"Plate", 5}}});
        });
    }

    static standin::Document& Working() { return *standin::Host().ActiveDocument(); }
    // Objects of the drawing that a user sees: everything but groups and temporary contours.
    static std::size_t DrawingObjectCount() {
        std::size_t count = 0;
        for (const auto& [ref, object] : Working().objects)
            if (object->Type() < 1000) ++count;
        return count;
    }
    // Gives null both for a reference without an object and for an object of another type, because
    // dynamic_cast passes null through.
    template <class T>
    static T* Stored(std::uint32_t ref) {
        return dynamic_cast<T*>(standin::Host().FindObject(ref));
    }
    // Throws rather than returning null, so a test can use the reference at once; an exception
    // ends that test with a clear message.
    static standin::MacroObject& MacroOf(const NestingMacroObjectPtr& twin) {
        auto* macro = Stored<standin::MacroObject>(twin->GetReference());
        if (!macro) throw std::logic_error("no macro object");
        return *macro;
    }

    std::filesystem::path folder_;
    // Not owned; stays with the drawing made in SetUp even when another one is active.
    standin::Document* working_ = nullptr;
};

}  // namespace nesting::testing
