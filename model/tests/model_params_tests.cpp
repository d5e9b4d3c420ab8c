// The job parameters: the 224-byte block, its defaults, where it is stored in the drawing, and what
// a stored block that cannot be used reads as.
#include "host/access/document_material.h"
#include "model/tests/model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace nesting {
namespace {

using testing_support::ModelFixture;

// Pins down the 224-byte parameter block and its life in the drawing. A table gives offset,
// default and width of the known fields, and the remaining bytes are treated as reserved. Saving
// writes the same block into every sheet's macro object and loading reads the first sheet's. The
// tests therefore alter that sheet's raw bytes and load them again to see how short blocks and
// unusable numbers are handled. The last test counts drawing objects to show that models can be
// destroyed without changing the document.
struct FieldCase {
    const char* name;
    std::size_t offset;
    double value;  // the default, read at the offset as the field's type
    int width;     // 8 double, 4 int32, 1 byte
};

// Returns double for all three widths so that one table can hold every expected value; a 32-bit
// integer and a byte both convert to it exactly.
double ReadAt(const std::uint8_t* bytes, const FieldCase& c) {
    if (c.width == 8) {
        double d;
        std::memcpy(&d, bytes + c.offset, 8);
        return d;
    }
    if (c.width == 4) {
        std::int32_t i;
        std::memcpy(&i, bytes + c.offset, 4);
        return i;
    }
    return bytes[c.offset];
}

// The fields leave three gaps, 56 to 159, 164 to 199 and 207 to 223, which the first test expects
// to be zero. A new field has to take its bytes from a gap, because moving an existing one would
// make stored blocks read wrongly.
const FieldCase kFields[] = {
    {"scaleNumerator", 0, 1.0, 8},         {"scaleDenominator", 8, 1.0, 8},   {"sheetThickness", 16, 10.0, 8},
    {"labelHeight", 24, 1.5, 8},           {"remnantSimplification", 32, 0, 8}, {"remnantMinSide", 40, 0, 8},
    {"layoutEdgeOffset", 48, 0, 8},        {"remnantLayerColor", 160, 0x00C8D200, 4},
    {"rectangularSheet", 200, 1, 1},       {"hideLabelText", 201, 0, 1},      {"combineTriangular", 202, 1, 1},
    {"combineMirrored", 203, 0, 1},        {"remnantCreationMode", 204, 0, 1}, {"rectanglesOnly", 205, 0, 1},
    {"hideRemnantLayer", 206, 0, 1},
};

TEST(ModelParamsBlock, FieldsStandAtTheirOffsetsWithTheirDefaultsAndTheRestIsZero) {
    ModelParams params;
    // The pattern exposes bytes that InitModelParams does not set, reserved ones included.
    std::memset(&params, 0xAB, sizeof params);
    InitModelParams(params);
    std::uint8_t bytes[sizeof(ModelParams)];
    std::size_t offset = 0;
    WriteModelParams(bytes, sizeof bytes, params, offset);
    EXPECT_EQ(offset, 224u);
    std::vector<bool> covered(224, false);
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAt(bytes, c), c.value);
        // Marks the bytes a field occupies, so the colour at 160 with width 4 covers 160 to 163.
        // What stays unmarked is checked as reserved below.
        for (int i = 0; i < c.width; ++i) covered[c.offset + static_cast<std::size_t>(i)] = true;
    }
    for (std::size_t i = 0; i < 224; ++i)
        if (!covered[i]) {
            EXPECT_EQ(bytes[i], 0) << "reserved byte " << i;
        }
}

TEST(ModelParamsBlock, ABufferTooShortIsRefusedAndTheOffsetStays) {
    ModelParams params;
    InitModelParams(params);
    std::uint8_t bytes[300] = {};
    // 100 + 224 = 324 does not fit into 300 bytes, whereas 76 + 224 = 300 fits exactly and 77 is
    // one byte too far.
    std::size_t offset = 100;
    EXPECT_THROW(WriteModelParams(bytes, sizeof bytes, params, offset), std::length_error);
    EXPECT_EQ(offset, 100u);
    offset = 76;
    WriteModelParams(bytes, sizeof bytes, params, offset);
    EXPECT_EQ(offset, 300u);
    ModelParams back;
    offset = 77;
    EXPECT_THROW(ReadModelParams(bytes, sizeof bytes, back, offset), std::length_error);
}

// The parameters live in the sheets' macro objects, so the drawing needs sheets before anything
// can be saved. Two of them let a test tell "every sheet" from "the first sheet".
class ModelParamsInDrawing : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        model.sheetLength = 3000;
        model.sheetWidth = 1500;
        model.AddSheet();
        model.AddSheet();
    }
    // Fetches the raw blob from the host, so the comparison does not depend on the model's own
    // reading code.
    static std::vector<std::uint8_t> Block(const SheetPtr& sheet) {
        std::vector<std::uint8_t> bytes;
        sheet->macroObject->LoadBlob(bytes);
        return bytes;
    }
    // Changes only the first sheet, which is the one loading reads from.
    void StoreInFirst(const std::vector<std::uint8_t>& bytes) { model.sheets.front()->macroObject->SaveBlob(bytes); }

    NestingModel model;
};

