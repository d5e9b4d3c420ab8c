// Host2D screen updates and message pump.
#include "host/access/host2d_environment.h"

#include "standin/host_state.h"

namespace Host2D {

void EnableUpdates(int enable) { standin::Host().SetUpdatesEnabled(enable != 0); }

void PumpMessages() { standin::Host().faults().Check("PumpMessages"); }

void ShowErrorText(const char16_t* text) { standin::Host().errorTexts().push_back(text ? text : u""); }

}  // namespace Host2D
