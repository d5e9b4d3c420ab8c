// A part made from a fragment in view 0 at placement (0, 0, 0), read as the model reads it: the
// outline first, then the holes by box area, in the part's own coordinates; the two messages for
// curves that cannot be read as an outline.
#include "host/access/layers.h"
#include "host/macro/tests/macro_fixture.h"

namespace nesting {
namespace {

using standin::Host;
using testing::MacroFixture;

// Expected coordinates are the drawn ones less the centre of the drawing, because making a part
// moves its contents onto its own origin.
class PartContours : public MacroFixture {
protected:
    static std::vector<NPolygonPtr> Read(const NestingMacroObjectPtr& part) {
        std::vector<NPolygonPtr> contours;
        part->ReadContours(contours);
        for (const NPolygonPtr& contour : contours) contour->UpdateBoundingBox();
        return contours;
    }
};

// The box covers x 10..30 and y 0..40, so its centre (20, 20) goes to the origin and the outline
// reads back as -10..10 by -20..20. Only the contents are shifted; the placement stays at zero.
TEST_F(PartContours, APartIsCentredOnItsPlacementNamedAfterItsFileWithItsTextsOnTheLabelLayer) {
    const std::size_t before = DrawingObjectCount();
    NestingMacroObjectPtr part = MakePart("bracket.zdg", [](Fragment& f) {
        f.Box(10, 0, 20, 40);
        f.Text(12, 30, {{standin::TextItem{u"[Q]2", 3}}});
    });
    ASSERT_NE(part->GetReference(), 0u);
    // Starting at 9 makes the zero checks fail if GetPlacement leaves one of the three unwritten.
    double x = 9, y = 9, angle = 9;
    part->GetPlacement(x, y, angle);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(part->GetName(), u"bracket");
    EXPECT_TRUE(part->IsOwnObjectOfKind(101));
    EXPECT_FALSE(part->IsOwnObjectOfKind(102));
    EXPECT_EQ(MacroOf(part).libraryName, u"Раскрой");

    const std::vector<NPolygonPtr> contours = Read(part);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_NEAR(contours[0]->bounds.minX, -10, 1e-9);
    EXPECT_NEAR(contours[0]->bounds.maxX, 10, 1e-9);
    EXPECT_NEAR(contours[0]->bounds.minY, -20, 1e-9);
    EXPECT_NEAR(contours[0]->bounds.maxY, 20, 1e-9);
    EXPECT_TRUE(contours[0]->IsCounterClockwise());

    // The macro object and its four lines and text; the temporary circle is gone.
    EXPECT_EQ(DrawingObjectCount(), before + 6);
    for (const auto& [ref, object] : Working().objects) {
        EXPECT_NE(object->Type(), standin::kTypeCircle);
        if (object->Type() == standin::kTypeText) {
            EXPECT_EQ(object->layer, GetLayerNumber(u"Обозначение"));
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

// The circle is drawn before the box, yet the box must be read first among the holes: 30 x 30 =
// 900 against 16 x 16 = 256. The order thus comes from the areas and not from the drawing.
TEST_F(PartContours, OutlineFirstThenTheHolesByDecreasingBoxArea) {
    NestingMacroObjectPtr part = MakePart("plate.zdg", [](Fragment& f) {
        // Outline: a rectangle whose top side is an arc bulging upwards.
        f.Line(0, 0, 100, 0);
        f.Line(100, 0, 100, 50);
        // Centre (50, 50) and radius 50, from (100, 50) to (0, 50): the top reaches y = 100, which
        // makes the drawing 100 high and puts its centre at (50, 50).
        f.Arc(50, 50, 50, 100, 50, 0, 50, true);
        f.Line(0, 50, 0, 0);
        f.Circle(75, 25, 8);      // box 256
        f.Box(10, 10, 30, 30);    // box 900
        f.Text(5, 5, {{standin::TextItem{u"P", 3}}});
    });
    const std::vector<NPolygonPtr> contours = Read(part);
    ASSERT_EQ(contours.size(), 3u);
    // Centred: the whole spans x -50..50 and y -50..50 (arc top at 100 before centring).
    EXPECT_NEAR(contours[0]->bounds.minX, -50, 1e-6);
    EXPECT_NEAR(contours[0]->bounds.maxX, 50, 1e-6);
    EXPECT_NEAR(contours[0]->bounds.minY, -50, 1e-6);
    // The tolerance is wider than on the straight sides because the arc is read as polygon points;
    // the circle's box area below gets 5 for the same reason.
    EXPECT_NEAR(contours[0]->bounds.maxY, 50, 0.1);
    EXPECT_NEAR(contours[1]->BoxArea(), 900, 1e-6);
    EXPECT_NEAR(contours[1]->bounds.minX, -40, 1e-6);
    EXPECT_NEAR(contours[2]->BoxArea(), 256, 5);
    EXPECT_GT(contours[0]->BoxArea(), contours[1]->BoxArea());
    EXPECT_TRUE(Boxes().empty());
}

struct UnreadableCase {
    const char* name;
    std::function<void(MacroFixture::Fragment&)> draw;
    const char16_t* message;  // null: no message, outlines read
};

class UnreadableOutlines : public PartContours, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableOutlines, ShowTheirMessageWithThePartsNameAndGiveNoOutline) {
    NestingMacroObjectPtr part = MakePart("odd.zdg", GetParam().draw);
    const std::vector<NPolygonPtr> contours = Read(part);
    // With a null message only the text for an unrecognised outline is ruled out; the contours and
    // other boxes are not compared.
    if (!GetParam().message) {
        for (const auto& box : Boxes())
            EXPECT_NE(box.text, u"Не удалось распознать контур детали odd");
        return;
    }
    EXPECT_TRUE(contours.empty());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, GetParam().message);
    EXPECT_EQ(Boxes()[0].caption, u"");
    EXPECT_EQ(Boxes()[0].flags, 48);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableOutlines,
    ::testing::Values(
        UnreadableCase{"TwoIdenticalLines",
                       [](MacroFixture::Fragment& f) {
                           f.Box(0, 0, 50, 20);
                           // Repeats the box's bottom side with the same start and the same end,
                           // which makes it a duplicate.
                           f.Line(0, 0, 50, 0);
                       },
                       u"Не удалось распознать контур детали odd"},
        UnreadableCase{"OppositeLinesAreNoDuplicate",
                       [](MacroFixture::Fragment& f) {
                           f.Box(0, 0, 50, 20);
                           // The same side with its ends swapped: duplicates are told by start and
                           // end in order, so this line is not one.
                           f.Line(50, 0, 0, 0);
                       },
                       nullptr},
        UnreadableCase{"OpenChain",
                       [](MacroFixture::Fragment& f) {
                           f.Line(0, 0, 50, 0);
                           f.Line(50, 0, 50, 20);
                           // The chain ends at (0, 20) but started at (0, 0), so it stays open.
                           f.Line(50, 20, 0, 20);
                       },
                       u"Обнаружен незамкнутый контур у детали odd"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// A lack of curves is no error: the part is created with its text alone. The open chain above
// gives an empty list too, but with a message.
TEST_F(PartContours, APartWithoutCurvesReadsAsNothingWithoutAMessage) {
    NestingMacroObjectPtr part = MakePart("label.zdg", [](Fragment& f) { f.Text(0, 0, {{standin::TextItem{u"A", 3}}}); });
    ASSERT_NE(part->GetReference(), 0u);
    EXPECT_TRUE(Read(part).empty());
    EXPECT_TRUE(Boxes().empty());
}

// The fill brings its own copy of the three boundaries into the part. Counted as outlines they
// would make six, so both readers must pass over them.
TEST_F(PartContours, TheFillsBoundaryPolylinesAreNoOutlines) {
    NestingMacroObjectPtr part = MakePlate();
    std::vector<NPolygonPtr> contours = Read(part);
    ASSERT_EQ(contours.size(), 3u);
    part->DrawFill(contours, ValidFillColor);
    EXPECT_EQ(Read(part).size(), 3u);
    std::vector<NPolygonPtr> outlines;
    part->ReadOutlines(outlines);
    EXPECT_EQ(outlines.size(), 3u);
}

// The step has no axis of symmetry, so a mirrored reading cannot pass for the original. Its centre
// is (20, 15): the corner drawn at (40, 10) reads as (20, -5) and must turn into (20, 5).
TEST_F(PartContours, MirroringTurnsTheContentsOverInTheirOwnFrame) {
    NestingMacroObjectPtr part = MakePart("step.zdg", [](Fragment& f) {
        f.Line(0, 0, 40, 0);
        f.Line(40, 0, 40, 10);
        f.Line(40, 10, 10, 10);
        f.Line(10, 10, 10, 30);
        f.Line(10, 30, 0, 30);
        f.Line(0, 30, 0, 0);
    });
    std::vector<NPolygonPtr> before = Read(part);
    part->Mirror();
    std::vector<NPolygonPtr> after = Read(part);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    // y := -y of every point, as the model mirrors its contour lists.
    ASSERT_EQ(after[0]->points.size(), before[0]->points.size());
    // Searches for each point instead of comparing by index, because the mirrored contour may
    // start elsewhere and run the other way round.
    for (const NPoint& p : before[0]->points) {
        const NPoint mirrored{p.x, -p.y};
        EXPECT_TRUE(std::any_of(after[0]->points.begin(), after[0]->points.end(),
                                [&](const NPoint& q) { return q == mirrored; }))
            << p.x << " " << p.y;
    }
    // Negating y reverses the direction of a contour, so reading has to turn it counter-clockwise
    // again.
    EXPECT_TRUE(after[0]->IsCounterClockwise());

    // Placed elsewhere, the placement stays and only the contents turn over: twice is as before.
    part->Transform(100, 50, 30, false);
    // Taken after Transform and before the second Mirror. Members are kept in the part's frame, so
    // the 30 degrees do not show in them; own[i] fits the later walk only while Mirror keeps the
    // member order.
    std::vector<standin::Point> own;
    for (standin::Object* member : Working().Members(part->GetReference()))
        if (auto* line = dynamic_cast<standin::LineObject*>(member)) own.push_back(line->p1);
    part->Mirror();
    double x = 0, y = 0, angle = 0;
    part->GetPlacement(x, y, angle);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 50, 1e-9);
    EXPECT_NEAR(angle, 30, 1e-9);
    std::size_t i = 0;
    for (standin::Object* member : Working().Members(part->GetReference()))
        if (auto* line = dynamic_cast<standin::LineObject*>(member)) {
            EXPECT_NEAR(line->p1.x, own[i].x, 1e-9);
            EXPECT_NEAR(line->p1.y, -own[i].y, 1e-9);
            ++i;
        }
}

}  // namespace
}  // namespace nesting
