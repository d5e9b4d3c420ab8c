// A nesting job written into a drawing file and read back by a new model, and the progress
// indicator the model drives.
#include "model/progress_display.h"
#include "model/tests/model_fixture.h"
#include "placement/progress_state.h"
#include "standin/drawing_file.h"

#include <gtest/gtest.h>

#include <map>

namespace nesting {
namespace {

using testing_support::ModelFixture;

using ModelRoundTrip = ModelFixture;

// Sends a whole job through a drawing file and drives the host's progress indicator. One model
// adds sheets and parts, prepares them and saves its blocks into the drawing; the drawing is
// written, closed and reopened, and a second model rebuilds the job from it. Nothing passes
// between the models except the file, and only the expected name counts are kept aside. The
// progress test feeds percentages in and compares the calls the host recorded.
TEST_F(ModelRoundTrip, SheetsPartsCopiesAndParametersComeBackFromTheDrawingFile) {
    std::map<std::u16string, int> copies;
    {
        NestingModel job;
        job.sheetLength = 2000;
        job.sheetWidth = 1000;
        job.AddSheet();
        job.AddSheet();
        PartRecord plate = BoxRecord("plate.zdg", 100, 50, 3);
        plate.material = u"Ст3";
        plate.thickness = 10;
        job.AddFigure(plate);
        job.AddFigure(TriangleRecord("tri.zdg", 120, 60, 2));
        // Has to come before the parts are saved, since the offset contours it builds are expected
        // back from their blocks.
        job.PrepareFigures();
        job.labelHeight = 4;
        job.sheetMaterial = u"Ст3";
        job.remnantMinSide = 250;
        job.SaveModelParams();
        // SaveModelParams covers only the job's parameters; each part has to write its own block.
        for (const FigurePtr& part : job.figures) part->Save();
        for (const FigurePtr& part : job.figures) ++copies[part->objectName];
    }
    const std::u16string path = (folder_ / "job.zdg").u16string();
    ASSERT_TRUE(standin::SaveDocumentFile(Working(), path));
    // Closing the document makes sure that the reader sees what was loaded from the file and not
    // the drawing still in memory.
    standin::Host().CloseDocument(Working().id);
    ASSERT_TRUE(standin::OpenDocumentFile(path, true));

    NestingModel reader;
    reader.ReadSheetsFromDocument();
    reader.ReadFiguresFromDocument(nullptr);
    ASSERT_EQ(reader.sheets.size(), 2u);
    EXPECT_EQ(reader.GetSheetName(0), u"Лист1");
    EXPECT_EQ(reader.GetSheetName(1), u"Лист2");
    EXPECT_NEAR(reader.sheetLength, 2000, 1e-9);
    EXPECT_NEAR(reader.sheetWidth, 1000, 1e-9);
    EXPECT_EQ(reader.labelHeight, 4);
    EXPECT_EQ(reader.remnantMinSide, 250);
    EXPECT_EQ(reader.sheetMaterial, u"Ст3");

    std::map<std::u16string, int> read;
    for (const FigurePtr& part : reader.figures) ++read[part->objectName];
    // Comparing counts per name checks the copies without relying on the order in which figures
    // are read.
    EXPECT_EQ(read, copies);
    std::vector<std::vector<FigurePtr>> groups;
    reader.GroupIdenticalFigures(groups);
    // Three plates and two triangles form two groups, with the plates, added first, in front.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 3u);
    for (const FigurePtr& plate : groups[0]) {
        EXPECT_EQ(plate->material, u"Ст3");
        EXPECT_EQ(plate->thickness, 10);
        EXPECT_FALSE(plate->offsetContours.empty()) << "the prepared outlines are in the block";
        EXPECT_EQ(plate->gap, 5);
    }
}

TEST(Progress, PercentagesStartSetAndStopTheHostIndicator) {
    standin::Host().Reset();
    HostApplication = standin::Application();
    struct Case {
        double percent;
        standin::ProgressCall::Kind kind;
        long value;
    };
    // Zero starts the indicator, and values in between are cut to whole percents, so 50.7 shows
    // 50. The stop comes slightly before 100: 99.9999 still sets 99, while 99.99995 already stops.
    for (const Case c : {Case{0, standin::ProgressCall::Kind::Start, 0}, Case{50.7, standin::ProgressCall::Kind::Set, 50},
                         Case{99.9999, standin::ProgressCall::Kind::Set, 99},
                         Case{99.99995, standin::ProgressCall::Kind::Stop, 0},
                         Case{100, standin::ProgressCall::Kind::Stop, 0}}) {
        SCOPED_TRACE(c.percent);
        // Each row starts from an empty record, so exactly one host call per percentage can be
        // demanded.
        standin::Host().progressCalls().clear();
        EXPECT_TRUE(ShowProgress(c.percent));
        ASSERT_EQ(standin::Host().progressCalls().size(), 1u);
        EXPECT_EQ(standin::Host().progressCalls()[0].kind, c.kind);
        EXPECT_EQ(standin::Host().progressCalls()[0].value, c.value);
    }
    // The optimiser's reports reach the indicator once the record's callback is set.
    standin::Host().progressCalls().clear();
    EXPECT_TRUE(StartProgress());
    ReportProgress(25);
    EXPECT_TRUE(StopProgress());
    // Start, the reported 25 and stop, in that order; the middle call shows that the report went
    // through the callback.
    ASSERT_EQ(standin::Host().progressCalls().size(), 3u);
    EXPECT_EQ(standin::Host().progressCalls()[1].value, 25);

    standin::Host().hasProgressBar = false;
    // Caught by hand instead of with EXPECT_THROW because the error code matters as well.
    try {
        ShowProgress(10);
        ADD_FAILURE() << "no indicator must raise";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
    }
    HostApplication = nullptr;
    EXPECT_THROW(ShowProgress(10), ComError);
    // The callback and the application pointer are process-wide, so they are cleared to keep later
    // tests from reaching this indicator.
    GetProgressState().callback = nullptr;
    standin::Host().Reset();
}

}  // namespace
}  // namespace nesting
