// Bridges without the host: parameter block, types and drawers, corners, names, links, nearness,
// points and snapping, and the state block kept by the twin.
#include "model/jumper.h"
#include "model/sheet.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::Rectangle;

// Exercises bridges on a fake twin that only records name, position and state block, and with no
// twin at all. A bridge's type picks its drawer, and the drawer turns two end points and a half
// width into strip corners. Type, width and links feed the display name, which goes to the twin as
// well as the bridge. The parameters travel as a 40-byte block through the twin's blob, so tests
// read values back at fixed offsets, such as the type at 0 and the width at 8. Snapping and normal
// placement work on the outlines of two linked sheets.
template <class T>
T At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // Copying the bytes allows a value to be read at an offset that is not aligned for T. There is
    // no bounds check, so the caller must keep offset + sizeof(T) within the vector.
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Serialises into a buffer of exactly one block. The offset check shows that the writer advances
// by the full 40 bytes, trailing padding included.
std::vector<std::uint8_t> BlockOf(const JumperParams& params) {
    std::vector<std::uint8_t> bytes(40);
    std::size_t offset = 0;
    WriteJumperParams(bytes.data(), bytes.size(), params, offset);
    EXPECT_EQ(offset, 40u);
    return bytes;
}

TEST(JumperParamsBlock, InitialBytesAndBoundedCopies) {
    JumperParams params;
    // Filling with 0xAB first makes a field or padding byte that InitJumperParams leaves alone
    // show up as 0xAB in the block instead of passing as a lucky zero.
    std::memset(&params, 0xAB, sizeof params);
    InitJumperParams(params);
    const std::vector<std::uint8_t> bytes = BlockOf(params);
    EXPECT_EQ(At<std::int32_t>(bytes, 0), 0);
    EXPECT_EQ(At<double>(bytes, 8), 50.0);
    EXPECT_EQ(At<double>(bytes, 16), 25.0);
    EXPECT_EQ(At<double>(bytes, 24), 25.0);
    EXPECT_EQ(bytes[32], 1);
    EXPECT_EQ(bytes[33], 1);
    EXPECT_EQ(bytes[34], 0);
    // These are the gaps between the fields: 4 to 7 after the 32-bit type and 35 to 39 after the
    // last flag. They have to be zero so that equal parameters give equal bytes.
    for (std::size_t i : {4u, 5u, 6u, 7u, 35u, 36u, 37u, 38u, 39u}) EXPECT_EQ(bytes[i], 0) << i;

    // At a running offset, and never past the end of the buffer.
    std::vector<std::uint8_t> buffer(45, 0xEE);
    // 5 + 40 = 45, so the block ends exactly at the end of the buffer. The second write would
    // start at 45 with no room left; it must throw and leave the offset alone.
    std::size_t offset = 5;
    WriteJumperParams(buffer.data(), buffer.size(), params, offset);
    EXPECT_EQ(offset, 45u);
    EXPECT_THROW(WriteJumperParams(buffer.data(), buffer.size(), params, offset), std::length_error);
    EXPECT_EQ(offset, 45u);
    JumperParams read{};
    offset = 5;
    ReadJumperParams(buffer.data(), buffer.size(), read, offset);
    // A whole-struct comparison covers the padding too, so the copy has to be byte for byte rather
    // than field by field.
    EXPECT_EQ(std::memcmp(&read, &params, sizeof read), 0);
    // One byte further, 6 + 40 = 46 exceeds 45, so this is the smallest overrun.
    offset = 6;
    EXPECT_THROW(ReadJumperParams(buffer.data(), buffer.size(), read, offset), std::length_error);
    EXPECT_EQ(offset, 6u);
}

