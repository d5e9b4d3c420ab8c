// The operations of the object wrappers: what each forwards to on its model object and twin, the
// answers of a wrapper over no object, null out pointers, and the bridge links and snapping.
#include "model/api/tests/wrapper_probes.h"
#include "model/tests/contour_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::RefCount;
using testing_support::Rectangle;

// One row for one operation. The act step sees only the interface and may check its answers; the
// check step then looks at the part and its twin directly, behind the wrapper's back.
struct ObjectCase {
    const char* name;
    std::function<void(INObject&)> act;
    std::function<void(const Figure&, const FakeMacroObject&)> check;
};

class ObjectOperations : public ::testing::TestWithParam<ObjectCase> {};

// Each INObject operation reaches the part behind the wrapper, and the host object only where the
// operation says so.
TEST_P(ObjectOperations, ActOnThePartAndItsTwinAsNamed) {
    // The twin's values all differ from one another and from the part's, so an answer taken from
    // the wrong field or the wrong object is noticed. The name, for example, is "host name" on the
    // twin and "model name" on the part.
    FakeTwin twin = FakeMacroObject::Make();
    twin->name = u"host name";
    twin->x = 3;
    twin->y = 4;
    twin->angle = 30;
    twin->viewNumber = 2;
    FigurePtr part = MakeFigure(twin);
    part->objectName = u"model name";
    // The two outlines differ by 1 on each side, which lets a row tell which of them the box was
    // computed from.
    part->outerContours = {Rectangle(0, 0, 20, 10)};
    part->offsetContours = {Rectangle(-1, -1, 21, 11)};
    // The temporary IFigure pointer is gone after this line, so this INObject pointer alone keeps
    // the wrapper alive through the act step.
    ComPtr<INObject> object(testing_support::FigureApi(part));
    GetParam().act(*object);
    GetParam().check(*part, *twin);
}

