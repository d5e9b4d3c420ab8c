// Reading host objects as segments, collecting a container's curves and texts, and reading the
// objects of drawing files, through the stand-in host; the drawing keeps no approximation group or
// temporary object after any read, also when a host call fails.
#include "host/access/curve_read_tolerance.h"
#include "host/access/element_collectors.h"
#include "host/access/file_geometry_readers.h"
#include "host/access/host2d.h"
#include "host/access/host_primitives.h"
#include "host/access/host_object_segments.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"
#include "platform/com_error.h"
#include "standin/drawing_file.h"

#include <cmath>
#include <filesystem>

namespace nesting {
namespace {

using standin::Host;

class HostGeometryReaders : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        // The tolerance is a global that tests change, so each test starts by setting it back.
        CurveReadTolerance = kDefaultCurveReadTolerance;
    }
    static standin::Document& Drawing() { return *Host().ActiveDocument(); }
    static std::size_t ObjectCount() { return Drawing().objects.size(); }
    template <class T>
    static std::uint32_t Add(std::unique_ptr<T> object, int layer = 0, std::uint32_t parent = 0) {
        object->layer = layer;
        // The object goes into the current view; a parent other than 0 places it inside that
        // object, as for texts in macro objects.
        const std::uint32_t ref = Host().AddObjectTo(Drawing(), Drawing().currentView, parent, std::move(object));
        // Set again on the stored object, so that the requested layer holds whatever layer the
        // adding may have assigned.
        Drawing().Find(ref)->layer = layer;
        return ref;
    }
    static std::uint32_t Line(double x1, double y1, double x2, double y2, int layer = 0, std::uint32_t parent = 0) {
        auto line = std::make_unique<standin::LineObject>();
        line->p1 = {x1, y1};
        line->p2 = {x2, y2};
        return Add(std::move(line), layer, parent);
    }
    static std::uint32_t Circle(double x, double y, double r, int layer = 0) {
        auto circle = std::make_unique<standin::CircleObject>();
        circle->centre = {x, y};
        circle->radius = r;
        return Add(std::move(circle), layer);
    }
    static std::uint32_t Text(double x, double y, std::uint32_t parent = 0) {
        auto text = std::make_unique<standin::TextObject>();
        text->anchor = {x, y};
        text->lines = {{standin::TextItem{u"[Q]2", 5}}};
        return Add(std::move(text), 0, parent);
    }
    static ComPtr<IHostDrawingObject> ObjectOf(std::uint32_t ref) {
        return ComPtr<IHostDrawingObject>(Host2D::GetObjectInterface(ref, 0));
    }
    // Keeps the list's order, so comparing the result checks the order of collection as well as
    // the kinds.
    static std::vector<LONG> Types(const DrawingObjectList& objects) {
        std::vector<LONG> types;
        for (const auto& o : objects) types.push_back(TypeOf(o));
        return types;
    }
};

TEST_F(HostGeometryReaders, LinesAsThemselvesCurvesAsChordsOnTheCurve) {
    std::vector<NSegmentPtr> segments;
    ReadHostObjectSegments(ObjectOf(Line(0, 0, 10, 0)), segments);
    // The same line with its ends swapped; the reader appends to the list and compares with what
    // is already there, so the list does not grow.
    ReadHostObjectSegments(ObjectOf(Line(10, 0, 0, 0)), segments);
    EXPECT_EQ(segments.size(), 1u) << "an equal line in either direction is read once";

    for (double tolerance : {2.5, 0.5, 0.01}) {
        CurveReadTolerance = tolerance;
        segments.clear();
        const std::uint32_t circle = Circle(50, 50, 20);
        // Counted after the circle is added, so only objects left by the read itself can make a
        // difference.
        const std::size_t before = ObjectCount();
        ReadHostObjectSegments(ObjectOf(circle), segments);
        EXPECT_EQ(ObjectCount(), before) << "the approximation is deleted";
        ASSERT_GE(segments.size(), 4u);
        for (const NSegmentPtr& s : segments) {
            EXPECT_NEAR(std::hypot(s->start.x - 50, s->start.y - 50), 20, 1e-9);
            // A chord is farthest from its arc at its midpoint, so this one distance checks the
            // whole chord: with tolerance 2.5 and radius 20 the midpoint must lie at least 17.5
            // from the centre.
            const double mid = std::hypot((s->start.x + s->end.x) / 2 - 50, (s->start.y + s->end.y) / 2 - 50);
            EXPECT_GE(mid, 20 - tolerance - 1e-9);
            EXPECT_EQ(s->curveRef, 0u);
            EXPECT_EQ(s->side, 0);
        }
    }
}

