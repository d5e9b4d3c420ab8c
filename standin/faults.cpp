/*
 * Answers each named call from three maps keyed by call name: failure rules, call counts and
 * empty-result budgets. Check counts a call before it looks for a rule, so passed, skipped and
 * failing calls count alike.
 */
#include "standin/faults.h"

#include "platform/com_error.h"
#include "platform/text.h"

namespace standin {

void Faults::Fail(const std::string& call, HRESULT hr, int count, int skip) { rules_[call] = Rule{hr, count, skip}; }

void Faults::GiveNothing(const std::string& call, int count) { nothing_[call] = count; }

bool Faults::GivesNothing(const std::string& call) {
    const auto it = nothing_.find(call);
    if (it == nothing_.end() || it->second == 0) return false;
    --it->second;
    return true;
}

void Faults::Clear() {
    rules_.clear();
    calls_.clear();
    nothing_.clear();
}

HRESULT Faults::Check(const std::string& call) {
    ++calls_[call];
    const auto it = rules_.find(call);
    if (it == rules_.end()) return S_OK;
    Rule& rule = it->second;
    if (rule.skip > 0) {
        --rule.skip;
        return S_OK;
    }
    // Copied out first, because the erase below destroys the entry that rule refers to.
    const HRESULT hr = rule.hr;
    // With count 2 and skip 1, one call passes, two fail and the rule goes; a count of -1 is never
    // lowered.
    if (rule.count > 0 && --rule.count == 0) rules_.erase(it);
    SetErrorText(u"Injected failure of " + Utf8ToUtf16(call));
    return hr;
}

int Faults::Calls(const std::string& call) const {
    const auto it = calls_.find(call);
    return it == calls_.end() ? 0 : it->second;
}

}  // namespace standin