std::vector<ObjectCase> ObjectCases() {
    return {
        {"SetNameLeavesTheHostName", [](INObject& o) { o.SetName(u"Фланец"); },
         [](const Figure& p, const FakeMacroObject& t) {
             // The new name stays on the model object; SetName does not pass it on to the twin.
             EXPECT_EQ(p.objectName, u"Фланец");
             EXPECT_EQ(t.name, u"host name");
         }},
        {"GetName", [](INObject& o) {
             // The old text must be replaced. The later call with a null pointer only has to
             // return.
             std::u16string name = u"old";
             o.GetName(&name);
             EXPECT_EQ(name, u"model name");
             o.GetName(nullptr);
         }, [](const Figure&, const FakeMacroObject&) {}},
        {"KeepHostObject", [](INObject& o) {
             o.SetKeepHostObject(true);
             EXPECT_TRUE(o.GetKeepHostObject());
         }, [](const Figure& p, const FakeMacroObject&) { EXPECT_EQ(p.keepHostObject, 1); }},
        {"SelectedFlagLeavesTheHostSelection", [](INObject& o) {
             o.SetSelectedFlag(true);
             EXPECT_TRUE(o.IsSelected());
         }, [](const Figure& p, const FakeMacroObject& t) {
             // The flag is set on the part alone: the twin is neither selected nor asked to be.
             // SetSelected in the next row is the operation that also reaches the host.
             EXPECT_EQ(p.selected, 1);
             EXPECT_EQ(t.selectCalls, 0);
             EXPECT_FALSE(t.selected);
         }},
        {"SetSelectedSelectsInTheHost", [](INObject& o) { o.SetSelected(true); },
         [](const Figure& p, const FakeMacroObject& t) {
             EXPECT_EQ(p.selected, 1);
             EXPECT_TRUE(t.selected);
         }},
        {"ToggleSelectedTwice", [](INObject& o) {
             // The flag goes from 0 to 1 and back to 0. The two select calls counted on the twin
             // show that deselecting goes through the host as well.
             o.ToggleSelected();
             EXPECT_TRUE(o.IsSelected());
             o.ToggleSelected();
         }, [](const Figure& p, const FakeMacroObject& t) {
             EXPECT_EQ(p.selected, 0);
             EXPECT_FALSE(t.selected);
             EXPECT_EQ(t.selectCalls, 2);
         }},
        {"Valid", [](INObject& o) {
             o.SetValid(false);
             EXPECT_FALSE(o.IsValid());
         }, [](const Figure& p, const FakeMacroObject&) { EXPECT_EQ(p.valid, 0); }},
        {"Mark", [](INObject& o) {
             o.SetMark(true);
             EXPECT_TRUE(o.GetMark());
         }, [](const Figure& p, const FakeMacroObject&) { EXPECT_EQ(p.mark, 1); }},
        {"UpdateBoxThenGetBox", [](INObject& o) {
             // The contours were assigned directly, so the box has to be computed before it is
             // read. The result runs from -1, -1 to 21, 11, the offset outline and not the outer
             // one of 20 x 10.
             o.UpdateBox();
             NRect box;
             o.GetBox(&box);
             EXPECT_EQ(box.minX, -1);
             EXPECT_EQ(box.minY, -1);
             EXPECT_EQ(box.maxX, 21);
             EXPECT_EQ(box.maxY, 11);
             o.GetBox(nullptr);
         }, [](const Figure&, const FakeMacroObject&) {}},
        {"GetPlacement", [](INObject& o) {
             double x = 0, y = 0, angle = 0;
             // The placement is the twin's: 3, 4 and 30 degrees as set at the start of the test.
             o.GetPlacement(&x, &y, &angle);
             EXPECT_EQ(x, 3);
             EXPECT_EQ(y, 4);
             EXPECT_EQ(angle, 30);
             // With one pointer null the call writes nothing at all, so a caller never gets half a
             // placement. The -1 shows that x was not written before y was found missing.
             double untouched = -1;
             o.GetPlacement(&untouched, nullptr, &angle);
             EXPECT_EQ(untouched, -1) << "a null coordinate: nothing is written";
         }, [](const Figure&, const FakeMacroObject&) {}},
        {"TransformMovesTwinAndContours", [](INObject& o) { o.Transform(10, 5, 0, false); },
         [](const Figure& p, const FakeMacroObject& t) {
             // The shift of 10 and 5 is added to the twin's 3 and 4, giving 13 and 9. The left
             // side of the box goes from -1 to 9 although the row never calls UpdateBox, so
             // Transform keeps the box current itself.
             EXPECT_EQ(t.x, 13);
             EXPECT_EQ(t.y, 9);
             EXPECT_NEAR(p.box.minX, 9, 1e-9);
         }},
        {"References", [](INObject& o) {
             const int ref = o.GetReference();
             EXPECT_NE(ref, 0);
             EXPECT_TRUE(o.HasReference(ref));
             // A neighbouring number serves as a reference that is not this object's, so
             // HasReference cannot pass by always answering true.
             EXPECT_FALSE(o.HasReference(ref + 1));
             EXPECT_EQ(o.GetViewNumber(), 2);
         }, [](const Figure&, const FakeMacroObject&) {}},
        {"ActivateView", [](INObject& o) { o.ActivateView(); },
         [](const Figure&, const FakeMacroObject& t) { EXPECT_EQ(t.activateCalls, 1); }},
        {"SaveWritesTheStateBlock", [](INObject& o) { o.Save(); },
         [](const Figure&, const FakeMacroObject& t) {
             EXPECT_EQ(t.saveCalls, 1);
             // The state block is written to the twin, so after one save its stored data can no
             // longer be empty.
             EXPECT_FALSE(t.blob.empty());
         }},
        {"SaveThenLoadAfterAMove", [](INObject& o) {
             // The order matters: the contours are stored before the move, and only the twin's
             // placement tells Load where they belong now. The left side moves from -1 to 99 and
             // must still be at 99 after loading; stored coordinates taken as they are would bring
             // it back to -1. The row's check then expects one offset contour, so loading replaces
             // the list and does not append to it.
             o.Save();
             o.Transform(100, 0, 0, false);
             NRect moved, loaded;
             o.GetBox(&moved);
             o.Load();
             // The stored contours come back at the twin's placement.
             o.GetBox(&loaded);
             EXPECT_NEAR(loaded.minX, moved.minX, 1e-6);
             EXPECT_NEAR(loaded.maxY, moved.maxY, 1e-6);
         }, [](const Figure& p, const FakeMacroObject&) { EXPECT_EQ(p.offsetContours.size(), 1u); }},
        {"RemoveFromHostDeletes", [](INObject& o) { o.RemoveFromHost(); },
         [](const Figure&, const FakeMacroObject& t) { EXPECT_EQ(t.deleteCalls, 1); }},
        {"RemoveFromHostKeepsAKeptObject", [](INObject& o) {
             // The flag must be set before the removal. With it the twin receives no delete call,
             // where the row above counts one.
             o.SetKeepHostObject(true);
             o.RemoveFromHost();
         }, [](const Figure&, const FakeMacroObject& t) { EXPECT_EQ(t.deleteCalls, 0); }},
    };
}

