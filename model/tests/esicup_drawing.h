#pragma once
// A public strip-packing instance as a user brings it to the nesting task: one fragment file per item
// type (its outline drawn as lines, scaled so that the strip is 1000 mm high) and a part record per
// type with its demand as the number of copies.
#include "model/part_record.h"
#include "platform/text.h"
#include "standin/drawing_file.h"
#include "standin/host_state.h"
#include "standin/objects.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nesting::testing_support {

struct EsicupItem {
    std::vector<std::pair<double, double>> ring;  // counter-clockwise, not closed
    int demand = 1;
};

inline std::vector<EsicupItem> ReadEsicupItems(const std::string& name) {
    std::ifstream in(std::string(NESTING_DATA_DIR) + "/esicup/" + name + ".json");
    const nlohmann::json json = nlohmann::json::parse(in);
    const double scale = 1000.0 / json.at("strip_height").get<double>();
    std::vector<EsicupItem> items;
    for (const auto& item : json.at("items")) {
        EsicupItem out;
        for (const auto& point : item.at("shape").at("data"))
            out.ring.emplace_back(point.at(0).get<double>() * scale, point.at(1).get<double>() * scale);
        if (out.ring.size() > 1 && out.ring.front() == out.ring.back()) out.ring.pop_back();
        out.demand = item.at("demand").get<int>();
        items.push_back(std::move(out));
    }
    return items;
}

// Saves every item type as "<name><index>.zdg" in the folder and gives its record; the active
// document stays active. With total > 0 the copies are spread over the types in turn until the
// records hold that many parts, else every type comes as often as its demand.
inline std::vector<PartRecord> WriteEsicupFragments(const std::string& name, const std::filesystem::path& folder,
                                                    int total = 0) {
    const std::vector<EsicupItem> items = ReadEsicupItems(name);
    std::vector<PartRecord> records;
    standin::Document* previous = standin::Host().ActiveDocument();
    for (std::size_t i = 0; i < items.size(); ++i) {
        standin::Document& fragment = standin::Host().NewDrawing(false);
        const auto& ring = items[i].ring;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            auto line = std::make_unique<standin::LineObject>();
            line->p1 = {ring[k].first, ring[k].second};
            line->p2 = {ring[(k + 1) % ring.size()].first, ring[(k + 1) % ring.size()].second};
            standin::Host().AddObjectTo(fragment, 0, 0, std::move(line));
        }
        const std::u16string path = (folder / (name + std::to_string(i) + ".zdg")).u16string();
        standin::SaveDocumentFile(fragment, path);
        standin::Host().CloseDocument(fragment.id);
        records.push_back(PartRecord{path, u"", total > 0 ? 0 : items[i].demand, 0.0});
    }
    for (int k = 0; total > 0 && k < total; ++k) ++records[static_cast<std::size_t>(k) % records.size()].copies;
    std::erase_if(records, [](const PartRecord& r) { return r.copies == 0; });
    standin::Host().SetActiveDocument(previous);
    return records;
}

}  // namespace nesting::testing_support
