#pragma once
// A nesting job to export: three sheets of 1000 x 500, the second without parts; parts with label
// texts on the first and the third; a usable remnant on each of them; an export folder.
#include "host/exchange/nesting_export.h"
#include "host/exchange/tests/exchange_fixture.h"
#include "host/macro/macro_object_factory.h"
#include "standin/curve_pieces.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

namespace nesting::testing_support {

class ExportFixture : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        model.sheetLength = 1000;
        model.sheetWidth = 500;
        for (int i = 0; i < 3; ++i) model.AddSheet();
        // Sheets are counted from 0 here, so the rib goes to the third sheet and index 1 stays
        // without parts.
        Place(Part("flange.zdg", 200, 100), 0, 100, 100);
        Place(Part("plate.zdg", 120, 60), 0, 400, 100);
        Place(Part("rib.zdg", 300, 40), 2, 100, 300);
        // Both remnants reach the right edge of their sheet: 300 x 500 is left on the first and
        // 500 x 500 on the third.
        AddRemnant(0, 700, 1000);
        AddRemnant(2, 500, 1000);
        out_ = folder_ / "out";
        // The folder has to exist even if an export writes nothing, since listing a missing
        // directory throws.
        std::filesystem::create_directories(out_);
        Boxes().clear();
        standin::Host().progressCalls().clear();
    }

    // Makes a w x h rectangle from the origin with one round hole and one label text. For the
    // flange, 200 x 100, the hole has its centre at (50, 50) and a radius of 20, well inside the
    // outline.
    FigurePtr Part(const char* file, double w, double h) {
        // Closed polylines, as parts read from DXF files are.
        FigurePtr part = model.AddFigure(Record(file, [w, h](Fragment& f) {
            auto outline = std::make_unique<standin::PolylineObject>();
            outline->vertices = {{0, 0}, {w, 0}, {w, h}, {0, h}};
            outline->closed = true;
            f.Add(std::move(outline));
            f.Circle(w / 4, h / 2, h / 5);
            f.Text(5, h - 5, {{standin::TextItem{u"Деталь", 5}}}, 5);
        }));
        // ASSERT_TRUE cannot be used in a function that returns a value, so a part without an
        // outline is recorded as a failure and the set-up goes on.
        EXPECT_TRUE(part && !part->outerContours.empty());
        return part;
    }
    // The point (x, y) is where the centre of the part's rectangle ends up, not its lower left
    // corner. The part is moved to the view of its sheet before it is shifted there.
    void Place(const FigurePtr& part, std::size_t sheet, double x, double y) {
        part->MoveToView(model.sheets[sheet]->GetViewNumber(), false);
        part->Transform(x, y, 0.0, true);
    }
    // A rectangular remnant from x0 to x1 over the whole width of a sheet, labelled as the model does.
    WastePtr AddRemnant(std::size_t sheet, double x0, double x1) {
        // The call that creates the remnant object is given no view, so the view of the sheet is
        // made active before it.
        model.sheets[sheet]->ActivateView();
        auto outline = std::make_shared<NPolygon>(NPoint{}, std::vector<NPoint>{{x0, 0}, {x1, 0}, {x1, 500}, {x0, 500}});
        WastePtr remnant = MakeWaste(CreateRemnantMacroObject(outline, u"Остаток", static_cast<int>(MacroObjectKind::Remnant)));
        remnant->ReadFromHost(true);
        remnant->SetSheet(model.sheets[sheet]);
        remnant->UpdateLabel(1, 1);
        remnant->AddCentredLabel(10);
        model.remnants.push_back(remnant);
        return remnant;
    }

    // Six switches of one type stand side by side, so two swapped arguments still compile. Their
    // order is the one ExportNesting takes.
    void Export(bool map, bool sheets, bool remnants, bool threeD, bool into3D, bool asCurves, ExportFormat format) {
        ExportNesting(model, out_.u16string(), map, sheets, remnants, threeD, into3D, asCurves, format);
    }

    std::set<std::string> Files() const { return FilesIn(out_); }
    // Lists plain names of one level only. A subfolder appears under its own name and its contents
    // do not.
    static std::set<std::string> FilesIn(const std::filesystem::path& folder) {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.insert(entry.path().filename().string());
        return files;
    }

    // What the user sees of the working drawing: every object with its view, layer, style, the
    // kind of its container and its geometry; references left out, order ignored.
    static std::vector<std::string> Snapshot() {
        standin::Document& d = Working();
        std::vector<std::string> out;
        for (auto& [ref, object] : d.objects) {
            // Objects of type 1000 and above are left out, so a change to one of them does not
            // show in a comparison.
            if (object->Type() >= 1000) continue;
            std::ostringstream s;
            // Six fixed decimals give equal geometry equal text, and differences too small for
            // them disappear.
            s.precision(6);
            s << std::fixed << object->Type() << " v" << object->view << " l" << object->layer << " s" << object->style;
            const standin::Object* holder = d.Find(object->parent);
            // The kind of the container stands in for its reference, which may change when an
            // object is drawn anew. An object without a container gets 0.
            s << " in " << (holder ? holder->Type() : 0);
            for (const standin::CurvePiece& p : standin::ElementaryPieces(d, *object))
                s << " " << p.a.x << "," << p.a.y << ">" << p.b.x << "," << p.b.y;
            if (auto* text = dynamic_cast<const standin::TextObject*>(object.get()))
                for (const auto& line : text->lines)
                    for (const standin::TextItem& item : line) s << " '" << Utf16ToUtf8(item.text) << "' " << item.height;
            if (auto* macro = dynamic_cast<const standin::MacroObject*>(object.get()))
                s << " " << Utf16ToUtf8(macro->name) << " " << macro->kind << " " << macro->x << "," << macro->y << " "
                  << macro->userData.size();
            if (auto* fill = dynamic_cast<const standin::FillObject*>(object.get())) s << " colour " << fill->color;
            out.push_back(s.str());
        }
        // Layers get lines of their own, so that an empty layer left behind by an export is
        // noticed too.
        for (const standin::View& view : d.views)
            for (const standin::Layer& layer : view.layers)
                out.push_back("layer v" + std::to_string(view.number) + " " + std::to_string(layer.number) + " " +
                              Utf16ToUtf8(layer.name));
        // Besides hiding the order of the objects, the sorting is what set_difference in
        // SameDrawing requires of its input.
        std::sort(out.begin(), out.end());
        return out;
    }

    NestingModel model;
    std::filesystem::path out_;
};

