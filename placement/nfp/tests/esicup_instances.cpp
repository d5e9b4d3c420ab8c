/*
 * Reads every .json file of a folder into a named list of closed item rings. Paths are collected
 * and sorted first, because directory iteration has no defined order. A missing key or malformed
 * JSON throws, so a bad file is not skipped.
 */
#include "placement/nfp/tests/esicup_instances.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace libnfporb::testing {

std::vector<EsicupInstance> LoadEsicupInstances(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<EsicupInstance> instances;
    for (const auto& file : files) {
        std::ifstream in(file);
        const nlohmann::json json = nlohmann::json::parse(in);
        // A strip height of 200 gives a factor of 5, so the point (10, 4) becomes (50, 20).
        const double scale = 1000.0 / json.at("strip_height").get<double>();
        EsicupInstance instance{file.stem().string(), {}};
        for (const auto& item : json.at("items")) {
            NfpRing ring;
            for (const auto& point : item.at("shape").at("data"))
                ring.push_back({point.at(0).get<double>() * scale, point.at(1).get<double>() * scale});
            // Drops a closing repeat so that the push below leaves exactly one.
            if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
            ring.push_back(ring.front());
            instance.items.push_back(std::move(ring));
        }
        instances.push_back(std::move(instance));
    }
    return instances;
}

}  // namespace libnfporb::testing
