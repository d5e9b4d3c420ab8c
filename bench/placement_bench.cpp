// Whole layouts of the public strip-packing instances, scaled so that the strip is 1000 mm high,
// on 2000 x 1000 sheets with the gap 5 and the edge gap 10: by boxes and by outlines, both with the
// 90-degree trial; and the growth of the time with the number of parts. Parts get their offset
// outlines through the stand-in host's equidistant, as in the product, before the timing starts.
#include "geometry/convex_hull.h"
#include "host/entry/host_connection.h"
#include "model/figure.h"
#include "model/nesting_setting.h"
#include "model/sheet.h"
#include "model/tests/fake_macro_object.h"
#include "placement/nesting_optimizer.h"
#include "resources/library_resources.h"
#include "standin/automation.h"
#include "standin/host_state.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace nesting;
using testing_support::FakeMacroObject;

// The sheet's sides serve both as its outline and as the divisor of the utilisation, so the two
// can't drift apart. The count of sheets is only a supply: utilisation divides by the sheets that
// received parts, not by all 40.
constexpr double kSheetLength = 2000.0;
constexpr double kSheetWidth = 1000.0;
constexpr int kSheets = 40;

HMODULE const kModule = reinterpret_cast<HMODULE>(0x4e5a4c42);

// The static initialiser runs the body once per process, so every load can call this without
// resetting the host under figures that already exist. The gaps are global settings and must be in
// place before a load builds offset contours from them.
void ConnectStandIn() {
    static const bool connected = [] {
        standin::Host().Reset();
        RegisterLibraryResources(kModule);
        ModuleInstance = kModule;
        HostApplication = standin::Application();
        standin::Host().NewDrawing();
        GlobalNestingSetting.between_parts = 5.0;
        GlobalNestingSetting.to_sheet = 10.0;
        return true;
    }();
    (void)connected;
}

// One prepared part of an instance: outline and offset contours at placement (0, 0).
struct Prototype {
    // Copying a prototype copies only the pointers, so repeated parts share these polygons. They
    // must stay unchanged; a layout works on deep copies made by Instantiate.
    std::vector<NPolygonPtr> outer, offset, hull;
    double area = 0.0;
};

// The origin is set on the copy, which leaves the shared source polygon as it was.
std::vector<NPolygonPtr> Copies(const std::vector<NPolygonPtr>& list, const NPoint& origin) {
    std::vector<NPolygonPtr> out;
    for (const NPolygonPtr& p : list) {
        NPolygonPtr c = p->MakeCopy();
        c->origin = origin;
        out.push_back(c);
    }
    return out;
}

// Builds a new figure for each layout, so that a run starts from unplaced parts whatever the
// previous one did. The box must be updated before its area is taken, and the prototype needs at
// least one offset contour, because convexity is judged on the first of them.
FigurePtr Instantiate(const Prototype& proto) {
    auto twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    part->outerContours = Copies(proto.outer, {});
    part->offsetContours = Copies(proto.offset, {});
    part->hullContours = Copies(proto.hull, {});
    part->UpdateBox();
    part->boxArea = part->box.Width() * part->box.Height();
    part->convex = IsConvex(proto.offset.front()->points) ? 1 : 0;
    part->area = proto.area;
    return part;
}

