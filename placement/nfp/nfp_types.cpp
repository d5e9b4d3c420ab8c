/*
 * Linear searches through a history of translation vectors, using the equality of
 * TranslationVector, so a repeat is recognised by its move and edge whatever rule produced it.
 */
#include "placement/nfp/nfp_types.h"

namespace libnfporb {

std::size_t count(const std::vector<TranslationVector>& history, const TranslationVector& v) {
    std::size_t n = 0;
    for (std::size_t i = 1; i < history.size(); ++i)
        if (history[i] == v) ++n;
    return n;
}

long find(const std::vector<TranslationVector>& history, const TranslationVector& v, long start) {
    if (start < 0) return -1;
    for (std::size_t i = static_cast<std::size_t>(start); i < history.size(); ++i)
        if (history[i] == v) return static_cast<long>(i);
    return -1;
}

}  // namespace libnfporb
