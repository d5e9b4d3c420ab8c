/*
 * Defines the process-wide curve tolerance, which starts at the default.
 */
#include "host/access/curve_read_tolerance.h"

namespace nesting {

double CurveReadTolerance = kDefaultCurveReadTolerance;

}  // namespace nesting