// Equal snapshots, or what one has that the other lacks.
inline ::testing::AssertionResult SameDrawing(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<std::string> gone, added;
    // Repeated lines are counted: one that occurs twice before and once after is reported as gone
    // once.
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    if (gone.empty() && added.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (const std::string& line : gone) result << "\n  gone:  " << line;
    for (const std::string& line : added) result << "\n  added: " << line;
    return result;
}

inline const std::u16string kMissing = u"Не найден конвертер DXF";
inline const std::u16string kLongLabels = u"Экспорт обозначений в 3D-файл является потенциально длительной операцией";
inline const std::u16string kMapDone = u"Экспорт карты выполнен";
inline const std::u16string kSheetsDone = u"Экспорт листов выполнен";
inline const std::u16string kNoSheets = u"Экспорт листов не выполнен. Отсутствуют объекты";
inline const std::u16string kRemnantsDone = u"Экспорт остатков выполнен";
inline const std::u16string kNoRemnants = u"Экспорт остатков не выполнен. Отсутствуют объекты";
// Only the fixed beginning of the message, since the rest changes from run to run.
inline const std::u16string kThreeDDone = u"Экспорт в 3D выполнен (затрачено ";
inline const std::u16string kFinished = u"Экспорт документов завершен";

// The messages shown, the 3D one cut before its time.
inline std::vector<std::u16string> Messages() {
    std::vector<std::u16string> texts;
    // Searching backwards from position 0 can match only at the very start of the text, so this is
    // a test for the prefix.
    for (const standin::MessageBoxRecord& box : standin::Host().messageBoxes())
        texts.push_back(box.text.rfind(kThreeDDone, 0) == 0 ? kThreeDDone : box.text);
    return texts;
}

}  // namespace nesting::testing_support
