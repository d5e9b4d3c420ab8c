// Every operation of a twin without a host object, and of a twin made from a reference that names
// no macro object: fixed answers, and the drawing stays as it was.
#include "host/macro/tests/macro_fixture.h"
#include "host/access/host2d.h"
#include "platform/com_error.h"

#include <functional>

namespace nesting {
namespace {

using testing::MacroFixture;

// One row of the table. Nothing compares answer with the result: it is trace text that a failed
// check prints, while check holds the real assertions. operation becomes part of the test's name,
// so it has to differ from row to row.
struct EmptyCase {
    const char* operation;
    const char* answer;
    std::function<void(INestingMacroObject&)> check;
};

// Passes when call throws a ComError carrying E_POINTER. A call that returns normally reaches
// ADD_FAILURE, and an exception of another type passes this handler and fails the test in the
// framework, so neither is mistaken for the expected answer.
void RaisesNullPointer(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
    }
}

// The table is a function-local static, built on the first call and returned by reference. Each
// check runs twice within one test, once per kind of twin, so a row must set up its own inputs and
// must not count on a first run.
const std::vector<EmptyCase>& EmptyCases() {
    static const std::vector<EmptyCase> cases{
        {"0 Explode", "nothing", [](INestingMacroObject& t) { t.Explode(); }},
        {"1 Delete", "nothing", [](INestingMacroObject& t) { t.Delete(); }},
        {"2 Duplicate", "empty twin", [](INestingMacroObject& t) {
             // A fatal assertion leaves just this lambda, which is enough to keep a null copy from
             // being dereferenced below; the test body carries on after it.
             auto copy = t.Duplicate();
             ASSERT_TRUE(copy);
             EXPECT_EQ(copy->GetReference(), 0u);
         }},
        {"3 GetReference", "0", [](INestingMacroObject& t) { EXPECT_EQ(t.GetReference(), 0u); }},
        {"4 GetBoundingBox", "E_POINTER", [](INestingMacroObject& t) {
             NRect box;
             RaisesNullPointer([&] { t.GetBoundingBox(box); });
         }},
        {"5 GetName", "E_POINTER", [](INestingMacroObject& t) { RaisesNullPointer([&] { t.GetName(); }); }},
        {"6 SetName", "nothing", [](INestingMacroObject& t) { t.SetName(u"x"); }},
        {"7 MoveToView", "dx, dy kept", [](INestingMacroObject& t) {
             // The two start values are nonzero and different, so a move that zeroed, swapped or
             // added to them would show.
             double dx = 7, dy = 8;
             t.MoveToView(0, dx, dy);
             EXPECT_EQ(dx, 7);
             EXPECT_EQ(dy, 8);
         }},
        {"8 GetViewNumber", "0", [](INestingMacroObject& t) { EXPECT_EQ(t.GetViewNumber(), 0); }},
        {"9 ActivateView", "nothing", [](INestingMacroObject& t) { t.ActivateView(); }},
        {"10 SetLayer", "nothing", [](INestingMacroObject& t) { t.SetLayer(3); }},
        {"11 GetLayer", "-1", [](INestingMacroObject& t) { EXPECT_EQ(t.GetLayer(), -1); }},
        {"12 GetPlacement", "outputs untouched", [](INestingMacroObject& t) {
             // Three different values tell an untouched output from one that was reset or written
             // to the wrong variable.
             double x = 1, y = 2, a = 3;
             t.GetPlacement(x, y, a);
             EXPECT_EQ(x, 1);
             EXPECT_EQ(y, 2);
             EXPECT_EQ(a, 3);
         }},
        {"13 Transform", "nothing", [](INestingMacroObject& t) {
             // Both values of the last argument are tried, since either could take a path of its
             // own to the absent object.
             t.Transform(1, 2, 3, false);
             t.Transform(1, 2, 3, true);
         }},
        {"14 Mirror", "nothing", [](INestingMacroObject& t) { t.Mirror(); }},
        {"15 Scale", "E_POINTER", [](INestingMacroObject& t) {
             RaisesNullPointer([&] { t.Scale(2.0); });
             // Raised before a transformation was opened: none is pending.
             EXPECT_EQ(Host2D::EndTransform(), 0);
         }},
        {"16 Select", "nothing", [](INestingMacroObject& t) {
             t.Select(true);
             t.Select(false);
         }},
        {"17 IsSelected", "false", [](INestingMacroObject& t) { EXPECT_FALSE(t.IsSelected()); }},
        {"18 SetDisplayStyle", "nothing", [](INestingMacroObject& t) { t.SetDisplayStyle(3); }},
        {"19 GetDisplayStyle", "false", [](INestingMacroObject& t) { EXPECT_FALSE(t.GetDisplayStyle()); }},
        {"20 ReadOutlines", "nothing added", [](INestingMacroObject& t) {
             // The list starts with one element, so a size of 1 afterwards rules out clearing (0)
             // as well as appending (2 or more).
             std::vector<NPolygonPtr> outlines(1);
             t.ReadOutlines(outlines);
             EXPECT_EQ(outlines.size(), 1u);
         }},
        {"21 ReadContours", "nothing added", [](INestingMacroObject& t) {
             std::vector<NPolygonPtr> contours(1);
             t.ReadContours(contours);
             EXPECT_EQ(contours.size(), 1u);
         }},
        {"22 UpdateFillBoundaries", "nothing", [](INestingMacroObject& t) {
             // A real triangle is passed rather than an empty list, so that doing nothing is the
             // twin's answer and not the result of having no polygons to work on.
             t.UpdateFillBoundaries({std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{0, 0}, {1, 0}, {0, 1}})});
         }},
        {"23 DrawFill", "nothing", [](INestingMacroObject& t) {
             t.DrawFill({std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{0, 0}, {1, 0}, {0, 1}})},
                        ValidFillColor);
         }},
        {"24 RemoveFill", "nothing", [](INestingMacroObject& t) { t.RemoveFill(ValidFillColor); }},
        {"25 AddLabel", "nothing", [](INestingMacroObject& t) { t.AddLabel(u"1", 0, 0); }},
        {"26 SetLabelText", "nothing", [](INestingMacroObject& t) { t.SetLabelText(u"1"); }},
        {"27 GetTextHeights", "nothing added", [](INestingMacroObject& t) {
             // The value already in the list has to survive: both an emptied list and an added
             // height would break the comparison.
             std::vector<double> heights{9};
             t.GetTextHeights(heights);
             EXPECT_EQ(heights, std::vector<double>{9});
         }},
        {"28 SetTextHeights", "nothing", [](INestingMacroObject& t) { t.SetTextHeights({5}, true, false); }},
        {"29 IsOwnObjectOfKind", "false", [](INestingMacroObject& t) { EXPECT_FALSE(t.IsOwnObjectOfKind(101)); }},
        {"30 GetLineSegment", "null", [](INestingMacroObject& t) { EXPECT_FALSE(t.GetLineSegment(0)); }},
        {"31 GetCircle", "null", [](INestingMacroObject& t) { EXPECT_FALSE(t.GetCircle(0)); }},
        {"32 GetArc", "null", [](INestingMacroObject& t) { EXPECT_FALSE(t.GetArc(0)); }},
        {"33 GetRectangle", "null", [](INestingMacroObject& t) { EXPECT_FALSE(t.GetRectangle()); }},
        {"34 GetChildren", "nothing added", [](INestingMacroObject& t) {
             std::vector<NestingMacroObjectPtr> children;
             t.GetChildren(children);
             EXPECT_TRUE(children.empty());
         }},
        {"35 CopyContents", "nothing", [](INestingMacroObject& t) {
             std::vector<ComPtr<IHostDrawingObject>> objects;
             // The source is null as well, so this row covers a copy with neither a host object
             // nor a source.
             t.CopyContents(nullptr, objects, false, true);
             EXPECT_TRUE(objects.empty());
         }},
        {"36 CopyTextsFrom", "nothing", [](INestingMacroObject& t) {
             std::vector<ComPtr<IHostDrawingObject>> objects;
             t.CopyTextsFrom(nullptr, {5}, objects);
             EXPECT_TRUE(objects.empty());
         }},
        {"37 SetLength", "nothing", [](INestingMacroObject& t) { t.SetLength(10); }},
        {"38 SetWidth", "nothing", [](INestingMacroObject& t) { t.SetWidth(10); }},
        {"39 SetNumericProperty", "definition made, no value", [](INestingMacroObject& t) {
             // This row leaves a trace outside the twin: the host gains a property definition
             // although there is no object to carry the value. It is looked up with any_of because
             // the second twin runs the same call when the definition may already be there.
             // Definitions are not among the drawing's objects, so the object count in the test
             // still holds.
             t.SetNumericProperty(u"Толщина", 2.0);
             const auto& definitions = standin::Host().propertyDefinitions();
             EXPECT_TRUE(std::any_of(definitions.begin(), definitions.end(), [](const standin::PropertyDefinition& d) {
                 return d.name == u"Толщина" && d.type == 2;
             }));
         }},
        {"40 GetNumericProperty", "output untouched", [](INestingMacroObject& t) {
             double value = 4;
             t.GetNumericProperty(u"Толщина", value);
             EXPECT_EQ(value, 4);
         }},
        {"41 SetMaterial", "nothing", [](INestingMacroObject& t) { t.SetMaterial(u"Сталь"); }},
        {"42 GetMaterial", "empty string", [](INestingMacroObject& t) { EXPECT_EQ(t.GetMaterial(), u""); }},
        {"43 SaveBlob", "nothing", [](INestingMacroObject& t) { t.SaveBlob({1, 2, 3}); }},
        {"44 LoadBlob", "nothing", [](INestingMacroObject& t) {
             // The byte put in beforehand must remain, so a load that finds nothing may not clear
             // the caller's buffer.
             std::vector<std::uint8_t> bytes{7};
             t.LoadBlob(bytes);
             EXPECT_EQ(bytes, std::vector<std::uint8_t>{7});
         }},
    };
    return cases;
}

