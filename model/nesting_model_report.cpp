// Checks of the parts against the sheets and each other, the per-sheet report and its title-block
// texts, the labels, and the reset of a layout.
#include "host/access/document_material.h"
#include "host/access/host_application.h"
#include "host/access/layers.h"
#include "host/access/title_block.h"
#include "host/access/views.h"
#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "host/entry/text_format.h"
#include "model/nesting_model.h"
#include "model/nesting_setting.h"

#include "geometry/constants.h"

#include <optional>

namespace nesting {

namespace {

// A part's box in the coordinates of the layout sheet, for the quick refusal of pairs that cannot
// overlap; nothing for a part in a view without a usable placement.
std::optional<NRect> BoxOnLayoutSheet(Figure& figure) {
    const std::optional<ViewPlacement> view = GetViewPlacement(figure.GetViewNumber());
    if (!view || !(view->scale > GeometryTolerance)) return std::nullopt;
    const double dx = view->x / view->scale, dy = view->y / view->scale;
    return NRect{figure.box.minX + dx, figure.box.minY + dy, figure.box.maxX + dx, figure.box.maxY + dy};
}

// Whether two boxes overlap or touch; the hull outlines lie inside the boxes, so a pair refused here
// cannot overlap.
bool BoxesMeet(const NRect& a, const NRect& b) {
    constexpr double slack = 10 * GeometryTolerance;
    return a.minX <= b.maxX + slack && b.minX <= a.maxX + slack && a.minY <= b.maxY + slack &&
           b.minY <= a.maxY + slack;
}

}  // namespace

bool NestingModel::CheckFigures() {
    const std::size_t n = figures.size();
    std::vector<bool> fits(n), overlapped(n, false);
    bool anyTestPassed = false, anyMismatch = false, anyOverlap = false;
    for (std::size_t i = 0; i < n; ++i) {
        Figure& figure = *figures[i];
        const bool thicknessFits = figure.FitsThickness(sheetThickness);
        const bool materialFits = figure.FitsMaterial(sheetMaterial);
        fits[i] = thicknessFits && materialFits;
        anyTestPassed = anyTestPassed || thicknessFits || materialFits;
        anyMismatch = anyMismatch || !fits[i];
    }
    if (anyTestPassed) {
        std::vector<std::optional<NRect>> boxes(n);
        for (std::size_t i = 0; i < n; ++i)
            if (!figures[i]->hullContours.empty()) boxes[i] = BoxOnLayoutSheet(*figures[i]);
        for (std::size_t i = 0; i < n; ++i) {
            if (!boxes[i]) continue;
            for (std::size_t j = i + 1; j < n; ++j) {
                if (!boxes[j] || !BoxesMeet(*boxes[i], *boxes[j])) continue;
                // The pair test marks both parts; a part is valid only when no pair overlaps it, so a
                // later pair never makes it valid again.
                if (!figures[i]->OverlapsFigure(*figures[j])) continue;
                overlapped[i] = overlapped[j] = true;
                anyOverlap = true;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        figures[i]->valid = fits[i] && !overlapped[i] ? 1 : 0;
        figures[i]->ApplyValidStyle();
    }
    if (n > 0 && anyMismatch) {
        LONG result = 0;
        ThrowIfFailed(HostApplication->MessageBox(BStr(LoadResString(kPartMismatchString)).Get(), BStr(u"").Get(),
                                                  kWarningBoxFlags, &result));
    }
    return anyTestPassed || anyOverlap;
}

void NestingModel::BuildSheetReportRows() {
    if (sheets.empty()) return;
    reportRows.clear();
    const double sheetArea = sheetLength * sheetWidth;
    for (const SheetPtr& sheet : sheets) {
        SheetReportRow row{sheetArea, 0.0, 0.0, 0.0};
        bool invalid = false;
        for (const FigurePtr& figure : figures) {
            if (!sheet->ContainsFigure(figure)) continue;
            if (!figure->valid) {
                invalid = true;
                break;
            }
            row.partsArea += figure->area;
            row.cutLength += figure->cutLength;
        }
        if (invalid) {
            row.partsArea = 0.0;
        } else if (sheetArea > 0.0) {
            // A sheet of no area has no efficiency: 0 rather than a division by zero.
            row.efficiency = row.partsArea * 100.0 / sheetArea;
        }
        reportRows.push_back(row);
    }
    sheets.front()->ActivateView();
}

const std::vector<SheetReportRow>& NestingModel::BuildReport() {
    BuildSheetReportRows();
    if (reportRows.size() == sheets.size()) {
        const std::u16string size = FormatText(u"%gx%gx%g", sheetLength, sheetWidth, sheetThickness);
        for (std::size_t i = 0; i < sheets.size(); ++i)
            FillStampCells(static_cast<int>(i), size, FormatText(u"%1.3f", reportRows[i].cutLength),
                           FormatText(u"%1.2f", reportRows[i].efficiency));
    }
    SetDocumentMaterial(sheetMaterial);
    UpdateRemnantLabels();
    SetLabelLayerHidden(hideLabelText != 0);
    return reportRows;
}

void NestingModel::UpdateLabels(int mode) {
    for (const FigurePtr& figure : figures) figure->SetLabel(kLabelFontName, labelHeight, mode != 0);
    for (const WastePtr& remnant : remnants) remnant->SetLabelHeight(kLabelFontName, labelHeight);
}

void NestingModel::ResetLayout() {
    for (const FigurePtr& figure : figures) figure->ClearOffsetContours();
    const int first = GetFirstViewNumber();
    for (const FigurePtr& figure : figures) figure->MoveToView(first, true);
    SplitCompounds();
    ResetFigurePlacements();
    for (const FigurePtr& figure : figures) figure->ReadContoursFromHost();
    PrepareFigures();
    if (combineTriangular) {
        PairParts();
        PrepareFigures();
    }
    ArrangeFiguresInContainer(true);
    CheckFigures();
    BuildReport();
    layoutEdgeOffset = to_sheet;
    for (const FigurePtr& figure : figures) {
        figure->gap = GlobalNestingSetting.between_parts;
        figure->Save();
    }
}

void NestingModel::WriteThicknessProperties() {
    for (const FigurePtr& figure : figures) figure->SetThicknessProperty();
}

void NestingModel::SetFillLayerHidden(bool hidden) { SetLayerHiddenInAllViews(LoadResString(kFillLayerString), hidden); }

}  // namespace nesting