// Walks all types with one bridge, so each SetType also has to replace the drawer and the
// two-object flag left by the type before. The width is set beforehand because SetType hands half
// of it to the new drawer: 30 gives 15.
TEST(JumperTypes, EachTypeHasItsDrawerLinksAndPanelText) {
    struct Case {
        // A reference, because std::type_info cannot be copied.
        const std::type_info& drawer;
        bool twoObjects;
        const char16_t* text;
    };
    // The index is the zero-based type, while the panel text counts from one: index 5 reads "тип
    // 6". Types 7 to 10 use the same drawers as 1 to 4.
    const Case cases[kJumperTypeCount] = {
        {typeid(CircleJumperDrawer), false, u"тип 1 - разрыв"},
        {typeid(DoubleJumperDrawer), true, u"тип 2 - двойной мостик"},
        {typeid(LeftJumperDrawer), true, u"тип 3 - мостик слева"},
        {typeid(RightJumperDrawer), true, u"тип 4 - мостик справа"},
        {typeid(CrossJumperDrawer), true, u"тип 5 - мостик с перекрестием"},
        {typeid(DoubleJumperDrawer), true, u"тип 6 - мостик внутри выреза"},
        {typeid(CircleJumperDrawer), false, u"тип 7 - старт"},
        {typeid(DoubleJumperDrawer), true, u"тип 8 - двойной переход"},
        {typeid(LeftJumperDrawer), true, u"тип 9 - переход слева"},
        {typeid(RightJumperDrawer), true, u"тип 10 - переход справа"},
        {typeid(CrossJumperDrawer), true, u"тип 11 - переход с перекрестием"},
    };
    Jumper bridge(nullptr);
    bridge.width = 30;
    for (int type = 0; type < kJumperTypeCount; ++type) {
        bridge.SetType(type);
        // Fatal, because the drawer is dereferenced right below.
        ASSERT_TRUE(bridge.drawer) << type;
        // typeid applied to a reference to the polymorphic base yields the class of the actual
        // drawer, which is what the table names.
        const JumperDrawer& drawer = *bridge.drawer;
        EXPECT_EQ(typeid(drawer), cases[type].drawer) << type;
        EXPECT_EQ(bridge.twoObjects != 0, cases[type].twoObjects) << type;
        EXPECT_EQ(bridge.drawer->halfWidth, 15.0) << type;
        EXPECT_EQ(std::u16string(JumperTypePanelText(type)), cases[type].text) << type;
    }
    for (int type : {-1, 11, 1000}) {
        // Starting from a valid type gives the bridge a drawer, so the null found afterwards
        // proves that it was dropped and not merely never created.
        bridge.SetType(1);
        bridge.SetType(type);
        EXPECT_FALSE(bridge.drawer) << "a type outside 0 to 10 also drops the old drawer: " << type;
        EXPECT_EQ(JumperTypePanelText(type), nullptr);
    }
}

// Corners come in the order start, end, start, end. For the double drawer the first pair lies left
// of the direction from p to q and the second pair right of it. The left and right drawers repeat
// their one side, and the cross drawer swaps the end corners so that each pair runs diagonally.
TEST(JumperCorners, StripCornersOfEachDrawer) {
    struct Case {
        JumperDrawerPtr drawer;
        NPoint p, q;
        double width;
        std::array<NPoint, 4> corners;
    };
    // With p (0, 0), q (100, 0) and width 20 the half width is 10, so left is y = 10 and right is
    // y = -10. Ends only 0.00001 apart already count as coinciding and get no sideways offset.
    const Case cases[] = {
        {std::make_shared<DoubleJumperDrawer>(), {0, 0}, {100, 0}, 20, {{{0, 10}, {100, 10}, {0, -10}, {100, -10}}}},
        {std::make_shared<LeftJumperDrawer>(), {0, 0}, {100, 0}, 20, {{{0, 10}, {100, 10}, {0, 10}, {100, 10}}}},
        {std::make_shared<RightJumperDrawer>(), {0, 0}, {100, 0}, 20, {{{0, -10}, {100, -10}, {0, -10}, {100, -10}}}},
        {std::make_shared<CrossJumperDrawer>(), {0, 0}, {100, 0}, 20, {{{0, 10}, {100, -10}, {0, -10}, {100, 10}}}},
        // Diagonal: the normal to the right of (30, 40) scaled to 5 is (4, -3).
        {std::make_shared<DoubleJumperDrawer>(), {10, 10}, {40, 50}, 10, {{{6, 13}, {36, 53}, {14, 7}, {44, 47}}}},
        {std::make_shared<CrossJumperDrawer>(), {10, 10}, {40, 50}, 10, {{{6, 13}, {44, 47}, {14, 7}, {36, 53}}}},
        // Coinciding ends: no direction, the corners stay on the point (no division by zero).
        {std::make_shared<DoubleJumperDrawer>(), {5, 5}, {5, 5}, 20, {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}},
        {std::make_shared<CrossJumperDrawer>(), {5, 5}, {5, 5.00001}, 20, {{{5, 5}, {5, 5.00001}, {5, 5}, {5, 5.00001}}}},
        // The circle drawer has no corners.
        {std::make_shared<CircleJumperDrawer>(), {0, 0}, {100, 0}, 20, {}},
    };
    for (const Case& c : cases) {
        // The corners are computed from halfWidth, so it has to be set before the call.
        c.drawer->halfWidth = c.width / 2;
        c.drawer->ComputeCorners(c.p, c.q);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(std::isfinite(c.drawer->corners[i].x) && std::isfinite(c.drawer->corners[i].y));
            EXPECT_NEAR(c.drawer->corners[i].x, c.corners[i].x, 1e-9) << typeid(*c.drawer).name() << " c" << i + 1;
            EXPECT_NEAR(c.drawer->corners[i].y, c.corners[i].y, 1e-9) << typeid(*c.drawer).name() << " c" << i + 1;
        }
    }
}

