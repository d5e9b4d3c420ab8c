// The picture of a drawing: layout sheets side by side, curves and fills of every view at their place
// on them (view placement and macro placements applied), texts, and nothing of hidden layers or
// temporary objects.
#include "standin/drawing_picture.h"
#include "standin/host_state.h"
#include "standin/objects.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

namespace standin {
namespace {

// Gives each test a drawing with one view at (100, 50) and scale 0.5, so a view point (x, y)
// stands at (100 + x / 2, 50 + y / 2) on the sheet. The picture negates y, which is why the
// expected paths have negative second coordinates.
class DrawingPicture : public ::testing::Test {
protected:
    void SetUp() override {
        // The host's state outlives a test, so it is cleared both before and after.
        Host().Reset();
        drawing = &Host().NewDrawing();
        View& view = Host().AddView(*drawing);
        view.x = 100;
        view.y = 50;
        view.scale = 0.5;
        sheetView = view.number;
        Layer hidden;
        hidden.number = 3;
        hidden.visible = false;
        hidden.id = Host().NewReference();
        view.layers.push_back(hidden);
    }
    void TearDown() override {
        // Removing a file that was never written is no error, so tests that produce no picture can
        // share this.
        std::filesystem::remove(file);
        Host().Reset();
    }
    template <class T>
    T& Add(std::unique_ptr<T> object, std::uint32_t parent = 0, int layer = 0) {
        // Taken before the pointer is moved away: the move hands over ownership, while the object
        // stays at its address.
        T& kept = *object;
        const std::uint32_t ref = Host().AddObjectTo(*drawing, sheetView, parent, std::move(object));
        // Set after the object is added, so the requested layer stands whatever AddObjectTo
        // assigned.
        drawing->Find(ref)->layer = layer;
        return kept;
    }
    std::string Picture() {
        EXPECT_TRUE(WriteDrawingPicture(*drawing, file.u16string()));
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    Document* drawing = nullptr;
    int sheetView = 0;
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("picture-" + std::to_string(getpid()) + ".svg");
};

TEST_F(DrawingPicture, CurvesStandOnTheLayoutSheetAtTheirViewsPlacement) {
    auto line = std::make_unique<LineObject>();
    line->p1 = {0, 0};
    line->p2 = {200, 100};
    Add(std::move(line));
    // A circle inside a macro object placed at (40, 20) of the view.
    auto macro = std::make_unique<MacroObject>();
    macro->x = 40;
    macro->y = 20;
    MacroObject& holder = Add(std::move(macro));
    auto circle = std::make_unique<CircleObject>();
    circle->centre = {10, 0};
    circle->radius = 4;
    Add(std::move(circle), holder.ref);
    auto text = std::make_unique<TextObject>();
    text->anchor = {0, 0};
    text->lines = {{TextItem{u"Лист1 <A&B>", 10}}};
    Add(std::move(text));
    auto hidden = std::make_unique<LineObject>();
    hidden->p1 = {7, 7};
    hidden->p2 = {9, 9};
    // Layer 3 is the invisible one from SetUp.
    Add(std::move(hidden), 0, 3);

    const std::string svg = Picture();
    // The layout sheet A4 lying landscape, y turned over.
    EXPECT_NE(svg.find("<rect x='0' y='-210' width='297' height='210'"), std::string::npos);
    // (0, 0)-(200, 100) of a view at (100, 50) with scale 0.5.
    EXPECT_NE(svg.find("M100,-50L200,-100"), std::string::npos);
    // The circle's centre (40 + 10, 20) of the view, radius 4 × 0.5: from (127, 60) round.
    EXPECT_NE(svg.find("M127,-60A2,2"), std::string::npos);
    // Text height follows the view's scale: 10 * 0.5 = 5.
    EXPECT_NE(svg.find("font-size='5'"), std::string::npos);
    EXPECT_NE(svg.find("Лист1 &lt;A&amp;B&gt;"), std::string::npos);
    // Where the hidden line would start: 100 + 7 / 2 = 103.5 and 50 + 7 / 2 = 53.5.
    EXPECT_EQ(svg.find("M103.5,-53.5"), std::string::npos) << "nothing of a hidden layer";
}

TEST_F(DrawingPicture, AFillIsItsBoundaryLoopsWithTheirHolesOpen) {
    auto fill = std::make_unique<FillObject>();
    // Read from the low byte up, red is FF, green FF and blue CC, hence #ffffcc in the picture.
    fill->color = 0x00CCFFFF;  // 0x00BBGGRR
    FillObject& held = Add(std::move(fill));
    // The square of side 10 at (20, 20) lies inside the one of side 100, so the even-odd rule
    // leaves it open as a hole.
    for (const auto& [x0, y0, size] : {std::tuple{0.0, 0.0, 100.0}, std::tuple{20.0, 20.0, 10.0}}) {
        auto square = std::make_unique<RectangleObject>();
        square->corner = {x0, y0};
        square->length = square->width = size;
        Add(std::move(square), held.ref);
    }
    const std::string svg = Picture();
    EXPECT_NE(svg.find("fill='#ffffcc' fill-rule='evenodd'"), std::string::npos);
    const std::size_t path = svg.find("fill='#ffffcc'");
    // Searching backwards from the fill attribute finds the start of the same path element, so
    // that just its own path data is counted.
    const std::size_t start = svg.rfind("<path d='", path);
    const std::string d = svg.substr(start, path - start);
    EXPECT_EQ(std::count(d.begin(), d.end(), 'Z'), 2) << "one closed subpath per loop: " << d;
    EXPECT_EQ(svg.find("stroke-width='0.25'"), std::string::npos) << "a fill's boundaries are not drawn as curves";
}

TEST_F(DrawingPicture, AFolderThatCannotBeWrittenIsReported) {
    EXPECT_FALSE(WriteDrawingPicture(*drawing, u"/nonexistent-folder/picture.svg"));
}

}  // namespace
}  // namespace standin
