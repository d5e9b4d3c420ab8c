#pragma once
// Fault injection: make a chosen host call fail with a chosen HRESULT, for a number of calls.
#include "platform/hresult.h"

#include <map>
#include <string>

namespace standin {

class Faults {
public:
    // The next `count` calls of `call` (after `skip` successful ones) fail with hr; count -1 fails
    // every call until cleared. Call names are the host's: "DrawLineSegment", "IHostApplication::MessageBox".
    void Fail(const std::string& call, HRESULT hr = E_FAIL, int count = 1, int skip = 0);
    // The next `count` calls of `call` succeed and give nothing (a null object), as a host may.
    void GiveNothing(const std::string& call, int count = 1);
    // Whether this call is one of them; counts it down.
    bool GivesNothing(const std::string& call);
    void Clear();
    // Counts one call; the HRESULT it must fail with, or S_OK. A failure leaves its error text.
    HRESULT Check(const std::string& call);
    // How often a call was made since the last Clear.
    int Calls(const std::string& call) const;

private:
    struct Rule {
        HRESULT hr;
        int count;
        int skip;
    };
    std::map<std::string, Rule> rules_;
    std::map<std::string, int> calls_;
    std::map<std::string, int> nothing_;
};

}  // namespace standin