// Joins the macro fixture with the table, so each row runs as a test of its own in a newly set up
// drawing.
class EmptyTwin : public MacroFixture, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyTwin, AnswersAsAnEmptyTwinDoesAndLeavesTheDrawingAlone) {
    // A line of the drawing: a twin made from its reference holds no macro object.
    auto line = std::make_unique<standin::LineObject>();
    line->p2 = {10, 0};
    const std::uint32_t lineRef = standin::Host().AddObject(std::move(line));
    // Counted after the line was added, so the line is part of the expected number. An operation
    // that reached through the second twin and deleted it would leave before - 1.
    const std::size_t before = Working().objects.size();
    // The first twin was given no reference at all; the second got a valid one that belongs to an
    // object of the wrong kind. Both have to behave alike.
    const std::vector<NestingMacroObjectPtr> twins{std::make_shared<NMacroObject>(), MakeMacroObject(lineRef)};
    for (const NestingMacroObjectPtr& twin : twins) {
        SCOPED_TRACE(GetParam().answer);
        GetParam().check(*twin);
        // Checked after the operation, so that no row can turn an empty twin into one that holds
        // an object.
        EXPECT_EQ(twin->GetReference(), 0u);
    }
    EXPECT_EQ(Working().objects.size(), before);
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(AllOperations, EmptyTwin, ::testing::ValuesIn(EmptyCases()),
                         [](const ::testing::TestParamInfo<EmptyCase>& info) {
                             // Test names may hold letters, digits and underscores, so the space
                             // is replaced: "4 GetBoundingBox" becomes "Op4_GetBoundingBox". The
                             // leading number keeps the names distinct.
                             std::string name = std::string("Op") + info.param.operation;
                             // Taken by reference so the name changes in place. The cast inside
                             // matters because isalnum is undefined for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(MacroFixture, AReferenceThatNamesNothingGivesAnEmptyTwin) {
    // Zero and a number that was not handed out both give a twin that can be called, not a null
    // pointer; otherwise these dereferences would crash.
    EXPECT_EQ(MakeMacroObject(0)->GetReference(), 0u);
    // -1 is the same answer that row 11 expects of an empty twin.
    EXPECT_EQ(MakeMacroObject(123456)->GetLayer(), -1);
}

}  // namespace
}  // namespace nesting
