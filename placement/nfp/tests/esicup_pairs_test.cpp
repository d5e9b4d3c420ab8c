// Every pair of item types of the public instances orbits, and ring 0 bounds the Minkowski region.
#include "placement/nfp/build_nfp.h"
#include "placement/nfp/tests/esicup_instances.h"
#include "placement/nfp/tests/nfp_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace libnfporb::testing {
namespace {

// Takes each ordered pair of items, an item with itself included, in four quarter turns, so an
// instance of 10 items gives 400 pairs. The first item stays fixed as A and the second moves as B.
TEST(EsicupPairs, EveryPairOrbitsAndMatchesTheOracle) {
    const std::vector<EsicupInstance> instances = LoadEsicupInstances(NESTING_DATA_DIR "/esicup");
    // Without this an empty folder would pass with no pair checked.
    ASSERT_FALSE(instances.empty());
    int pairs = 0;
    std::vector<std::string> failed;
    double maxAreaError = 0.0;
    for (const EsicupInstance& instance : instances) {
        for (std::size_t i = 0; i < instance.items.size(); ++i)
            for (std::size_t j = 0; j < instance.items.size(); ++j)
                for (int turn = 0; turn < 4; ++turn) {
                    ++pairs;
                    const std::string label = instance.name + " " + std::to_string(i) + " / " + std::to_string(j) +
                                              " turned " + std::to_string(90 * turn);
                    const NfpPolygon A{instance.items[i], {}};
                    const NfpRing B = Turned(instance.items[j], turn);
                    NfpResult result;
                    try {
                        result = BuildNfp(A, NfpPolygon{B, {}});
                    } catch (const NfpError& e) {
                        // Failures are collected instead of ending the test, so one run lists all
                        // the pairs that throw; the last line of the test then fails.
                        failed.push_back(label + ": " + e.what());
                        continue;
                    }
                    const OracleRegion oracle = Oracle(A, B);
                    const double expected = oracle.OuterArea();
                    // RingArea is signed by direction, so its absolute value is compared.
                    const double error = std::fabs(std::fabs(RingArea(result[0])) - expected);
                    // The tolerance is a band 1 um wide along the outline: a perimeter of 400 mm
                    // allows 0.4 mm^2.
                    EXPECT_LE(error, 1e-3 * oracle.OuterPerimeter()) << label;
                    maxAreaError = std::max(maxAreaError, error / expected);
                }
    }
    for (const std::string& f : failed) std::printf("  failed: %s\n", f.c_str());
    std::printf("pairs %d, failed %zu, max relative area error of ring 0 %.3g\n", pairs, failed.size(), maxAreaError);
    EXPECT_TRUE(failed.empty());
}

}  // namespace
}  // namespace libnfporb::testing