// Gives each test a fresh twin, a bridge on it and two square sheets whose facing sides lie at x =
// 100 and x = 200. The sheets are not linked to the bridge; a test that needs links sets them
// itself.
class JumperWithTwin : public testing::Test {
protected:
    void SetUp() override {
        twin = FakeMacroObject::Make();
        twin->ownKind = static_cast<int>(MacroObjectKind::Bridge);
        bridge = MakeJumper(twin);
        first = NamedSheet(u"Деталь1", Rectangle(0, 0, 100, 100));
        second = NamedSheet(u"Деталь2", Rectangle(200, 0, 300, 100));
    }
    static SheetPtr NamedSheet(const std::u16string& name, NPolygonPtr outline) {
        auto sheet = std::make_shared<Sheet>(nullptr);
        sheet->objectName = name;
        sheet->outline = std::move(outline);
        // The box is derived from the outline, so it is refreshed after the outline is assigned.
        sheet->UpdateBox();
        return sheet;
    }

    FakeTwin twin;
    JumperPtr bridge;
    SheetPtr first, second;
};

// The name shows the width with one decimal (12.34 becomes b12.3) and the type counted from one.
// Type 6 links a single object, so its name has no second part and the first link alone makes it
// complete. A two-object type needs both links, and a missing one is named as lost.
TEST_F(JumperWithTwin, NameTellsTheLinksWidthAndType) {
    struct Case {
        int type;
        double width;
        bool withFirst, withSecond;
        const char16_t* name;
        bool linksComplete;
    };
    const Case cases[] = {
        {1, 50, true, false, u"Мостик: Деталь1 - Потерян объект b50.0 тип-2", false},
        {1, 50, true, true, u"Мостик: Деталь1 - Деталь2 b50.0 тип-2", true},
        {6, 12.34, true, false, u"Мостик: Деталь1 b12.3 тип-7", true},
        {0, 8, false, false, u"Мостик: Потерян объект b8.0 тип-1", false},
        {10, 3, false, true, u"Мостик: Потерян объект - Деталь2 b3.0 тип-11", false},
    };
    for (const Case& c : cases) {
        // A new bridge per row keeps the links of the previous row from leaking into this one.
        bridge = MakeJumper(twin);
        bridge->SetType(c.type);
        bridge->width = c.width;
        if (c.withFirst) bridge->firstObject = first;
        if (c.withSecond) bridge->secondObject = second;
        bridge->UpdateDescription();
        EXPECT_EQ(bridge->objectName, c.name);
        EXPECT_EQ(twin->name, c.name);
        EXPECT_EQ(bridge->CheckLinks(), c.linksComplete) << c.type;
        // Read after CheckLinks, whose result the flag has to match.
        EXPECT_EQ(bridge->valid != 0, c.linksComplete);
    }
    Jumper loose(nullptr);
    loose.UpdateDescription();
    EXPECT_TRUE(loose.objectName.empty()) << "without a twin the name is left alone";
}