TEST_F(HostGeometryReaders, NoApproximationLeftWhenTheHostFails) {
    const std::uint32_t circle = Circle(0, 0, 10);
    const std::size_t before = ObjectCount();
    // GetObjects is called on an approximation group that already exists, so this failure checks
    // that the group is deleted while the exception passes through.
    Host().faults().Fail("IHostGroup::GetObjects", E_FAIL, 1);
    std::vector<NSegmentPtr> segments;
    EXPECT_THROW(ReadHostObjectSegments(ObjectOf(circle), segments), ComError);
    EXPECT_EQ(ObjectCount(), before);
    // Here the approximation is never made. Unlike the failure above, this raises nothing and
    // leaves the list empty.
    Host().faults().Fail("ApproximateObject", E_FAIL, 1);
    ReadHostObjectSegments(ObjectOf(circle), segments);
    EXPECT_TRUE(segments.empty()) << "no approximation: nothing read";
}

TEST_F(HostGeometryReaders, ElementaryCurvesOfLayerZeroWithRectanglesAndPolylinesSplit) {
    auto rectangle = std::make_unique<standin::RectangleObject>();
    rectangle->length = 30;
    rectangle->width = 20;
    Add(std::move(rectangle));
    auto polyline = std::make_unique<standin::PolylineObject>();
    polyline->vertices = {{0, 0}, {10, 0}, {10, 10}};
    // One bulge for each edge: 0 keeps the first edge straight, and 0.5 makes the second an arc.
    polyline->bulges = {0, 0.5};
    Add(std::move(polyline));
    Circle(5, 5, 3);
    Line(0, 0, 1, 1, 2);  // another layer
    Text(0, 0);
    const std::size_t before = ObjectCount();
    {
        // groups owns the temporary pieces that curves points to, so it must live as long as the
        // curves are used. The block ends before the objects are counted, because the pieces are
        // deleted with it.
        ApproximationGroups groups;
        DrawingObjectList curves;
        CollectElementaryCurves(GetActiveViewContainer(), curves, 0.1, groups);
        // The rectangle gives four lines (1), the polyline a line and an arc (3), and the circle
        // stays itself (2). The line on layer 2 and the text are missing from the list.
        EXPECT_EQ(Types(curves), (std::vector<LONG>{1, 1, 1, 1, 1, 3, 2}));
        for (const auto& curve : curves) EXPECT_TRUE(IsElementaryCurveKind(TypeOf(curve)));
    }
    EXPECT_EQ(ObjectCount(), before) << "the pieces went with their groups";

    Host().faults().Fail("IHostGroup::GetObjects", E_FAIL, 1, 1);
    {
        ApproximationGroups groups;
        DrawingObjectList curves;
        // The exception is caught inside the block, so groups still holds whatever was made before
        // the failure and deletes it at the closing brace.
        EXPECT_THROW(CollectElementaryCurves(GetActiveViewContainer(), curves, 0.1, groups), ComError);
    }
    EXPECT_EQ(ObjectCount(), before) << "also when the host fails halfway";
}

TEST_F(HostGeometryReaders, ClosedCurvesPassOverTextsAndOpenCurves) {
    Circle(0, 0, 5);
    Circle(0, 0, 8, 3);
    auto polyline = std::make_unique<standin::PolylineObject>();
    polyline->vertices = {{0, 0}, {10, 0}, {10, 10}};
    // The flag makes this a closed curve, although the last vertex does not repeat the first.
    polyline->closed = true;
    Add(std::move(polyline));
    Line(0, 0, 5, 5);
    Text(1, 1);  // a part's label: no curve, and no error
    DrawingObjectList all, layerZero;
    // The last argument limits the search to layer 0: with false the circle on layer 3 is
    // included, with true it is left out. The polyline stays one object (26) and is not split.
    CollectClosedCurves(GetActiveViewContainer(), all, false);
    CollectClosedCurves(GetActiveViewContainer(), layerZero, true);
    EXPECT_EQ(Types(all), (std::vector<LONG>{2, 2, 26}));
    EXPECT_EQ(Types(layerZero), (std::vector<LONG>{2, 26}));
}