TEST_F(ModelParamsInDrawing, TheBlockIsSavedIntoEverySheetByteForByteAndReadFromTheFirst) {
    model.sheetThickness = 4;
    model.labelHeight = 7;
    model.hideRemnantLayer = 1;
    model.remnantLayerColor = 0x123456;
    // Distinct non-zero values in the reserved bytes reveal a save or load that copies only the
    // named fields, or copies them to shifted places.
    for (std::size_t i = 0; i < sizeof model.reserved0; ++i) model.reserved0[i] = static_cast<std::uint8_t>(i + 1);
    model.reserved2[16] = 0x5A;
    model.sheetMaterial = u"Ст3";
    model.SaveModelParams();

    // The cast to the base class comes first so that the bytes start at the ModelParams part of
    // the model and not at the model object itself.
    const std::uint8_t* own = reinterpret_cast<const std::uint8_t*>(static_cast<const ModelParams*>(&model));
    const std::vector<std::uint8_t> expected(own, own + sizeof(ModelParams));
    EXPECT_EQ(Block(model.sheets[0]), expected);
    EXPECT_EQ(Block(model.sheets[1]), expected);
    // The material is kept as the document's material and is not part of the block, so it is
    // checked separately.
    EXPECT_EQ(GetDocumentMaterial(), u"Ст3");

    NestingModel reader;
    reader.ReadSheetsFromDocument();
    const std::uint8_t* read = reinterpret_cast<const std::uint8_t*>(static_cast<const ModelParams*>(&reader));
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + sizeof(ModelParams)), expected) << "reserved bytes carried";
    EXPECT_EQ(reader.sheetMaterial, u"Ст3");
    // The block has no field for the sheet's length or width; the reader has to get them from the
    // sheet.
    EXPECT_NEAR(reader.sheetLength, 3000, 1e-9);
    EXPECT_NEAR(reader.sheetWidth, 1500, 1e-9);
}

TEST_F(ModelParamsInDrawing, AShortOrMissingBlockKeepsTheCurrentParameters) {
    // Nothing stored, a single byte, and one byte short of the full 224.
    for (std::size_t length : {0u, 1u, 223u}) {
        SCOPED_TRACE(length);
        StoreInFirst(std::vector<std::uint8_t>(length, 0x11));
        // 3.25 differs both from the default 1.5 and from what the 0x11 filler would give, so
        // neither a reset nor a partial copy can pass unnoticed. The flag at 200 serves the same
        // purpose: the filler would turn it into 17.
        model.labelHeight = 3.25;
        model.LoadModelParams();
        EXPECT_EQ(model.labelHeight, 3.25);
        EXPECT_EQ(model.rectangularSheet, 1);
    }
}

// A double written over the block at the offset, and the value the model must hold after loading.
// The two are equal where the stored number is usable.
struct StoredValueCase {
    const char* name;
    std::size_t offset;
    double stored;
    double read;
};

class StoredValues : public ModelParamsInDrawing, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValues, AValueThatCannotBeUsedReadsAsItsDefault) {
    const StoredValueCase& c = GetParam();
    // Saving first yields a complete, valid block, so the one overwritten double is the only thing
    // that can make the result differ.
    model.SaveModelParams();
    std::vector<std::uint8_t> bytes = Block(model.sheets.front());
    std::memcpy(bytes.data() + c.offset, &c.stored, sizeof c.stored);
    StoreInFirst(bytes);
    NestingModel reader;
    reader.ReadSheetsFromDocument();
    double read;
    std::memcpy(&read, reinterpret_cast<const std::uint8_t*>(static_cast<const ModelParams*>(&reader)) + c.offset,
                sizeof read);
    // Plain equality works even for the NaN rows, because the expected value is the default and
    // never NaN itself.
    EXPECT_EQ(read, c.read);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Covers zero, negative and non-finite numbers, plus two usable ones that must be kept: 100 as a
// denominator and 2.5 as a label height. The row names become test name suffixes, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValues,
    ::testing::Values(StoredValueCase{"ZeroNumerator", 0, 0.0, 1.0}, StoredValueCase{"ZeroDenominator", 8, 0.0, 1.0},
                      StoredValueCase{"NegativeScale", 0, -2.0, 1.0}, StoredValueCase{"ScaleTaken", 8, 100.0, 100.0},
                      StoredValueCase{"NaNThickness", 16, kNaN, 10.0},
                      StoredValueCase{"InfiniteLabelHeight", 24, kInf, 1.5},
                      StoredValueCase{"ZeroLabelHeight", 24, 0.0, 1.5},
                      StoredValueCase{"NegativeLabelHeight", 24, -1.0, 1.5},
                      StoredValueCase{"LabelHeightTaken", 24, 2.5, 2.5},
                      StoredValueCase{"NaNMinSide", 40, kNaN, 0.0},
                      StoredValueCase{"NaNScale", 0, kNaN, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelParamsInDrawing, DestroyingAModelNeverTouchesTheDrawing) {
    std::size_t objects = 0, views = 0, sheets = 0;
    {
        NestingModel other;
        other.sheetLength = 3000;
        other.sheetWidth = 1500;
        other.AddSheet();
        other.AddFigure(BoxRecord("plate.zdg", 100, 50, 3));
        // Counted while the model is still alive; the closing brace then destroys it, and the same
        // counts must hold afterwards.
        objects = DrawingObjectCount();
        views = Working().views.size();
        sheets = LayoutSheetCount();
    }
    EXPECT_EQ(DrawingObjectCount(), objects) << "the parts and sheets the model made stay";
    EXPECT_EQ(Working().views.size(), views);
    EXPECT_EQ(LayoutSheetCount(), sheets);
    {
        // A model that only read the document must leave it alone as well when it goes. It finds
        // three figures, one for each copy of the plate.
        NestingModel reader;
        reader.ReadSheetsFromDocument();
        reader.ReadFiguresFromDocument(nullptr);
        EXPECT_EQ(reader.figures.size(), 3u);
    }
    EXPECT_EQ(DrawingObjectCount(), objects);
    EXPECT_EQ(Working().views.size(), views);
    EXPECT_EQ(LayoutSheetCount(), sheets);
}

}  // namespace
}  // namespace nesting