// Type 11 is just past the last valid type, so there is no drawer to receive the half width. The
// width must still be stored, the twin renamed and the block saved exactly once, with the unusable
// type 11 written as it is.
TEST_F(JumperWithTwin, SetWidthOfATypeWithoutDrawerStoresRenamesAndSaves) {
    bridge->SetType(11);
    ASSERT_FALSE(bridge->drawer);
    bridge->SetWidth(30);
    EXPECT_EQ(bridge->GetWidth(), 30.0);
    EXPECT_EQ(twin->name, u"Мостик: Потерян объект - Потерян объект b30.0 тип-12");
    ASSERT_EQ(twin->saveCalls, 1);
    EXPECT_EQ(At<double>(twin->blob, 8), 30.0);
    EXPECT_EQ(At<std::int32_t>(twin->blob, 0), 11);
}

TEST_F(JumperWithTwin, StateBlockRoundTripAndShortBlocksRefused) {
    bridge->SetType(4);
    bridge->width = 14;
    bridge->exitRadius = 7;
    bridge->Save();
    ASSERT_EQ(twin->blob.size(), 40u);
    EXPECT_EQ(At<std::int32_t>(twin->blob, 0), 4);
    // Byte 34 is 0 in the initial block and 1 once a two-object type such as 4 has been set.
    EXPECT_EQ(twin->blob[34], 1);

    // The second bridge shares the twin, so it loads the very block the first one saved.
    JumperPtr read = MakeJumper(twin);
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(read->GetType(), 4);
    EXPECT_EQ(read->GetWidth(), 14.0);
    EXPECT_EQ(read->exitRadius, 7.0);
    EXPECT_EQ(twin->name, u"Мостик: Потерян объект - Потерян объект b14.0 тип-5") << "loading renames";

    // Longer blocks give their first 40 bytes; shorter ones are refused and change nothing.
    std::vector<std::uint8_t> longer = twin->blob;
    // 24 filler bytes follow the 40 valid ones and must have no effect on what is read.
    longer.resize(64, 0x5A);
    twin->blob = longer;
    JumperPtr fromLonger = MakeJumper(twin);
    ASSERT_TRUE(fromLonger->Load());
    EXPECT_EQ(fromLonger->GetWidth(), 14.0);
    // The shortest non-empty block and one that lacks a single byte. Zero length is a separate
    // case below, because there Load succeeds.
    for (std::size_t size : {1u, 39u}) {
        twin->blob.assign(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(size));
        // A successful load renames the twin, so this marker surviving shows that a refused load
        // stops before renaming.
        twin->name = u"как было";
        JumperPtr kept = MakeJumper(twin);
        kept->SetType(2);
        kept->width = 9;
        EXPECT_FALSE(kept->Load()) << size;
        EXPECT_EQ(kept->GetType(), 2);
        EXPECT_EQ(kept->GetWidth(), 9.0);
        EXPECT_EQ(twin->name, u"как было");
    }
    twin->blob.clear();
    JumperPtr empty = MakeJumper(twin);
    EXPECT_TRUE(empty->Load()) << "an empty block leaves the initial values";
    EXPECT_EQ(empty->GetWidth(), 50.0);

    // With no twin there is nowhere to keep a block: Save must do no harm, and Load reports
    // success.
    Jumper loose(nullptr);
    loose.Save();
    EXPECT_TRUE(loose.Load());
}

