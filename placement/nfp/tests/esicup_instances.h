#pragma once
// Item outlines of the public strip-packing instances, scaled so that the strip is 1000 mm high.
#include "placement/nfp/nfp_types.h"

#include <string>
#include <vector>

namespace libnfporb::testing {

struct EsicupInstance {
    std::string name;
    std::vector<NfpRing> items;  // one closed ring per item type
};

// Every instance file of the data folder, in name order.
std::vector<EsicupInstance> LoadEsicupInstances(const std::string& folder);

}  // namespace libnfporb::testing
