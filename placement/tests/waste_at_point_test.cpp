// A remnant around a picked point in the stand-in host: the region bounded by the sheet and the
// parts' offset outlines, none inside a part (decided before the host is asked), a part's hole
// found by the host, and a drawing left as it was however the build ends.
#include "host/access/curve_read_tolerance.h"
#include "host/access/primitives.h"
#include "host/access/views.h"
#include "host/macro/macro_object_factory.h"
#include "placement/tests/waste_fixtures.h"
#include "platform/com_error.h"

#include <gtest/gtest.h>

#include <string>

namespace nesting {
namespace {

using namespace placement_testing;
using standin::Host;

class RemnantAtPoint : public PlacementFixture {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        CurveReadTolerance = kDefaultCurveReadTolerance;
        CreateSheetMacroObject(u"Лист1", 1000, 500, static_cast<int>(MacroObjectKind::Sheet));
        // Its offset outline is the box (100, 100)-(200, 200).
        parts.push_back(OffsetBoxPart(100, 100, 200, 200));
    }
    static std::size_t AllObjects() { return Host().ActiveDocument()->objects.size(); }
    static std::size_t ViewObjects() { return Host().ActiveDocument()->ViewObjects(0).size(); }
    // The part's own lines in the drawing, as its macro object holds them.
    static void DrawPartLines(const std::vector<Ring>& rings) {
        ComPtr<IHostDrawingContainer> container = GetActiveViewContainer();
        std::vector<ComPtr<IHostDrawingObject>> lines;
        for (const Ring& ring : rings)
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const NPoint a = ring[i], b = ring[(i + 1) % ring.size()];
                lines.emplace_back(CreateLineSegment(container, a.x, a.y, b.x, b.y, 1));
            }
        CreateLibraryMacroObject(container, lines, 0, 0, static_cast<int>(MacroObjectKind::Part));
    }

    std::vector<FigurePtr> parts;
};

TEST_F(RemnantAtPoint, AFreeRegionIsBoundedByTheSheetAndTheOffsetOutlines) {
    const std::size_t before = ViewObjects();
    WasteBuilder builder;
    const WastePtr remnant = builder.BuildAtPoint(parts, {50, 50});
    ASSERT_TRUE(remnant);
    remnant->ReadFromHost(true);
    EXPECT_EQ(remnant->objectName, u"Остаток");
    ASSERT_EQ(remnant->contours.size(), 2u);
    EXPECT_TRUE(SameBox(BoxOf(*remnant->contours[0]), NRect{0, 0, 1000, 500}));
    EXPECT_TRUE(SameBox(BoxOf(*remnant->contours[1]), NRect{100, 100, 200, 200})) << "the offset outline is its island";
    EXPECT_EQ(ViewObjects(), before + 1) << "the remnant, and no temporary line left";
    EXPECT_TRUE(parts[0]->GetOffsetOutline()->drawnLines.empty());
}

TEST_F(RemnantAtPoint, InsideAPartThereIsNoneAndTheHostIsNotAsked) {
    const std::size_t before = AllObjects();
    for (const NPoint& point : {NPoint{150, 150}, NPoint{101, 150}, NPoint{100, 150}}) {
        Host().faults().Clear();
        WasteBuilder builder;
        EXPECT_FALSE(builder.BuildAtPoint(parts, point)) << point.x << " " << point.y;
        EXPECT_EQ(Host().faults().Calls("BuildBoundaryAtPoint"), 0);
        EXPECT_EQ(Host().faults().Calls("DrawLineSegment"), 0);
        EXPECT_EQ(AllObjects(), before);
    }
}

TEST_F(RemnantAtPoint, InAPartsHoleTheHostFindsTheHole) {
    // A frame 200 x 300 with a hole 100 x 200; its offset outline and hole half the gap off.
    DrawPartLines({Box(300, 100, 500, 400), HoleBox(350, 150, 450, 350)});
    parts.push_back(InMemoryPart(Box(300, 100, 500, 400), Box(297.5, 97.5, 502.5, 402.5),
                                 {HoleBox(352.5, 152.5, 447.5, 347.5)}));
    WasteBuilder builder;
    const WastePtr remnant = builder.BuildAtPoint(parts, {400, 250});
    ASSERT_TRUE(remnant);
    remnant->ReadFromHost(true);
    ASSERT_EQ(remnant->contours.size(), 1u);
    EXPECT_TRUE(SameBox(BoxOf(*remnant->contours[0]), NRect{350, 150, 450, 350}));
}

TEST_F(RemnantAtPoint, AFailedBuildLeavesTheDrawingAsItWas) {
    struct Case {
        const char* call;  // the host call that fails; empty: the point lies in no closed region
        bool raises;
    };
    for (const Case& c : {Case{"IHostMacroObject::SetContents", true}, Case{"IHostGroup::GetObjects", true},
                          Case{"IHostMacroObjects::Add", true}, Case{"IHostMacroObject::SetName", true},
                          Case{"BuildBoundaryAtPoint", false}, Case{"", false}}) {
        Host().faults().Clear();
        const std::size_t before = AllObjects();
        if (*c.call) Host().faults().Fail(c.call);
        WasteBuilder builder;
        const NPoint point = *c.call ? NPoint{50, 50} : NPoint{2000, 2000};
        if (c.raises) {
            EXPECT_THROW(builder.BuildAtPoint(parts, point), ComError) << c.call;
        } else {
            EXPECT_FALSE(builder.BuildAtPoint(parts, point)) << c.call;
        }
        EXPECT_EQ(AllObjects(), before) << c.call << ": temporary lines, boundary and macro object all gone";
    }
}

TEST_F(RemnantAtPoint, ADeleteThatFailsWhileCleaningUpDoesNotHideTheFirstError) {
    Host().faults().Fail("IHostMacroObject::SetContents");
    Host().faults().Fail("DeleteObject", E_FAIL, -1);
    WasteBuilder builder;
    try {
        builder.BuildAtPoint(parts, {50, 50});
        ADD_FAILURE() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_NE(std::string(error.what()).find("SetContents"), std::string::npos) << error.what();
    }
    EXPECT_GT(Host().faults().Calls("DeleteObject"), 0) << "every temporary line was tried";
}

}  // namespace
}  // namespace nesting