INSTANTIATE_TEST_SUITE_P(Forwarders, ObjectOperations, ::testing::ValuesIn(ObjectCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A wrapper over no object: the plain operations answer 0, false or nothing, the HRESULT ones
// E_FAIL, and a null out pointer E_POINTER before anything else.
TEST(EmptyWrappers, AnswerNothingAndFail) {
    using testing_support::EmptyWrapper;
    ComPtr<IFigure> figure = EmptyWrapper<NAPIFigure, IFigure>();
    ComPtr<ISheet> sheet = EmptyWrapper<NAPISheet, ISheet>();
    ComPtr<IJumper> bridge = EmptyWrapper<NAPIJumper, IJumper>();
    ComPtr<IWaste> remnant = EmptyWrapper<NAPIWaste, IWaste>();

    // All four kinds are driven through their common base, so the shared operations are checked
    // once for each kind of wrapper.
    for (INObject* o : std::initializer_list<INObject*>{figure.Get(), sheet.Get(), bridge.Get(), remnant.Get()}) {
        o->SetName(u"x");
        std::u16string name = u"kept";
        o->GetName(&name);
        EXPECT_EQ(name, u"kept");
        // Each setter is followed by its getter, which still gives false: without an object there
        // is nowhere to keep the value.
        o->SetKeepHostObject(true);
        EXPECT_FALSE(o->GetKeepHostObject());
        o->SetValid(true);
        EXPECT_FALSE(o->IsValid());
        o->SetSelected(true);
        EXPECT_FALSE(o->IsSelected());
        double x = 5, y = 6, angle = 7;
        o->GetPlacement(&x, &y, &angle);
        // The out values keep what the caller put in, so a caller must not take an unchanged value
        // for an answer.
        EXPECT_EQ(x, 5);
        o->Transform(1, 1, 1, false);
        o->Save();
        o->Load();
        o->RemoveFromHost();
        EXPECT_EQ(o->GetReference(), 0);
        // GetReference answers 0 here, yet 0 does not count as a match. Otherwise every empty
        // wrapper would seem to be the object with reference 0.
        EXPECT_FALSE(o->HasReference(0));
        EXPECT_EQ(o->GetViewNumber(), 0);
    }
    EXPECT_EQ(sheet->GetLength(), 0.0);
    EXPECT_EQ(sheet->GetWidth(), 0.0);
    // These calls return no result; they only have to come back without touching an object.
    sheet->SetLength(10);
    EXPECT_EQ(figure->GetArea(), 0.0);
    figure->RotateToPrincipalAngle();
    figure->SyncSelected();

    // Shared targets for the calls in both tables, which capture them by reference. Their values
    // are not checked, only the result codes are.
    double d = 0;
    int i = 0;
    bool b = false;
    std::u16string s;
    // Every row must be a call with valid arguments, so that E_FAIL can only mean the missing
    // object. The name is printed when a row fails.
    const std::vector<std::pair<const char*, std::function<HRESULT()>>> failing = {
        {"GetThickness", [&] { return figure->GetThickness(&d); }},
        {"SetThickness", [&] { return figure->SetThickness(1); }},
        {"GetMaterial", [&] { return figure->GetMaterial(&s); }},
        {"SetMaterial", [&] { return figure->SetMaterial(u"Ст3"); }},
        {"GetWidth", [&] { return bridge->GetWidth(&d); }},
        {"SetWidth", [&] { return bridge->SetWidth(1); }},
        {"GetType", [&] { return bridge->GetType(&i); }},
        {"SetType", [&] { return bridge->SetType(1); }},
        {"GetFirstPoint", [&] { return bridge->GetFirstPoint(&d, &d); }},
        {"SetFirstPoint", [&] { return bridge->SetFirstPoint(1, 1); }},
        {"GetSecondPoint", [&] { return bridge->GetSecondPoint(&d, &d); }},
        {"SetSecondPoint", [&] { return bridge->SetSecondPoint(1, 1); }},
        {"GetNormalToContour", [&] { return bridge->GetNormalToContour(&b); }},
        {"SetNormalToContour", [&] { return bridge->SetNormalToContour(true); }},
        {"SetFirstObject", [&] { return bridge->SetFirstObject(ComPtr<INObject>(figure)); }},
        {"SetSecondObject", [&] { return bridge->SetSecondObject(ComPtr<INObject>(figure)); }},
        {"SnapFirstEnd", [&] { return bridge->SnapFirstEnd(); }},
        {"SnapSecondEnd", [&] { return bridge->SnapSecondEnd(); }},
        {"IsTwoObjectType", [&] { return bridge->IsTwoObjectType(&b); }},
        {"DrawPhantom", [&] { return bridge->DrawPhantom(0, 0, false, &i); }},
        {"Redraw", [&] { return bridge->Redraw(); }},
        {"GetFillColor", [&] { return remnant->GetFillColor(&i); }},
        {"SetFillColor", [&] { return remnant->SetFillColor(1); }},
        {"GetOrigin", [&] { return remnant->GetOrigin(&b); }},
        {"SetLayer", [&] { return remnant->SetLayer(1); }},
        {"SetLabelText", [&] { return remnant->SetLabelText(u"x"); }},
    };
    for (const auto& [name, call] : failing) EXPECT_EQ(call(), E_FAIL) << name;
    // The two link calls in the table each received a reference of their own to the figure
    // wrapper. Refusing the call does not free the callee from releasing it, so the count is back
    // to 1.
    EXPECT_EQ(RefCount(figure.Get()), 1u) << "the refused object arguments were released";

    // The same wrappers without an object are used again, so both errors apply at once. E_POINTER
    // must win, which shows that the pointer is checked before the object. For the two point
    // getters one null coordinate is enough.
    const std::vector<std::pair<const char*, std::function<HRESULT()>>> nullOut = {
        {"GetThickness", [&] { return figure->GetThickness(nullptr); }},
        {"GetMaterial", [&] { return figure->GetMaterial(nullptr); }},
        {"GetWidth", [&] { return bridge->GetWidth(nullptr); }},
        {"GetType", [&] { return bridge->GetType(nullptr); }},
        {"GetFirstPoint", [&] { return bridge->GetFirstPoint(&d, nullptr); }},
        {"GetSecondPoint", [&] { return bridge->GetSecondPoint(nullptr, &d); }},
        {"GetNormalToContour", [&] { return bridge->GetNormalToContour(nullptr); }},
        {"IsTwoObjectType", [&] { return bridge->IsTwoObjectType(nullptr); }},
        {"DrawPhantom", [&] { return bridge->DrawPhantom(0, 0, false, nullptr); }},
        {"GetFillColor", [&] { return remnant->GetFillColor(nullptr); }},
        {"GetOrigin", [&] { return remnant->GetOrigin(nullptr); }},
    };
    for (const auto& [name, call] : nullOut) EXPECT_EQ(call(), E_POINTER) << name;
}

TEST(FigureWrapper, ForwardsAreaThicknessMaterialAndRotation) {
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    part->outerContours = {Rectangle(0, 0, 40, 10)};
    // A slanted rectangle: its long side runs from 0, 0 to 40, 40 and is about 56.6 long, its
    // short side about 7.1. The outer contour lies level, so only the offset outline gives a
    // reason to turn.
    part->offsetContours = {testing_support::Polygon({{0, 0}, {40, 40}, {35, 45}, {-5, 5}})};
    part->UpdateBox();
    // A made-up value set after the box was updated. That box is 45 x 45, so reading 123 back
    // shows that GetArea gives the stored field and does not compute it.
    part->boxArea = 123.0;
    ComPtr<IFigure> figure = testing_support::FigureApi(part);

    EXPECT_EQ(figure->GetArea(), 123.0);
    EXPECT_EQ(figure->SetThickness(2.5), S_OK);
    double thickness = 0;
    EXPECT_EQ(figure->GetThickness(&thickness), S_OK);
    EXPECT_EQ(thickness, 2.5);
    EXPECT_EQ(figure->SetMaterial(u"Ст3"), S_OK);
    std::u16string material;
    EXPECT_EQ(figure->GetMaterial(&material), S_OK);
    EXPECT_EQ(material, u"Ст3");

    // The long side of the offset outline runs at 45 degrees; turning to the principal angle
    // turns the twin and leaves the box area of the turned box.
    figure->RotateToPrincipalAngle();
    // The twin started at angle 0, and the test asks only that it turned, not by how much.
    EXPECT_NE(twin->angle, 0.0);
    // The made-up 123 must be gone: the stored area now has to agree with the box of the turned
    // part.
    EXPECT_NEAR(figure->GetArea(), part->box.Width() * part->box.Height(), 1e-9);

    // The selection is set directly on the twin, as if made in the host. SyncSelected copies it
    // into the part and must not select in the host again, so the call count stays 0.
    twin->selected = true;
    figure->SyncSelected();
    EXPECT_EQ(part->selected, 1);
    EXPECT_EQ(twin->selectCalls, 0);
}

TEST(SheetWrapper, ForwardsLengthAndWidth) {
    FakeTwin twin = FakeMacroObject::Make();
    auto sheet = std::make_shared<Sheet>(twin);
    // Length is the extent along x and width the extent along y. The sides differ, so exchanging
    // the two would be noticed.
    sheet->outline = Rectangle(0, 0, 3000, 1500);
    sheet->UpdateBox();
    ComPtr<ISheet> api = testing_support::SheetApi(sheet);
    EXPECT_EQ(api->GetLength(), sheet->GetLength());
    EXPECT_EQ(api->GetWidth(), sheet->GetWidth());
    EXPECT_EQ(api->GetLength(), 3000);
    EXPECT_EQ(api->GetWidth(), 1500);
    api->SetLength(2000);
    api->SetWidth(1000);
    // The setters are checked on the twin, since a new size has to reach the host object.
    EXPECT_EQ(twin->length, 2000);
    EXPECT_EQ(twin->width, 1000);
}

// The part, sheet and bridge have no twin, so these tests exercise the model objects alone.
class JumperWrapper : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs after the members below are initialised. The part covers 100 x 50 and the sheet
        // 1000 x 500, the sizes the snapping test relies on.
        part->outerContours = {Rectangle(0, 0, 100, 50)};
        part->UpdateBox();
        sheet->outline = Rectangle(0, 0, 1000, 500);
        bridge->SetType(static_cast<int>(JumperType::DoubleBridge));
    }

    FigurePtr part = MakeFigure(nullptr);
    SheetPtr sheet = std::make_shared<Sheet>(nullptr);
    // The bridge must be declared before the interface, because members are initialised in the
    // order of declaration and the wrapper takes the bridge.
    JumperPtr bridge = MakeJumper(nullptr);
    ComPtr<IJumper> api = testing_support::JumperApi(bridge);
};