TEST_F(HostGeometryReaders, TextsInsideMacroObjectsAndObjectsByIndex) {
    Text(1, 2);
    auto macro = std::make_unique<standin::MacroObject>();
    const std::uint32_t macroRef = Add(std::move(macro));
    // Placed inside the macro object, so a search of the view's top level alone would find only
    // one text.
    Text(3, 4, macroRef);
    Line(0, 0, 1, 0);
    Line(0, 0, 2, 0);
    DrawingObjectList texts;
    CollectTexts(GetActiveViewContainer(), texts);
    EXPECT_EQ(texts.size(), 2u);
    std::vector<ComPtr<IHostDrawingText>> drawingTexts;
    CollectDrawingTexts(GetActiveViewContainer(), drawingTexts);
    ASSERT_EQ(drawingTexts.size(), 2u);
    double x = 0;
    // The second text is the one inside the macro object, and its x of 3 shows that it was
    // reached.
    ThrowIfFailed(drawingTexts[1]->GetX(&x));
    EXPECT_EQ(x, 3);

    // The index starts at 0 and counts only objects of the given type: the texts and the macro
    // object added earlier do not shift it, so 1 is the line ending at x = 2.
    ComPtr<IHostLineSegment> second(GetObjectByIndex(GetActiveViewContainer(), kObjectTypeLine, 1));
    ASSERT_TRUE(second);
    ThrowIfFailed(second->GetX2(&x));
    EXPECT_EQ(x, 2);
    // Two lines have the indexes 0 and 1; an index past the end gives null, not an error.
    EXPECT_FALSE(GetObjectByIndex(GetActiveViewContainer(), kObjectTypeLine, 2));
}

TEST_F(HostGeometryReaders, DeeplyNestedMacroObjectsEndTheTextSearch) {
    std::uint32_t holder = 0;
    for (int depth = 0; depth < 200; ++depth) {
        // Each macro object is put inside the one before it, and the first, with holder still 0,
        // directly into the view.
        holder = Add(std::make_unique<standin::MacroObject>(), 0, holder);
        // One text lies near the top and one at the bottom. Only the first may be found, so the
        // depth limit can be anywhere between the two without breaking this test.
        if (depth == 2 || depth == 199) Text(depth, 0, holder);
    }
    DrawingObjectList texts;
    CollectTexts(GetActiveViewContainer(), texts);
    ASSERT_EQ(texts.size(), 1u) << "the search ends at a depth no drawing reaches";
}

