#pragma once
// Parts and sheets as macro objects of the stand-in drawing, for the model tests that need the host.
#include "host/access/primitives.h"
#include "host/access/views.h"
#include "host/entry/tests/library_fixture.h"
#include "host/macro/macro_object_factory.h"
#include "host/macro/nmacro_object.h"
#include "model/figure.h"

#include <gtest/gtest.h>

namespace nesting::testing_support {

class HostDrawing : public nesting::testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
    }

    // A part macro object in the current view at placement (0, 0), its outlines drawn as lines.
    static NestingMacroObjectPtr MakeHostPart(const std::vector<NPolygonPtr>& outlines) {
        ComPtr<IHostDrawingContainer> container = GetActiveViewContainer();
        std::vector<ComPtr<IHostDrawingObject>> lines;
        for (const NPolygonPtr& p : outlines) {
            const std::size_t n = p->points.size();
            for (std::size_t i = 0; i < n; ++i) {
                const NPoint a = p->points[i], b = p->points[(i + 1) % n];
                lines.emplace_back(CreateLineSegment(container, a.x, a.y, b.x, b.y, 1));
            }
        }
        return MakeMacroObject(CreateLibraryMacroObject(container, lines, 0, 0, 101));
    }

    // The part's outline box in layout-sheet coordinates is the host object's box.
    static void ExpectBoxInStep(Figure& part) {
        const auto view = GetViewPlacement(part.GetViewNumber());
        ASSERT_TRUE(view);
        const NRect own = part.outerContours.at(0)->BoundingBox();
        NRect host;
        part.GetMacroObject()->GetBoundingBox(host);
        EXPECT_NEAR(host.minX, view->x + view->scale * own.minX, 1e-6);
        EXPECT_NEAR(host.minY, view->y + view->scale * own.minY, 1e-6);
        EXPECT_NEAR(host.maxX, view->x + view->scale * own.maxX, 1e-6);
        EXPECT_NEAR(host.maxY, view->y + view->scale * own.maxY, 1e-6);
    }
};

}  // namespace nesting::testing_support