TEST_F(JumperWrapper, LinksThePartOrSheetBehindTheArgumentAndReleasesItOnce) {
    ComPtr<INObject> figure(testing_support::FigureApi(part));
    ComPtr<INObject> board(testing_support::SheetApi(sheet));
    ComPtr<INObject> remnant(testing_support::WasteApi(MakeWaste(nullptr)));

    EXPECT_EQ(api->SetFirstObject(figure), S_OK);
    // The link is to the part itself and not to the wrapper passed in, so it does not depend on
    // how long the caller keeps that interface.
    EXPECT_EQ(bridge->firstObject, part);
    EXPECT_EQ(api->SetSecondObject(board), S_OK);
    EXPECT_EQ(bridge->secondObject, sheet);
    // Each call received a reference of its own and released it, so only the local pointers still
    // count.
    EXPECT_EQ(RefCount(figure.Get()), 1u);
    EXPECT_EQ(RefCount(board.Get()), 1u);

    // A remnant links nothing, still S_OK; a null argument fails and leaves the link.
    EXPECT_EQ(api->SetFirstObject(remnant), S_OK);
    // The first link held the part until now, so null shows that a remnant clears an existing link
    // and does not just fail to set one.
    EXPECT_EQ(bridge->firstObject, nullptr);
    EXPECT_EQ(RefCount(remnant.Get()), 1u);
    EXPECT_EQ(api->SetSecondObject(nullptr), E_FAIL);
    EXPECT_EQ(bridge->secondObject, sheet);

    // A reference handed over on a plain pointer is the callee's to release.
    INObject* handed = figure.Get();
    // The extra reference raises the count to 2, and Adopt takes it over without adding another.
    // The callee's release brings it back to 1. Without this AddRef that release would destroy the
    // wrapper while the local pointer still refers to it.
    handed->AddRef();
    EXPECT_EQ(api->SetFirstObject(InterfaceArg<INObject>::Adopt(handed)), S_OK);
    EXPECT_EQ(RefCount(figure.Get()), 1u);
}