// Adds files on disk to the base fixture: SavePart writes a known part, and the user's drawing
// stays active, so that reading the wrong document shows in the counts.
class FileReaders : public HostGeometryReaders {
protected:
    void SetUp() override {
        HostGeometryReaders::SetUp();
        // The process id keeps runs at the same time apart. Tests of one run share the path, but
        // each removes the folder afterwards.
        folder_ = std::filesystem::temp_directory_path() / ("read-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        HostGeometryReaders::TearDown();
    }
    // A drawing of a 100 x 50 rectangle of lines, a circle on layer 4 and a text, saved to a file;
    // the drawing that was active before stays active.
    std::u16string SavePart(const char* name, bool keepOpen = false) {
        // NewDrawing changes the active document, and the helpers below draw into whichever is
        // active, so the previous one is remembered here.
        standin::Document* previous = Host().ActiveDocument();
        standin::Document& part = Host().NewDrawing(false);
        Line(0, 0, 100, 0);
        Line(100, 0, 100, 50);
        Line(100, 50, 0, 50);
        Line(0, 50, 0, 0);
        Circle(50, 25, 10, 4);
        Text(5, 5);
        standin::Layer layer;
        layer.number = 4;
        layer.name = u"Отверстия";
        // The circle carries only the number 4; this entry gives that layer the name that the
        // copying tests look for.
        part.views[0].layers.push_back(layer);
        const std::u16string path = (folder_ / name).u16string();
        EXPECT_TRUE(standin::SaveDocumentFile(part, path));
        // An open document is found by its path, so the drawing kept open must be given the path
        // it was saved under.
        if (keepOpen) part.path = path;
        else Host().CloseDocument(part.id);
        // Comes last, because the drawing must be active while it is filled, and closing it may
        // activate another one.
        Host().SetActiveDocument(previous);
        return path;
    }
    std::filesystem::path folder_;
};

TEST_F(FileReaders, ContoursOfEveryObjectOfTheFileAndTheFileClosedAgain) {
    const std::u16string path = SavePart("plate.zdg");
    // If the reader took the active drawing by mistake, this line would get into the contours.
    Line(500, 500, 600, 600);  // the user's drawing
    const std::size_t documents = Host().Documents().size();
    std::vector<NContourPtr> contours;
    ReadPartsFromFile(path, contours);
    // The four lines join into one contour, the circle makes the second, and the text gives none.
    EXPECT_EQ(contours.size(), 2u) << "the rectangle and the circle on its layer";
    EXPECT_EQ(Host().Documents().size(), documents);
    EXPECT_EQ(ObjectCount(), 1u) << "the user's drawing is as it was";
}

TEST_F(FileReaders, TheFileIsClosedAgainWhenReadingFails) {
    const std::u16string path = SavePart("failing.zdg");
    const std::size_t documents = Host().Documents().size();
    // Reading the circle needs an approximation group, so the failure comes when the file is
    // already open, and the closing has to happen on the way out of the exception.
    Host().faults().Fail("IHostGroup::GetObjects", E_FAIL, 1);
    std::vector<NContourPtr> contours;
    EXPECT_THROW(ReadPartsFromFile(path, contours), ComError);
    EXPECT_EQ(Host().Documents().size(), documents);
}

TEST_F(FileReaders, AFileAlreadyOpenIsReadEvenWhenAnotherDrawingIsActive) {
    // The part stays open but is not active, so the reader has to find it by its path and must not
    // rely on the active document.
    const std::u16string path = SavePart("open.zdg", true);
    Line(500, 500, 600, 600);
    Line(600, 600, 500, 500);
    const std::size_t documents = Host().Documents().size();
    std::vector<NContourPtr> contours;
    ReadPartsFromFile(path, contours);
    ASSERT_EQ(contours.size(), 2u) << "the file's objects, not the active drawing's";
    EXPECT_EQ(Host().Documents().size(), documents) << "left open, as it was";

    LayerMap layers;
    EXPECT_TRUE(CopyFileObjectsToBuffer(path, layers));
    // Four lines, the circle and the text; the active drawing would have given only its two lines.
    EXPECT_EQ(Host().Buffer().objects.size(), 6u);
    EXPECT_EQ(layers.at(4), u"Отверстия");
}

TEST_F(FileReaders, CopiesTheFilesObjectsAndLayerNames) {
    const std::u16string path = SavePart("copy.zdg");
    LayerMap layers;
    EXPECT_TRUE(CopyFileObjectsToBuffer(path, layers));
    EXPECT_EQ(Host().Buffer().objects.size(), 6u);
    // Layer 4, added by SavePart, and one that the drawing had already.
    EXPECT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers.at(4), u"Отверстия");
    // Only the user's drawing is left open.
    EXPECT_EQ(Host().Documents().size(), 1u) << "closed again";
}

TEST_F(FileReaders, NothingFromAFileThatCannotBeOpened) {
    std::vector<NContourPtr> contours;
    ReadPartsFromFile((folder_ / "missing.zdg").u16string(), contours);
    EXPECT_TRUE(contours.empty());
    LayerMap layers;
    EXPECT_FALSE(CopyFileObjectsToBuffer((folder_ / "missing.zdg").u16string(), layers));
    // One box from each of the two calls: neither reader raises when the file cannot be opened,
    // and the second reports it by returning false as well.
    EXPECT_EQ(Boxes().size(), 2u) << "reported each time";
}

}  // namespace
}  // namespace nesting