// Shoelace sum, signed: positive for a counter-clockwise ring, negative for a clockwise one, 0 for
// an empty one. The modulo joins the last vertex to the first. For (0,0), (1,0), (1,1), (0,1) the
// terms are 0, 1, 1, 0, and half their sum is 1.
double RingArea(const std::vector<NPoint>& ring) {
    double a = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const NPoint& p = ring[i];
        const NPoint& q = ring[(i + 1) % ring.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5;
}

// Every part of an instance (each item as often as its demand), or the item types cycled to count.
std::vector<Prototype> LoadParts(const std::string& name, int count = 0) {
    ConnectStandIn();
    std::ifstream in(std::string(NESTING_DATA_DIR) + "/esicup/" + name + ".json");
    // An unreadable file or a missing key throws here or in the at() calls below, so no layout is
    // timed on partial data.
    const nlohmann::json json = nlohmann::json::parse(in);
    // A strip height of 40, for example, gives the scale 25, and the point (2, 3) becomes (50,
    // 75).
    const double scale = 1000.0 / json.at("strip_height").get<double>();
    std::vector<Prototype> types;
    std::vector<int> demand;
    for (const auto& item : json.at("items")) {
        std::vector<NPoint> ring;
        for (const auto& point : item.at("shape").at("data"))
            ring.push_back({point.at(0).get<double>() * scale, point.at(1).get<double>() * scale});
        // A ring that repeats its first point at the end loses the duplicate, which would
        // otherwise form an edge of zero length. Exact comparison works because equal inputs are
        // scaled alike.
        if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
        // Brings each ring to counter-clockwise order, which also makes the area stored below
        // positive.
        if (RingArea(ring) < 0) std::reverse(ring.begin(), ring.end());
        NRect box;
        // The box is complete before any point moves, so all points get the same shift: a box from
        // (0, 0) to (100, 60) ends up from (-50, -30) to (50, 30).
        for (const NPoint& p : ring) box.Add(p);
        // The reference point at the box centre, as the host reports for a part read from a file.
        for (NPoint& p : ring) p -= NPoint{(box.minX + box.maxX) * 0.5, (box.minY + box.maxY) * 0.5};
        FigurePtr part = MakeFigure(FakeMacroObject::Make());
        part->outerContours = {std::make_shared<NPolygon>(NPoint{}, ring)};
        part->BuildOffsetContours(0.0, GlobalNestingSetting.between_parts, nullptr);
        // The turn comes after the offsets are built and before the three contour lists are
        // copied, so the prototype holds them all in the turned position.
        part->RotateToPrincipalAngle();
        double x = 0, y = 0, a = 0;
        part->GetPlacement(x, y, a);
        Prototype proto;
        // The prototype is kept at angle 0: the turned contours become the part's own.
        proto.outer = Copies(part->outerContours, {});
        proto.offset = Copies(part->offsetContours, {});
        proto.hull = Copies(part->hullContours, {});
        // Taken from the unturned ring, since turning doesn't change an area.
        proto.area = RingArea(ring);
        types.push_back(proto);
        demand.push_back(item.at("demand").get<int>());
    }
    std::vector<Prototype> parts;
    if (count == 0) {
        for (std::size_t i = 0; i < types.size(); ++i)
            for (int k = 0; k < demand[i]; ++k) parts.push_back(types[i]);
    } else {
        // With 8 types and a count of 25, the first type occurs 4 times and the others 3 times, so
        // the mix stays nearly the same as the count grows.
        for (int k = 0; k < count; ++k) parts.push_back(types[k % types.size()]);
    }
    return parts;
}

struct Outcome {
    std::size_t placed = 0, sheetsUsed = 0, fallbacks = 0;
    double utilisation = 0.0;  // placed area over the area of the sheets used
    double lastLength = 0.0;   // how far the parts reach along the last sheet used
};

// Expects the timer running and leaves it running. Building the figures and sheets and evaluating
// the result are done while it is paused.
Outcome Layout(const std::vector<Prototype>& protos, NestingMethod method, benchmark::State& state) {
    state.PauseTiming();
    std::vector<FigurePtr> parts;
    for (const Prototype& p : protos) parts.push_back(Instantiate(p));
    // Largest boxes first; the stable sort keeps equal boxes in their loaded order, so each run
    // gets the same sequence.
    std::stable_sort(parts.begin(), parts.end(), [](const FigurePtr& a, const FigurePtr& b) { return a->boxArea > b->boxArea; });
    std::vector<SheetPtr> sheets;
    for (int i = 0; i < kSheets; ++i) {
        auto sheet = std::make_shared<Sheet>(FakeMacroObject::Make());
        sheet->outline = std::make_shared<NPolygon>(
            NPoint{}, std::vector<NPoint>{{0, 0}, {kSheetLength, 0}, {kSheetLength, kSheetWidth}, {0, kSheetWidth}});
        sheet->UpdateBox();
        sheets.push_back(sheet);
    }
    NestingOptimizer optimizer;
    optimizer.SetMethod(method);
    optimizer.SetRotation(true);
    optimizer.SetObjects(parts, sheets);
    state.ResumeTiming();

    optimizer.Run(PlacementMode::Optimize);

    state.PauseTiming();
    Outcome o;
    std::map<Sheet*, double> areaBySheet;
    Sheet* last = nullptr;
    // Sheets are visited in order and a later hit overwrites an earlier one, which leaves the
    // highest sheet holding a part, or null if nothing was placed.
    for (const SheetPtr& s : sheets)
        for (const FigurePtr& p : parts)
            if (p->sheet == s) last = s.get();
    for (const FigurePtr& p : parts)
        if (p->sheet) {
            ++o.placed;
            areaBySheet[p->sheet.get()] += p->area;
            if (p->sheet.get() == last)
                o.lastLength = std::max(o.lastLength, p->outerContours.front()->BoundingBox().maxX);
        }
    // A sheet enters the map only through a placed part, so empty sheets aren't counted.
    o.sheetsUsed = areaBySheet.size();
    double area = 0;
    for (const auto& [s, a] : areaBySheet) area += a;
    // A percentage, left at 0 when no sheet was used. Parts of 1,800,000 in total on two sheets
    // give 1,800,000 / 4,000,000 * 100 = 45.
    if (o.sheetsUsed) o.utilisation = area / (o.sheetsUsed * kSheetLength * kSheetWidth) * 100.0;
    o.fallbacks = optimizer.builder.FallbackCount();
    // Needed before returning, because the next call begins by pausing a running timer.
    state.ResumeTiming();
    return o;
}

// The figures are those of the last iteration. Fewer placed than parts means that some were left
// over.
void Report(benchmark::State& state, const Outcome& o, std::size_t parts) {
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["placed"] = static_cast<double>(o.placed);
    state.counters["sheets"] = static_cast<double>(o.sheetsUsed);
    state.counters["util_pct"] = o.utilisation;
    state.counters["nfp_fallbacks"] = static_cast<double>(o.fallbacks);
    state.counters["last_len_mm"] = o.lastLength;
}

// Each name is both the data file's stem and the label, and its position is the benchmark
// argument, so a longer list needs a wider DenseRange below.
const char* const kInstances[] = {"dagli", "shapes0", "shirts", "swim", "trousers"};

void BM_LayoutByBoxes(benchmark::State& state) {
    const std::vector<Prototype> protos = LoadParts(kInstances[state.range(0)]);
    Outcome o;
    for (auto _ : state) o = Layout(protos, NestingMethod::ByBoundingBoxes, state);
    state.SetLabel(kInstances[state.range(0)]);
    Report(state, o, protos.size());
}

void BM_LayoutByOutlines(benchmark::State& state) {
    const std::vector<Prototype> protos = LoadParts(kInstances[state.range(0)]);
    Outcome o;
    for (auto _ : state) o = Layout(protos, NestingMethod::ByContours, state);
    state.SetLabel(kInstances[state.range(0)]);
    Report(state, o, protos.size());
}

// Only the number of parts varies; it is also passed as N for the complexity fit.
void BM_ShirtsByOutlinesGrowth(benchmark::State& state) {
    const std::vector<Prototype> protos = LoadParts("shirts", static_cast<int>(state.range(0)));
    Outcome o;
    for (auto _ : state) o = Layout(protos, NestingMethod::ByContours, state);
    Report(state, o, protos.size());
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_LayoutByBoxes)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LayoutByOutlines)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
// Without an argument, Complexity picks the curve that fits the four sizes best.
BENCHMARK(BM_ShirtsByOutlinesGrowth)
    ->Arg(25)->Arg(50)->Arg(100)->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