TEST_F(JumperWrapper, PointsWidthTypeAndOption) {
    EXPECT_EQ(api->SetWidth(12.5), S_OK);
    double width = 0;
    EXPECT_EQ(api->GetWidth(&width), S_OK);
    EXPECT_EQ(width, 12.5);
    EXPECT_EQ(api->SetFirstPoint(10, 20), S_OK);
    EXPECT_EQ(api->SetSecondPoint(30, 40), S_OK);
    double x = 0, y = 0;
    EXPECT_EQ(api->GetFirstPoint(&x, &y), S_OK);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // The same variables still hold 10 and 20 from the first point, so 30 and 40 must have been
    // written by this call.
    EXPECT_EQ(api->GetSecondPoint(&x, &y), S_OK);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(api->SetNormalToContour(true), S_OK);
    bool normal = false;
    EXPECT_EQ(api->GetNormalToContour(&normal), S_OK);
    EXPECT_TRUE(normal);
    EXPECT_EQ(bridge->normalToContour, 1);

    // Pairs a bridge type with the expected answer to whether it joins two objects.
    struct TypeCase {
        int type;
        bool twoObjects;
    };
    // The sample mixes both answers: types 1 and 10 join two objects, 0 and 6 do not.
    for (TypeCase c : {TypeCase{0, false}, TypeCase{1, true}, TypeCase{6, false}, TypeCase{10, true}}) {
        EXPECT_EQ(api->SetType(c.type), S_OK);
        int type = -1;
        // Starts as the opposite of the expected answer, and type as a value outside the sample,
        // so a getter that writes nothing cannot pass.
        bool two = !c.twoObjects;
        EXPECT_EQ(api->GetType(&type), S_OK);
        EXPECT_EQ(api->IsTwoObjectType(&two), S_OK);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(two, c.twoObjects) << c.type;
    }
}