TEST_F(JumperWithTwin, NearnessAndCrossingOfBridges) {
    auto Make = [](int type, NPoint p, NPoint q, double width) {
        auto b = MakeJumper(nullptr);
        b->SetType(type);
        b->width = width;
        b->firstPoint = p;
        b->secondPoint = q;
        return b;
    };
    // The reference bridge lies along the x axis with width 10. Against a width of 10 the limit is
    // (10 + 10) / 2 = 10 and it is strict: 9.9 is near, 10 is not.
    const JumperPtr a = Make(1, {0, 0}, {100, 0}, 10);
    // IsNear: closer than (w + width) / 2 to either end.
    EXPECT_TRUE(a->IsNear({9.9, 0}, 10));
    EXPECT_FALSE(a->IsNear({10, 0}, 10));
    EXPECT_TRUE(a->IsNear({100, 9.9}, 10));
    EXPECT_FALSE(a->IsNear({50, 0}, 10)) << "the middle of the strip is near neither end";

    struct Case {
        JumperPtr other;
        bool intersects;
    };
    // Two-object bridges meet when their axes cross or touch, or when ends are near. The third row
    // crosses the axis at (50, 0), but its ends are about 70 from the nearest end of a, so the
    // one-object type does not count.
    const Case cases[] = {
        {Make(1, {50, -50}, {50, 50}, 10), true},     // the axes cross
        {Make(1, {50, 0}, {50, 50}, 10), true},       // they touch
        {Make(0, {50, -50}, {50, 50}, 10), false},    // a one-object bridge only counts by its ends
        {Make(0, {0, 8}, {0, 8}, 10), true},          // its end is near
        {Make(1, {200, 10}, {300, 10}, 10), false},
        {Make(1, {108, 0}, {108, 100}, 10), true},    // ends 8 apart, (10 + 10) / 2 = 10
    };
    for (const Case& c : cases) EXPECT_EQ(a->Intersects(*c.other), c.intersects) << c.other->firstPoint.x;
    // A bridge never intersects itself, even though its ends coincide with its own.
    EXPECT_FALSE(a->Intersects(*a));
}

TEST_F(JumperWithTwin, PointsMoveTheTwinAndSnapToTheOutlines) {
    bridge->SetType(1);
    // The point lies 5 inside the right side of the first sheet, so snapping later moves it to
    // (100, 40). Setting it already carries the twin along.
    bridge->SetFirstPoint({95, 40});
    EXPECT_EQ(twin->x, 95.0);
    EXPECT_EQ(twin->y, 40.0);
    bridge->firstObject = first;
    bridge->secondObject = second;
    bridge->SnapFirstEnd();
    EXPECT_NEAR(bridge->GetFirstPoint().x, 100, 1e-9);
    EXPECT_NEAR(bridge->GetFirstPoint().y, 40, 1e-9);
    EXPECT_NEAR(twin->x, 100, 1e-9) << "the twin moves with the base point";

    bridge->SetSecondPoint({210, 80});
    EXPECT_EQ(bridge->GetSecondPoint().x, 210.0) << "without the normal option the point is taken as it is";
    bridge->SnapSecondEnd();
    EXPECT_NEAR(bridge->GetSecondPoint().x, 200, 1e-9);
    EXPECT_NEAR(bridge->GetSecondPoint().y, 80, 1e-9);

    // Normal to the first outline at the base point, onto the second.
    bridge->normalToContour = 1;
    // The base point was snapped to (100, 40) on a vertical side, so the normal is horizontal and
    // meets the second outline at (200, 40). The height comes from the base point, and the 80 that
    // was passed in is dropped.
    bridge->SetSecondPoint({210, 80});
    EXPECT_NEAR(bridge->GetSecondPoint().x, 200, 1e-9);
    EXPECT_NEAR(bridge->GetSecondPoint().y, 40, 1e-9);

    Jumper loose(nullptr);
    loose.SetFirstPoint({3, 4});
    EXPECT_EQ(loose.GetFirstPoint().x, 3.0) << "without a twin the point is kept as given";
    // No objects are linked here, so there is no outline to snap to and the points stay put.
    loose.SnapFirstEnd();
    loose.SnapSecondEnd();
    EXPECT_EQ(loose.GetFirstPoint().y, 4.0);
}

}  // namespace
}  // namespace nesting