TEST_F(JumperWrapper, SnapSecondEndMovesOnlyTheSecondEndOntoTheSecondObject) {
    // The links are set directly on the bridge, so the test depends on the snapping alone and not
    // on the link calls.
    bridge->firstObject = sheet;
    bridge->secondObject = part;
    // Both ends start outside their object. The nearest point of the sheet to 500, 600 is 500, 500
    // on its upper side, and that of the part to 40, 70 is 40, 50.
    bridge->SetFirstPoint({500, 600});
    bridge->SetSecondPoint({40, 70});
    EXPECT_EQ(api->SnapSecondEnd(), S_OK);
    EXPECT_NEAR(bridge->GetSecondPoint().x, 40, 1e-9);
    EXPECT_NEAR(bridge->GetSecondPoint().y, 50, 1e-9);
    // The end that is not snapped must keep its exact coordinates, so no tolerance is allowed
    // here, unlike for the computed point above.
    EXPECT_EQ(bridge->GetFirstPoint().x, 500);
    EXPECT_EQ(bridge->GetFirstPoint().y, 600);

    EXPECT_EQ(api->SnapFirstEnd(), S_OK);
    EXPECT_NEAR(bridge->GetFirstPoint().x, 500, 1e-9);
    EXPECT_NEAR(bridge->GetFirstPoint().y, 500, 1e-9);
    // Snapping the first end leaves the second where the earlier call put it.
    EXPECT_NEAR(bridge->GetSecondPoint().y, 50, 1e-9);
}

TEST(WasteWrapper, ForwardsColourOriginLayerAndLabel) {
    FakeTwin twin = FakeMacroObject::Make();
    WastePtr waste = MakeWaste(twin);
    ComPtr<IWaste> api = testing_support::WasteApi(waste);

    EXPECT_EQ(api->SetFillColor(0x00112233), S_OK);
    int colour = 0;
    EXPECT_EQ(api->GetFillColor(&colour), S_OK);
    EXPECT_EQ(colour, 0x00112233);
    // The interface passes the colour as a signed number while the object keeps it unsigned; the
    // value must come through unchanged.
    EXPECT_EQ(waste->fillColor, 0x00112233u);

    // Starts true because a new remnant is expected to answer false, so the getter has to write
    // the value.
    bool automatic = true;
    EXPECT_EQ(api->GetOrigin(&automatic), S_OK);
    EXPECT_FALSE(automatic);
    // The origin is kept as a byte, hence the cast from the enumeration. It is set on the object
    // itself, and the getter turns it into true.
    waste->remnantOrigin = static_cast<std::uint8_t>(RemnantOrigin::Automatic);
    EXPECT_EQ(api->GetOrigin(&automatic), S_OK);
    EXPECT_TRUE(automatic);

    EXPECT_EQ(api->SetLayer(7), S_OK);
    // Layer and label text are checked on the twin, where both calls must arrive.
    EXPECT_EQ(twin->layer, 7);
    EXPECT_EQ(api->SetLabelText(u"Остаток 1"), S_OK);
    EXPECT_EQ(twin->labelText, u"Остаток 1");
}

}  // namespace
}  // namespace nesting
